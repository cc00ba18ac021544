#pragma once
#include <functional>
#include <optional>
#include <string>

#include "data/ContentHelper.h"
#include "data/MasterCharacters.h"
#include "data/Enumerations.h"
#include "engine/DateTime.h"

namespace game {

// One row of the mission window, built from a managed mission.
struct MissionCellData {
    int MissionId = 0;
    std::string MissionName;
    MissionType MissionDataType{};
    // The mission has no end: forever and neither daily nor weekly.
    bool IsMissionNotFinishPeriod = false;
    // Time left in the term, negative once over; unused without end.
    engine::TimeSpan MissionRemainPeriod;
    bool IsClear = false;
    int TargetValue = 0;
    int CurrentValue = 0;
    float ProgressValue = 0;
    // The reward shown: the row with the lowest priority.
    RewardContent MissionRewardData;
    std::string RewardName;
    int RewardCount = 0;
    std::string RewardCountName;
    int SortOrder = 0;
    // The managed mission's remaining time; empty for missions without end.
    std::function<std::optional<engine::TimeSpan>()> GetRemainTimeAction;
    ContentHelper::LevelLimitAllRaiserItemData AllRaiserItemData;
};

}  // namespace game
