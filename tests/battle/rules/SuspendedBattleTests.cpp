/*
 * Checks how an interrupted battle is kept in the preferences as a start log's record id and two
 * JSON texts, one for the scene settings and one for the constants. FullSettings() builds one
 * richly filled battle; SuspendedBattle::Set writes it, and the tests compare the texts with
 * golden files, read them back and store them again. Data that cannot be used has to count as no
 * battle and leave no key behind. ResumeBoxTest then runs the question put to the player over a
 * small stack of scenes, where one answer brings up the battle and the other settles it as
 * canceled. The fixtures must first put in the stage, the schedule, the item and the start log
 * that the stored battle refers to.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "BattleDataFixture.h"
#include "battle/rules/BattleSceneSettings.h"
#include "battle/rules/SuspendedBattle.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Resources.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/UITestDriver.h"
#include "framework/AudioPlayer.h"
#include "framework/SceneController.h"
#include "framework/SceneStacker.h"
#include "framework/SceneUISettings.h"
#include "ui/MessageBoxManager.h"
#include "ui/MessageBoxMultipleButton.h"
#include "ui/MessageBoxScene.h"
#include "ui/MessageBoxSceneController.h"

namespace game::testing {
namespace {

using Json = nlohmann::ordered_json;

// A path that cannot be opened gives an empty string here, not an error. For the golden files the
// failure then shows up in Json::parse, which throws on empty text.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// CLIENT_SOURCE_DIR comes from the build, so the golden files are found whatever the working
// directory of the test run is.
std::string GoldenPath(const char* name) { return std::string(CLIENT_SOURCE_DIR) + "/tests/battle/rules/" + name; }

// T has to carry the common reward fields set here. The caller adds what belongs to its own kind,
// such as stageEnemyID for an enemy's drop, on the returned pointer. The id is set equal to
// contentID, so rewards without a content, which pass 0, have id 0 as well.
template <class T>
std::shared_ptr<T> Reward(ContentType type, int contentID, int quantity, const char* title, const char* icon) {
    auto detail = std::make_shared<T>();
    detail->id = contentID;
    detail->contentType = type;
    detail->contentID = contentID;
    detail->quantity = quantity;
    detail->contentTitle = title;
    detail->iconAssetURI = icon;
    return detail;
}

// A battle with something in every field the stored form holds.
std::shared_ptr<BattleSceneSettings> FullSettings() {
    auto settings = std::make_shared<BattleSceneSettings>();
    auto consts = std::make_shared<BattleConsts>();
    consts->follower.sniperAttackCooldownSeconds = 7.5f;
    consts->barrack.upgradableCount = 3;
    consts->reward.treasureDrop.tableInRegular = {5, 25, 60};
    // Three different numbers in each table make a swapped pair visible. The third is the one read
    // back as bad, so this table must give 90 there.
    consts->reward.treasureDrop.tableInTreasureFestival = {15, 50, 90};
    consts->hyakki.soldier->hp = 3000;
    consts->hyakki.soldier->attacks = {{400, false}};
    settings->consts = consts;

    settings->loadStageID = 2;
    settings->loadStageMapScheduleID = 1;
    settings->loadStageLevel = 3;
    settings->speedUpEnabled = true;
    settings->autoPlaySwitchable = false;
    settings->inTreasureFestival = true;

    // A reference into the settings, so the lines below fill the stored object itself and nothing
    // has to be assigned back.
    BattleStageSettings& stage = settings->stage;
    stage.id = 2;
    stage.level = 3;
    stage.stageMapScheduleID = 1;
    stage.stageCategory = StageCategory::Main;
    stage.score = 4321;
    stage.isScoreAttackStage = true;
    stage.name = "ステージ2";
    stage.stamina = 5;
    stage.canContinue = true;
    stage.fieldLength = 24.5f;
    stage.backgroundID = 3;
    stage.backgroundWeatherID = 2;
    stage.bgmRequestName = "BGM_007";
    stage.hintMessage = "ヒント";
    stage.endingID = 8;
    BattleStageSettings::StageClearNotificationSettings notice;
    notice.title = "「外伝ステージ」解放！";
    // The line break and the Japanese text check that escaping and encoding survive the trip
    // through JSON.
    notice.message = "一行目\n二行目";
    notice.notifyStartAt = "04/01/2018 12:00:00";
    notice.notifyForever = true;
    notice.openSERequestName = "SE_013";
    stage.notifications = {notice};

    BattleRewardSettings& reward = settings->reward;
    reward.experience = 151;
    reward.experienceScale = 1.5f;
    reward.willGetTreasureReward = true;
    // Written through the pointer without creating the object first, so a default
    // BattleRewardSettings must already own a treasureReward.
    // MissingKeysOfAStoredTextKeepTheDefaults asks for the same after reading an empty reward.
    reward.treasureReward->contentTitle = "<sprite name=Icon_Treasure_3>最高の宝玉";
    reward.treasureReward->iconAssetURI = "resources:///Textures/TreasureIcon/Icon_Treasure_3";
    reward.treasureReward->newTreasureStatus = TreasureStatus::Great;
    reward.treasureReward->willActivateTreasureEffect = true;
    reward.treasureReward->activatedTreasureEffectName = "宝の効果";
    reward.treasureReward->holdStageEnemyID = 6;
    reward.treasureReward->holdStageEnemyIndex = 2;
    auto clear = Reward<ClearRewardDetail>(ContentType::Follower, 40, 1, "レアキャラクター「フォロワー40」",
                                           "assetbundle:///Thumbnails/Normal/Character_40_Thumbnail/Character_40_Thumbnail");
    clear->willInsertToParty = true;
    clear->stageClearRewardID = 11;
    reward.clearRewards = {clear};
    auto drop = Reward<EnemyRewardDetail>(ContentType::Item, 20, 2, "<sprite name=item_020>アイテム20x2",
                                          "assetbundle:///Items/item_020/item_020");
    drop->stageEnemyRewardID = 7;
    drop->stageEnemyID = 5;
    drop->stageEnemyIndex = 1;
    reward.enemyRewards = {drop};
    auto score = Reward<ScoreRewardDetail>(ContentType::Experience, 0, 300, "経験値x300", "");
    score->stageScoreRewardID = 3;
    score->score = 5000;
    reward.scoreRewards = {score};
    reward.willGetFinalStageReward = true;
    reward.finalStageRewards = {Reward<RewardDetail>(ContentType::FreeGem, 0, 100, "虹水晶", "")};
    // The same object as in clearRewards, shared and not copied. This list is filled on purpose:
    // it must leave no trace in the stored text and must be empty after reading.
    reward.followerRewards = {clear};

    settings->follower.soldierBase = {1, 1000, 51};
    auto follower = std::make_shared<BattleFollowerSoldierSettings>();
    follower->hp = 250;
    follower->lifeLimit = 12.5f;
    follower->skeletonPath = "Normal/Character_1";
    // Only the middle attack has its ability enabled, so a reader that lost the order or the flag
    // would fail the check of attacks[1].
    follower->attacks = {{10, false}, {30, true}, {20, false}};
    follower->abilities = {{AbilityType::Reincarnation, {2, 0, 0, 0}}};
    follower->attributeFlags = 2;
    // Negative flags check that the values are stored with their sign; read as unsigned they would
    // come back as large numbers.
    follower->attackTargetAttributeFlags = -1;
    follower->abilityTargetAttributeFlags = -2;
    follower->settingsID = 1;
    follower->dispatchCost = 100;
    follower->dispatchCooldownSeconds = 4.5f;
    follower->rarity = Rarity::R;
    follower->reincarnatedFollowerSoldierSettingsID = 2;
    settings->follower.soldierList = {follower};

    settings->enemy.soldierBase = {4, 3000, 21};
    auto enemy = std::make_shared<BattleEnemySoldierSettings>();
    enemy->hp = 1500;
    enemy->stageEnemyID = 5;
    enemy->name = "敵101";
    enemy->dispatchCondition = {3, 12.5f, 80, 2.0f, 4.5f};
    enemy->dropMoney = 10;
    enemy->isBoss = true;
    enemy->bossBGMRequestName = "BGM_004";
    enemy->dispatchable = true;
    settings->enemy.soldierList = {enemy};

    settings->barrack.initialMaxMoney = 100;
    settings->barrack.initialIncreasingMoneyPerSeconds = 2.5f;
    settings->barrack.upgradeSettingsList = {{55, 200, 3.5f}, {110, 300, 4.5f}};
    settings->cannon.power = 150;
    settings->cannon.cooldownSeconds = 25.5f;
    settings->hyakki.executable = true;
    settings->hyakki.duration = 10.5f;
    settings->hyakki.requiredMoonStamina = 100;

    // Id 11 is the item that SuspendedBattleTest::SetUp holds three of. Declining to resume takes
    // one from that stock, so the two ids have to stay equal.
    auto radar = std::make_shared<Item>();
    radar->id = 11;
    radar->name = "レーダー";
    radar->description = "説明";
    radar->item_resource_id = 11;
    radar->item_type = ItemType::TreasureRadar;
    radar->value_1 = 1;
    settings->item.treasureRadar = radar;
    return settings;
}

// Puts in the rows that a stored battle is checked against: without the stage or the start log,
// SuspendedBattle treats the stored data as none. Tests that expect a battle to be found depend on
// these ids matching those in FullSettings().
class SuspendedBattleTest : public BattleDataTest {
protected:
    void SetUp() override {
        BattleDataTest::SetUp();
        PutStatus();
        PutMap(1, StageCategory::Main, 3);
        PutDailySchedule(1, 1);
        Put(MakeStage(2, 1, 1));
        PutItem(11, ItemType::TreasureRadar);
        Hold(11, 3);
        // Stage 2, level 3 and map schedule 1 repeat the load values in FullSettings(), so the log
        // and the settings describe the same start.
        UserStageStartLog log;
        log.stage_id = 2;
        log.level = 3;
        log.stage_map_schedule_id = 1;
        log.logged_at = Start();
        // The id is taken from the row that Put returns, as the log is given none here. It is the
        // id under which the tests store the battle.
        logRecordID = Put(log).record_id;
    }

    // Asks whether the keys exist, not what they hold, so a key left behind with 0 or an empty
    // text still counts. Removal is complete only when all three are gone.
    static bool AnyKey() {
        return Prefs::HasKey(PrefsKeys::SuspendedBattleLogRecordID.Name) ||
               Prefs::HasKey(PrefsKeys::SuspendedBattleSceneSettings.Name) ||
               Prefs::HasKey(PrefsKeys::SuspendedBattleConsts.Name);
    }

    int logRecordID = 0;
};

// Covers both directions: Set against the golden texts, then GetSettings followed by ToJson
// against the same texts. A field that is written but not read would pass the first half and fail
// the second, as long as its value differs from the default.
TEST_F(SuspendedBattleTest, TheStoredFormOfTheSettingsAndConstantsIsTheGoldenOneAndReadsBackTheSame) {
    auto settings = FullSettings();
    SuspendedBattle::Set(logRecordID, *settings);
    // Both sides are parsed, so spacing does not matter. The order of keys does, because
    // ordered_json keeps its members in sequence and compares them in that sequence.
    const Json goldenSettings = Json::parse(ReadFile(GoldenPath("SuspendedBattleSceneSettings.json")));
    const Json goldenConsts = Json::parse(ReadFile(GoldenPath("SuspendedBattleConsts.json")));
    EXPECT_EQ(Prefs::Get(PrefsKeys::SuspendedBattleLogRecordID), logRecordID);
    EXPECT_EQ(Json::parse(Prefs::Get(PrefsKeys::SuspendedBattleSceneSettings)), goldenSettings);
    EXPECT_EQ(Json::parse(Prefs::Get(PrefsKeys::SuspendedBattleConsts)), goldenConsts);

    ASSERT_TRUE(SuspendedBattle::Exists());
    std::shared_ptr<BattleSceneSettings> read = SuspendedBattle::GetSettings();
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->consts, nullptr);
    // A different object with equal content shows that the constants were rebuilt from their own
    // text and not handed back from memory.
    EXPECT_NE(read->consts, settings->consts);
    const Json again = ToJson(*read);
    EXPECT_EQ(again, goldenSettings);
    const Json constsAgain = ToJson(*read->consts);
    EXPECT_EQ(constsAgain, goldenConsts);
    // The follower rewards are a working list, not stored; the party marks are.
    EXPECT_TRUE(read->reward.followerRewards.empty());
    EXPECT_TRUE(read->reward.clearRewards[0]->willInsertToParty);
    EXPECT_FALSE(read->item.MoneyMaxEnabled());
    EXPECT_TRUE(read->item.TreasureRadarEnabled());
}

// The settings file that an earlier build left after storing FullSettings() under the first start log
// (tests/battle/rules/SuspendedBattleStoredPrefs.json, written by the writer that came before the
// field lists). A player who updates the application with a battle stored finds it again; storing the
// battle that was read gives the same texts, byte for byte, and so does storing FullSettings() now.
TEST_F(SuspendedBattleTest, ABattleStoredByAnEarlierBuildLoadsAndIsStoredAgainByteForByte) {
    std::string settingsText;
    std::string constsText;
    int storedID = 0;
    {
        // The settings file as the next start finds it in the data folder.
        engine::PlayerPrefs& live = app.Get<engine::PlayerPrefs>();
        // The copy has to come before the second PlayerPrefs is built, as that one is to find the
        // file as a fresh start would. The overwrite option is needed because copy_file fails when
        // the target already exists.
        std::filesystem::copy_file(GoldenPath("SuspendedBattleStoredPrefs.json"), live.FilePath(),
                                   std::filesystem::copy_options::overwrite_existing);
        engine::PlayerPrefs stored(app);
        storedID = stored.GetInt(PrefsKeys::SuspendedBattleLogRecordID.Name);
        settingsText = stored.GetString(PrefsKeys::SuspendedBattleSceneSettings.Name);
        constsText = stored.GetString(PrefsKeys::SuspendedBattleConsts.Name);
    }
    // The file was stored under the first start log, so this holds only while SetUp creates
    // exactly one log in a fresh set of rows. With another id the stored battle would point to a
    // log that is not there.
    ASSERT_EQ(storedID, logRecordID);
    ASSERT_FALSE(settingsText.empty());
    ASSERT_FALSE(constsText.empty());
    // Moves the values into the live preferences, which SuspendedBattle reads. The second
    // PlayerPrefs was local to the block above and is gone by now.
    Prefs::Set(PrefsKeys::SuspendedBattleLogRecordID, storedID);
    Prefs::Set(PrefsKeys::SuspendedBattleSceneSettings, settingsText);
    Prefs::Set(PrefsKeys::SuspendedBattleConsts, constsText);

    std::shared_ptr<BattleSceneSettings> read = SuspendedBattle::GetSettings();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->loadStageLevel, 3);
    EXPECT_FALSE(read->autoPlaySwitchable);
    EXPECT_TRUE(read->inTreasureFestival);
    EXPECT_EQ(read->stage.name, "ステージ2");
    EXPECT_EQ(read->stage.stageCategory, StageCategory::Main);
    // Exact comparison of floats is fine here: 24.5, like the other fractions compared in this
    // test, is a sum of powers of two and loses nothing in the text or in the float.
    EXPECT_EQ(read->stage.fieldLength, 24.5f);
    ASSERT_EQ(read->stage.notifications.size(), 1u);
    EXPECT_EQ(read->stage.notifications[0].message, "一行目\n二行目");
    EXPECT_TRUE(read->stage.notifications[0].notifyForever);
    EXPECT_EQ(read->reward.experienceScale, 1.5f);
    ASSERT_NE(read->reward.treasureReward, nullptr);
    EXPECT_EQ(read->reward.treasureReward->newTreasureStatus, TreasureStatus::Great);
    EXPECT_EQ(read->reward.treasureReward->holdStageEnemyIndex, 2);
    ASSERT_EQ(read->reward.clearRewards.size(), 1u);
    EXPECT_EQ(read->reward.clearRewards[0]->contentType, ContentType::Follower);
    EXPECT_EQ(read->reward.clearRewards[0]->stageClearRewardID, 11);
    EXPECT_TRUE(read->reward.clearRewards[0]->willInsertToParty);
    ASSERT_EQ(read->reward.enemyRewards.size(), 1u);
    EXPECT_EQ(read->reward.enemyRewards[0]->stageEnemyIndex, 1);
    ASSERT_EQ(read->reward.scoreRewards.size(), 1u);
    EXPECT_EQ(read->reward.scoreRewards[0]->score, 5000);
    ASSERT_EQ(read->reward.finalStageRewards.size(), 1u);
    EXPECT_EQ(read->reward.finalStageRewards[0]->quantity, 100);
    EXPECT_TRUE(read->reward.followerRewards.empty());
    ASSERT_EQ(read->follower.soldierList.size(), 1u);
    const BattleFollowerSoldierSettings& follower = *read->follower.soldierList[0];
    EXPECT_EQ(follower.lifeLimit, 12.5f);
    EXPECT_EQ(follower.attacks.size(), 3u);
    EXPECT_TRUE(follower.attacks[1].abilityEnabled);
    ASSERT_EQ(follower.abilities.size(), 1u);
    EXPECT_EQ(follower.abilities[0].type, AbilityType::Reincarnation);
    // The outer parentheses keep the commas between the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ(follower.abilities[0].args, (std::vector<int>{2, 0, 0, 0}));
    EXPECT_EQ(follower.abilityTargetAttributeFlags, -2);
    EXPECT_EQ(follower.rarity, Rarity::R);
    EXPECT_EQ(follower.dispatchCooldownSeconds, 4.5f);
    EXPECT_EQ(follower.reincarnatedFollowerSoldierSettingsID, 2);
    ASSERT_EQ(read->enemy.soldierList.size(), 1u);
    EXPECT_EQ(read->enemy.soldierList[0]->name, "敵101");
    EXPECT_EQ(read->enemy.soldierList[0]->dispatchCondition.seconds, 12.5f);
    EXPECT_EQ(read->enemy.soldierBase.maxSoldierCount, 21);
    ASSERT_EQ(read->barrack.upgradeSettingsList.size(), 2u);
    EXPECT_EQ(read->barrack.upgradeSettingsList[1].increasingMoneyPerSeconds, 4.5f);
    EXPECT_EQ(read->cannon.cooldownSeconds, 25.5f);
    EXPECT_EQ(read->hyakki.duration, 10.5f);
    ASSERT_NE(read->item.treasureRadar, nullptr);
    EXPECT_EQ(read->item.treasureRadar->name, "レーダー");
    EXPECT_EQ(read->item.treasureRadar->item_type, ItemType::TreasureRadar);
    EXPECT_TRUE(read->item.TreasureRadarEnabled());
    EXPECT_FALSE(read->item.SniperEnabled());
    ASSERT_NE(read->consts, nullptr);
    EXPECT_EQ(read->consts->follower.sniperAttackCooldownSeconds, 7.5f);
    EXPECT_EQ(read->consts->reward.treasureDrop.tableInTreasureFestival.bad, 90);
    EXPECT_EQ(read->consts->hyakki.soldier->hp, 3000);

    // The texts are compared as strings, so key order, spacing and the way numbers are printed all
    // count, unlike in the golden test above.
    SuspendedBattle::Set(logRecordID, *read);
    EXPECT_EQ(Prefs::Get(PrefsKeys::SuspendedBattleSceneSettings), settingsText);
    EXPECT_EQ(Prefs::Get(PrefsKeys::SuspendedBattleConsts), constsText);
    // Here followerRewards holds an entry, while in the battle just read it is empty. Equal texts
    // from both show that the list does not reach the stored form.
    SuspendedBattle::Set(logRecordID, *FullSettings());
    EXPECT_EQ(Prefs::Get(PrefsKeys::SuspendedBattleSceneSettings), settingsText);
    EXPECT_EQ(Prefs::Get(PrefsKeys::SuspendedBattleConsts), constsText);
}

// A text may lack fields, for example because it was stored before they existed. Reading must then
// leave each such field at the value its type starts with, not fail.
TEST_F(SuspendedBattleTest, MissingKeysOfAStoredTextKeepTheDefaults) {
    Prefs::Set(PrefsKeys::SuspendedBattleLogRecordID, logRecordID);
    // The stage id cannot be left out of this short text, since the stage is looked up in the
    // master data; 2 is the one that SetUp puts there. The empty reward object must still give a
    // treasureReward and a scale of 1.
    Prefs::Set(PrefsKeys::SuspendedBattleSceneSettings, R"({"stage": {"id": 2, "level": 3}, "reward": {}})");
    Prefs::Set(PrefsKeys::SuspendedBattleConsts, R"({"barrack": {"upgradableCount": 4}})");
    std::shared_ptr<BattleSceneSettings> read = SuspendedBattle::GetSettings();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->stage.level, 3);
    EXPECT_TRUE(read->speedUpSwitchable);
    EXPECT_EQ(read->reward.experienceScale, 1.0f);
    ASSERT_NE(read->reward.treasureReward, nullptr);
    EXPECT_EQ(read->consts->barrack.upgradableCount, 4);
    EXPECT_EQ(read->consts->follower.sniperAttackCooldownSeconds, 10.0f);
}

// Each case is unusable for one reason, and Exists and GetSettings must each come to that result
// on their own, without throwing and with all three keys cleared.
TEST_F(SuspendedBattleTest, AStoredBattleThatCannotBeUsedCountsAsNoneAndIsRemoved) {
    struct Case {
        const char* name;
        // An empty optional leaves its key unset, which differs from storing an empty text: "no
        // constants" has no key, while "empty settings" has a key with nothing in it.
        std::optional<int> id;
        std::optional<std::string> settings;
        std::optional<std::string> consts;
    };
    Json valid = ToJson(*FullSettings());
    // A full copy, so changing the stage id leaves valid as it was. The result parses and fits its
    // fields, and fails only because no stage 99 was put in.
    Json otherStage = valid;
    otherStage["stage"]["id"] = 99;
    const std::string good = valid.dump();
    // The numbers are valid JSON but too large for their fields. A plain conversion could hide
    // that: 4294967296 is 2 to the power of 32, and cut down to a 32-bit int it becomes 0, which
    // looks like an ordinary value. 1e300 likewise lies far beyond the largest float, about
    // 3.4e38.
    const std::vector<Case> cases = {
        {"not JSON", logRecordID, std::string("{\"stage\": "), std::string("{}")},
        {"not an object", logRecordID, std::string("[1, 2]"), std::string("{}")},
        {"a field of the wrong kind", logRecordID, std::string(R"({"stage": {"id": "two"}})"), std::string("{}")},
        {"a list that is no list", logRecordID, std::string(R"({"stage": {"id": 2}, "reward": {"clearRewards": 3}})"),
         std::string("{}")},
        // Numbers that their fields cannot hold.
        {"an integer beyond int", logRecordID, std::string(R"({"stage": {"id": 2, "level": 1e10}})"), std::string("{}")},
        {"a float beyond float", logRecordID, std::string(R"({"stage": {"id": 2}, "reward": {"experienceScale": 1e300}})"),
         std::string("{}")},
        {"an enumeration beyond int", logRecordID, std::string(R"({"stage": {"id": 2, "stageCategory": 4294967296}})"),
         std::string("{}")},
        {"a cannon's power beyond int", logRecordID, std::string(R"({"stage": {"id": 2}, "cannon": {"power": -3e9}})"),
         std::string("{}")},
        {"a unit's attack beyond int", logRecordID,
         std::string(R"({"stage": {"id": 2}, "follower": {"soldierList": [{"attacks": [{"power": 1e12}]}]}})"),
         std::string("{}")},
        {"constants beyond their fields", logRecordID, good, std::string(R"({"barrack": {"upgradableCount": 1e10}})")},
        {"constants that do not parse", logRecordID, good, std::string("nope")},
        {"no constants", logRecordID, good, std::nullopt},
        {"empty settings", logRecordID, std::string(""), std::string("{}")},
        {"an id without its texts", logRecordID, std::nullopt, std::nullopt},
        {"a stage the master data lacks", logRecordID, otherStage.dump(), std::string("{}")},
        {"a start log that is not there", logRecordID + 100, good, std::string("{}")},
    };
    for (const Case& c : cases) {
        // Clears what an earlier case may have left, so a case that sets only some keys is not
        // completed by another's values.
        SuspendedBattle::Delete();
        if (c.id) Prefs::Set(PrefsKeys::SuspendedBattleLogRecordID, *c.id);
        if (c.settings) Prefs::Set(PrefsKeys::SuspendedBattleSceneSettings, *c.settings);
        if (c.consts) Prefs::Set(PrefsKeys::SuspendedBattleConsts, *c.consts);
        EXPECT_FALSE(SuspendedBattle::Exists()) << c.name;
        EXPECT_FALSE(AnyKey()) << c.name;
        // Exists has just removed the keys, so they are stored again. Otherwise GetSettings would
        // only be tested on empty preferences.
        if (c.id) Prefs::Set(PrefsKeys::SuspendedBattleLogRecordID, *c.id);
        if (c.settings) Prefs::Set(PrefsKeys::SuspendedBattleSceneSettings, *c.settings);
        if (c.consts) Prefs::Set(PrefsKeys::SuspendedBattleConsts, *c.consts);
        EXPECT_EQ(SuspendedBattle::GetSettings(), nullptr) << c.name;
        EXPECT_FALSE(AnyKey()) << c.name;
    }
    EXPECT_EQ(SuspendedBattle::GetLogRecordID(), 0);
}

// The "Battle" scene as the resume box brings it up: it keeps the arguments it was pushed with.
class BattleProbe : public SceneController {
    ENGINE_COMPONENT(BattleProbe)
public:
    // Static because the component is created inside the scene's builder, where the test has no
    // pointer to it. The values outlast a test, so ResumeBoxTest::SetUp resets them.
    static inline std::shared_ptr<SceneArguments> lastArguments;
    static inline int loads = 0;
    bool SceneDidLoadEnabled() const override { return true; }
    engine::Task<> SceneDidLoad() override {
        ++loads;
        lastArguments = Arguments();
        // Nothing is awaited; the co_return is what makes the function a coroutine and gives the
        // caller its Task.
        co_return;
    }
};

// Adds nothing to SceneController: the title only has to be a scene that the battle can replace.
class TitleProbe : public SceneController {
    ENGINE_COMPONENT(TitleProbe)
};

// Only registers a builder; the objects are made when the scene is loaded. The lambda therefore
// captures name and probe by value, as the arguments are gone by then.
void RegisterScreen(const std::string& name, bool probe) {
    engine::SceneRegistry::Instance().Register(name, [probe, name](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::CreateUI(name);
        // The root stays inactive until the controller, the UI settings with their canvas and the
        // raycaster are all attached, so that nothing wakes up on a half-built screen.
        root->SetActive(false);
        if (probe)
            root->AddComponent<BattleProbe>();
        else
            root->AddComponent<TitleProbe>();
        auto* ui = root->AddComponent<SceneUISettings>();
        ui->canvases.emplace_back(root->AddComponent<engine::Canvas>());
        root->AddComponent<engine::GraphicRaycaster>();
        root->SetActive(true);
    });
}

// The title's screen with the message-box scene over it, as the title asks the question.
class ResumeBoxTest : public SuspendedBattleTest {
protected:
    void SetUp() override {
        // The rows come first, since the battle stored at the end of this method is accepted only
        // if its stage and start log exist.
        SuspendedBattleTest::SetUp();
        BattleProbe::lastArguments = nullptr;
        BattleProbe::loads = 0;
        // All three scenes have to be registered before the title is loaded and the stacker
        // starts, as both look scenes up by name.
        MessageBoxScene::Register();
        RegisterScreen("Title", false);
        RegisterScreen("Battle", true);
        stackSettings.requireSceneNames = {MessageBoxScene::SceneName};
        // The first number names a stack: Title and Battle share stack 2, the message box has
        // stack 12 to itself. This lets the resume test count the scenes of stack 2 without the
        // box.
        stackSettings.stackSettings = {{2, {"Title", "Battle"}, false}, {12, {MessageBoxScene::SceneName}, false}};
        engine::Scene* first = app.Get<engine::SceneManager>().LoadScene("Title");
        app.SetActiveScene(first);
        engine::GameObject* system = engine::GameObject::Create("System");
        app.DontDestroyOnLoad(system);
        stacker = system->AddComponent<SceneStacker>();
        system->AddComponent<AudioPlayer>()->Initialize(4);
        engine::TaskHandle init = stacker->StartCoroutine(stacker->Initialize(&stackSettings));
        // The limit of 100 steps turns an initialization that does not finish into a failed
        // assertion below instead of an endless loop.
        for (int i = 0; i < 100 && !init.IsDone(); ++i) driver.Step();
        ASSERT_TRUE(init.IsDone());
        manager = MessageBoxManager::Instance();
        ASSERT_NE(manager, nullptr);

        auto settings = FullSettings();
        settings->item.sniper = nullptr;
        SuspendedBattle::Set(logRecordID, *settings);
        ASSERT_TRUE(SuspendedBattle::Exists());
    }

    // Opens the question and checks the box before a test presses a button. A failed ASSERT leaves
    // only this method, not the test that called it. The callback counts in cancels, which is how
    // the tests tell the two answers apart.
    void Ask() {
        SuspendedBattle::InquireResuming([this] { ++cancels; });
        driver.Step();
        ASSERT_EQ(manager->ActiveMessageBoxCount(), 1);
        auto* box = dynamic_cast<MessageBoxMultipleButton*>(manager->GetMessageBoxAtIndex(0));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Title(), "");
        EXPECT_EQ(box->Message(), "戦闘中のデータがあります");
        // The box cannot be dismissed, so the player has to pick one of the two buttons and the
        // stored battle cannot stay undecided.
        EXPECT_FALSE(box->Cancelable());
        EXPECT_NE(driver.FindButton("復帰する"), nullptr);
        EXPECT_NE(driver.FindButton("しない"), nullptr);
    }
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) driver.Step();
    }

    // Built from the app of the base fixture; Step advances it by a frame and the button calls
    // search its current screen.
    engine::UITestDriver driver{app};
    SceneStackSettings stackSettings;
    SceneStacker* stacker = nullptr;
    MessageBoxManager* manager = nullptr;
    int cancels = 0;
};

// Resuming must bring up the battle scene exactly once, marked by the IsResumedBattle argument,
// and must neither settle the battle nor call the cancel callback.
TEST_F(ResumeBoxTest, ResumingClosesTheBoxAndBringsUpTheStoredBattle) {
    Ask();
    ASSERT_TRUE(driver.PressButton("復帰する"));
    StepFrames(10);
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 0);
    EXPECT_EQ(battleCalls.missionInitializations, 1);
    EXPECT_EQ(BattleProbe::loads, 1);
    ASSERT_NE(BattleProbe::lastArguments, nullptr);
    EXPECT_TRUE(BattleProbe::lastArguments->GetBool("IsResumedBattle", false));
    // One scene in the stack means that the battle took the title's place and was not laid over
    // it.
    EXPECT_EQ(stacker->GetSceneCount(2), 1);
    // The battle takes the stored copy: it is still there, and nothing was settled.
    EXPECT_TRUE(SuspendedBattle::Exists());
    EXPECT_TRUE(Rows<UserStageEndLog>().empty());
    EXPECT_EQ(cancels, 0);
}

// Declining ends the battle without loading its scene: an end log with status Canceled and score 0
// is written for the start log, the items count as used and the stored keys go.
TEST_F(ResumeBoxTest, DecliningSettlesTheBattleAsCanceledAndSpendsItsItems) {
    Ask();
    ASSERT_TRUE(driver.PressButton("しない"));
    StepFrames(3);
    EXPECT_EQ(manager->ActiveMessageBoxCount(), 0);
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(AnyKey());
    std::vector<UserStageEndLog> ends = Rows<UserStageEndLog>();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].user_stage_start_log_record_id, logRecordID);
    EXPECT_EQ(ends[0].stage_end_status, StageEndStatus::Canceled);
    EXPECT_EQ(ends[0].score, 0);
    // SetUp holds 3 treasure radars and the stored battle carries one, so 3 - 1 = 2 remain.
    EXPECT_EQ(Rows<UserItem>().front().quantity, 2);
    // The end log is the only record of this ending: no stage end is reported through battleCalls
    // and no enemy encounter is noted.
    EXPECT_TRUE(battleCalls.stageEnds.empty());
    EXPECT_TRUE(Rows<UserStageEnemyEncounter>().empty());
    EXPECT_EQ(BattleProbe::loads, 0);
}

}  // namespace
}  // namespace game::testing
