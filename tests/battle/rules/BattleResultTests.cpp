/*
 * Checks what a battle leaves behind at its end: the score computed from the elapsed time, the
 * drops gathered during play, and the result assembled from settings, score and rewards. The tests
 * build their input by hand and use no shared fixture. Drop makes the ordinary rewards that both
 * drop tests feed into BattleDropData, and the last test calls BattleResultData::Create twice on
 * the same reward settings, changing one flag in between.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/engine/BattleHarness.h"
#include "battle/rules/BattleDropData.h"
#include "battle/rules/BattleResultData.h"
#include "battle/rules/BattleSceneSettings.h"
#include "battle/rules/BattleScoreCalculator.h"

namespace game::testing {
namespace {

TEST(BattleScoreTest, EveryStartedThirtiethOfASecondCostsOnePoint) {
    struct Case {
        float time;
        int score;
    };
    // The expected scores are 10000 minus the thirtieths begun, with a floor of 0. A time of 0.01
    // s is 0.3 of a thirtieth and costs a whole point, giving 9999; 333 s is 9990 thirtieths and
    // leaves 10; 333.34 s begins the 10001st and stops at 0.
    for (const Case& c : {Case{0.0f, 10000}, Case{1.0f, 9970}, Case{0.01f, 9999}, Case{333.0f, 10}, Case{333.34f, 0},
                          Case{400.0f, 0}})
        EXPECT_EQ(BattleScoreCalculator::Calculate(c.time), c.score) << "time " << c.time;
}

TEST(BattleScoreTest, TenSecondsOfBattleStepsScoreInSinglePrecision) {
    // 300 steps of 1/30 s add up to a little over 10 s in single precision: one more point is lost.
    float time = 0;
    for (int step = 0; step < 300; ++step) time += kStep;
    // Exactly 300 thirtieths would leave 9700. The rounded sum lies just past that boundary, so a
    // 301st is charged; adding up in double precision could change the result.
    EXPECT_EQ(BattleScoreCalculator::Calculate(time), 9699);
}

std::shared_ptr<RewardDetail> Drop(ContentType type, int id, int quantity, const std::string& icon = "icon") {
    auto detail = std::make_shared<EnemyRewardDetail>();
    detail->contentType = type;
    detail->contentID = id;
    detail->quantity = quantity;
    detail->iconAssetURI = icon;
    return detail;
}

TEST(BattleDropDataTest, DropsOfOneContentAreMergedAndEveryDropIsKept) {
    BattleDropData drops;
    EXPECT_FALSE(drops.ExistsDroppedReward());
    drops.AddDroppedReward(Drop(ContentType::Item, 5, 1, "first"));
    drops.AddDroppedReward(Drop(ContentType::Follower, 5, 1));
    // Type and ID together decide what is merged. This drop joins the first item, 1 + 2 = 3, while
    // the follower with the same ID 5 stays apart. The merged entry keeps the first icon and its
    // place in the list.
    drops.AddDroppedReward(Drop(ContentType::Item, 5, 2, "second"));
    EXPECT_TRUE(drops.ExistsDroppedReward());
    EXPECT_EQ(drops.droppedRewards.size(), 3u);
    auto gathered = drops.GetGatheredRewards();
    ASSERT_EQ(gathered.size(), 2u);
    EXPECT_EQ(gathered[0].ContentType, ContentType::Item);
    EXPECT_EQ(gathered[0].Count, 3);
    EXPECT_EQ(gathered[0].AssetURI, "first");
    EXPECT_FALSE(gathered[0].IsTreasure);
    EXPECT_EQ(gathered[1].ContentType, ContentType::Follower);
    EXPECT_EQ(gathered[1].Count, 1);
}

TEST(BattleDropDataTest, TheTreasureIsAnEntryOfItsOwnAndASecondOneAddsNothing) {
    BattleDropData drops;
    drops.AddDroppedReward(Drop(ContentType::Item, 0, 1));
    auto treasure = std::make_shared<TreasureRewardDetail>();
    treasure->newTreasureStatus = TreasureStatus::Great;
    treasure->iconAssetURI = "resources:///Textures/TreasureIcon/Icon_Treasure_3";
    drops.AddDroppedReward(treasure);
    // The same treasure goes in twice: droppedRewards counts both, 3 entries in all, but the
    // gathered list shows one treasure beside the item.
    drops.AddDroppedReward(treasure);
    auto gathered = drops.GetGatheredRewards();
    ASSERT_EQ(gathered.size(), 2u);
    EXPECT_FALSE(gathered[0].IsTreasure);
    EXPECT_TRUE(gathered[1].IsTreasure);
    EXPECT_EQ(gathered[1].NewTreasureStatus, TreasureStatus::Great);
    EXPECT_EQ(gathered[1].AssetURI, "resources:///Textures/TreasureIcon/Icon_Treasure_3");
    EXPECT_EQ(drops.droppedRewards.size(), 3u);
}

TEST(BattleResultDataTest, TheResultTakesTheLottedRewardsAndTheLastStageRewardsOnlyWhenTheyApply) {
    BattleStageSettings stage;
    stage.isScoreAttackStage = true;
    BattleItemSettings items;
    auto bonus = std::make_shared<Item>();
    // The ID matters: an Item left at its defaults counts as no item, as the settings tests show
    // for the sniper slot.
    bonus->id = 3;
    items.experienceBonus = bonus;
    BattleRewardSettings reward;
    reward.experience = 151;
    reward.experienceScale = 1.5f;
    reward.willGetTreasureReward = true;
    reward.clearRewards = {std::make_shared<ClearRewardDetail>()};
    reward.enemyRewards = {std::make_shared<EnemyRewardDetail>(), std::make_shared<EnemyRewardDetail>()};
    reward.finalStageRewards = {std::make_shared<RewardDetail>()};
    auto shown = std::make_shared<ScoreRewardDetail>();

    BattleResultData result = BattleResultData::Create(stage, items, reward, 8000, true, {shown});
    // The experience arrives unscaled; the rate of 1.5 travels beside it instead of turning 151
    // into a larger number.
    EXPECT_EQ(result.experience, 151);
    EXPECT_TRUE(result.experienceBonusEnabled);
    EXPECT_EQ(result.experienceBonusRate, 1.5f);
    EXPECT_TRUE(result.hasGetTreasureReward);
    EXPECT_EQ(result.treasureRewardDetail, reward.treasureReward);
    EXPECT_EQ(result.clearRewardDetails.size(), 1u);
    EXPECT_EQ(result.enemyRewardDetails.size(), 2u);
    EXPECT_EQ(result.score, 8000);
    EXPECT_TRUE(result.isHiScore);
    EXPECT_TRUE(result.isScoreAttackStage);
    EXPECT_EQ(result.scoreRewardDetails, std::vector<std::shared_ptr<ScoreRewardDetail>>{shown});
    EXPECT_FALSE(result.hasGetFinalStageReward);
    EXPECT_TRUE(result.finalStageRewards.empty());

    // The last-stage reward was in the settings during the first call too. Only this flag lets
    // Create pass it on.
    reward.willGetFinalStageReward = true;
    result = BattleResultData::Create(stage, items, reward, 8000, false, {});
    EXPECT_TRUE(result.hasGetFinalStageReward);
    EXPECT_EQ(result.finalStageRewards.size(), 1u);
}

}  // namespace
}  // namespace game::testing
