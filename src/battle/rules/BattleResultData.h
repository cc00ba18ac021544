#pragma once
#include <memory>
#include <vector>

#include "battle/rules/BattleRewardSettings.h"

namespace game {

class BattleStageSettings;
class BattleItemSettings;

// What the win screen shows of a won battle.
class BattleResultData {
public:
    int experience = 0;
    bool experienceBonusEnabled = false;
    float experienceBonusRate = 1.0f;
    bool hasGetTreasureReward = false;
    std::shared_ptr<TreasureRewardDetail> treasureRewardDetail;
    std::vector<std::shared_ptr<ClearRewardDetail>> clearRewardDetails;
    // Every lotted drop, whether or not its enemy was killed.
    std::vector<std::shared_ptr<EnemyRewardDetail>> enemyRewardDetails;
    int score = 0;
    bool isScoreAttackStage = false;
    bool isHiScore = false;
    std::vector<std::shared_ptr<ScoreRewardDetail>> scoreRewardDetails;
    bool hasGetFinalStageReward = false;
    // Empty unless hasGetFinalStageReward.
    std::vector<std::shared_ptr<RewardDetail>> finalStageRewards;

    static BattleResultData Create(const BattleStageSettings& stageSettings, const BattleItemSettings& itemSettings,
                                   const BattleRewardSettings& rewardSettings, int score, bool isHiScore,
                                   std::vector<std::shared_ptr<ScoreRewardDetail>> scoreRewards);
};

}  // namespace game
