// The rules of the daily present on a real database and settings file: the state at the boundary
// times (the limit before the wait, the wait before the advertisement), across midnight and the
// daily limit; the next time after a receipt, stored as invariant ISO-8601 text; the remaining time
// as the screen and the home screen show it; the repair of a missing setting.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "PresentChanceTestSupport.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "screens/home/HomeServices.h"
#include "support/RunFrames.h"
#include "support/ScopedConfiguration.h"
#include "support/TempFolder.h"
#include "ui/LocalizedText.h"

namespace presentchancetest {
namespace {

using engine::DateTime;
using engine::TimeSpan;
using game::Prefs;
using game::PrefsKeys::PresentChanceNextTime;

// Each test gets its own folder, engine and database, and feeds the controller three inputs: the
// single status row through Received, the next time through Prefs and the clock through
// RealTime::SetReferenceDate. It then asks the static methods of PresentChanceController, directly
// or through HomeServices. SetUp points DataFolder at the temporary folder before it opens the
// database, and inserts the row that Received later updates.
class PresentChanceRules : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test_support::LoadConfiguration());
        // These are reached through static calls, not through the fixture's engine, so state from
        // an earlier test in the same process has to be cleared here.
        game::LocalizedText::Reset();
        game::OfferWallConnector::Reset();
        engine.Get<engine::DataFolder>().SetPath(folder.Path());
        engine.Get<engine::Device>().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
        UseReferenceZone();
        game::DatabaseAccess::Open();
        ASSERT_TRUE(game::DatabaseAccess::IsOpen());
        // One row has to exist before a test body runs, because Received updates the row at index
        // 0 and never inserts. DateTime::MinValue() as the receipt time stands for a player who
        // has never received a present.
        game::UserPlayingStatus status;
        status.daily_present_received_at = DateTime::MinValue();
        ASSERT_TRUE(game::DatabaseAccess::Insert(status));
        game::UserPlayingStatus::ReselectShared();
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the database is closed
        // while its folder still exists.
        game::DatabaseAccess::Close();
        game::OfferWallConnector::Reset();
        // PresentChanceController::Install fills this static object. Emptying it keeps the
        // services from carrying over into the next test.
        game::HomeServices::Installed() = {};
    }

    // The player's counters as the server's operation leaves them.
    static void Received(int count, const DateTime& at) {
        game::UserPlayingStatus status = game::DatabaseAccess::SelectFrom<game::UserPlayingStatus>().ToList().at(0);
        status.daily_present_received_count = count;
        status.daily_present_received_at = at;
        ASSERT_TRUE(game::DatabaseAccess::Update(status));
        game::UserPlayingStatus::ReselectShared();
    }
    // Works in two stages: placements are prepared only once the connector reports its connection,
    // and the second wait ends when this placement can be shown.
    void AdvertisementReady() {
        game::OfferWallConnector::Initialize();
        ASSERT_TRUE(test_support::RunFramesUntil(engine, [] { return game::OfferWallConnector::IsConnected(); }, {600}));
        game::OfferWallConnector::PreparePlacements();
        ASSERT_TRUE(test_support::RunFramesUntil(
            engine, [] { return game::OfferWallConnector::CanPlacementShow(PresentChanceController::AdvertisementPlacement); },
            {600}));
    }

    // Members are destroyed in reverse order, so the engine goes first and the folder outlives it.
    // Keep this order of declaration.
    test_support::TempFolder folder;
    engine::Engine engine;
};

// One row of the state table: the stored counters, the stored next time, the clock, whether the
// advertisement can be shown, and the state these must give together.
struct StateCase {
    const char* name;
    int count;
    DateTime lastReceipt;
    std::optional<DateTime> nextTime;  // none: the setting is missing
    DateTime now;
    bool advertisement;
    State expected;
};

// Three receipts on the 28th, the last at 10:00 (next 14:00); one or two earlier ones otherwise.
const StateCase kStateCases[] = {
    {"limit, the wait over the same day", 3, Jst(2026, 12, 28, 10), Jst(2026, 12, 28, 14), Jst(2026, 12, 28, 14), false,
     State::PresentChanceEnd},
    {"limit, a second before midnight", 3, Jst(2026, 12, 28, 10), Jst(2026, 12, 28, 14), Jst(2026, 12, 28, 23, 59, 59),
     true, State::PresentChanceEnd},
    {"limit ends at midnight", 3, Jst(2026, 12, 28, 10), Jst(2026, 12, 28, 14), Jst(2026, 12, 29), false,
     State::PresentChance},
    {"a count of 3 from yesterday", 3, Jst(2026, 12, 27, 21, 30), Jst(2026, 12, 28), Jst(2026, 12, 28, 0, 30), false,
     State::PresentChance},
    {"more than 3 today", 4, Jst(2026, 12, 28, 1), Jst(2026, 12, 28, 5), Jst(2026, 12, 28, 12), true,
     State::PresentChanceEnd},
    {"waiting, a second before the next time", 1, Jst(2026, 12, 28, 10), Jst(2026, 12, 28, 14),
     Jst(2026, 12, 28, 13, 59, 59), false, State::AdvertisementWait},
    {"waiting with the advertisement ready", 1, Jst(2026, 12, 28, 10), Jst(2026, 12, 28, 14),
     Jst(2026, 12, 28, 13, 59, 59), true, State::Advertisement},
    {"the next time itself", 1, Jst(2026, 12, 28, 10), Jst(2026, 12, 28, 14), Jst(2026, 12, 28, 14), true,
     State::PresentChance},
    {"a late receipt waits across midnight", 2, Jst(2026, 12, 28, 21, 30), Jst(2026, 12, 29),
     Jst(2026, 12, 28, 23, 59, 59), false, State::AdvertisementWait},
    {"the late receipt's wait ends at midnight", 2, Jst(2026, 12, 28, 21, 30), Jst(2026, 12, 29), Jst(2026, 12, 29),
     false, State::PresentChance},
    {"a missing setting reads as passed", 1, Jst(2026, 12, 28, 10), std::nullopt, Jst(2026, 12, 28, 10, 30), true,
     State::PresentChance},
    {"never received", 0, DateTime::MinValue(), std::nullopt, Jst(2026, 12, 28, 10), false, State::PresentChance},
};

// All rows run on one fixture, so each pass sets every input anew. The rows pin the order of the
// checks: with a count of 3 and the 14:00 wait long over, 23:59:59 still gives the end of the day
// even with an advertisement ready, while at midnight the receipt belongs to yesterday and the
// same count no longer limits.
TEST_F(PresentChanceRules, TheStateTakesTheLimitThenTheWaitThenTheAdvertisement) {
    for (const StateCase& c : kStateCases) {
        SCOPED_TRACE(c.name);
        Received(c.count, c.lastReceipt);
        // The key has to be deleted when the row has no next time, otherwise the value of the row
        // before would still be read.
        if (c.nextTime)
            Prefs::SetDateTime(PresentChanceNextTime.Name, *c.nextTime);
        else
            Prefs::DeleteKey(PresentChanceNextTime.Name);
        // Readiness carries over from row to row, so the connector is touched only when it differs
        // from what the row wants. Reset alone gives the state without an advertisement; the ready
        // state is built up again from there.
        if (c.advertisement != game::OfferWallConnector::CanPlacementShow(PresentChanceController::AdvertisementPlacement)) {
            game::OfferWallConnector::Reset();
            if (c.advertisement) AdvertisementReady();
        }
        // The clock is set last, so the frames spent on readying the advertisement come before the
        // boundary time under test.
        game::RealTime::SetReferenceDate(c.now);
        // The std::string on one side makes this a comparison of text, and a failure prints the
        // names of both states.
        EXPECT_EQ(StateName(PresentChanceController::GetPresentChanceType()), std::string(StateName(c.expected)));
    }
}

// The home screen's television asks the same rules through its services.
TEST_F(PresentChanceRules, TheHomeScreenAsksTheSameRules) {
    PresentChanceController::Install();
    const game::HomeServices& home = game::HomeServices::Installed();
    Received(3, Jst(2026, 12, 28, 10));
    Prefs::SetDateTime(PresentChanceNextTime.Name, Jst(2026, 12, 28, 14));
    // The limit and the wait are separate questions: at 12:30 the day's limit is reached and 1
    // hour 30 minutes still remain until 14:00. At midnight both answers turn.
    game::RealTime::SetReferenceDate(Jst(2026, 12, 28, 12, 30));
    EXPECT_TRUE(home.IsPresentChanceLimitDayCount());
    EXPECT_FALSE(home.IsOverNextPresentChanceTime());
    EXPECT_EQ(home.NextPresentChanceRemainTimeDisp(), "1時間30分");
    game::RealTime::SetReferenceDate(Jst(2026, 12, 29));
    EXPECT_FALSE(home.IsPresentChanceLimitDayCount());
    EXPECT_TRUE(home.IsOverNextPresentChanceTime());
}

struct NextTimeCase {
    DateTime receipt;
    const char* stored;
};

// The next time is the earlier of receipt plus 4 hours and the following midnight. 19:59:59 gives
// 23:59:59 uncut, 20:00 lands exactly on midnight, and 21:30 would give 01:30 but is cut back to
// 00:00. The last evening of December has to roll over the year as well.
TEST_F(PresentChanceRules, TheNextTimeIsFourHoursLaterOrTheMidnightThatEndsTheDay) {
    const NextTimeCase cases[] = {
        {Jst(2026, 12, 28, 10), "2026-12-28T14:00:00.000+09:00"},
        {Jst(2026, 12, 28, 19, 59, 59), "2026-12-28T23:59:59.000+09:00"},
        {Jst(2026, 12, 28, 20), "2026-12-29T00:00:00.000+09:00"},
        {Jst(2026, 12, 28, 21, 30), "2026-12-29T00:00:00.000+09:00"},
        {Jst(2026, 12, 31, 23, 59, 59), "2027-01-01T00:00:00.000+09:00"},
        // A receipt written on another clock is reckoned on the reference zone's: 20:30 there.
        {DateTime(2026, 12, 28, 11, 30, 0), "2026-12-29T00:00:00.000+09:00"},
    };
    for (const NextTimeCase& c : cases) {
        SCOPED_TRACE(c.receipt.ToIsoString());
        Received(1, c.receipt);
        // Takes no argument and this test sets no clock: the result has to come from the receipt
        // in the status row.
        PresentChanceController::SetPresentChanceNextTime();
        EXPECT_EQ(Prefs::GetString(PresentChanceNextTime.Name), c.stored);
        // Reads the value back as well, so the text written is also one that the getter can parse.
        EXPECT_EQ(PresentChanceController::GetPresentChanceNextTime(), *DateTime::ParseIso(c.stored));
    }
}

// Seconds are dropped, not rounded, so 3:05:59 shows 5 minutes. A time already passed shows zero
// instead of a negative value, and whole days are left out, so 25 hours show as 1 hour.
TEST_F(PresentChanceRules, TheRemainingTimeShowsHoursAndMinutesOnly) {
    const DateTime now = Jst(2026, 12, 28, 10);
    game::RealTime::SetReferenceDate(now);
    const struct {
        TimeSpan remaining;
        const char* shown;
    } cases[] = {
        {TimeSpan(3, 5, 59), "3時間5分"},
        {TimeSpan(0, 0, 59), "0時間0分"},
        {TimeSpan(0, -1, 0), "0時間0分"},
        {TimeSpan(25, 0, 0), "1時間0分"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        Prefs::SetDateTime(PresentChanceNextTime.Name, now + c.remaining);
        EXPECT_EQ(PresentChanceController::GetNextPresentChanceRemainTimeDisp(), c.shown);
    }
}

// The receipt at 9:00 would give a wait until 13:00, so a present at 10:00 shows that unreadable
// text is taken as the minimum time and the wait is not worked out again from the receipt.
TEST_F(PresentChanceRules, AnUnreadableSettingReadsAsPassed) {
    game::RealTime::SetReferenceDate(Jst(2026, 12, 28, 10));
    Received(1, Jst(2026, 12, 28, 9));
    Prefs::SetString(PresentChanceNextTime.Name, "12/28/2026 14:00:00 tomorrow");
    EXPECT_EQ(PresentChanceController::GetPresentChanceNextTime(), DateTime::MinValue());
    EXPECT_EQ(StateName(PresentChanceController::GetPresentChanceType()), std::string("PresentChance"));
}

// The steps build on each other: no receipt and no key, then a receipt without a key, then a key
// that is already there.
TEST_F(PresentChanceRules, AMissingSettingIsRepairedFromTheLastReceiptOnly) {
    Prefs::DeleteKey(PresentChanceNextTime.Name);
    PresentChanceController::ResettingPresentChanceNextTime();
    EXPECT_FALSE(Prefs::HasKey(PresentChanceNextTime.Name)) << "no receipt on record";

    Received(1, Jst(2026, 12, 28, 10));
    PresentChanceController::ResettingPresentChanceNextTime();
    EXPECT_EQ(Prefs::GetString(PresentChanceNextTime.Name), "2026-12-28T14:00:00.000+09:00");
    // 11:00 differs from the 14:00 that the receipt would give, so a repair that overwrote a
    // stored value would show up here.
    Prefs::SetDateTime(PresentChanceNextTime.Name, Jst(2026, 12, 28, 11));
    PresentChanceController::ResettingPresentChanceNextTime();
    EXPECT_EQ(Prefs::GetString(PresentChanceNextTime.Name), "2026-12-28T11:00:00.000+09:00") << "a stored value stays";

    // Unlike ResettingPresentChanceNextTime, this replaces a value that is present. Afterwards the
    // minimum is read back, which no clock time precedes, so the wait counts as over without a
    // reference date being set.
    PresentChanceController::ResetPresentChanceNextTime();
    EXPECT_EQ(PresentChanceController::GetPresentChanceNextTime(), DateTime::MinValue());
    EXPECT_TRUE(PresentChanceController::IsOverNextPresentChanceTime());
}

}  // namespace
}  // namespace presentchancetest
