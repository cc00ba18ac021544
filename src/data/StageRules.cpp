// The rules on stage maps' schedules and on stage rows.
//
// Every date is read on the clock of the UTC+9 zone: hours, days, months and weekdays of now, of
// the moments asked about and of the master's date-time columns are those of that zone's wall
// clock. A weekday column (Monday 1 .. Sunday 7) meets the calendar's day of week (Sunday 0) as its
// value modulo 7.

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "data/DatabaseAccess.h"
#include "data/DatabaseDate.h"
#include "data/MasterStages.h"
#include "data/UserTables.h"

namespace game {

namespace {

using engine::DateTime;

// The same instant on the zone's clock.
DateTime InZone(const DateTime& value) {
    const engine::TimeSpan offset = DatabaseDate::Offset();
    if (value.Offset() == offset) return value;
    try {
        return value.ToOffset(offset);
    } catch (const std::out_of_range&) {
        // The ends of the calendar read the same on every clock.
        return DateTime::FromTicks(value.Ticks(), offset);
    }
}

int Weekday(const DateTime& zoned) { return static_cast<int>(zoned.GetDayOfWeek()); }

// Compares wall-clock fields, not instants, so both moments must already be on the same clock. The
// callers pass values that went through InZone.
bool SameDate(const DateTime& a, const DateTime& b) {
    return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day();
}

// The last day of the month of that moment, at 00:00, plus hours.
DateTime MonthEnd(const DateTime& zoned, int hours) {
    // Stepping from day 1 avoids month-length trouble: 31 January becomes 1 January, then 1
    // February, then 31 January again. With hours 24 the result is 00:00 on the first day of the
    // next month.
    DateTime first(zoned.Year(), zoned.Month(), 1, 0, 0, 0, 0, zoned.Offset());
    return first.AddMonths(1).AddDays(-1).AddHours(hours);
}

// The schedule rules, common to map schedules and map event schedules.
template <class Schedule>
class ScheduleRules {
public:
    explicit ScheduleRules(const Schedule& schedule) : s(schedule) {}

    // Zero in a condition column means that the condition is not set.
    bool HasMonth() const { return s.display_condition_month != 0; }
    bool HasDay() const { return s.display_condition_day != 0; }
    int WeekdayCondition() const { return static_cast<int>(s.display_condition_day_of_week); }
    bool HasWeekday() const { return WeekdayCondition() != 0; }
    bool EveryTwoWeeks() const { return s.display_condition_every_two_weeks; }

    // opening_period_hours is used as the closing hour, not as a length. Opening 10 and closing 22
    // accept 10:00 up to but not including 22:00, and 24 keeps the schedule open until midnight.
    // An opening hour at or past the closing hour never opens.
    bool InDailyHours(const DateTime& zoned) const {
        int hour = zoned.Hour();
        return hour >= s.opening_hour && hour < s.opening_period_hours;
    }

    // The two-week block of a moment: the whole days from it to display_start_at, truncated
    // toward zero, divided by 7 truncating. 0 in the first 7 days from the start, then -1, -2, ...
    int Block(const DateTime& moment) const {
        int days = (s.display_start_at - moment).Days();
        return days / 7;
    }
    // Compares with 0 because an odd negative block has remainder -1, not 1. Twenty days after the
    // start gives -20 / 7 = -2, which is even, while ten days after gives -1, which is odd, so
    // open and closed weeks alternate.
    static bool IsEven(int block) { return block % 2 == 0; }

    // The coming day whose weekday precedes the weekday of display_start_at, at the closing hour:
    // the end of the seven days that start on the weekday of display_start_at.
    DateTime BlockWeekEnd(const DateTime& zoned) const {
        // Adding 6 instead of subtracting 1 keeps the dividend from going negative. With a start
        // on Wednesday (3) and a moment on Friday (5), (3 + 6 - 5) % 7 = 4 days lead to Tuesday,
        // and on Tuesday itself the result is 0 days.
        int days = (Weekday(InZone(s.display_start_at)) + 6 - Weekday(zoned)) % 7;
        return zoned.Date().AddDays(days).AddHours(s.opening_period_hours);
    }

    // An unset condition (0) would match Sunday here, so callers test HasWeekday first.
    bool WeekdayMatches(const DateTime& zoned) const { return WeekdayCondition() % 7 == Weekday(zoned); }

    // The month and day conditions; when neither is set, none.
    std::optional<bool> CalendarDateMatches(const DateTime& zoned) const {
        // Month alone matches the whole month, and day alone matches that day in every month. An
        // empty result means that the weekday and two-week rules decide, so a date condition takes
        // precedence over both.
        if (HasMonth() && !HasDay()) return zoned.Month() == s.display_condition_month;
        if (HasMonth() && HasDay())
            return zoned.Month() == s.display_condition_month && zoned.Day() == s.display_condition_day;
        if (HasDay()) return zoned.Day() == s.display_condition_day;
        return std::nullopt;
    }

    bool CheckDisplayable(const DateTime& now) const {
        // The start is inclusive and the end exclusive. With display_forever set, display_end_at
        // is ignored.
        if (s.display_forever) return now >= s.display_start_at;
        return s.display_start_at <= now && now < s.display_end_at;
    }

    // The first kind of condition that is set decides: month, then date, then weekday or two
    // weeks. remainDateTime receives the end of the current opening and is overwritten on every
    // path, even when the result is false, so it is meaningful only together with true.
    bool CheckOpenHour(const DateTime& nowAnyZone, DateTime& remainDateTime) const {
        remainDateTime = DateTime::FromTicks(DateTime::MaxTicks, DatabaseDate::Offset());
        const DateTime now = InZone(nowAnyZone);
        if (!InDailyHours(now)) return false;
        const DateTime dayEnd = now.Date().AddHours(s.opening_period_hours);
        // A month without a day stays open from day to day, so its end is the closing hour of the
        // month's last day, not of today. For month 8 and closing hour 22, 10 August gives 31
        // August 22:00.
        if (HasMonth() && !HasDay()) {
            remainDateTime = MonthEnd(now, s.opening_period_hours);
            return now.Month() == s.display_condition_month;
        }
        if (std::optional<bool> matched = CalendarDateMatches(now)) {
            remainDateTime = dayEnd;
            return *matched;
        }
        if (!HasWeekday()) {
            if (!EveryTwoWeeks()) {
                // Hours 0 to 24 leave no daily break, so the opening runs on to display_end_at.
                // Hours 8 to 20 end it at 20:00 today.
                bool allDay = s.opening_hour == 0 && s.opening_period_hours == 24;
                remainDateTime = allDay ? InZone(s.display_end_at) : dayEnd;
                return true;
            }
            // Two weeks without a weekday opens on each day of an even block, so the end given is
            // that of the week, not of the day.
            if (!IsEven(Block(now))) return false;
            remainDateTime = BlockWeekEnd(now);
            return true;
        }
        bool matched = WeekdayMatches(now);
        if (matched) remainDateTime = dayEnd;
        if (!EveryTwoWeeks()) return matched;
        return matched && IsEven(Block(now));
    }

    // Tells whether target falls in an opening of the schedule, and for the two-week and plain
    // daily cases whether it is the same opening as now. Only target is held to the daily hours. A
    // month, day or plain weekday condition is settled from target alone.
    bool CanOpen(const DateTime& targetAnyZone, const DateTime& nowAnyZone) const {
        const DateTime target = InZone(targetAnyZone);
        const DateTime now = InZone(nowAnyZone);
        if (!InDailyHours(target)) return false;
        if (std::optional<bool> matched = CalendarDateMatches(target)) return *matched;
        // Being in an even block is not enough, as two different open weeks are different
        // openings: with now in block -2, a target in block 0 does not count.
        bool sameBlock = IsEven(Block(now)) && Block(target) == Block(now);
        if (HasWeekday()) {
            bool matched = WeekdayMatches(target);
            return EveryTwoWeeks() ? matched && sameBlock : matched;
        }
        // With no condition at all, each calendar day is an opening of its own.
        return EveryTwoWeeks() ? sameBlock : SameDate(target, now);
    }

    // Tells whether the period that target belongs to is over by now. A target at or after now
    // never resets. A month condition waits for the closing hour of the month's last day, a
    // two-week one without a weekday for the end of target's week, and the rest only for the
    // calendar date to change, so they reset at midnight, not at the closing hour.
    bool CanReset(const DateTime& targetAnyZone, const DateTime& nowAnyZone) const {
        const DateTime target = InZone(targetAnyZone);
        const DateTime now = InZone(nowAnyZone);
        if (target >= now) return false;
        if (HasMonth() && !HasDay()) return now > MonthEnd(target, s.opening_period_hours);
        if (EveryTwoWeeks() && !HasWeekday()) return now > BlockWeekEnd(target);
        return !SameDate(target, now);
    }

    // Needs both the display period and the opening hours to hold. The end of the opening is
    // computed too, but dropped.
    bool IsValidNow(const DateTime& now) const {
        DateTime remain;
        return CheckDisplayable(now) && CheckOpenHour(now, remain);
    }

private:
    // Refers to the caller's row, so a rules object must not outlive it. The callers here use it
    // within a single expression.
    const Schedule& s;
};

template <class Schedule>
ScheduleRules<Schedule> RulesOf(const Schedule& schedule) {
    return ScheduleRules<Schedule>(schedule);
}

}  // namespace

// ---- StageMapSchedule ----

bool StageMapSchedule::CheckDisplayable(const engine::DateTime& now) const { return RulesOf(*this).CheckDisplayable(now); }

bool StageMapSchedule::CheckOpenHour(const engine::DateTime& now, engine::DateTime& remainDateTime) const {
    return RulesOf(*this).CheckOpenHour(now, remainDateTime);
}

bool StageMapSchedule::CanOpen(const engine::DateTime& targetDate, const engine::DateTime& now) const {
    return RulesOf(*this).CanOpen(targetDate, now);
}

bool StageMapSchedule::CanReset(const engine::DateTime& targetDate, const engine::DateTime& now) const {
    return RulesOf(*this).CanReset(targetDate, now);
}

bool StageMapSchedule::CheckUserStagesIsValid(const StageMap* stageMap, std::span<const UserStage> userStages,
                                              const engine::DateTime& now) const {
    // Without a map, or with a map that does not reset on reopening, there is nothing to wait for.
    if (!stageMap || !stageMap->reopen_resetting_enabled) return true;
    // Only rows of this schedule count. A single one whose reset_at is now or later makes the
    // whole set invalid.
    for (const UserStage& row : userStages)
        if (row.stage_map_schedule_id == id && row.reset_at >= now) return false;
    return true;
}

bool StageMapSchedule::CheckValid(int stageMapID, int stageMapScheduleID, const engine::DateTime& now) {
    for (const StageMapSchedule& schedule : DatabaseAccess::SelectFrom<StageMapSchedule>())
        if (schedule.stage_map_id == stageMapID && schedule.id == stageMapScheduleID)
            return RulesOf(schedule).IsValidNow(now);
    return false;
}

// Gives the first row in table order that is valid now for the map. The output is emptied first,
// so it holds no schedule when the result is false.
bool StageMapSchedule::CheckValid(int stageMapID, std::optional<StageMapSchedule>& stageMapSchedule,
                                  const engine::DateTime& now) {
    stageMapSchedule.reset();
    for (StageMapSchedule& schedule : DatabaseAccess::SelectFrom<StageMapSchedule>()) {
        if (schedule.stage_map_id != stageMapID || !RulesOf(schedule).IsValidNow(now)) continue;
        stageMapSchedule = std::move(schedule);
        return true;
    }
    return false;
}

// ---- StageMapEventSchedule ----

bool StageMapEventSchedule::CheckDisplayable(const engine::DateTime& now) const {
    return RulesOf(*this).CheckDisplayable(now);
}

bool StageMapEventSchedule::CheckOpenHour(const engine::DateTime& now, engine::DateTime& remainDateTime) const {
    return RulesOf(*this).CheckOpenHour(now, remainDateTime);
}

bool StageMapEventSchedule::CanOpen(const engine::DateTime& targetDate, const engine::DateTime& now) const {
    return RulesOf(*this).CanOpen(targetDate, now);
}

bool StageMapEventSchedule::CheckValid(int stageMapID, std::optional<StageMapEventSchedule>& eventSchedule,
                                       const engine::DateTime& now) {
    eventSchedule.reset();
    std::vector<StageMapEventSchedule> rows;
    for (StageMapEventSchedule& row : DatabaseAccess::SelectFrom<StageMapEventSchedule>())
        if (row.stage_map_id == stageMapID) rows.push_back(std::move(row));
    // Among the rows valid now, the lowest event type wins, and the stable sort leaves rows of
    // equal type in table order. With types 2, 1, 1 the two rows of type 1 are tried in that order
    // before the row of type 2.
    std::stable_sort(rows.begin(), rows.end(), [](const StageMapEventSchedule& a, const StageMapEventSchedule& b) {
        return static_cast<int>(a.stage_map_event_type) < static_cast<int>(b.stage_map_event_type);
    });
    for (StageMapEventSchedule& row : rows) {
        if (!RulesOf(row).IsValidNow(now)) continue;
        eventSchedule = std::move(row);
        return true;
    }
    return false;
}

// ---- Stage ----

int Stage::GetStageDispatchConditionID(int level) const {
    switch (level) {
        case 1: return stage_dispatch_condition_id_of_level_1;
        case 2: return stage_dispatch_condition_id_of_level_2;
        case 3: return stage_dispatch_condition_id_of_level_3;
        case 4: return stage_dispatch_condition_id_of_level_4;
        // Any level outside 1 to 4 gives 0.
        default: return 0;
    }
}

bool Stage::HasClearMainStageMap() {
    // Read once up front, because the lambda below scans the rows again for each main map it is
    // asked about.
    std::vector<UserStage> userStages = DatabaseAccess::SelectFrom<UserStage>().ToList();
    // Cleared at any level and in any schedule: only the player's first row of the stage counts.
    auto cleared = [&](int stageId) {
        for (const UserStage& row : userStages)
            if (row.stage_id == stageId) return row.is_cleared;
        return false;
    };
    // A map without a last stage (0) is passed over, and the first main map whose last stage is
    // cleared ends the search.
    for (const StageMap& map : DatabaseAccess::SelectFrom<StageMap>())
        if (map.stage_category == StageCategory::Main && map.last_stage_id != 0 && cleared(map.last_stage_id))
            return true;
    return false;
}

// Counts the steps from the map's first stage, the one with prev_stage_id 0, along the
// previous-stage links. In the chain 11, 12, 13 stage 13 has index 2. An unknown stage gives 0,
// the same as a first stage, so 0 alone does not prove that the stage exists.
int Stage::GetStageIndexInStageMap(int stageID) {
    std::vector<Stage> stages = DatabaseAccess::SelectFrom<Stage>().ToList();
    auto stage = std::find_if(stages.begin(), stages.end(), [&](const Stage& s) { return s.id == stageID; });
    if (stage == stages.end()) return 0;
    // Copied before the erase, which shifts the rows and leaves the iterator unusable.
    const int mapId = stage->stage_map_id;
    std::erase_if(stages, [&](const Stage& s) { return s.stage_map_id != mapId; });
    auto firstWithPrevious = [&](int previousId) -> const Stage* {
        for (const Stage& s : stages)
            if (s.prev_stage_id == previousId) return &s;
        return nullptr;
    };
    const Stage* current = firstWithPrevious(0);
    int index = 0;
    // A chain longer than the map's stages has gone round in a circle: it has no end to count to.
    const int longest = static_cast<int>(stages.size());
    while (current && current->id != stageID && index < longest) {
        current = firstWithPrevious(current->id);
        ++index;
    }
    // When the chain ends without meeting the stage, this is the number of stages walked.
    return index;
}

// ---- StageEnemy, StageDispatchCondition ----

int StageEnemy::GetStrengthPercent(int level) const {
    switch (level) {
        case 1: return strength_percent_of_level_1;
        case 2: return strength_percent_of_level_2;
        case 3: return strength_percent_of_level_3;
        case 4: return strength_percent_of_level_4;
        default: return 0;
    }
}

// A set flag bars that rarity. Rarities outside 1 to 5 have no flag and pass.
bool StageDispatchCondition::CheckRarity(int rarity) const {
    switch (rarity) {
        case 1: return !limit_follower_rarity_1_enabled;
        case 2: return !limit_follower_rarity_2_enabled;
        case 3: return !limit_follower_rarity_3_enabled;
        case 4: return !limit_follower_rarity_4_enabled;
        case 5: return !limit_follower_rarity_5_enabled;
        default: return true;
    }
}

bool StageDispatchCondition::CheckDispatchCost(int oneCost) const {
    // A bound of 0 or less means no bound, and both bounds are inclusive. With minimum 10 and
    // maximum 0, a cost of 10 passes and 9 does not.
    return (limit_min_dispatch_cost <= 0 || oneCost >= limit_min_dispatch_cost) &&
           (limit_max_dispatch_cost <= 0 || oneCost <= limit_max_dispatch_cost);
}

}  // namespace game
