/*
 * Tracks one mission's value against its target and clears it once. The constructor takes target,
 * value and flags from the master row and the player's row; SetCurrentValue then moves the value,
 * writes the player's row while the database is open, and raises OnClear at the target. The
 * player's row is held through a shared pointer, so other holders see the changes.
 */
#include "screens/missions/MissionManageData.h"

#include <algorithm>

#include "data/DatabaseAccess.h"
#include "data/MasterStages.h"
#include "framework/RealTime.h"

namespace game {

int MissionManageData::TargetValueOf(const Mission& mission) {
    using T = MissionClearConditionType;
    switch (mission.mission_clear_condition_type) {
        case T::UserRank:
        case T::FollowerCount:
        case T::LoginCount:
        case T::TreasureCount:
        case T::ReducedStamina:
        case T::HyakkiUseCount:
        case T::WeeklyMissionClearCount:
        case T::DailyMissionClearCount:
        case T::TotalLoginCount:
        case T::TotalReducedStamina:
        case T::TotalHyakkiUseCount: return mission.clear_condition_value_1;
        case T::StageClearCount:
        case T::StageCategoryClearCount:
        case T::TotalStageClearCount:
        // Value 1 tells which stage or category is counted, so the number of clears needed sits in
        // value 2.
        case T::TotalStageCategoryClearCount: return mission.clear_condition_value_2;
        case T::TreasureEffect: return 1;
        // The target is the number of stages belonging to the map; an unknown map gives 0.
        case T::StageMapTreasureComplete: {
            if (!DatabaseAccess::IsOpen()) return 0;
            const int mapId = mission.clear_condition_value_1;
            const std::vector<StageMap> maps = DatabaseAccess::SelectFrom<StageMap>().ToList();
            if (std::none_of(maps.begin(), maps.end(), [&](const StageMap& map) { return map.id == mapId; }))
                return 0;
            const std::vector<Stage> stages = DatabaseAccess::SelectFrom<Stage>().ToList();
            return static_cast<int>(
                std::count_if(stages.begin(), stages.end(), [&](const Stage& s) { return s.stage_map_id == mapId; }));
        }
    }
    return 0;
}

MissionManageData::MissionManageData(std::shared_ptr<const Mission> mission, std::shared_ptr<UserMission> userMission,
                                     std::vector<RewardContent> rewardContents)
    : mission(std::move(mission)), userMission(std::move(userMission)), rewardContents(std::move(rewardContents)) {
    // The parameters have been moved from, so the body must read the members through this->.
    targetValue = TargetValueOf(*this->mission);
    currentValue = this->userMission->progress_value;
    isClear = this->userMission->is_cleared;
    isVisible = !this->userMission->is_received;
    UpdateProgress();
}

void MissionManageData::UpdateProgress() {
    // Keeps a target of 0 out of the division. Otherwise 3 of 4 gives 0.75, and 7 of 5 is held at
    // 1.
    if (targetValue <= 0) {
        progress = 1.0f;
        return;
    }
    progress = std::clamp(static_cast<float>(static_cast<double>(currentValue) / targetValue), 0.0f, 1.0f);
}

void MissionManageData::SetCurrentValue(int value) {
    if (isClear) return;
    currentValue = value;
    userMission->progress_value = value;
    UpdateProgress();
    if (currentValue < targetValue) {
        if (DatabaseAccess::IsOpen()) DatabaseAccess::Update(*userMission);
        return;
    }
    // Both flags are set and the row is written before OnClear, because the callback may add to
    // other missions and come back to this one; the early return above then stops a second clear.
    userMission->is_cleared = true;
    isClear = true;
    if (DatabaseAccess::IsOpen()) DatabaseAccess::Update(*userMission);
    OnClear(*this);
}

std::optional<engine::TimeSpan> MissionManageData::GetRemainingTimeSpan() const {
    const engine::DateTime now = RealTime::Now();
    if (mission->mission_type == MissionType::Once || (mission->mission_type != MissionType::Daily &&
                                                       mission->mission_type != MissionType::Weekly)) {
        if (mission->term_forever) return std::nullopt;
        return mission->term_end_at - now;
    }
    // Daily and weekly terms are renewed per player, so their end lies in the player's row, not in
    // the master row.
    return userMission->term_end_at - now;
}

}  // namespace game
