/*
 * Prepares and cleans up the surroundings of each battle rules test. SetUp runs the database
 * fixture first, then installs the recording hooks and the scripted random source, and finally
 * reloads the reward checker; TearDown releases the source and the hooks before the database
 * fixture ends. Makers starting with Put store a row and return it, while those starting with Make
 * only build one, so that a test can change it before storing. Rows refer to each other by plain
 * ids, which the test has to keep consistent.
 */
#pragma once
// The battle rules over the application's real database: an open SQLCipher file in a temporary
// folder with the game clock anchored (data/UserRulesTestSupport.h), the draws of the battle's random
// source written down by the test, the upper layers' hooks recording what they were asked, and
// makers of the master and user rows a stage needs.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/engine/BattleHarness.h"
#include "battle/engine/BattleRandom.h"
#include "battle/rules/BattleRulesServices.h"
#include "battle/rules/RecordLookup.h"
#include "data/MasterCharacters.h"
#include "data/MasterGacha.h"
#include "data/MasterStages.h"
#include "data/Prefs.h"
#include "data/StageRewardAcquisitionChecker.h"
#include "data/RulesTestSupport.h"
#include "data/UserRulesTestSupport.h"
#include "data/UserTables.h"

namespace game::testing {

// What the battle rules asked of the mission manager and the connectors.
struct BattleHookCalls {
    int missionInitializations = 0;
    // The hook receives the user stage by reference, so its values are copied at the time of the
    // call. Later changes to the row do not alter what was recorded.
    struct StageEnd {
        StageEndStatus status;
        int userStageRecordID;
        int clearCount;
        int spentStamina;
        bool didExecuteHyakki;
    };
    std::vector<StageEnd> stageEnds;
    std::vector<int> tutorialSteps;
    // Each entry holds the stage, the level and the schedule, in that order.
    std::vector<std::vector<int>> offerWallStageClears;
    std::vector<int> attributionStageClears;
};

// A derived fixture that overrides SetUp has to call this one before it stores rows, as LineUpTest
// does.
class BattleDataTest : public UserRulesTest {
protected:
    void SetUp() override {
        UserRulesTest::SetUp();
        BattleRulesServices hooks;
        // The hooks capture this fixture by pointer, so they must not stay installed after the
        // test. TearDown replaces them for that reason.
        hooks.InitializeMissions = [this] { ++battleCalls.missionInitializations; };
        hooks.ProgressForStageEnd = [this](StageEndStatus status, const UserStage& row, int spent, bool hyakki) {
            // The values fill StageEnd by position, so their order must follow the order of its
            // fields. Two neighbouring integers swapped by mistake would still compile.
            battleCalls.stageEnds.push_back({status, row.record_id, row.clear_count, spent, hyakki});
        };
        hooks.TrackTutorial = [this](int step) { battleCalls.tutorialSteps.push_back(step); };
        hooks.TrackOfferWallStageClear = [this](int stage, int level, int schedule) {
            battleCalls.offerWallStageClears.push_back({stage, level, schedule});
        };
        hooks.TrackAttributionStageClear = [this](int stage) { battleCalls.attributionStageClears.push_back(stage); };
        BattleRulesServices::Installed() = std::move(hooks);
        randomScope.emplace(random);
        // This comes after the base SetUp so that the reload works on the database of the current
        // test.
        StageRewardAcquisitionChecker::ReloadData();
    }
    void TearDown() override {
        // The scope ends first, while the random object it was built on still exists.
        randomScope.reset();
        // Assigning an empty set drops the lambdas that point to this fixture, so a later test
        // cannot write into a destroyed one.
        BattleRulesServices::Installed() = {};
        UserRulesTest::TearDown();
    }

    // ---- Master rows ----

    static StageMap PutMap(int id, StageCategory category = StageCategory::Main, int lastStageID = 0) {
        StageMap map;
        map.id = id;
        map.name = "マップ" + std::to_string(id);
        map.stage_category = category;
        // Four levels, matching the four strength percentages that MakeStageEnemy fills in.
        map.max_stage_level = 4;
        map.last_stage_id = lastStageID;
        map.display_color = "#FFFFFF";
        map.button_type = StageMapButtonType::Normal;
        return Put(map);
    }
    // Open every day all day, from long ago on: the current opening is the current day.
    static StageMapSchedule PutDailySchedule(int id, int mapID) {
        StageMapSchedule schedule;
        schedule.id = id;
        schedule.stage_map_id = mapID;
        schedule.display_start_at = engine::DateTime(2000, 1, 1, 0, 0, 0, 0, Zone());
        schedule.display_forever = true;
        // The end equals the start, so the dates alone span no time and the display rests on
        // display_forever.
        schedule.display_end_at = engine::DateTime(2000, 1, 1, 0, 0, 0, 0, Zone());
        schedule.opening_hour = 0;
        // Opening at hour 0 for 24 hours lets each opening meet the next without a gap.
        schedule.opening_period_hours = 24;
        return Put(schedule);
    }
    // The stage is not stored yet. LineUpTest uses this to add the dispatch conditions of the
    // levels before it calls Put.
    static Stage MakeStage(int id, int mapID, int previousID = 0) {
        Stage stage;
        stage.id = id;
        stage.stage_map_id = mapID;
        stage.name = "ステージ" + std::to_string(id);
        stage.prev_stage_id = previousID;
        stage.stamina = 5;
        stage.stage_background_resource_id = 3;
        stage.background_weather_id = 2;
        stage.enemy_base_resource_id = 4;
        stage.bgm_request_id = 7;
        stage.difficulty = Difficulty::Normal;
        stage.field_length = 24.5f;
        // The enemy line-up reports 21 for this value, because the base counts as a unit too.
        stage.max_enemy_count = 20;
        stage.enemy_base_hp = 3000;
        stage.treasure_name = "宝玉";
        stage.experience = 100;
        return stage;
    }
    static Enemy PutEnemy(int id, int hp = 1000) {
        Enemy enemy;
        enemy.id = id;
        enemy.name = "敵" + std::to_string(id);
        enemy.spine_path = "Normal/Character_" + std::to_string(id);
        enemy.drop_money = 10;
        enemy.hp = hp;
        enemy.power_of_attack_1 = 100;
        // The second and third powers are chosen so that scaling leaves fractions: 150 percent of
        // 201 is 301.5 and of 333 is 499.5. This lets the strength test tell truncation from
        // rounding.
        enemy.power_of_attack_2 = 201;
        enemy.power_of_attack_3 = 333;
        enemy.ability_enabled_in_attack_2 = true;
        enemy.lifelimit = 30;
        // Sound ids appear in request names padded to three digits, so 37 becomes SE_037.
        enemy.attack_se_request_id = 37;
        enemy.detectable_distance = 3;
        enemy.max_attack_range = 2;
        enemy.attack_cooldown_seconds = 1.5f;
        enemy.knockback_count = 2;
        enemy.knockback_pattern_id = 1;
        enemy.move_distance_per_second = 1.25f;
        enemy.min_line = 1;
        enemy.max_line = 3;
        return Put(enemy);
    }
    // The id names the stage's own row, while enemyID points at the enemy's master row. Several
    // rows may use the same enemy with different priorities, limits and strengths.
    static StageEnemy MakeStageEnemy(int id, int stageID, int enemyID, int priority = 1, int limitDispatchCount = 1) {
        StageEnemy row;
        row.id = id;
        row.stage_id = stageID;
        row.enemy_id = enemyID;
        row.priority = priority;
        row.limit_dispatch_count = limitDispatchCount;
        row.dispatch_condition_base_hp_percent = 100;
        // Strength grows by 50 points per level from 100, so an enemy with 2000 hit points has
        // 3000 at level 2 and 5000 at level 4.
        row.strength_percent_of_level_1 = 100;
        row.strength_percent_of_level_2 = 150;
        row.strength_percent_of_level_3 = 200;
        row.strength_percent_of_level_4 = 250;
        return row;
    }
    static RewardContent PutContent(int id, int group, ContentType type, int contentID, int quantity = 1) {
        RewardContent content;
        content.id = id;
        content.group_id = group;
        // Taking the id as priority gives the contents of one group distinct priorities that
        // follow their ids.
        content.priority = id;
        content.content_type = type;
        content.content_id = contentID;
        content.quantity = quantity;
        return Put(content);
    }
    // The group is the group id given to PutContent, not the id of a single content, so one reward
    // row can lead to several contents.
    static StageClearReward PutClearReward(int id, int stageID, int order, int percent, int group,
                                           DropCountLimitType limit = DropCountLimitType::NoLimit, bool radar = false) {
        StageClearReward row;
        row.id = id;
        row.stage_id = stageID;
        row.lottery_order = order;
        row.drop_count_limit_type = limit;
        row.percent = percent;
        row.reward_content_group_id = group;
        row.treasure_radar_enabled = radar;
        return Put(row);
    }
    // The second argument is the id of a StageEnemy row, not of the enemy it shows.
    static StageEnemyReward PutEnemyReward(int id, int stageEnemyID, int order, int percent, int group,
                                           DropCountLimitType limit = DropCountLimitType::NoLimit, bool radar = false) {
        StageEnemyReward row;
        row.id = id;
        row.stage_enemy_id = stageEnemyID;
        row.lottery_order = order;
        row.drop_count_limit_type = limit;
        row.percent = percent;
        row.reward_content_group_id = group;
        row.treasure_radar_enabled = radar;
        return Put(row);
    }

    // ---- User rows ----

    static UserStage PutUserStage(int stageID, int level, int scheduleID, bool cleared = false,
                                  TreasureStatus treasure = TreasureStatus::Not, int highScore = 0) {
        UserStage row;
        row.stage_id = stageID;
        row.stage_level = level;
        row.stage_map_schedule_id = scheduleID;
        row.is_cleared = cleared;
        row.treasure_status = treasure;
        row.high_score = highScore;
        // The count is derived from the flag, so a stage is never stored as cleared with a count
        // of zero.
        row.clear_count = cleared ? 1 : 0;
        row.reset_at = Start();
        return Put(row);
    }
    // Party number 1 with the owned followers at places 0, 1, ...: each (follower id, level, plus).
    struct Member {
        // An aggregate, so tests can write only the leading values: {1} is follower 1 at level 1,
        // and {20, 20, 5} is follower 20 at level 20 with plus 5.
        int followerID;
        int level = 1;
        int plus = 0;
        int place = -1;  // -1: the member's index
    };
    static UserParty PutParty(const std::vector<Member>& members, int number = 1) {
        UserParty party;
        party.name = "party";
        party.number = number;
        party.is_active = true;
        // The stored row is taken back because each slot below needs the party's record id. The
        // same holds for every owned follower before its slot is written.
        party = Put(party);
        for (size_t i = 0; i < members.size(); ++i) {
            UserFollower owned;
            owned.follower_id = members[i].followerID;
            owned.display_follower_id = members[i].followerID;
            owned.follower_tribe_group_id = members[i].followerID;
            owned.level = members[i].level;
            owned.plus = members[i].plus;
            owned = Put(owned);
            UserPartyFollower slot;
            slot.user_party_record_id = party.record_id;
            // Zero is a valid explicit place, so only a negative value falls back to the index.
            // Mixing explicit and default places can put two members on one place; nothing here
            // prevents it.
            slot.place = members[i].place >= 0 ? members[i].place : static_cast<int>(i);
            slot.user_follower_record_id = owned.record_id;
            slot.display_follower_id = members[i].followerID;
            Put(slot);
        }
        return party;
    }

    // Declared before the scope, because members are destroyed in reverse order and the scope must
    // go before the source it was given.
    ScriptedRandom random;
    std::optional<ScopedBattleRandom> randomScope;
    BattleHookCalls battleCalls;
};

}  // namespace game::testing
