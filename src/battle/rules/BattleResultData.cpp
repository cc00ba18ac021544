/*
 * Gathers what the win screen needs from the stage, item and reward settings into one object. The
 * reward details are shared pointers, so the result refers to the same detail objects as the
 * reward settings, and a change to a detail shows in both.
 */
#include "battle/rules/BattleResultData.h"

#include "battle/rules/BattleSceneSettings.h"

namespace game {

BattleResultData BattleResultData::Create(const BattleStageSettings& stageSettings, const BattleItemSettings& itemSettings,
                                          const BattleRewardSettings& rewardSettings, int score, bool isHiScore,
                                          std::vector<std::shared_ptr<ScoreRewardDetail>> scoreRewards) {
    BattleResultData result;
    // The bonus is already included here; experienceBonusRate is passed along beside it and must
    // not be multiplied in again.
    result.experience = rewardSettings.experience;
    result.experienceBonusEnabled = itemSettings.ExperienceBonusEnabled();
    result.experienceBonusRate = rewardSettings.experienceScale;
    result.hasGetTreasureReward = rewardSettings.willGetTreasureReward;
    result.treasureRewardDetail = rewardSettings.treasureReward;
    result.clearRewardDetails = rewardSettings.clearRewards;
    result.enemyRewardDetails = rewardSettings.enemyRewards;
    result.isScoreAttackStage = stageSettings.isScoreAttackStage;
    result.score = score;
    result.isHiScore = isHiScore;
    result.scoreRewardDetails = std::move(scoreRewards);
    result.hasGetFinalStageReward = rewardSettings.willGetFinalStageReward;
    if (result.hasGetFinalStageReward) result.finalStageRewards = rewardSettings.finalStageRewards;
    return result;
}

}  // namespace game
