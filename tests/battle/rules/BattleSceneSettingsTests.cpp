/*
 * Checks how the settings of a battle scene are built from scene arguments and database rows. The
 * fixture fills the database with two maps, their stages and some items; most tests then pass
 * arguments through Apply, which runs ApplyArguments on a copy of the settings and returns it.
 * Tests about a single part call LoadFromDatabase on the stage settings directly, often several
 * times on one object, so that values left from an earlier load would show. The queued random
 * numbers and the test clock are shared through the base fixture, so expected draws and dates
 * depend on both.
 */
#include <gtest/gtest.h>

#include "BattleDataFixture.h"
#include "battle/rules/BattleSceneSettings.h"
#include "battle/rules/RecordLookup.h"
#include "framework/RealTime.h"
#include "framework/SceneArguments.h"

namespace game::testing {
namespace {

// Map 1 of the main story with the chain of stages 1, 2, 3 (the last one), schedule 1 and an event
// map 2 with stage 10; items of the four battle kinds and one of another kind.
class BattleSceneSettingsTest : public BattleDataTest {
protected:
    // The base fixture is set up first, since the rows below are written through it. Only stage 2
    // allows continuing and points to the hint 5, so tests can tell a stage with these extras from
    // the plain stages 1 and 3.
    void SetUp() override {
        BattleDataTest::SetUp();
        PutStatus();
        PutMap(1, StageCategory::Main, 3);
        PutDailySchedule(1, 1);
        for (int id = 1; id <= 3; ++id) {
            Stage stage = MakeStage(id, 1, id - 1);
            stage.continue_enabled = id == 2;
            stage.stage_hint_id = id == 2 ? 5 : 0;
            Put(stage);
        }
        PutMap(2, StageCategory::Event, 10);
        Put(MakeStage(10, 2));
        StageHint hint;
        hint.id = 5;
        hint.message = "ヒント";
        Put(hint);
        PutItem(7, ItemType::TreasureRadar);
        PutItem(8, ItemType::MoneyMax);
        PutItem(9, ItemType::ExperienceBonus, 150);
        PutItem(12, ItemType::Sniper);
        // A second item of the kind of item 8, needed to see which of two items wins the same
        // slot.
        PutItem(13, ItemType::MoneyMax);
        // Not a battle item: it stands for the kinds that the item slots must leave out.
        PutItem(20, ItemType::StaminaCharger, 20);
    }

    // Settings of a stage on the event map: the lottery there draws nothing without reward rows.
    static BattleSceneSettings Apply(const SceneArguments& arguments, BattleSceneSettings settings = {}) {
        // The settings parameter is taken by value, so the caller's initial object stays as it was
        // and can be compared with the result.
        settings.ApplyArguments(arguments);
        return settings;
    }
    // No level is given, so the stage loads at level 1, the default that the first test
    // establishes.
    static SceneArguments EventStage() {
        SceneArguments arguments;
        arguments.SetInt("StageID", 10);
        arguments.SetInt("StageMapScheduleID", 1);
        return arguments;
    }
};

TEST_F(BattleSceneSettingsTest, WithoutArgumentsStageOneIsLoadedAtLevelOneUnderScheduleOne) {
    // One number is queued for a main-story stage. The check further down that the queue is empty
    // proves that the draw really took place.
    random.ints = {99};  // the treasure draw of the main story
    BattleSceneSettings settings = Apply(SceneArguments());
    EXPECT_EQ(settings.loadStageID, 1);
    EXPECT_EQ(settings.loadStageLevel, 1);
    EXPECT_EQ(settings.loadStageMapScheduleID, 1);
    EXPECT_EQ(settings.stage.id, 1);
    EXPECT_EQ(settings.stage.level, 1);
    EXPECT_EQ(settings.stage.stageMapScheduleID, 1);
    EXPECT_EQ(settings.stage.name, "ステージ1");
    EXPECT_EQ(settings.stage.stageCategory, StageCategory::Main);
    EXPECT_EQ(settings.stage.stamina, 5);
    EXPECT_EQ(settings.stage.fieldLength, 24.5f);
    EXPECT_EQ(settings.stage.backgroundID, 3);
    EXPECT_EQ(settings.stage.backgroundWeatherID, 2);
    EXPECT_EQ(settings.stage.bgmRequestName, "BGM_007");
    EXPECT_FALSE(settings.stage.canContinue);
    EXPECT_EQ(settings.stage.hintMessage, "");
    EXPECT_TRUE(settings.speedUpSwitchable);
    EXPECT_TRUE(settings.autoPlaySwitchable);
    EXPECT_TRUE(settings.dispatchUIStyleSwitchable);
    EXPECT_TRUE(random.ints.empty());
    // Every part was loaded: the base of each side, the factory levels, the cannon and the special.
    EXPECT_GT(settings.follower.soldierBase.hp, 0);
    EXPECT_EQ(settings.enemy.soldierBase.hp, 3000);
    // Seven levels come from the base fixture's data, so a change to its factory rows must be
    // matched here.
    EXPECT_EQ(settings.barrack.upgradeSettingsList.size(), 7u);
    EXPECT_GT(settings.cannon.power, 0);
    EXPECT_EQ(settings.hyakki.requiredMoonStamina, 100);
}

TEST_F(BattleSceneSettingsTest, TheArgumentsChooseTheStageItemsAndSwitches) {
    SceneArguments arguments;
    arguments.SetInt("StageID", 2);
    arguments.SetInt("StageLevel", 3);
    arguments.SetInt("StageMapScheduleID", 1);
    arguments.SetBool("SpeedUpEnabled", true);
    arguments.SetBool("AutoPlayEnabled", true);
    arguments.SetBool("InHalfStamina", true);
    // The slot number carries no meaning: item 12 in slot 4 and item 8 in slot 1 come out as 8, 12
    // because money comes before sniper in the order of kinds.
    arguments.SetInt("UseItemID_4", 12);
    arguments.SetInt("UseItemID_1", 8);
    random.ints = {99};
    BattleSceneSettings settings = Apply(arguments);
    EXPECT_EQ(settings.stage.id, 2);
    EXPECT_EQ(settings.stage.level, 3);
    EXPECT_TRUE(settings.speedUpEnabled);
    EXPECT_TRUE(settings.autoPlayEnabled);
    EXPECT_FALSE(settings.inTreasureFestival);
    EXPECT_TRUE(settings.inHalfStamina);
    // The stage costs 5; half stamina gives 5 / 2 = 2, rounded down.
    EXPECT_EQ(settings.stage.stamina, 2);
    EXPECT_TRUE(settings.stage.canContinue);
    EXPECT_EQ(settings.stage.hintMessage, "ヒント");
    EXPECT_EQ(settings.item.GetEnableIDs(), (std::vector<int>{8, 12}));
}

TEST_F(BattleSceneSettingsTest, AnInitialSceneKeepsItsOwnFieldsAndStillLoadsItsStage) {
    SceneArguments arguments;
    // With this flag set the arguments after it are ignored: stage 10 at level 2 from the scene's
    // own fields wins over StageID 1, and SpeedUpEnabled has no effect. The database load still
    // runs for that stage.
    arguments.SetBool(SceneArguments::IsInitialScene, true);
    arguments.SetInt("StageID", 1);
    arguments.SetBool("SpeedUpEnabled", true);
    BattleSceneSettings initial;
    initial.loadStageID = 10;
    initial.loadStageLevel = 2;
    initial.loadStageMapScheduleID = 1;
    initial.speedUpSwitchable = false;
    BattleSceneSettings settings = Apply(arguments, initial);
    EXPECT_EQ(settings.stage.id, 10);
    EXPECT_EQ(settings.stage.level, 2);
    EXPECT_FALSE(settings.speedUpEnabled);
    EXPECT_FALSE(settings.speedUpSwitchable);
}

TEST_F(BattleSceneSettingsTest, StageZeroLoadsNothing) {
    SceneArguments arguments;
    // An explicit 0 differs from leaving the argument out, which loads stage 1. Here the prepared
    // name and the 77 HP must survive, and the factory list stays empty, which shows that no part
    // was loaded.
    arguments.SetInt("StageID", 0);
    BattleSceneSettings initial;
    initial.stage.name = "そのまま";
    initial.enemy.soldierBase.hp = 77;
    BattleSceneSettings settings = Apply(arguments, initial);
    EXPECT_EQ(settings.stage.name, "そのまま");
    EXPECT_EQ(settings.enemy.soldierBase.hp, 77);
    EXPECT_TRUE(settings.barrack.upgradeSettingsList.empty());
}

TEST_F(BattleSceneSettingsTest, HalfStaminaHalvesTheCostRoundingDown) {
    struct Case {
        int stamina;
        bool half;
        int expected;
    };
    for (const Case& c : {Case{5, true, 2}, Case{1, true, 0}, Case{6, true, 3}, Case{5, false, 5}}) {
        // The stage ID follows from the cost, 5 giving 25 and 1 giving 21. The last case puts
        // stage 25 a second time with the same cost, so only the flag differs from the first case.
        Stage stage = MakeStage(20 + c.stamina, 2);
        stage.stamina = c.stamina;
        Put(stage);
        BattleStageSettings settings;
        // A fresh settings object is used in each round, so no cost from the round before can pass
        // for the new one.
        settings.LoadFromDatabase(stage.id, 1, 1, c.half);
        EXPECT_EQ(settings.stamina, c.expected) << c.stamina << (c.half ? " halved" : "");
    }
}

TEST_F(BattleSceneSettingsTest, TheItemSlotsTakeTheItemsByTheirKind) {
    struct Case {
        std::vector<std::pair<const char*, int>> arguments;
        std::vector<int> enabled;
    };
    // In the first case the ID 0 marks a slot without an item and is skipped. In the last, 8 and
    // 13 are both money items, so 13 replaces 8; 20 is a stamina item and 999 has no row.
    const std::vector<Case> cases = {
        {{{"UseItemID_2", 0}, {"UseItemID_3", 7}}, {7}},
        // Listed in any order, spent in the order radar, money, experience, sniper.
        {{{"UseItemID_1", 12}, {"UseItemID_2", 9}, {"UseItemID_3", 8}, {"UseItemID_4", 7}}, {7, 8, 9, 12}},
        // A later item of the same kind replaces an earlier one; other kinds and unknown ids are left out.
        {{{"UseItemID_1", 8}, {"UseItemID_2", 13}, {"UseItemID_3", 20}, {"UseItemID_4", 999}}, {13}},
    };
    for (const Case& c : cases) {
        SceneArguments arguments = EventStage();
        for (const auto& [key, value] : c.arguments) arguments.SetInt(key, value);
        BattleSceneSettings settings = Apply(arguments);
        EXPECT_EQ(settings.item.GetEnableIDs(), c.enabled);
        std::vector<int> items;
        // The items must come in the same order as the IDs.
        for (const auto& item : settings.item.GetEnableItems()) items.push_back(item->id);
        EXPECT_EQ(items, c.enabled);
    }
}

TEST_F(BattleSceneSettingsTest, AnEmptyItemRecordCountsAsNoItem) {
    BattleItemSettings items;
    // The pointer is set but the record behind it is blank. Testing the pointer alone would report
    // a sniper here.
    items.sniper = std::make_shared<Item>();
    EXPECT_FALSE(items.SniperEnabled());
    EXPECT_TRUE(items.GetEnableIDs().empty());
}

TEST_F(BattleSceneSettingsTest, ThePlayersRowGivesTheHighScoreAndScoreRewardsMakeAScoreAttack) {
    // Two rows differ only in level, 2 with a score of 4321 and 1 with 99. A lookup that ignored
    // the level could return the wrong one.
    PutUserStage(10, 2, 1, true, TreasureStatus::Not, 4321);
    PutUserStage(10, 1, 1, true, TreasureStatus::Not, 99);
    StageScoreReward scoreReward;
    scoreReward.id = 1;
    scoreReward.stage_id = 10;
    scoreReward.score = 5000;
    Put(scoreReward);
    BattleStageSettings settings;
    settings.LoadFromDatabase(10, 2, 1, false);
    EXPECT_EQ(settings.score, 4321);
    EXPECT_TRUE(settings.isScoreAttackStage);
    // Level 3 has no row, so the score must go back to 0 although the same object held 4321 a
    // moment ago.
    settings.LoadFromDatabase(10, 3, 1, false);
    EXPECT_EQ(settings.score, 0);
    // Stage 1 has no score reward, so the flag that stage 10 set must be cleared again.
    settings.LoadFromDatabase(1, 1, 1, false);
    EXPECT_FALSE(settings.isScoreAttackStage);
}

TEST_F(BattleSceneSettingsTest, AFirstClearOfTheMainStorysLastStageBringsTheNoticesAndTheEnding) {
    StageMap map = records::ById<StageMap>(1).value();
    map.ending_movie_id = 8;
    DatabaseAccess::Update(map);
    Follower follower = MakeFollower(501, 501);
    Put(follower);
    // This follower exists but is not sold in the shop, so no notice may name it.
    Put(MakeFollower(502, 502));
    Shop shop;
    shop.id = 4;
    shop.name = "ショップ";
    shop.display_start_at = Jst(2018, 3, 1, 10);
    shop.display_end_at = Jst(2018, 5, 1, 10);
    Put(shop);
    ShopBasicMerchandise merchandise;
    merchandise.id = 1;
    merchandise.shop_id = 4;
    merchandise.shop_merchandise_content_group_id = 30;
    // Ties the goods to stage 3, so that clearing this stage is what unlocks them.
    merchandise.buy_condition_stage_id = 3;
    Put(merchandise);
    ShopMerchandiseContent content;
    content.id = 1;
    content.group_id = 30;
    content.content_type = ContentType::Item;
    content.content_id = 7;
    Put(content);
    // The same object is written again under a new ID and keeps group 30, so all three contents
    // belong to the one piece of merchandise.
    content.id = 2;
    content.content_type = ContentType::Follower;
    content.content_id = 501;
    Put(content);
    content.id = 3;
    content.content_id = 999;  // no such follower
    Put(content);

    BattleStageSettings settings;
    settings.LoadFromDatabase(3, 1, 1, false);
    EXPECT_EQ(settings.endingID, 8);
    // Of the three contents only follower 501 gives a notice: the item does not, and 999 has no
    // follower row. The second notice is the one for the side stories.
    ASSERT_EQ(settings.notifications.size(), 2u);
    const auto& unlock = settings.notifications[0];
    EXPECT_EQ(unlock.title, "「フォロワー501」が解放!");
    EXPECT_EQ(unlock.message, "ショップで新たなキャラクターが\n購入できるようになりました");
    // The notice runs for the time the shop is on display, written month first.
    EXPECT_EQ(unlock.notifyStartAt, "03/01/2018 10:00:00");
    EXPECT_EQ(unlock.notifyEndAt, "05/01/2018 10:00:00");
    EXPECT_FALSE(unlock.notifyForever);
    EXPECT_TRUE(unlock.ShouldNotifiy());
    const auto& sideStory = settings.notifications[1];
    EXPECT_EQ(sideStory.title, "「外伝ステージ」解放！");
    EXPECT_EQ(sideStory.message, "外伝にはさらなる強敵が待ち受ける！\nここでしかゲットできない\n特別な妖怪もいるぞ！");
    // Compares against the current test time, so the clock must stand still between the load and
    // this line.
    EXPECT_EQ(sideStory.notifyStartAt, Now().ToString());
    EXPECT_TRUE(sideStory.notifyForever);
    EXPECT_TRUE(sideStory.ShouldNotifiy());
    EXPECT_EQ(sideStory.openSERequestName, "");

    // Cleared at this level and schedule: no notices and no ending, even on the last stage.
    PutUserStage(3, 1, 1, true);
    // The object still holds two notices and ending 8 from the first load, so this also shows that
    // loading clears them.
    settings.LoadFromDatabase(3, 1, 1, false);
    EXPECT_TRUE(settings.notifications.empty());
    EXPECT_EQ(settings.endingID, 0);

    // Another level: the shop notice again, but the side stories are open already.
    settings.LoadFromDatabase(3, 2, 1, false);
    // The cleared row is for level 1, so level 2 counts as a first clear again and brings the
    // ending back. The side stories do not depend on the level in this way.
    EXPECT_EQ(settings.endingID, 8);
    ASSERT_EQ(settings.notifications.size(), 1u);
    EXPECT_EQ(settings.notifications[0].title, "「フォロワー501」が解放!");
}

TEST_F(BattleSceneSettingsTest, ANoticeIsShownBetweenItsStartAndEndOrForeverOnceStarted) {
    struct Case {
        const char* start;
        const char* end;
        bool forever;
        bool shown;
    };
    // Now is 04/01/2018 12:00:00.
    for (const Case& c : {Case{"not a date", "", true, true}, Case{"03/01/2018 00:00:00", "", true, true},
                          Case{"05/01/2018 00:00:00", "", true, false},
                          Case{"03/01/2018 00:00:00", "05/01/2018 00:00:00", false, true},
                          Case{"03/01/2018 00:00:00", "04/01/2018 11:59:59", false, false},
                          Case{"04/01/2018 12:00:01", "05/01/2018 00:00:00", false, false},
                          Case{"", "", false, false}}) {
        // A notice that lasts forever ignores its end, and a start that cannot be read counts as
        // begun. It still waits for a start in the future. Without that flag both dates count, and
        // one second past the end or before the start hides the notice.
        BattleStageSettings::StageClearNotificationSettings notice;
        notice.notifyStartAt = c.start;
        notice.notifyEndAt = c.end;
        notice.notifyForever = c.forever;
        EXPECT_EQ(notice.ShouldNotifiy(), c.shown) << c.start << " - " << c.end;
    }
}

}  // namespace
}  // namespace game::testing
