/*
 * Checks when a stage map's schedule is displayed, open, in its current opening and due for a
 * reset. Small builders make a schedule with one kind of condition, and a shared expectation
 * compares the open state and the end of the opening at a given moment. Most tests work on
 * schedules in memory and pass the present in, so no clock is read. The last tests store schedules
 * and let the static lookups choose the one that applies to a map. Times are given in the game's
 * zone unless a test builds a UTC time on purpose.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "RulesTestSupport.h"
#include "data/MasterStages.h"
#include "data/UserTables.h"

namespace game::testing {
namespace {

using engine::DateTime;

// A schedule open from `open` to `close` o'clock, displayed from 2020 to 2030, no calendar condition.
StageMapSchedule Hours(int open, int close) {
    StageMapSchedule schedule;
    schedule.id = 1;
    schedule.stage_map_id = 1;
    schedule.display_start_at = Jst(2020, 1, 1);
    schedule.display_end_at = Jst(2030, 1, 1);
    schedule.opening_hour = open;
    // Despite its name the field takes the closing hour of the day, not a length: Hours(10, 22)
    // closes at 22:00, twelve hours after it opens.
    schedule.opening_period_hours = close;
    return schedule;
}

// With a weekday set, the opening ends at the closing hour of that same day, or at the next
// midnight for the default 24.
StageMapSchedule Weekday(DayOfWeek weekday, int open = 0, int close = 24) {
    StageMapSchedule schedule = Hours(open, close);
    schedule.display_condition_day_of_week = weekday;
    return schedule;
}

// A month or day of 0 leaves that part open: MonthDay(12, 0) is the whole of December, MonthDay(0,
// 15) the 15th of any month.
StageMapSchedule MonthDay(int month, int day, int open = 0, int close = 24) {
    StageMapSchedule schedule = Hours(open, close);
    schedule.display_condition_month = month;
    schedule.display_condition_day = day;
    return schedule;
}

// Every other week from Monday 2027-01-04 10:00: open blocks from then until 2027-01-11 10:00,
// from 2027-01-18 10:00 until 2027-01-25 10:00, ...
StageMapSchedule TwoWeeks(DayOfWeek weekday = DayOfWeek{}) {
    StageMapSchedule schedule = Hours(0, 24);
    // The two-week blocks are counted from the display start, so the start from 2020 is replaced.
    // Its time of day counts too: blocks change at 10:00, not at midnight.
    schedule.display_start_at = Jst(2027, 1, 4, 10);
    schedule.display_condition_every_two_weeks = true;
    // DayOfWeek{} means no weekday, which leaves each day of an open block open.
    schedule.display_condition_day_of_week = weekday;
    return schedule;
}

std::string Text(const DateTime& time) { return time.ToIsoString(); }

// Whether the schedule is open at now, and the end it gives when it is.
struct Opening {
    bool open;
    std::optional<DateTime> end;
};
Opening OpenAt(const StageMapSchedule& schedule, const DateTime& now) {
    DateTime remain;
    // The end is read only after a true result; nothing here relies on what a closed schedule
    // leaves in it.
    bool open = schedule.CheckOpenHour(now, remain);
    return {open, open ? std::optional<DateTime>(remain) : std::nullopt};
}

// An empty end means the schedule is expected to be closed. The ends are compared as text, so a
// failure prints both as readable times.
void ExpectOpening(const StageMapSchedule& schedule, const DateTime& now, std::optional<DateTime> end,
                   const std::string& what) {
    Opening got = OpenAt(schedule, now);
    EXPECT_EQ(got.open, end.has_value()) << what << " at " << Text(now);
    // A wrong open state is already reported above; the check keeps an empty optional from being
    // read.
    if (got.open && end) {
        EXPECT_EQ(Text(*got.end), Text(*end)) << what << " at " << Text(now);
    }
}

TEST(ScheduleDisplayWindow, EndsBeforeItsEndUnlessForever) {
    StageMapSchedule schedule = Hours(0, 24);
    schedule.display_start_at = Jst(2027, 1, 1, 10);
    schedule.display_end_at = Jst(2027, 2, 1, 10);
    // The start belongs to the window and the end does not: 10:00 on 1 January is displayed, 10:00
    // on 1 February is not.
    EXPECT_FALSE(schedule.CheckDisplayable(Jst(2027, 1, 1, 9, 59, 59)));
    EXPECT_TRUE(schedule.CheckDisplayable(Jst(2027, 1, 1, 10)));
    EXPECT_TRUE(schedule.CheckDisplayable(Jst(2027, 2, 1, 9, 59, 59)));
    EXPECT_FALSE(schedule.CheckDisplayable(Jst(2027, 2, 1, 10)));
    // The flag lifts the end alone. A moment before the start stays hidden, as the last
    // expectation shows.
    schedule.display_forever = true;
    EXPECT_TRUE(schedule.CheckDisplayable(Jst(2027, 2, 1, 10)));
    EXPECT_TRUE(schedule.CheckDisplayable(Jst(2099, 1, 1)));
    EXPECT_FALSE(schedule.CheckDisplayable(Jst(2027, 1, 1, 9)));
}

TEST(ScheduleOpenHours, AreAWindowOfTheDayThatNeverCrossesMidnight) {
    StageMapSchedule allDay = Hours(0, 24);
    // Without a calendar condition, hours 0 to 24 have no daily end, so the end given is the
    // display end of 2030 and not the next midnight.
    ExpectOpening(allDay, Jst(2027, 3, 3, 0), Jst(2030, 1, 1), "all day ends with the display");
    ExpectOpening(allDay, Jst(2027, 3, 3, 23, 59, 59), Jst(2030, 1, 1), "all day ends with the display");

    StageMapSchedule daytime = Hours(10, 22);
    // The opening hour is inside the window and the closing hour outside: 10:00 is open, 22:00 is
    // closed.
    ExpectOpening(daytime, Jst(2027, 3, 3, 9, 59, 59), std::nullopt, "before the opening hour");
    ExpectOpening(daytime, Jst(2027, 3, 3, 10), Jst(2027, 3, 3, 22), "daytime");
    ExpectOpening(daytime, Jst(2027, 3, 3, 21, 59), Jst(2027, 3, 3, 22), "daytime");
    ExpectOpening(daytime, Jst(2027, 3, 3, 22), std::nullopt, "at the closing hour");

    // Both hours are compared within one day, and no hour is at once 20 or later and before 2.
    StageMapSchedule night = Hours(20, 2);
    for (int hour : {0, 1, 2, 19, 20, 21, 23})
        ExpectOpening(night, Jst(2027, 3, 3, hour), std::nullopt, "closing before opening is never open");

    // Hour 24 is the next day's midnight and has to carry over the month: 31 March gives 1 April.
    StageMapSchedule untilMidnight = Hours(18, 24);
    ExpectOpening(untilMidnight, Jst(2027, 3, 31, 23), Jst(2027, 4, 1), "until midnight");
}

TEST(ScheduleOpenHours, AreReadOnTheClockOfTheGamesZone) {
    StageMapSchedule daytime = Hours(10, 22);
    // 00:30 UTC is 09:30 in the zone, 01:00 UTC is 10:00.
    ExpectOpening(daytime, DateTime(2027, 3, 3, 0, 30), std::nullopt, "09:30 zone time");
    // The end is also figured in the zone: 22:00 there, not 22:00 UTC.
    ExpectOpening(daytime, DateTime(2027, 3, 3, 1, 0), Jst(2027, 3, 3, 22), "10:00 zone time");
    // Sunday 20:00 UTC is Monday 05:00 in the zone.
    ExpectOpening(Weekday(DayOfWeek::Monday), DateTime(2027, 1, 10, 20, 0), Jst(2027, 1, 12), "Monday in the zone");
    ExpectOpening(Weekday(DayOfWeek::Sunday), DateTime(2027, 1, 10, 20, 0), std::nullopt, "Monday in the zone");
}

TEST(ScheduleCalendar, WeekdaysCountSundayAsSeven) {
    // 2027-01-10 is a Sunday, 2027-01-11 a Monday.
    ExpectOpening(Weekday(DayOfWeek::Sunday), Jst(2027, 1, 10, 12), Jst(2027, 1, 11), "Sunday on a Sunday");
    // Sunday needs a value of its own, apart from the 0 that stands for no weekday. If it were
    // taken for no weekday, this schedule would be open on the Monday as well.
    ExpectOpening(Weekday(DayOfWeek::Sunday), Jst(2027, 1, 11, 12), std::nullopt, "Sunday on a Monday");
    ExpectOpening(Weekday(DayOfWeek::Monday), Jst(2027, 1, 11, 12), Jst(2027, 1, 12), "Monday on a Monday");
    ExpectOpening(Weekday(DayOfWeek::Saturday, 8, 20), Jst(2027, 1, 9, 12), Jst(2027, 1, 9, 20), "Saturday");
    ExpectOpening(Weekday(DayOfWeek::Saturday, 8, 20), Jst(2027, 1, 9, 20), std::nullopt, "Saturday after hours");
}

TEST(ScheduleCalendar, AMonthRunsToItsLastDayIncludingALeapFebruary) {
    ExpectOpening(MonthDay(12, 0), Jst(2027, 12, 31, 10), Jst(2028, 1, 1), "December on the 31st");
    // A month's opening ends on the month's last day at the closing hour, not on the day asked
    // about: from 1 December 10:00 it runs to 31 December 20:00.
    ExpectOpening(MonthDay(12, 0, 0, 20), Jst(2027, 12, 1, 10), Jst(2027, 12, 31, 20), "December on the 1st");
    ExpectOpening(MonthDay(12, 0), Jst(2027, 11, 30, 10), std::nullopt, "December in November");
    ExpectOpening(MonthDay(2, 0, 0, 23), Jst(2028, 2, 10, 10), Jst(2028, 2, 29, 23), "February of a leap year");
    ExpectOpening(MonthDay(2, 0, 0, 23), Jst(2027, 2, 10, 10), Jst(2027, 2, 28, 23), "February of a common year");
    // 2100 divides by 100 but not by 400, so its February has 28 days. The date also lies after
    // the display end of 2030 and is still open: CheckOpenHour leaves the display window to
    // CheckDisplayable.
    ExpectOpening(MonthDay(2, 0, 0, 23), Jst(2100, 2, 10, 10), Jst(2100, 2, 28, 23), "February 2100 is not leap");
}

TEST(ScheduleCalendar, ADayOfMonthMatchesAloneOrWithItsMonthAndOverridesTheWeekday) {
    ExpectOpening(MonthDay(3, 15), Jst(2027, 3, 15, 8), Jst(2027, 3, 16), "15 March");
    ExpectOpening(MonthDay(3, 15), Jst(2027, 3, 16, 8), std::nullopt, "15 March on the 16th");
    ExpectOpening(MonthDay(3, 15), Jst(2027, 4, 15, 8), std::nullopt, "15 March in April");
    // With the month left at 0 the day matches in any month, and the opening lasts that one day.
    ExpectOpening(MonthDay(0, 15), Jst(2027, 4, 15, 8), Jst(2027, 4, 16), "every 15th");
    ExpectOpening(MonthDay(0, 15), Jst(2027, 4, 14, 8), std::nullopt, "every 15th on the 14th");

    // 2027-04-15 is a Thursday: the weekday and the two-week flag are not consulted.
    StageMapSchedule dayAndWeekday = MonthDay(0, 15);
    dayAndWeekday.display_condition_day_of_week = DayOfWeek::Monday;
    dayAndWeekday.display_condition_every_two_weeks = true;
    ExpectOpening(dayAndWeekday, Jst(2027, 4, 15, 8), Jst(2027, 4, 16), "the day over the weekday");
    // The 12th would fit the weekday, yet the day of month alone decides, so the schedule is
    // closed.
    ExpectOpening(dayAndWeekday, Jst(2027, 4, 12, 8), std::nullopt, "a Monday that is not the 15th");
}

TEST(ScheduleCalendar, TwoWeekBlocksStartFromTheDisplayStart) {
    // A block is seven days from 4 January 10:00, and blocks alternate between open and closed.
    // The moment's block is the number of whole weeks since the start: 0, 2 and 4 are open, 1 and
    // 3 closed.
    StageMapSchedule schedule = TwoWeeks();
    // The first block: the remaining time runs to the end of the week that starts on a Monday.
    ExpectOpening(schedule, Jst(2027, 1, 4, 10), Jst(2027, 1, 11), "the start");
    ExpectOpening(schedule, Jst(2027, 1, 6, 12), Jst(2027, 1, 11), "the Wednesday");
    ExpectOpening(schedule, Jst(2027, 1, 10, 23), Jst(2027, 1, 11), "the Sunday");
    // The end follows the calendar week of the moment, not the block. This Monday already belongs
    // to the week that ends on the 18th at 00:00, while the block began at 10:00 and also changes
    // at 10:00.
    ExpectOpening(schedule, Jst(2027, 1, 11, 9, 59), Jst(2027, 1, 18), "the Monday six days ahead");
    // The second block is closed, the third open again.
    ExpectOpening(schedule, Jst(2027, 1, 11, 10), std::nullopt, "the second block");
    ExpectOpening(schedule, Jst(2027, 1, 17, 12), std::nullopt, "the second block");
    ExpectOpening(schedule, Jst(2027, 1, 18, 9, 59), std::nullopt, "the second block");
    // One minute earlier 13 whole days had passed, which is week 1 and closed. Now it is exactly
    // 14 days, which is week 2 and open.
    ExpectOpening(schedule, Jst(2027, 1, 18, 10), Jst(2027, 1, 25), "the third block");
    ExpectOpening(schedule, Jst(2027, 2, 1, 10), Jst(2027, 2, 8), "the fifth block");

    // With a weekday the block and the day both have to match, and the end is that of the day
    // instead of the week.
    StageMapSchedule wednesdays = TwoWeeks(DayOfWeek::Wednesday);
    ExpectOpening(wednesdays, Jst(2027, 1, 6, 12), Jst(2027, 1, 7), "a Wednesday of an open block");
    ExpectOpening(wednesdays, Jst(2027, 1, 7, 12), std::nullopt, "a Thursday of an open block");
    ExpectOpening(wednesdays, Jst(2027, 1, 13, 12), std::nullopt, "a Wednesday of a closed block");
    ExpectOpening(wednesdays, Jst(2027, 1, 20, 12), Jst(2027, 1, 21), "a Wednesday of the next open block");
}

// CanOpen takes the moment in question first and the present second, and tells whether that moment
// counts as part of the current opening.
TEST(ScheduleCurrentOpening, WithoutConditionsIsTheSameDayWithinTheHours) {
    StageMapSchedule daytime = Hours(10, 22);
    const DateTime now = Jst(2027, 3, 3, 15);
    EXPECT_TRUE(daytime.CanOpen(Jst(2027, 3, 3, 10), now));
    EXPECT_FALSE(daytime.CanOpen(Jst(2027, 3, 3, 9), now));   // outside the hours
    EXPECT_FALSE(daytime.CanOpen(Jst(2027, 3, 2, 15), now));  // yesterday: a new day
    EXPECT_FALSE(daytime.CanOpen(Jst(2026, 3, 3, 15), now));  // the same day a year ago
}

TEST(ScheduleCurrentOpening, WithACalendarConditionIsAnyMomentThatMetIt) {
    const DateTime now = Jst(2027, 1, 11, 15);  // a Monday
    StageMapSchedule mondays = Weekday(DayOfWeek::Monday);
    // With a weekday, month or day condition the earlier moment is matched against the condition
    // itself, however long ago it was. Weekday opens from hour 0, so 08:00 is within the hours.
    EXPECT_TRUE(mondays.CanOpen(Jst(2026, 12, 21, 8), now));  // three weeks ago
    EXPECT_FALSE(mondays.CanOpen(Jst(2027, 1, 10, 8), now));  // a Sunday
    StageMapSchedule december = MonthDay(12, 0, 8, 20);
    // The present is in January, when this schedule is closed, and the answer is still true: here
    // the present does not limit the match.
    EXPECT_TRUE(december.CanOpen(Jst(2025, 12, 5, 8), now));  // any year counts
    // The hours still apply to the earlier moment, and 20 is the closing hour.
    EXPECT_FALSE(december.CanOpen(Jst(2025, 12, 5, 20), now));
    EXPECT_FALSE(december.CanOpen(Jst(2026, 11, 30, 8), now));
    StageMapSchedule fifteenths = MonthDay(0, 15);
    EXPECT_TRUE(fifteenths.CanOpen(Jst(2026, 7, 15, 8), now));
    EXPECT_FALSE(fifteenths.CanOpen(Jst(2026, 7, 16, 8), now));
}

TEST(ScheduleCurrentOpening, EveryTwoWeeksIsTheSameOpenBlock) {
    StageMapSchedule schedule = TwoWeeks();
    // This is 16 days after the start, so whole week 2, which runs from 18 January 10:00 to 25
    // January 10:00.
    const DateTime inThirdBlock = Jst(2027, 1, 20, 12);
    EXPECT_TRUE(schedule.CanOpen(Jst(2027, 1, 18, 10), inThirdBlock));
    // 09:00 is on the same calendar day as the case above but before the change at 10:00, so it
    // belongs to closed week 1.
    EXPECT_FALSE(schedule.CanOpen(Jst(2027, 1, 18, 9), inThirdBlock));  // the block before
    EXPECT_FALSE(schedule.CanOpen(Jst(2027, 1, 6, 12), inThirdBlock));  // the first open block
    // While the schedule is closed no moment is of its current opening.
    EXPECT_FALSE(schedule.CanOpen(Jst(2027, 1, 12, 12), Jst(2027, 1, 13, 12)));

    StageMapSchedule wednesdays = TwoWeeks(DayOfWeek::Wednesday);
    // The present is a Friday. The weekday is asked of the earlier moment alone, while the block
    // has to be the same for both.
    EXPECT_TRUE(wednesdays.CanOpen(Jst(2027, 1, 20, 8), Jst(2027, 1, 22, 12)));
    EXPECT_FALSE(wednesdays.CanOpen(Jst(2027, 1, 21, 8), Jst(2027, 1, 22, 12)));  // a Thursday
    EXPECT_FALSE(wednesdays.CanOpen(Jst(2027, 1, 6, 8), Jst(2027, 1, 22, 12)));   // another block
}

// CanReset takes the earlier moment first and the present second. Which change makes a reset due
// depends on the schedule's condition: a new day, the end of the month's opening or the end of the
// week.
TEST(ScheduleReset, IsDueOnceANewerOpeningHasBegun) {
    StageMapSchedule daily = Hours(0, 24);
    EXPECT_FALSE(daily.CanReset(Jst(2027, 3, 4), Jst(2027, 3, 3)));  // a moment to come
    EXPECT_FALSE(daily.CanReset(Jst(2027, 3, 3, 12), Jst(2027, 3, 3, 12)));
    EXPECT_FALSE(daily.CanReset(Jst(2027, 3, 3, 0), Jst(2027, 3, 3, 23)));
    // Without a condition the calendar day decides, not the time passed: one hour over midnight is
    // enough, while 23 hours within a day are not.
    EXPECT_TRUE(daily.CanReset(Jst(2027, 3, 2, 23), Jst(2027, 3, 3, 0)));

    // A month opening ends at the last day of the month plus the closing hour.
    StageMapSchedule december = MonthDay(12, 0);
    const DateTime target = Jst(2026, 12, 10, 15);
    EXPECT_FALSE(december.CanReset(target, Jst(2026, 12, 31, 23, 59, 59)));
    // The present has to be later than the end, not equal to it. 31 December plus 24 hours is 1
    // January 00:00, so a reset is due one second after that.
    EXPECT_FALSE(december.CanReset(target, Jst(2027, 1, 1)));
    EXPECT_TRUE(december.CanReset(target, Jst(2027, 1, 1, 0, 0, 1)));
    StageMapSchedule february = MonthDay(2, 0, 0, 12);
    // The closing hour moves the end: 29 February plus 12 hours is noon, which lies between 11:00
    // and 13:00.
    EXPECT_FALSE(february.CanReset(Jst(2028, 2, 3), Jst(2028, 2, 29, 11)));
    EXPECT_TRUE(february.CanReset(Jst(2028, 2, 3), Jst(2028, 2, 29, 13)));

    // Two weeks without a weekday: at the end of the target's week (Sunday + 24 h).
    StageMapSchedule twoWeeks = TwoWeeks();
    EXPECT_FALSE(twoWeeks.CanReset(Jst(2027, 1, 6, 12), Jst(2027, 1, 10, 23)));
    // The week of Wednesday 6 January ends on Sunday the 10th plus 24 hours, which is the 11th at
    // 00:00. That very moment is not yet past the end.
    EXPECT_FALSE(twoWeeks.CanReset(Jst(2027, 1, 6, 12), Jst(2027, 1, 11)));
    EXPECT_TRUE(twoWeeks.CanReset(Jst(2027, 1, 6, 12), Jst(2027, 1, 11, 0, 0, 1)));

    // A weekday, or a day of month: a new calendar day.
    StageMapSchedule wednesdays = TwoWeeks(DayOfWeek::Wednesday);
    EXPECT_FALSE(wednesdays.CanReset(Jst(2027, 1, 6, 8), Jst(2027, 1, 6, 20)));
    EXPECT_TRUE(wednesdays.CanReset(Jst(2027, 1, 6, 8), Jst(2027, 1, 7, 0)));
    // Both moments fit the condition, but they are different calendar days, a year apart.
    EXPECT_TRUE(MonthDay(3, 15).CanReset(Jst(2026, 3, 15, 8), Jst(2027, 3, 15, 8)));
}

TEST(ScheduleUserStages, AreInvalidWhileAResettingMapHasARowResetFromNowOn) {
    StageMapSchedule schedule = Hours(0, 24);
    schedule.id = 7;
    StageMap map;
    map.reopen_resetting_enabled = true;
    const DateTime now = Jst(2027, 3, 3, 12);
    std::vector<UserStage> rows(2);
    rows[0].stage_map_schedule_id = 7;
    rows[0].reset_at = Jst(2027, 3, 3, 11);
    rows[1].stage_map_schedule_id = 8;
    rows[1].reset_at = Jst(2027, 3, 3, 13);
    // The schedule's own row was reset an hour ago. The row with a reset still to come belongs to
    // schedule 8 and is ignored.
    EXPECT_TRUE(schedule.CheckUserStagesIsValid(&map, rows, now));
    // A reset at exactly the present already counts as from now on.
    rows[0].reset_at = now;
    EXPECT_FALSE(schedule.CheckUserStagesIsValid(&map, rows, now));
    map.reopen_resetting_enabled = false;
    EXPECT_TRUE(schedule.CheckUserStagesIsValid(&map, rows, now));
    // Without a map there is no resetting flag to read, and the rows count as valid.
    EXPECT_TRUE(schedule.CheckUserStagesIsValid(nullptr, rows, now));
}

TEST(EventSchedules, FollowTheSameRules) {
    StageMapEventSchedule event;
    event.display_start_at = Jst(2027, 1, 4, 10);
    event.display_end_at = Jst(2027, 2, 1);
    event.display_condition_day_of_week = DayOfWeek::Sunday;
    event.opening_hour = 12;
    event.opening_period_hours = 18;
    DateTime remain;
    EXPECT_TRUE(event.CheckOpenHour(Jst(2027, 1, 10, 12), remain));
    EXPECT_EQ(Text(remain), Text(Jst(2027, 1, 10, 18)));
    EXPECT_FALSE(event.CheckOpenHour(Jst(2027, 1, 10, 18), remain));
    EXPECT_TRUE(event.CheckDisplayable(Jst(2027, 1, 10, 12)));
    // 3 January is a Sunday within the hours but before the display start on the 4th. CanOpen does
    // not ask about the display window.
    EXPECT_TRUE(event.CanOpen(Jst(2027, 1, 3, 13), Jst(2027, 1, 10, 12)));
}

// ---- Over the database ----

using ScheduleLookups = RulesTest;

TEST_F(ScheduleLookups, FindTheMapsFirstScheduleThatIsDisplayedAndOpen) {
    StageMapSchedule evenings = Hours(18, 24);
    evenings.id = 11;
    StageMapSchedule daytime = Hours(10, 18);
    daytime.id = 12;
    StageMapSchedule allDay = Hours(0, 24);
    allDay.id = 13;
    StageMapSchedule otherMap = Hours(0, 24);
    otherMap.id = 21;
    otherMap.stage_map_id = 2;
    for (const StageMapSchedule& row : {evenings, daytime, allDay, otherMap}) Put(row);

    std::optional<StageMapSchedule> found;
    // At 12:00 schedules 12 and 13 are open and 11 is not, so 12 comes first. At 19:00 it is 11
    // and 13, which gives 11. Ids and the order of storing agree here.
    EXPECT_TRUE(StageMapSchedule::CheckValid(1, found, Jst(2027, 3, 3, 12)));
    EXPECT_EQ(found->id, 12);
    EXPECT_TRUE(StageMapSchedule::CheckValid(1, found, Jst(2027, 3, 3, 19)));
    EXPECT_EQ(found->id, 11);
    EXPECT_FALSE(StageMapSchedule::CheckValid(3, found, Jst(2027, 3, 3, 12)));
    // The optional still held schedule 11 from the call before. A failed lookup empties it, so an
    // old result cannot be taken for a new one.
    EXPECT_FALSE(found.has_value());
    EXPECT_FALSE(StageMapSchedule::CheckValid(1, found, Jst(2031, 1, 1, 12)));  // after the display

    // This overload takes a schedule's id instead of a result to fill. The schedule has to exist,
    // belong to the map and be open at the moment.
    EXPECT_TRUE(StageMapSchedule::CheckValid(1, 12, Jst(2027, 3, 3, 12)));
    EXPECT_FALSE(StageMapSchedule::CheckValid(1, 11, Jst(2027, 3, 3, 12)));  // closed
    EXPECT_FALSE(StageMapSchedule::CheckValid(1, 21, Jst(2027, 3, 3, 12)));  // of another map
    EXPECT_FALSE(StageMapSchedule::CheckValid(1, 99, Jst(2027, 3, 3, 12)));
}

TEST_F(ScheduleLookups, TakeTheFirstOpenEventByEventType) {
    // The events share map and display window and differ in type and hours, so the type and the
    // hours alone decide which one is found.
    auto event = [](int id, StageMapEventType type, int open, int close) {
        StageMapEventSchedule row;
        row.id = id;
        row.stage_map_id = 1;
        row.stage_map_event_type = type;
        row.display_start_at = Jst(2020, 1, 1);
        row.display_end_at = Jst(2030, 1, 1);
        row.opening_hour = open;
        row.opening_period_hours = close;
        return row;
    };
    Put(event(1, StageMapEventType::TargetStageHalfStamina, 0, 24));
    Put(event(2, StageMapEventType::HalfStamina, 0, 12));
    Put(event(3, StageMapEventType::HalfStamina, 0, 24));
    Put(event(4, StageMapEventType::TreasureFestival, 20, 24));

    std::optional<StageMapEventSchedule> found;
    EXPECT_TRUE(StageMapEventSchedule::CheckValid(1, found, Jst(2027, 3, 3, 10)));
    // Events 1, 2 and 3 are open at 10:00. Event 1 has the lowest id but its type comes after
    // HalfStamina, and within one type the first row wins.
    EXPECT_EQ(found->id, 2);
    EXPECT_TRUE(StageMapEventSchedule::CheckValid(1, found, Jst(2027, 3, 3, 13)));
    EXPECT_EQ(found->id, 3);
    EXPECT_TRUE(StageMapEventSchedule::CheckValid(1, found, Jst(2027, 3, 3, 21)));
    // At 21:00 events 1, 3 and 4 are open, and TreasureFestival is taken before HalfStamina
    // although its row was stored last.
    EXPECT_EQ(found->id, 4);
    EXPECT_FALSE(StageMapEventSchedule::CheckValid(2, found, Jst(2027, 3, 3, 21)));
    EXPECT_FALSE(found.has_value());
}

}  // namespace
}  // namespace game::testing
