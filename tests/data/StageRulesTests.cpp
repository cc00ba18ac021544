/*
 * Checks the stage rules that need a single record and those that search the stored stage tables.
 * The first two tests fill records in memory and call their methods directly. The fixture's tests
 * store rows through its helpers, then call static Stage functions, which get at most a stage id
 * and have to find the rows themselves. Rows therefore have to be stored before the call that
 * reads them, and rows put early in a test still count in its later expectations.
 */
#include <gtest/gtest.h>

#include "RulesTestSupport.h"
#include "data/MasterStages.h"
#include "data/UserTables.h"

namespace game::testing {
namespace {

TEST(StageLevels, PickTheColumnOfLevelsOneToFour) {
    Stage stage;
    stage.stage_dispatch_condition_id_of_level_1 = 11;
    stage.stage_dispatch_condition_id_of_level_2 = 12;
    stage.stage_dispatch_condition_id_of_level_3 = 13;
    stage.stage_dispatch_condition_id_of_level_4 = 14;
    StageEnemy enemy;
    enemy.strength_percent_of_level_1 = 100;
    enemy.strength_percent_of_level_2 = 150;
    enemy.strength_percent_of_level_3 = 200;
    enemy.strength_percent_of_level_4 = 300;
    // The index is the level. Levels 0 and 5 lie just outside the four columns and give 0, not the
    // value of the nearest level.
    const int conditions[] = {0, 11, 12, 13, 14, 0};
    const int strengths[] = {0, 100, 150, 200, 300, 0};
    for (int level = 0; level <= 5; ++level) {
        EXPECT_EQ(stage.GetStageDispatchConditionID(level), conditions[level]) << level;
        EXPECT_EQ(enemy.GetStrengthPercent(level), strengths[level]) << level;
    }
    EXPECT_EQ(stage.GetStageDispatchConditionID(-1), 0);
}

TEST(DispatchConditions, BarRaritiesByTheirFlagsAndCostsByTheirLimits) {
    StageDispatchCondition condition;
    for (int rarity = 0; rarity <= 6; ++rarity) EXPECT_TRUE(condition.CheckRarity(rarity)) << rarity;
    condition.limit_follower_rarity_1_enabled = true;
    condition.limit_follower_rarity_5_enabled = true;
    EXPECT_FALSE(condition.CheckRarity(1));
    EXPECT_TRUE(condition.CheckRarity(2));
    EXPECT_FALSE(condition.CheckRarity(5));
    EXPECT_TRUE(condition.CheckRarity(6));

    struct Case {
        int min, max, cost;
        bool admitted;
    };
    // A limit of 0 leaves that side open: {100, 0} admits 100 and has no upper bound. Both limits
    // are inclusive, so {0, 300} admits 300 and bars 301. Negative limits bar nothing either: a
    // maximum of -5 still admits a cost of 1.
    const Case cases[] = {
        {0, 0, 1, true},     {0, 0, 99999, true}, {100, 0, 99, false}, {100, 0, 100, true}, {0, 300, 300, true},
        {0, 300, 301, false}, {100, 300, 200, true}, {-5, -5, 1, true},
    };
    for (const Case& c : cases) {
        condition.limit_min_dispatch_cost = c.min;
        condition.limit_max_dispatch_cost = c.max;
        EXPECT_EQ(condition.CheckDispatchCost(c.cost), c.admitted) << c.min << ".." << c.max << " cost " << c.cost;
    }
}

class StageMaps : public RulesTest {
protected:
    // A previous id of 0 marks the first stage of its map, where the count of the chain starts.
    void AddStage(int id, int map, int previous) {
        Stage stage;
        stage.id = id;
        stage.stage_map_id = map;
        stage.prev_stage_id = previous;
        Put(stage);
    }
    void AddMap(int id, StageCategory category, int lastStage) {
        StageMap map;
        map.id = id;
        map.stage_category = category;
        map.last_stage_id = lastStage;
        Put(map);
    }
    void Played(int stageId, int level, bool cleared) {
        UserStage row;
        row.stage_id = stageId;
        row.stage_level = level;
        row.is_cleared = cleared;
        Put(row);
    }
};

TEST_F(StageMaps, AStagesIndexIsItsPlaceInTheChainFromTheMapsFirstStage) {
    // Map 1, stored out of order: 11 → 12 → 13, and 14 outside the chain.
    AddStage(13, 1, 12);
    AddStage(11, 1, 0);
    AddStage(14, 1, 99);
    AddStage(12, 1, 11);
    AddStage(21, 2, 0);
    AddStage(22, 2, 21);
    struct Case {
        int stage;
        int index;
    };
    // Stage 14 names a predecessor that is not stored, so the walk from 11 never meets it and
    // gives 3, the length of the chain. The unknown stage 999 gives 0, the same as a first stage.
    const Case cases[] = {{11, 0}, {12, 1}, {13, 2}, {14, 3}, {21, 0}, {22, 1}, {999, 0}};
    for (const Case& c : cases) EXPECT_EQ(Stage::GetStageIndexInStageMap(c.stage), c.index) << c.stage;
}

TEST_F(StageMaps, AChainThatRunsInACircleEndsTheCount) {
    // A stage of id 0 after the last one leads back to the first.
    AddStage(31, 3, 0);
    AddStage(32, 3, 31);
    AddStage(0, 3, 32);
    AddStage(39, 3, 77);
    EXPECT_EQ(Stage::GetStageIndexInStageMap(32), 1);
    // Stage 39 is not on the circle 31, 32, 0, 31. The walk still ends, at 4, which is the number
    // of stages stored for map 3.
    EXPECT_EQ(Stage::GetStageIndexInStageMap(39), 4);
}

TEST_F(StageMaps, TheMainStoryIsClearedWhenTheFirstRowOfAMainMapsLastStageIsCleared) {
    AddMap(1, StageCategory::Legend, 10);
    AddMap(2, StageCategory::Main, 0);
    AddMap(3, StageCategory::Main, 30);
    Played(10, 1, true);  // a legend map
    Played(0, 1, true);   // a main map without a last stage
    EXPECT_FALSE(Stage::HasClearMainStageMap());

    // Only the player's first row of the stage counts.
    Played(30, 1, false);
    Played(30, 2, true);
    EXPECT_FALSE(Stage::HasClearMainStageMap());

    // Map 3 is still uncleared here, so one main map with a cleared last stage is enough. The
    // level of the row does not matter: stage 40 has just a level 3 row.
    AddMap(4, StageCategory::Main, 40);
    Played(40, 3, true);
    EXPECT_TRUE(Stage::HasClearMainStageMap());
}

}  // namespace
}  // namespace game::testing
