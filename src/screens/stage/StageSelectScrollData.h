#pragma once
// One entry of the stage carousel: a stage of the map that the player may play at the chosen level
// under the chosen schedule, with its progress, dispatch condition, hint, enemies, rewards, the
// rewards already got and the recommended reward. Entries are built as one list by
// StageSelectScrollSnap::SyncData and rebuilt wholesale, never patched.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MasterCharacters.h"
#include "data/MasterStages.h"
#include "data/UserTables.h"

namespace game {

class StageSelectData;

class StageSelectScrollData {
public:
    static constexpr const char* ExistConditionMessage = "出撃制限アリ";
    static constexpr const char* NoneConditionMessage = "出撃制限なし";

    bool IsFocus = false;
    int PinIndex = 0;
    int StageIndex = 0;
    int NextStageIndex = -1;
    int ConditionID = 0;
    bool IsValidHalfStamina = false;

    std::optional<Stage> recordStage;
    std::optional<UserStage> recordUserStage;
    std::optional<StageHint> recordStageHint;
    std::optional<StageDispatchCondition> recordStageCondition;
    std::optional<std::vector<std::shared_ptr<const Follower>>> recordRecommendationFollowers;
    std::vector<StageEnemy> recordStageEnemies;
    std::vector<StageEnemyReward> recordStageEnemyRewards;
    std::vector<StageClearReward> recordStageClearRewards;
    std::vector<StageScoreReward> recordStageScoreRewards;
    std::optional<std::vector<UserStageScoreReward>> recordUserScoreRewards;
    std::optional<std::vector<UserStageClearReward>> recordUserClearRewards;
    std::optional<std::vector<UserStageEnemyReward>> recordUserEnemyRewards;
    std::optional<std::vector<UserStageEnemyEncounter>> recordUserEnemyEncounters;
    std::optional<RewardContent> recommendedRewardContent;
    int recommendedRewardScore = -1;
    int recommendedRewardPrecent = -1;

    int StageID() const { return recordStage ? recordStage->id : 0; }
    std::string Title() const { return recordStage ? recordStage->name : std::string(); }
    int Stamina() const { return recordStage ? recordStage->stamina : 0; }
    Difficulty GetDifficulty() const { return recordStage ? recordStage->difficulty : Difficulty{}; }
    bool CanContinue() const { return recordStage && recordStage->continue_enabled; }
    bool CanCoopPlay() const { return recordStage && recordStage->coop_play_enabled; }
    bool UsableItemTreasureRadar() const { return recordStage && recordStage->battle_item_treasure_radar_usable; }
    bool UsableItemMoneyMax() const { return recordStage && recordStage->battle_item_money_max_usable; }
    bool UsableItemExpBonus() const { return recordStage && recordStage->battle_item_experience_bonus_usable; }
    bool UsableItemSniper() const { return recordStage && recordStage->battle_item_sniper_usable; }
    bool EnabledTreasureFestival() const { return recordStage && recordStage->treasure_festival_enabled; }
    bool EnabledHalfStamina() const { return recordStage && recordStage->half_stamina_enabled; }
    bool IsClear() const { return recordUserStage && recordUserStage->is_cleared; }
    int HighScore() const { return recordUserStage ? recordUserStage->high_score : 0; }
    TreasureStatus Treasure() const { return recordUserStage ? recordUserStage->treasure_status : TreasureStatus::Not; }
    // 0 without score rewards or progress; 2 when the cleared high score reaches every score
    // reward; 1 otherwise.
    int ScoreRewardIndex() const;
    std::string ConditionMessage() const { return recordStageCondition ? recordStageCondition->name : std::string(); }

    // Reads the entry's progress row of the level and schedule afresh, with its reward logs (only for
    // a cleared row) and its encounters.
    void SyncUserData(int stageLevel, int stageMapScheduleID);
    // A not-yet-got feature clear reward, else a not-yet-got feature score reward, else nothing.
    void CheckRecommendedReward(const StageSelectData& selectData);
};

}  // namespace game
