/*
 * Checks whether a stage may still drop a reward group, given the drop limit and what the user has
 * already received. The fixture puts the master rows and a daily schedule in place; a test then
 * adds received rewards, calls ReloadData and asks CanAcquire. The checker answers from what it
 * gathered at the last reload, so a row added afterwards has no effect until the next one.
 */
#include <gtest/gtest.h>

#include "RulesTestSupport.h"
#include "data/MasterStages.h"
#include "data/StageRewardAcquisitionChecker.h"
#include "data/UserTables.h"

namespace game::testing {
namespace {

using Checker = StageRewardAcquisitionChecker;
using engine::DateTime;

// Stage 5 has clear reward 51 (group 500) and an enemy whose drop 61 is of group 600; stage 6 has
// clear reward 52 of group 500 too, and clear reward 53 of group 600.
class DropLimits : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        ClearReward(51, 5, 500);
        ClearReward(52, 6, 500);
        ClearReward(53, 6, 600);
        StageEnemy enemy;
        enemy.id = 71;
        // The drop row names only its enemy, so this link is what ties drop 61 to stage 5.
        enemy.stage_id = 5;
        Put(enemy);
        StageEnemyReward drop;
        drop.id = 61;
        drop.stage_enemy_id = 71;
        drop.reward_content_group_id = 600;
        Put(drop);
        daily.display_start_at = Jst(2020, 1, 1);
        daily.display_end_at = Jst(2030, 1, 1);
        // Open for 24 hours from midnight, so each calendar day is one opening.
        daily.opening_hour = 0;
        daily.opening_period_hours = 24;
        // Comes last, so that the checker knows these rows and holds nothing gathered in an
        // earlier test.
        Checker::ReloadData();
    }
    void ClearReward(int id, int stage, int group) {
        StageClearReward reward;
        reward.id = id;
        reward.stage_id = stage;
        reward.reward_content_group_id = group;
        Put(reward);
    }
    void GotClearReward(int rewardId, const DateTime& at) { Put(UserStageClearReward{0, 1, rewardId, at}); }
    void GotEnemyReward(int rewardId, const DateTime& at) { Put(UserStageEnemyReward{0, 1, rewardId, at}); }

    bool Can(int stage, DropCountLimitType limit, int group) { return Checker::CanAcquire(stage, &daily, limit, group, now); }

    StageMapSchedule daily;
    const DateTime now = Jst(2027, 3, 3, 15);
};

TEST_F(DropLimits, NothingReceivedLetsEveryValidLimitDrop) {
    for (DropCountLimitType limit : {DropCountLimitType::NoLimit, DropCountLimitType::OnceAtStage,
                                     DropCountLimitType::OnceAtWhole, DropCountLimitType::OnceAtOpenPeriod})
        EXPECT_TRUE(Can(5, limit, 500)) << static_cast<int>(limit);
}

// Nothing has been received here, so the refusal comes from the limit value alone.
TEST_F(DropLimits, ALimitValueOutsideTheFourLetsNothingDrop) {
    EXPECT_FALSE(Can(5, static_cast<DropCountLimitType>(0), 500));
    EXPECT_FALSE(Can(5, static_cast<DropCountLimitType>(5), 500));
}

TEST_F(DropLimits, AGroupReceivedOnAStageBlocksItOnThatStageOrEverywhere) {
    GotClearReward(51, Jst(2027, 1, 1));
    // The same reward received twice must give the same answers as once.
    GotClearReward(51, Jst(2027, 1, 2));
    Checker::ReloadData();
    EXPECT_TRUE(Can(5, DropCountLimitType::NoLimit, 500));
    EXPECT_FALSE(Can(5, DropCountLimitType::OnceAtStage, 500));
    // Stage 6 offers group 500 as well, through reward 52, but the group was received on stage 5
    // and so blocks stage 6 only under OnceAtWhole.
    EXPECT_TRUE(Can(6, DropCountLimitType::OnceAtStage, 500));
    EXPECT_FALSE(Can(6, DropCountLimitType::OnceAtWhole, 500));
    EXPECT_TRUE(Can(6, DropCountLimitType::OnceAtWhole, 600));
}

TEST_F(DropLimits, ClearRewardsAndEnemyDropsShareTheirGroups) {
    // Drop 61 leads to enemy 71 and so to stage 5 with group 600. Stage 6 has that group as clear
    // reward 53, which shows that a drop can block a clear reward.
    GotEnemyReward(61, Jst(2027, 1, 1));
    Checker::ReloadData();
    // The drop counts for the stage of its enemy.
    EXPECT_FALSE(Can(6, DropCountLimitType::OnceAtWhole, 600));
    EXPECT_FALSE(Can(5, DropCountLimitType::OnceAtStage, 600));
    EXPECT_TRUE(Can(6, DropCountLimitType::OnceAtStage, 600));
}

TEST_F(DropLimits, OncePerOpeningCountsWhatWasReceivedInTheCurrentOpening) {
    GotClearReward(51, Jst(2027, 3, 2, 23));  // yesterday
    Checker::ReloadData();
    // At 15:00 on 3 March the current opening began at midnight, so 23:00 on the 2nd belongs to
    // the one before.
    EXPECT_TRUE(Can(5, DropCountLimitType::OnceAtOpenPeriod, 500));

    GotClearReward(52, Jst(2027, 3, 3, 9));  // earlier today, on another stage
    Checker::ReloadData();
    // Reward 52 belongs to stage 6, yet it blocks stage 5: this limit looks at the time and the
    // group, not the stage.
    EXPECT_FALSE(Can(5, DropCountLimitType::OnceAtOpenPeriod, 500));

    // Received today, but outside the daily hours of the schedule played.
    StageMapSchedule afternoons = daily;
    // The opening current at 15:00 now began at 12:00, so the reward received at 9:00 falls before
    // it and the group may drop again.
    afternoons.opening_hour = 12;
    afternoons.opening_period_hours = 18;
    EXPECT_TRUE(Checker::CanAcquire(5, &afternoons, DropCountLimitType::OnceAtOpenPeriod, 500, now));
    // Without a schedule nothing drops.
    EXPECT_FALSE(Checker::CanAcquire(5, nullptr, DropCountLimitType::OnceAtOpenPeriod, 500, now));
}

TEST_F(DropLimits, TheReceivedGroupsAreThoseOfTheLastReload) {
    GotClearReward(51, Jst(2027, 1, 1));
    EXPECT_TRUE(Can(5, DropCountLimitType::OnceAtWhole, 500));
    Checker::ReloadData();
    EXPECT_FALSE(Can(5, DropCountLimitType::OnceAtWhole, 500));
}

// A received row counts only when its reward, and for a drop also its enemy, is found in the
// master. Rewards 999 and 998 have no master row. Drop 62 has one with group 600, but its enemy is
// missing, so even OnceAtWhole ignores it.
TEST_F(DropLimits, LogRowsOfRewardsTheMasterNoLongerHasAreLeftOut) {
    GotClearReward(999, Jst(2027, 1, 1));
    StageEnemyReward orphan;
    orphan.id = 62;
    orphan.stage_enemy_id = 999;  // an enemy the master lacks
    orphan.reward_content_group_id = 600;
    Put(orphan);
    GotEnemyReward(62, Jst(2027, 1, 1));
    GotEnemyReward(998, Jst(2027, 1, 1));
    Checker::ReloadData();
    EXPECT_TRUE(Can(5, DropCountLimitType::OnceAtWhole, 500));
    EXPECT_TRUE(Can(5, DropCountLimitType::OnceAtWhole, 600));
}

}  // namespace
}  // namespace game::testing
