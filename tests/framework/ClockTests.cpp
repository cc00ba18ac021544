/*
 * Checks the two sources of game time and the mapping of weekdays. The reference zone turns the
 * engine's wall clock, taken as UTC, into local time, while RealTime counts on from an anchor date
 * by the real time the engine has run. The fixture feeds both: tests change the wall clock field
 * or run frames of a fixed length, so each expected time is exact. The zone and the anchor are
 * reached through static calls, so each test sets what it needs before reading.
 */
#include <gtest/gtest.h>

#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "framework/DayOfWeekSupplement.h"
#include "framework/RealTime.h"
#include "framework/ReferenceTimeZone.h"

using engine::DateTime;
using engine::TimeSpan;
using game::RealTime;
using game::ReferenceTimeZone;
using game::TimeZoneInfo;

namespace {

const TimeSpan kNine(9, 0, 0);

// The zone has a fixed offset and no daylight saving, so nine hours are added on every date.
TimeZoneInfo VxTime() {
    return TimeZoneInfo::CreateCustomTimeZone("Vx Time", kNine, "(GMT+09:00) Vx Time", "Vx Time");
}

class Clock : public testing::Test {
protected:
    void SetUp() override {
        // The lambda reads the field at each call, so a test can move the device's clock later by
        // assigning to it.
        engine.SetWallClock([this] { return wallClock; });
        // The zone is shared static state and one test replaces it, so it is set anew before each
        // test.
        ReferenceTimeZone::SetTimeZone(VxTime());
    }
    void Run(int frames, float dt) { engine.Run(frames, dt); }

    engine::Engine engine;
    DateTime wallClock{2018, 4, 1, 0, 30, 15, 250};
};

}  // namespace

TEST_F(Clock, ReferenceZoneReadsTheWallClockAtNineHoursAhead) {
    DateTime now = ReferenceTimeZone::GetNowTime();
    EXPECT_TRUE(now.EqualsExact(DateTime(2018, 4, 1, 9, 30, 15, 250, kNine)));
    // 20:00 plus nine hours is 05:00 on the next day, which here also carries over into the next
    // month and year.
    EXPECT_TRUE(ReferenceTimeZone::GetTimeFromUtc(DateTime(2018, 12, 31, 20, 0, 0))
                    .EqualsExact(DateTime(2019, 1, 1, 5, 0, 0, 0, kNine)));
    EXPECT_EQ(ReferenceTimeZone::GetTimeZone().Id(), "Vx Time");
    EXPECT_EQ(ReferenceTimeZone::GetTimeZone().DisplayName(), "(GMT+09:00) Vx Time");
    EXPECT_EQ(ReferenceTimeZone::GetTimeZone().StandardName(), "Vx Time");
    EXPECT_FALSE(ReferenceTimeZone::GetTimeZone().SupportsDaylightSavingTime());
}

TEST_F(Clock, IsoTextWritesTheClockReadingWithTheZonesOffset) {
    struct Case {
        DateTime date;
        TimeSpan zoneOffset;
        const char* text;
    };
    // The cases cover milliseconds padded to three digits (7 becomes 007), a leap day, and zero,
    // half-hour and negative offsets.
    const Case cases[] = {
        {DateTime(2018, 4, 1, 9, 30, 15, 250, kNine), kNine, "2018-04-01T09:30:15.250+09:00"},
        {DateTime(2018, 4, 1, 9, 30, 15, 7, kNine), kNine, "2018-04-01T09:30:15.007+09:00"},
        {DateTime(2020, 2, 29, 0, 0, 0, 0, kNine), kNine, "2020-02-29T00:00:00.000+09:00"},
        // The date is not converted: its own clock reading is written with the zone's offset.
        {DateTime(2018, 4, 1, 9, 30, 15, 250), kNine, "2018-04-01T09:30:15.250+09:00"},
        {DateTime(2018, 4, 1, 9, 30, 15, 250), TimeSpan(), "2018-04-01T09:30:15.250+00:00"},
        {DateTime(2018, 4, 1, 9, 30, 15, 250), TimeSpan(5, 30, 0), "2018-04-01T09:30:15.250+05:30"},
        {DateTime(2018, 4, 1, 9, 30, 15, 250), -TimeSpan(5, 30, 0), "2018-04-01T09:30:15.250-05:30"},
    };
    for (const Case& c : cases) {
        ReferenceTimeZone::SetTimeZone(TimeZoneInfo::CreateCustomTimeZone("Z", c.zoneOffset, "Z", "Z"));
        EXPECT_EQ(ReferenceTimeZone::GetISO8601DateTimeString(c.date), c.text);
    }
}

TEST_F(Clock, NowFollowsRealTimeFromTheAnchorAndNotTheWallClockOrTimeScale) {
    const DateTime anchor(2018, 4, 1, 9, 0, 0, 0, kNine);
    // Time that passed before the anchor must not count: Now has to equal the anchor at first, not
    // the anchor plus 1.5 s.
    Run(3, 0.5f);  // real time 1.5 s before the anchor is set
    RealTime::SetReferenceDate(anchor);
    EXPECT_TRUE(RealTime::IsSetReferenceDate());
    EXPECT_TRUE(RealTime::Now().EqualsExact(anchor));

    wallClock = wallClock.AddDays(-3);  // the device's clock is turned back
    engine.SetTimeScale(4);
    // Twenty frames of 0.5 s make 10 s of real time. Had the time scale of 4 counted, Now would be
    // 40 s past the anchor.
    Run(20, 0.5f);
    EXPECT_TRUE(RealTime::Now().EqualsExact(anchor.AddSeconds(10)));
    EXPECT_EQ(RealTime::GetRemainingTimeUntil(anchor.AddSeconds(15)), TimeSpan(0, 0, 5));
    // A moment already past gives a negative span instead of stopping at zero.
    EXPECT_EQ(RealTime::GetRemainingTimeUntil(anchor), -TimeSpan(0, 0, 10));
}

TEST_F(Clock, NowIsTakenToTheNearestMillisecond) {
    const DateTime anchor(2018, 4, 1, 9, 0, 0, 0, kNine);
    RealTime::SetReferenceDate(anchor);
    // Cutting off the fraction would give 33 ms; rounding gives 34.
    Run(1, 0.0337f);  // 33.7 ms
    EXPECT_TRUE(RealTime::Now().EqualsExact(anchor.AddMilliseconds(34)));
}

TEST_F(Clock, ContainsIsHalfOpen) {
    const DateTime now(2018, 4, 1, 12, 0, 0, 0, kNine);
    // No frame runs after this, so Now stays exactly on the anchor and the cases can hit the edges
    // of a range.
    RealTime::SetReferenceDate(now);
    const TimeSpan second(0, 0, 1);
    struct Case {
        DateTime start, end;
        bool inside;
    };
    // The start belongs to the range and the end does not, so of two ranges that meet at one
    // moment only the later contains it.
    const Case cases[] = {
        {now, now, false},                    // empty range
        {now, now + second, true},            // now equals the start
        {now - second, now, false},           // now equals the end
        {now - second, now + second, true},
        {now + second, now + second + second, false},
        {now + second, now - second, false},  // reversed
    };
    for (const Case& c : cases) EXPECT_EQ(RealTime::Contains(c.start, c.end), c.inside);
}

TEST(DayOfWeekSupplement, GameWeekdaysMapToSystemWeekdays) {
    using game::DayOfWeek;
    using game::DayOfWeekSupplement;
    // Days are paired by name, so the test doesn't depend on how the game's own enum is numbered.
    const std::pair<DayOfWeek, engine::DayOfWeek> cases[] = {
        {DayOfWeek::Monday, engine::DayOfWeek::Monday},       {DayOfWeek::Tuesday, engine::DayOfWeek::Tuesday},
        {DayOfWeek::Wednesday, engine::DayOfWeek::Wednesday}, {DayOfWeek::Thursday, engine::DayOfWeek::Thursday},
        {DayOfWeek::Friday, engine::DayOfWeek::Friday},       {DayOfWeek::Saturday, engine::DayOfWeek::Saturday},
        {DayOfWeek::Sunday, engine::DayOfWeek::Sunday},
    };
    for (auto [game, system] : cases) EXPECT_EQ(DayOfWeekSupplement::ToSystemDayOfWeek(game), system);
    // The system week starts with Sunday as 0, which matters to code that uses the number itself.
    EXPECT_EQ(static_cast<int>(DayOfWeekSupplement::ToSystemDayOfWeek(DayOfWeek::Sunday)), 0);
}
