/*
 * Checks how the follower and enemy line-ups of a stage are built from stored rows. Both fixtures
 * store the master rows in SetUp; a test then adds abilities, parties or conditions and loads the
 * settings, so every change must be stored before the load. The follower tests cover party choice,
 * order, limits, stats and reincarnated forms. The enemy tests build on the same stage and cover
 * priority, strength per level and which rows can be dispatched.
 */
#include <gtest/gtest.h>

#include "BattleDataFixture.h"
#include "battle/rules/AttributeData.h"
#include "battle/rules/BattleEnemySettings.h"
#include "battle/rules/BattleFollowerSettings.h"
#include "data/FollowerRules.h"
#include "data/TreasureEffectCalculator.h"

namespace game::testing {
namespace {

using Ability = BattleSoldierSettings::AbilitySettings;

// Stage 1 of map 1 with dispatch conditions per level: level 1 none, level 2 a condition without a
// follower limit, level 3 at most 12 followers, level 4 the first five only.
class LineUpTest : public BattleDataTest {
protected:
    void SetUp() override {
        BattleDataTest::SetUp();
        PutMap(1);
        Stage stage = MakeStage(1, 1);
        stage.stage_dispatch_condition_id_of_level_2 = 2;
        stage.stage_dispatch_condition_id_of_level_3 = 3;
        stage.stage_dispatch_condition_id_of_level_4 = 4;
        Put(stage);
        // A maximum of 0 means no limit and not zero followers.
        PutCondition(2, 0);
        PutCondition(3, 12);
        PutCondition(4, 0, true);
        // Each follower's skeleton path carries its id, so tests can recognise a follower by path
        // where the settings ids only tell its position.
        for (int id = 1; id <= 12; ++id) Put(MakeFollower(id, id));
    }

    static StageDispatchCondition PutCondition(int id, int maxFollowers, bool firstFive = false) {
        StageDispatchCondition condition;
        condition.id = id;
        condition.name = "条件";
        condition.max_follower_count = maxFollowers;
        condition.first_5_followers_only = firstFive;
        return Put(condition);
    }
    // Only the first value can be set; the others stay at 0. For Reincarnation the first value is
    // the follower id of the next form.
    static void PutAbility(int id, int followerID, AbilityType type, int value1 = 0) {
        FollowerAbility row;
        row.id = id;
        row.follower_id = followerID;
        row.ability_type = type;
        row.value_1 = value1;
        Put(row);
    }
    // The stage is always 1, so the level alone decides which dispatch condition applies.
    static BattleFollowerSettings LoadFollowers(int level = 1) {
        BattleFollowerSettings settings;
        settings.LoadFromDatabase(1, level);
        return settings;
    }
    // Settings ids count the units of one line-up from 1. They are not follower ids, and they
    // change when an earlier unit is added or removed.
    static std::vector<int> SettingsIDs(const BattleFollowerSettings& settings) {
        std::vector<int> ids;
        for (const auto& unit : settings.soldierList) ids.push_back(unit->settingsID);
        return ids;
    }
};

TEST_F(LineUpTest, TheBaseCountsAsOneUnitAndNoFollowerLimitMeansFifty) {
    struct Case {
        int level;
        int maxSoldierCount;
    };
    // Level 1 has no condition and level 2 has one with a limit of 0, and both end at 50 + 1 = 51.
    // Level 3 allows 12 followers, so it gives 12 + 1 = 13.
    for (const Case& c : {Case{1, 51}, Case{2, 51}, Case{3, 13}}) {
        BattleFollowerSettings settings = LoadFollowers(c.level);
        EXPECT_EQ(settings.soldierBase.maxSoldierCount, c.maxSoldierCount) << "level " << c.level;
        EXPECT_EQ(settings.soldierBase.hp, TreasureEffectCalculator::GetBaseHP());
        EXPECT_EQ(settings.soldierBase.resourceID, 1);
    }
}

TEST_F(LineUpTest, WithoutTheSelectedPartyOnlyTheBaseFights) {
    // The party is stored as active, but its number is not the selected one. The selected number
    // in the preferences decides, not the active flag.
    PutParty({{1}, {2}}, 2);
    EXPECT_TRUE(LoadFollowers().soldierList.empty());
    Prefs::Set(PrefsKeys::SelectedPartyNumber, 2);
    EXPECT_EQ(LoadFollowers().soldierList.size(), 2u);
}

TEST_F(LineUpTest, MembersComeInPlaceOrderAndTheFirstFiveRuleKeepsTheLowestPlaces) {
    std::vector<Member> eight;
    // Places run against the order of storing, so a load that kept row order would fail. Follower
    // 1 goes to place 7 and follower 8 to place 0.
    for (int i = 0; i < 8; ++i) eight.push_back({i + 1, 1, 0, 7 - i});  // follower 8 at place 0
    PutParty(eight);
    std::vector<int> followers;
    // A unit without hit points is written as 0, so a unit listed without stats would break the
    // comparison as well.
    for (const auto& unit : LoadFollowers(4).soldierList) followers.push_back(unit->hp > 0 ? unit->settingsID : 0);
    EXPECT_EQ(followers, (std::vector<int>{1, 2, 3, 4, 5}));
    BattleFollowerSettings all = LoadFollowers(1);
    ASSERT_EQ(all.soldierList.size(), 8u);
    EXPECT_EQ(all.soldierList[0]->skeletonPath, "Normal/Character_8");
    EXPECT_EQ(all.soldierList[7]->skeletonPath, "Normal/Character_1");
    // Sorting comes before the cut: places 0 to 4 hold followers 8, 7, 6, 5 and 4, so the fifth
    // unit is follower 4. Cutting the rows first would have kept followers 1 to 5.
    EXPECT_EQ(LoadFollowers(4).soldierList[4]->skeletonPath, "Normal/Character_4");
}

TEST_F(LineUpTest, TheFirstFiveRuleTakesFewerMembersAsTheyAre) {
    // Three members stay three; the rule is an upper limit and does not fill up to five.
    PutParty({{1}, {2}, {3}});
    EXPECT_EQ(SettingsIDs(LoadFollowers(4)), (std::vector<int>{1, 2, 3}));
}

TEST_F(LineUpTest, AMemberFightsAtItsLevelPlusItsPlusWithTheFollowersStats) {
    Follower follower = MakeFollower(20, 20, Rarity::SR, 450);
    follower.hp = 200;
    follower.power_of_attack_1 = 40;
    follower.power_of_attack_2 = 50;
    follower.power_of_attack_3 = 60;
    follower.ability_enabled_in_attack_3 = true;
    follower.lifelimit = 12.5f;
    follower.detectable_distance = 4;
    follower.min_attack_range = 0.5f;
    follower.max_attack_range = 3;
    follower.attack_cooldown_seconds = 1.25f;
    follower.knockback_count = 3;
    follower.knockback_pattern_id = 2;
    follower.move_distance_per_second = 1.5f;
    follower.movable_on_attack_cooldown = true;
    follower.min_line = 1;
    follower.max_line = 4;
    follower.dispatch_effect_pattern_id = 6;
    follower.dead_effect_pattern_id = 7;
    follower.dispatch_cooldown_seconds = 8;
    follower.attack_se_request_id = 4;
    Put(follower);
    PutAbility(1, 20, AbilityType::Critical, 30);
    // Level 20 with plus 5 makes an effective level of 25, which the expectations below use.
    PutParty({{20, 20, 5}});

    BattleFollowerSettings settings = LoadFollowers();
    ASSERT_EQ(settings.soldierList.size(), 1u);
    const auto& unit = *settings.soldierList[0];
    // The level is applied to the base value first and the treasure effect to the result. Swapping
    // the two steps could change the rounding.
    EXPECT_EQ(unit.hp, TreasureEffectCalculator::GetFollowerHP(Follower::CalculateLevelUppedParameter(200, 25)));
    // Guards the check before it: if levels 20 and 25 gave equal hit points, that check could not
    // show that the plus counts.
    EXPECT_NE(unit.hp, TreasureEffectCalculator::GetFollowerHP(Follower::CalculateLevelUppedParameter(200, 20)));
    ASSERT_EQ(unit.attacks.size(), 3u);
    EXPECT_EQ(unit.attacks[0].power, TreasureEffectCalculator::GetFollowerPower(Follower::CalculateLevelUppedParameter(40, 25)));
    EXPECT_EQ(unit.attacks[2].power, TreasureEffectCalculator::GetFollowerPower(Follower::CalculateLevelUppedParameter(60, 25)));
    // The ability flag belongs to each attack. Only the third was enabled in the row, so the first
    // must stay off.
    EXPECT_FALSE(unit.attacks[0].abilityEnabled);
    EXPECT_TRUE(unit.attacks[2].abilityEnabled);
    EXPECT_EQ(unit.settingsID, 1);
    EXPECT_EQ(unit.lifeLimit, 12.5f);
    EXPECT_EQ(unit.skeletonPath, "Normal/Character_20");
    // The last folder's name is repeated at the start of the asset name, so the path's last part
    // appears twice.
    EXPECT_EQ(unit.skeletonDataAssetURI, "assetbundle:///Characters/Normal/Character_20/Character_20_SkeletonData");
    EXPECT_EQ(unit.thumbnailAssetURI, "assetbundle:///Thumbnails/Normal/Character_20_Thumbnail/Character_20_Thumbnail");
    EXPECT_EQ(unit.detectableDistance, 4);
    EXPECT_EQ(unit.minAttackRange, 0.5f);
    EXPECT_EQ(unit.maxAttackRange, 3);
    EXPECT_EQ(unit.attackCooldownSeconds, 1.25f);
    EXPECT_EQ(unit.knockbackCount, 3);
    EXPECT_EQ(unit.knockbackID, 2);
    EXPECT_EQ(unit.moveDistancePerSecond, 1.5f);
    EXPECT_TRUE(unit.movableOnAttackCooldown);
    EXPECT_EQ(unit.minDispatchLine, 1);
    EXPECT_EQ(unit.maxDispatchLine, 4);
    EXPECT_EQ(unit.dispatchEffectID, 6);
    EXPECT_EQ(unit.deadEffectID, 7);
    EXPECT_EQ(unit.rarity, Rarity::SR);
    EXPECT_EQ(unit.dispatchCost, 450);
    // The cooldown of 8 seconds also passes through the treasure effect, unlike the attack
    // cooldown, which is taken as stored.
    EXPECT_EQ(unit.dispatchCooldownSeconds, TreasureEffectCalculator::GetDispatchCooldownSeconds(8));
    EXPECT_EQ(unit.attackSERequestName, "SE_004");
    ASSERT_EQ(unit.abilities.size(), 1u);
    EXPECT_EQ(unit.abilities[0].type, AbilityType::Critical);
    // There are always four argument slots here, and values that were not set appear as 0 instead
    // of being left out.
    EXPECT_EQ(unit.abilities[0].args, (std::vector<int>{30, 0, 0, 0}));
    EXPECT_EQ(unit.attributeFlags, ToInt(BattleSoldierAttribute::IsFollower));
    EXPECT_EQ(unit.abilityTargetAttributeFlags, kAllButBases);
    // In two's complement -1 has every bit set, so without the Limitation ability every kind of
    // target can be attacked, bases included.
    EXPECT_EQ(unit.attackTargetAttributeFlags, -1);
    EXPECT_TRUE(unit.canDisplayDispatchUI);
    EXPECT_TRUE(unit.isDispatchConditionMatched);
    EXPECT_EQ(unit.reincarnatedFollowerSoldierSettingsID, 0);
}

TEST_F(LineUpTest, AFollowerWithoutAnAttackSoundGetsNone) {
    Follower follower = MakeFollower(21, 21);
    // An id of 0 stands for no sound and must give an empty name instead of a padded SE_000.
    follower.attack_se_request_id = 0;
    Put(follower);
    EXPECT_EQ(BattleFollowerSettings::LoadSoldier(21, 1)->attackSERequestName, "");
    // An unknown follower yields a null pointer, which callers have to check before use.
    EXPECT_EQ(BattleFollowerSettings::LoadSoldier(999, 1), nullptr);
}

TEST_F(LineUpTest, LimitationAimsAtTheTargetKindsAndTheBaseOnly) {
    PutAbility(1, 1, AbilityType::Limitation);
    FollowerTargetAttribute target;
    target.id = 1;
    target.follower_id = 1;
    target.ability_target_type = AbilityTargetType::HeavenOnly;
    Put(target);
    // The same object is stored again for follower 2, which gets the same target kind but no
    // Limitation ability. The two followers differ only in that.
    target.id = 2;
    target.follower_id = 2;
    Put(target);
    auto limited = BattleFollowerSettings::LoadSoldier(1, 1);
    EXPECT_EQ(limited->abilityTargetAttributeFlags, ToInt(BattleSoldierAttribute::IsHeaven));
    // The base bit is added to the target kinds, so a limited follower can still attack the enemy
    // base.
    EXPECT_EQ(limited->attackTargetAttributeFlags,
              ToInt(BattleSoldierAttribute::IsHeaven) | ToInt(BattleSoldierAttribute::IsBase));
    auto free = BattleFollowerSettings::LoadSoldier(2, 1);
    EXPECT_EQ(free->abilityTargetAttributeFlags, ToInt(BattleSoldierAttribute::IsHeaven));
    // Without Limitation the target kind narrows the ability only, and attacks stay unrestricted.
    EXPECT_EQ(free->attackTargetAttributeFlags, -1);
}

TEST_F(LineUpTest, ReincarnatedFormsFollowTheirFormWithoutADispatchButton) {
    // The two abilities form a chain from follower 1 over 2 to 3, while only follower 1 is a party
    // member.
    PutAbility(1, 1, AbilityType::Reincarnation, 2);
    PutAbility(2, 2, AbilityType::Reincarnation, 3);
    PutParty({{1, 4, 1}, {5}});
    BattleFollowerSettings settings = LoadFollowers();
    // Forms are placed directly after the member they come from. Follower 1 and its two forms take
    // ids 1 to 3, and follower 5, the second member, moves to 4.
    EXPECT_EQ(SettingsIDs(settings), (std::vector<int>{1, 2, 3, 4}));
    const auto& list = settings.soldierList;
    EXPECT_EQ(list[0]->reincarnatedFollowerSoldierSettingsID, 2);
    EXPECT_EQ(list[1]->reincarnatedFollowerSoldierSettingsID, 3);
    EXPECT_EQ(list[2]->reincarnatedFollowerSoldierSettingsID, 0);
    EXPECT_EQ(list[2]->skeletonPath, "Normal/Character_3");
    EXPECT_EQ(list[2]->hp, list[0]->hp);  // the same level
    // Only the first and last units are party members and get a button. The forms between them
    // enter the battle through reincarnation alone.
    EXPECT_EQ(std::vector<bool>({list[0]->canDisplayDispatchUI, list[1]->canDisplayDispatchUI,
                                 list[2]->canDisplayDispatchUI, list[3]->canDisplayDispatchUI}),
              std::vector<bool>({true, false, false, true}));
    EXPECT_TRUE(list[1]->isDispatchConditionMatched);
    // The lookup goes by settings id and returns the very object in the list, not a copy.
    EXPECT_EQ(settings.FindFollowerSoldierSettings(3), list[2]);
    EXPECT_EQ(settings.FindFollowerSoldierSettings(9), nullptr);
}

TEST_F(LineUpTest, AReincarnationCycleEndsWhereItComesBack) {
    PutAbility(1, 1, AbilityType::Reincarnation, 2);
    PutAbility(2, 2, AbilityType::Reincarnation, 1);
    PutParty({{1}});
    BattleFollowerSettings settings = LoadFollowers();
    EXPECT_EQ(SettingsIDs(settings), (std::vector<int>{1, 2}));
    // The chain stops at a follower it already contains, and the last form gets 0 instead of a
    // link back to 1. Following the links therefore always ends.
    EXPECT_EQ(settings.soldierList[1]->reincarnatedFollowerSoldierSettingsID, 0);
}

TEST_F(LineUpTest, TheDispatchConditionMarksFollowersOfBarredRaritiesAndCosts) {
    StageDispatchCondition condition = records::ById<StageDispatchCondition>(3).value();
    // An enabled rarity limit bars that rarity. Follower 30 costs 200, inside the allowed range,
    // so its rarity alone makes it fail.
    condition.limit_follower_rarity_4_enabled = true;
    condition.limit_min_dispatch_cost = 100;
    // The upper cost is inclusive: follower 32 passes at exactly 500, while follower 31 fails at
    // 600.
    condition.limit_max_dispatch_cost = 500;
    DatabaseAccess::Update(condition);
    Put(MakeFollower(30, 30, Rarity::UR, 200));
    Put(MakeFollower(31, 31, Rarity::SR, 600));
    Put(MakeFollower(32, 32, Rarity::SR, 500));
    PutParty({{30}, {31}, {32}});
    std::vector<bool> matched;
    for (const auto& unit : LoadFollowers(3).soldierList) matched.push_back(unit->isDispatchConditionMatched);
    // Barred followers stay in the list and are only marked, so the positions and settings ids do
    // not shift.
    EXPECT_EQ(matched, (std::vector<bool>{false, false, true}));
}

// Stage 1's enemies: 1 (priority 2), 2 and 3 (priority 1, in table order), 3 reincarnating into 4.
class EnemyLineUpTest : public LineUpTest {
protected:
    void SetUp() override {
        LineUpTest::SetUp();
        PutEnemy(101);
        PutEnemy(102, 2000);
        PutEnemy(103);
        PutEnemy(104);
        StageEnemy first = MakeStageEnemy(1, 1, 101, 2, 3);
        first.is_boss = true;
        first.boss_bgm_request_id = 4;
        first.hp_bar_split_count = 3;
        first.enable_blow_by_dispatch = true;
        first.dispatch_condition_seconds = 12.5f;
        first.dispatch_condition_base_hp_percent = 80;
        first.min_dispatch_cooldown_seconds = 2;
        first.max_dispatch_cooldown_seconds = 4.5f;
        Put(first);
        Put(MakeStageEnemy(2, 1, 102, 1));
        StageEnemy third = MakeStageEnemy(3, 1, 103, 1);
        // This names the id of another StageEnemy row, not an enemy id.
        third.reincarnate_stage_enemy_id = 4;
        Put(third);
        StageEnemy fourth = MakeStageEnemy(4, 1, 104, 3);
        fourth.reincarnate_stage_enemy_id = 1;  // without the ability it names nothing
        Put(fourth);
        EnemyAbility reincarnation;
        reincarnation.id = 1;
        // The ability belongs to enemy 103, which stage row 3 uses. The row's link counts only
        // together with this ability.
        reincarnation.enemy_id = 103;
        reincarnation.ability_type = AbilityType::Reincarnation;
        Put(reincarnation);
        EnemyAttribute attribute;
        attribute.id = 1;
        attribute.enemy_id = 102;
        attribute.enemy_attribute_type = EnemyAttributeType::Heaven;
        Put(attribute);
        // The enemy id stays 102, so the same enemy ends up with two attributes.
        attribute.id = 2;
        attribute.enemy_attribute_type = EnemyAttributeType::Metals;
        Put(attribute);
    }
    static BattleEnemySettings LoadEnemies(int level) {
        BattleEnemySettings settings;
        settings.LoadFromDatabase(1, level);
        return settings;
    }
};

TEST_F(EnemyLineUpTest, EnemiesComeByPriorityKeepingTableOrderAmongEquals) {
    BattleEnemySettings settings = LoadEnemies(1);
    std::vector<int> ids;
    for (const auto& unit : settings.soldierList) ids.push_back(unit->stageEnemyID);
    // Rows 2 and 3 share priority 1 and keep their table order; row 1 follows with 2 and row 4
    // with 3. The sort must be stable for this.
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 1, 4}));
    EXPECT_EQ(settings.soldierBase.maxSoldierCount, 21);
    EXPECT_EQ(settings.soldierBase.hp, 3000);
    EXPECT_EQ(settings.soldierBase.resourceID, 4);
}

TEST_F(EnemyLineUpTest, TheStageLevelsStrengthScalesHitPointsAndPowerTruncating) {
    struct Case {
        int level;
        int hp;
        std::vector<int> powers;
    };
    // Fractions are dropped: at level 2 a power of 201 becomes 301.5 and then 301, and at level 4
    // a power of 333 becomes 832.5 and then 832. Level 5 has no strength column, so everything
    // becomes 0.
    for (const Case& c : {Case{1, 2000, {100, 201, 333}}, Case{2, 3000, {150, 301, 499}}, Case{4, 5000, {250, 502, 832}},
                          Case{5, 0, {0, 0, 0}}}) {
        // The loaded settings are a temporary that ends with this statement, so the test relies on
        // the returned pointer keeping the unit alive.
        auto unit = LoadEnemies(c.level).FindEnemySoldierSettings(2);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->hp, c.hp) << "level " << c.level;
        std::vector<int> powers;
        for (const auto& attack : unit->attacks) powers.push_back(attack.power);
        EXPECT_EQ(powers, c.powers) << "level " << c.level;
    }
}

TEST_F(EnemyLineUpTest, AnEnemyTakesItsRowAndItsStageRow) {
    // The search takes the stage row's id 1, although the unit shows enemy 101.
    auto boss = LoadEnemies(1).FindEnemySoldierSettings(1);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->name, "敵101");
    EXPECT_EQ(boss->lifeLimit, 30);
    EXPECT_EQ(boss->skeletonPath, "Normal/Character_101");
    EXPECT_EQ(boss->bossCutinAssetURI, "assetbundle:///BossCutIn/Normal/Character_101_BossCutIn/Character_101_BossCutIn");
    EXPECT_EQ(boss->attackSERequestName, "SE_037");
    EXPECT_EQ(boss->attackCooldownSeconds, 1.5f);
    EXPECT_EQ(boss->knockbackCount, 2);
    EXPECT_EQ(boss->moveDistancePerSecond, 1.25f);
    EXPECT_EQ(boss->maxDispatchLine, 3);
    EXPECT_TRUE(boss->attacks[1].abilityEnabled);
    EXPECT_EQ(boss->dropMoney, TreasureEffectCalculator::GetDropMoney(10));
    EXPECT_EQ(boss->attackTargetAttributeFlags, 3);
    // An enemy without attribute rows gets the unattributed flag instead of an empty set of flags.
    EXPECT_EQ(boss->attributeFlags, ToInt(BattleSoldierAttribute::IsUnattributed));
    EXPECT_EQ(boss->abilityTargetAttributeFlags, kAllButBases);
    EXPECT_TRUE(boss->isBoss);
    EXPECT_EQ(boss->bossBGMRequestName, "BGM_004");
    EXPECT_EQ(boss->bossHPBarSplitCount, 3);
    EXPECT_TRUE(boss->dispatchBlowEnabled);
    EXPECT_EQ(boss->dispatchCondition.limitDispatchCount, 3);
    EXPECT_EQ(boss->dispatchCondition.seconds, 12.5f);
    EXPECT_EQ(boss->dispatchCondition.baseHPPercent, 80);
    EXPECT_EQ(boss->dispatchCondition.minCooldownSeconds, 2);
    EXPECT_EQ(boss->dispatchCondition.maxCooldownSeconds, 4.5f);
    auto plain = LoadEnemies(1).FindEnemySoldierSettings(2);
    EXPECT_EQ(plain->bossBGMRequestName, "");
    // Several attribute rows combine into one set of bits, and the unattributed flag is then
    // absent.
    EXPECT_EQ(plain->attributeFlags, ToInt(BattleSoldierAttribute::IsHeaven) | ToInt(BattleSoldierAttribute::IsMetals));
}

TEST_F(EnemyLineUpTest, AFormThatOnlyComesByReincarnationIsListedButNotDispatchable) {
    BattleEnemySettings settings = LoadEnemies(1);
    EXPECT_EQ(settings.FindEnemySoldierSettings(3)->reincarnatedStageEnemyID, 4);
    // Row 4 names row 1 as its next form, but enemy 104 lacks the ability, so the link is dropped.
    EXPECT_EQ(settings.FindEnemySoldierSettings(4)->reincarnatedStageEnemyID, 0);
    std::vector<bool> dispatchable;
    for (int id : {1, 2, 3, 4}) dispatchable.push_back(settings.FindEnemySoldierSettings(id)->dispatchable);
    // Only a link that takes effect removes the target from dispatch. Row 4 is reached from row 3
    // and is barred, while row 1 stays dispatchable because the link from row 4 does not count.
    EXPECT_EQ(dispatchable, (std::vector<bool>{true, true, true, false}));
}

}  // namespace
}  // namespace game::testing
