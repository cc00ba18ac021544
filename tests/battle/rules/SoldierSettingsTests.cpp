/*
 * Checks the plain data that a battle is set up from: how unit settings derive knockback
 * thresholds and asset addresses, find abilities and travel through JSON, and how AttributeData
 * turns master lists into bit flags. No scene runs here; each test fills objects and reads them
 * back. Addresses are made on first request and then kept, so a test has to mind whether one was
 * requested before a path changes or the JSON is written.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/rules/AttributeData.h"
#include "battle/rules/BattleEnemySettings.h"
#include "battle/rules/BattleFollowerSettings.h"
#include "battle/rules/BattleSoldierSettings.h"

namespace game::testing {
namespace {

TEST(SoldierSettings, KnockbackThresholdsFromTheHighestDown) {
    struct Case {
        int hp, count;
        std::vector<int> expected;
    };
    // The distance between thresholds is hp / count, cut to a whole number before it is
    // multiplied: 1000 / 3 = 333 gives 666, 333, 0, and 5 / 10 = 0 gives ten zeros, where
    // multiplying first would start at 4. The lowest threshold is 0, and a count of 0 or less
    // gives an empty list.
    for (const Case& c : {Case{1000, 3, {666, 333, 0}}, Case{5, 10, std::vector<int>(10, 0)}, Case{1000, 0, {}},
                          Case{1000, -1, {}}, Case{300, 1, {0}}}) {
        BattleSoldierSettings s;
        s.hp = c.hp;
        s.knockbackCount = c.count;
        EXPECT_EQ(s.GetKnockbackHPList(), c.expected) << c.hp << " / " << c.count;
    }
}

TEST(SoldierSettings, AbilityLookupsFindTheFirstOfAType) {
    BattleSoldierSettings s;
    // Two entries of one type, told apart by their first argument: the lookup has to return the
    // 10, not the 90.
    s.abilities = {{AbilityType::Critical, {10, 0, 0, 0}}, {AbilityType::Critical, {90, 0, 0, 0}}};
    EXPECT_TRUE(s.HasAbility(AbilityType::Critical));
    EXPECT_FALSE(s.HasAbility(AbilityType::Metals));
    // Ends the test on null, because the next line dereferences the pointer.
    ASSERT_NE(s.FindAbility(AbilityType::Critical), nullptr);
    EXPECT_EQ(s.FindAbility(AbilityType::Critical)->args[0], 10);
    EXPECT_EQ(s.FindAbility(AbilityType::Metals), nullptr);
}

TEST(SoldierSettings, AssetAddressesDeriveFromTheSkeletonPathOnce) {
    BattleEnemySoldierSettings s;
    // The path names the folder and its last part is repeated for the file, with a suffix for the
    // kind of asset. For thumbnails and cut-ins the folder takes the suffix too.
    s.skeletonPath = "Normal/Character_00109";
    EXPECT_EQ(s.SkeletonDataAssetURI(),
              "assetbundle:///Characters/Normal/Character_00109/Character_00109_SkeletonData");
    EXPECT_EQ(s.ThumbnailAssetURI(),
              "assetbundle:///Thumbnails/Normal/Character_00109_Thumbnail/Character_00109_Thumbnail");
    EXPECT_EQ(s.BossCutinAssetURI(),
              "assetbundle:///BossCutIn/Normal/Character_00109_BossCutIn/Character_00109_BossCutIn");
    // A later path no longer reaches an address already derived, so the path must be final before
    // the first request.
    s.skeletonPath = "Normal/Character_00001";
    EXPECT_EQ(s.SkeletonDataAssetURI(), "assetbundle:///Characters/Normal/Character_00109/Character_00109_SkeletonData")
        << "kept once derived";
    BattleFollowerSoldierSettings preset;
    preset.skeletonPath = "Normal/Character_00001";
    // The path alone would lead to an assetbundle address; the filled field is returned untouched
    // instead.
    preset.skeletonDataAssetURI = "resources:///Tutorial/Character_00001_SkeletonData";
    EXPECT_EQ(preset.SkeletonDataAssetURI(), "resources:///Tutorial/Character_00001_SkeletonData")
        << "a loader may fill it beforehand";
}

TEST(SoldierSettings, JsonKeepsFieldNamesInOrderAndRestoredAddressesDeriveAgain) {
    BattleEnemySettings enemy;
    enemy.soldierBase = {2, 1000, 6};
    auto boss = std::make_shared<BattleEnemySoldierSettings>();
    boss->hp = 5000;
    boss->skeletonPath = "Normal/Character_00110";
    // The middle attack has power 0 and must still survive as an entry of its own, which keeps 60
    // at index 2.
    boss->attacks = {{120, true}, {0, false}, {60, true}};
    boss->abilities = {{AbilityType::Reincarnation, {3, 0, 0, 0}}, {AbilityType::Metals, {0, 0, 0, 0}}};
    boss->stageEnemyID = 12;
    boss->name = "大天狗";
    // 30.5 has an exact binary form, so the float and the number in the JSON compare equal.
    boss->dispatchCondition = {0, 30.5f, 30, 5, 10};
    boss->isBoss = true;
    boss->bossBGMRequestName = "BGM_010";
    boss->dispatchable = true;
    enemy.soldierList = {boss};

    // Written before an address is requested, so the field is stored empty and the restored unit
    // has to build it from its path.
    const ojson j = ToJson(enemy);
    const ojson& unit = j["soldierList"][0];
    std::vector<std::string> keys;
    // Relies on the JSON type keeping the order of insertion; one that sorts its keys would not
    // start with "hp".
    for (auto& [key, value] : unit.items()) keys.push_back(key);
    ASSERT_GE(keys.size(), 3u);
    EXPECT_EQ(keys[0], "hp");
    EXPECT_EQ(keys[3], "skeletonDataAssetURI");
    EXPECT_EQ(keys.back(), "reincarnatedStageEnemyID");
    EXPECT_EQ(unit["abilities"][0]["type"], 302) << "enums as numbers";
    EXPECT_EQ(unit["dispatchCondition"]["seconds"], 30.5);
    EXPECT_EQ(unit["skeletonDataAssetURI"], "") << "nothing was derived before the write";

    BattleEnemySettings restored;
    // Goes through text, so parsing is covered as well as the conversion of the fields.
    FromJson(ojson::parse(j.dump()), restored);
    ASSERT_EQ(restored.soldierList.size(), 1u);
    // The key is stageEnemyID: 12 finds the boss, 13 further down gives null.
    auto back = restored.FindEnemySoldierSettings(12);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(restored.soldierBase.maxSoldierCount, 6);
    EXPECT_EQ(back->name, "大天狗");
    EXPECT_EQ(back->attacks.size(), 3u);
    EXPECT_EQ(back->attacks[2].power, 60);
    EXPECT_EQ(back->abilities[1].type, AbilityType::Metals);
    EXPECT_EQ(back->dispatchCondition.baseHPPercent, 30);
    EXPECT_EQ(back->dispatchCondition.maxCooldownSeconds, 10);
    EXPECT_TRUE(back->isBoss);
    EXPECT_EQ(back->SkeletonDataAssetURI(),
              "assetbundle:///Characters/Normal/Character_00110/Character_00110_SkeletonData");
    EXPECT_EQ(restored.FindEnemySoldierSettings(13), nullptr);
}

TEST(SoldierSettings, MissingKeysKeepTheDefaults) {
    BattleFollowerSoldierSettings s;
    FromJson(ojson::parse(R"({"hp": 40, "settingsID": 3})"), s);
    EXPECT_EQ(s.hp, 40);
    EXPECT_EQ(s.settingsID, 3);
    EXPECT_TRUE(s.canDisplayDispatchUI);
    EXPECT_TRUE(s.isDispatchConditionMatched);
    BattleEnemySoldierSettings e;
    // Defaults hold inside a nested object too: its seconds change while its baseHPPercent stays
    // at 100.
    FromJson(ojson::parse(R"({"dispatchCondition": {"seconds": 2}})"), e);
    EXPECT_EQ(e.dispatchCondition.baseHPPercent, 100);
    EXPECT_EQ(e.dispatchCondition.seconds, 2);
}

TEST(AttributeData, BitsFromMasterLists) {
    // The two named types give the bits 16 and 64; the value 9 adds no bit.
    EXPECT_EQ(AttributeData(std::vector<EnemyAttributeType>{EnemyAttributeType::Heaven, EnemyAttributeType::Metals,
                                                           static_cast<EnemyAttributeType>(9)})
                  .ToFlags(),
              16 | 64);
    EXPECT_EQ(AttributeData(std::vector<AbilityTargetType>{}).ToFlags(), -2) << "no target types: all but bases";
    // 124 = 4 + 8 + 16 + 32 + 64, without the 2 that UnattributedOnly sets below.
    EXPECT_EQ(AttributeData(std::vector<AbilityTargetType>{AbilityTargetType::AttributedOnly}).ToFlags(), 124);
    EXPECT_EQ(AttributeData(std::vector<AbilityTargetType>{AbilityTargetType::UnattributedOnly,
                                                          AbilityTargetType::GorgeousOnly})
                  .ToFlags(),
              2 | 4);
    // One matching bit is enough for Get: 8 is set, 16 is not. Clearing 8 and setting 32 then
    // leaves bit 1 untouched.
    AttributeData a(1 | 8);
    EXPECT_TRUE(a.Get(8 | 16)) << "any of the bits";
    a.Set(8, false);
    a.Set(32, true);
    EXPECT_EQ(a.ToFlags(), 1 | 32);
}

}  // namespace
}  // namespace game::testing
