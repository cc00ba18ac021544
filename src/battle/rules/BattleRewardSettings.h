#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/ContentType.h"
#include "data/Enumerations.h"
#include "data/MasterCharacters.h"
#include "data/MasterStages.h"
#include "data/UserTables.h"
#include "framework/JsonFields.h"

namespace game {

class BattleConsts;

// One thing a battle can pay: a content with its quantity and how the screens show it.
class RewardDetail {
public:
    RewardDetail() = default;
    RewardDetail(const RewardDetail&) = default;
    RewardDetail& operator=(const RewardDetail&) = default;
    virtual ~RewardDetail() = default;

    int id = 0;
    int quantity = 0;
    ContentType contentType{};
    int contentID = 0;
    std::string contentTitle;   // display text with inline sprite tags
    std::string iconAssetURI;   // empty for experience, gems and facilities
    bool willInsertToParty = false;  // a follower that joins the selected party when paid

    API_FIELDS(RewardDetail, API_FIELD(id), API_FIELD(quantity), API_FIELD(contentType), API_FIELD(contentID),
               API_FIELD(contentTitle), API_FIELD(iconAssetURI), API_FIELD(willInsertToParty))

    const std::string& AssetURI() const { return iconAssetURI; }
};

// A clear reward, from a StageClearReward row.
class ClearRewardDetail : public RewardDetail {
public:
    int stageClearRewardID = 0;

    API_FIELDS(ClearRewardDetail, API_BASE(RewardDetail), API_FIELD(stageClearRewardID))
};

// A drop of one enemy kill: the kill index counts the units of that stage enemy that die, from 0.
class EnemyRewardDetail : public RewardDetail {
public:
    int stageEnemyRewardID = 0;
    int stageEnemyID = 0;
    int stageEnemyIndex = 0;

    API_FIELDS(EnemyRewardDetail, API_BASE(RewardDetail), API_FIELD(stageEnemyRewardID), API_FIELD(stageEnemyID),
               API_FIELD(stageEnemyIndex))
};

// A score reward, from a StageScoreReward row: paid on a clear with at least that score.
class ScoreRewardDetail : public RewardDetail {
public:
    int stageScoreRewardID = 0;
    int score = 0;

    API_FIELDS(ScoreRewardDetail, API_BASE(RewardDetail), API_FIELD(stageScoreRewardID), API_FIELD(score))
};

// The stage treasure as drawn, and the kill that drops it during the battle.
class TreasureRewardDetail : public RewardDetail {
public:
    TreasureStatus newTreasureStatus{};
    bool willActivateTreasureEffect = false;
    std::string activatedTreasureEffectName;
    int holdStageEnemyID = 0;
    int holdStageEnemyIndex = 0;

    API_FIELDS(TreasureRewardDetail, API_BASE(RewardDetail), API_FIELD(newTreasureStatus),
               API_FIELD(willActivateTreasureEffect), API_FIELD(activatedTreasureEffectName), API_FIELD(holdStageEnemyID),
               API_FIELD(holdStageEnemyIndex))
};

// Every reward a battle can pay, drawn once when the battle is set up: the experience, the score
// rewards still open, the drops of every kill, the treasure and its carrier, the clear rewards and
// the rewards of a map's last stage. The battle only shows them; the settlement pays them on a clear.
class BattleRewardSettings {
public:
    int experience = 0;
    float experienceScale = 1.0f;  // the experience bonus shown on the win screen
    bool willGetTreasureReward = false;
    std::shared_ptr<TreasureRewardDetail> treasureReward = std::make_shared<TreasureRewardDetail>();
    std::vector<std::shared_ptr<ClearRewardDetail>> clearRewards;
    std::vector<std::shared_ptr<EnemyRewardDetail>> enemyRewards;
    std::vector<std::shared_ptr<ScoreRewardDetail>> scoreRewards;
    bool willGetFinalStageReward = false;
    std::vector<std::shared_ptr<RewardDetail>> finalStageRewards;
    // Every follower reward of the lists above (the same objects), for the party marks; not stored
    // with a suspended battle (a stored battle is read into new settings, whose list is empty).
    std::vector<std::shared_ptr<RewardDetail>> followerRewards;

    API_FIELDS(BattleRewardSettings, API_FIELD(experience), API_FIELD(experienceScale), API_FIELD(willGetTreasureReward),
               API_FIELD(treasureReward), API_FIELD(clearRewards), API_FIELD(enemyRewards), API_FIELD(scoreRewards),
               API_FIELD(willGetFinalStageReward), API_FIELD(finalStageRewards))

    // The whole lottery, in this order: experience, score rewards, enemy drops, the treasure, clear
    // rewards, last-stage rewards, party marks. Draws come from BattleRandom.
    void LoadFromDatabase(const BattleConsts& consts, int stageID, int stageLevel, int scheduleID, bool inTreasureFestival,
                          bool treasureRadarEnabled, bool experienceBonusEnabled, const Item* experienceBonusItem);

    // The score rewards whose score is at most that score, highest first (equal scores in list order).
    std::vector<std::shared_ptr<ScoreRewardDetail>> GetAcquirableScoreRewards(int score) const;

    // The steps of LoadFromDatabase.
    void SetScoreRewards(int stageID, const UserStage* userStage, const StageMapSchedule* schedule);
    void LotEnemyRewards(int stageID, const StageMapSchedule* schedule, bool treasureRadarEnabled);
    void LotTreasure(const BattleConsts& consts, const Stage& stage, const UserStage* userStage, bool inTreasureFestival,
                     bool treasureRadarEnabled);
    void LotClearRewards(const Stage& stage, const StageMapSchedule* schedule, bool treasureRadarEnabled);
    void AddLottedEnemyReward(const StageEnemyReward& row, int stageEnemyIndex);
    void AddLottedClearReward(const StageClearReward& row);
    // Copies the content's type, id and quantity and sets the title and icon of that type.
    static void SetRewardDetailFromRewardContent(RewardDetail& detail, const RewardContent& content);

private:
    void SetFinalStageRewards(const Stage& stage, const StageMap& stageMap, const UserStage* userStage);
    void SetPartyMarks(const StageMap& stageMap, int stageLevel, int scheduleID);
};

}  // namespace game
