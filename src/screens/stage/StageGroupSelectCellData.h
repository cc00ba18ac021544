#pragma once
// One cell of the map list: a map with the open schedule it stands for, its locks and play
// conditions, its level and badge. A map whose button type is Large gets a big cell.
#include <optional>
#include <string>

#include "data/MasterStages.h"
#include "engine/DateTime.h"

namespace game {

class StageGroupSelectCellData {
public:
    virtual ~StageGroupSelectCellData() = default;

    int StageMapID = 0;
    std::string Title;
    std::string BadgeMessage;
    bool IsFocus = false;
    bool IsLock = false;
    bool IsBadge = false;
    bool IsClear = false;
    bool IsDisplayRemainTime = false;
    bool IsPlayable = true;
    int PlayConditionID = 0;
    int PlayConditionUserRank = 0;
    int PlayConditionDivision = 0;
    int Level = 1;
    int MaxLevel = 1;
    int SortOrder = 0;
    std::string DisplayColor;
    std::string DisplayLevel;
    engine::DateTime DisplayDateTime;
    std::optional<StageMap> RecordStageMap;
    std::optional<StageMapSchedule> Schedule;
    std::optional<StageMapEventSchedule> EventSchedule;
};

class BigCellData : public StageGroupSelectCellData {
public:
    int ResourceID = 0;
    int TreasureGetted = 0;
    int TreasureTotal = 0;
    int AllClearRewardGroupID = 0;
    bool IsShowAllClearReward = false;
    int AllClearRewardFollowerID = -1;
};

class SmallCellData : public StageGroupSelectCellData {};

}  // namespace game
