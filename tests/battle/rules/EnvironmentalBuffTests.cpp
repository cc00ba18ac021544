/*
 * Checks the attack buffs that a unit gives to the field merely by standing on it. Owners enter a
 * registry shared by all BattleSoldiers when they are dispatched, and a unit looks up the
 * strongest entry that reaches it. The tests read that entry, or the power GetBuffPower derives
 * from it, before and after owners leave. Since the registry is static, it has to be reset between
 * battles.
 */
#include <gtest/gtest.h>

#include "battle/rules/BattleSoldier.h"
#include "battle/rules/RulesWorld.h"

namespace game::testing {
namespace {

using T = AbilityType;
using Icon = TemporaryEffectIcons::IconType;

// Reads the percentage of the upgrade in effect, with 0 for a null result, so the tests can
// compare plain numbers.
int Upgrade(BattleSoldier* s) {
    auto a = s->EffectiveAttackAllUpgradeAbility();
    return a ? a->args[0] : 0;
}
int Downgrade(BattleSoldier* s) {
    auto a = s->EffectiveAttackAllDowngradeAbility();
    return a ? a->args[0] : 0;
}

// Buffs do not add up: 20 and 30 give 30, to their owners as well. When the stronger owner dies
// the weaker one takes over at once.
TEST(EnvironmentalBuff, StrongestUpgradeReachesTheSideUntilItsOwnerDies) {
    RulesWorld world;
    BattleSoldier* plain = world.Unit(true, MakeSettings(true), 0);
    BattleSoldier* twenty = world.Unit(true, MakeSettings(true, {MakeAbility(T::AttackAllUpgrade, {20})}), 0);
    BattleSoldier* thirty = world.Unit(true, MakeSettings(true, {MakeAbility(T::AttackAllUpgrade, {30})}), 0);
    BattleSoldier* enemy = world.Unit(false, MakeSettings(false), -50);
    for (BattleSoldier* s : {plain, twenty, thirty}) EXPECT_EQ(Upgrade(s), 30);
    EXPECT_EQ(Upgrade(enemy), 0) << "the other side is not upgraded";
    EXPECT_EQ(plain->GetBuffPower(100), 30);

    thirty->Kill(false);
    EXPECT_EQ(Upgrade(plain), 20);
    twenty->Kill(false);
    EXPECT_EQ(Upgrade(plain), 0);
    EXPECT_EQ(plain->GetBuffPower(100), 0);
}

TEST(EnvironmentalBuff, EqualStrengthKeepsTheFirstRegistered) {
    RulesWorld world;
    // The second argument merely labels the two equal buffs, so that the winner can be recognised.
    BattleSoldier* first = world.Unit(true, MakeSettings(true, {MakeAbility(T::AttackAllUpgrade, {20, 1})}), 0);
    world.Unit(true, MakeSettings(true, {MakeAbility(T::AttackAllUpgrade, {20, 2})}), 0);
    ASSERT_NE(first->EffectiveAttackAllUpgradeAbility(), nullptr);
    EXPECT_EQ(first->EffectiveAttackAllUpgradeAbility()->args[1], 1);
}

// Target flags filter enemies, for a follower's downgrade and for an enemy's upgrade alike, but
// not followers.
TEST(EnvironmentalBuff, TargetFlagsChooseTheEnemiesReached) {
    RulesWorld world;
    auto heavenDowner = MakeSettings(true, {MakeAbility(T::AttackAllDowngrade, {15})});
    heavenDowner->abilityTargetAttributeFlags = 16;
    world.Unit(true, heavenDowner, 0);
    auto heavenSettings = MakeSettings(false);
    heavenSettings->attributeFlags = 16;
    BattleSoldier* heaven = world.Unit(false, heavenSettings, -50);
    BattleSoldier* plainEnemy = world.Unit(false, MakeSettings(false), -50);
    EXPECT_EQ(Downgrade(heaven), 15);
    EXPECT_EQ(Downgrade(plainEnemy), 0);

    auto enemyDowner = MakeSettings(false, {MakeAbility(T::AttackAllDowngrade, {25})});
    // The follower below is reached although nothing gives it this flag.
    enemyDowner->abilityTargetAttributeFlags = 64;
    world.Unit(false, enemyDowner, -50);
    BattleSoldier* follower = world.Unit(true, MakeSettings(true), 0);
    EXPECT_EQ(Downgrade(follower), 25) << "an enemy's downgrade reaches every follower";

    auto metalUpper = MakeSettings(false, {MakeAbility(T::AttackAllUpgrade, {40})});
    metalUpper->attributeFlags = 64;
    metalUpper->abilityTargetAttributeFlags = 64;
    BattleSoldier* owner = world.Unit(false, metalUpper, -50);
    EXPECT_EQ(Upgrade(owner), 40) << "the metal owner itself";
    EXPECT_EQ(Upgrade(plainEnemy), 0) << "only metal enemies";
}

// The immunity hides downgrades alone: the 25 disappears and the 10 remains.
TEST(EnvironmentalBuff, InvalidAttackDowngradeBlocksDowngradesNotUpgrades) {
    RulesWorld world;
    world.Unit(false, MakeSettings(false, {MakeAbility(T::AttackAllDowngrade, {25})}), -50);
    world.Unit(true, MakeSettings(true, {MakeAbility(T::AttackAllUpgrade, {10})}), 0);
    BattleSoldier* immune = world.Unit(true, MakeSettings(true, {MakeAbility(T::InvalidAttackDowngrade)}), 0);
    EXPECT_EQ(Downgrade(immune), 0);
    EXPECT_EQ(Upgrade(immune), 10);
    EXPECT_EQ(immune->GetBuffPower(100), 10);
}

TEST(EnvironmentalBuff, ContinueRemovalWithdrawsTheBuffs) {
    RulesWorld world;
    BattleSoldier* owner = world.Unit(true, MakeSettings(true, {MakeAbility(T::AttackAllDowngrade, {25})}), 0);
    BattleSoldier* enemy = world.Unit(false, MakeSettings(false), -50);
    EXPECT_EQ(Downgrade(enemy), 25);
    // Withdraws the buff while its owner is still alive, unlike the deaths above.
    owner->UnregisterEnvironmentalBuffAbility();
    EXPECT_EQ(Downgrade(enemy), 0);
    EXPECT_TRUE(BattleSoldier::EnvironmentalBuff().FollowerAttackAllDowngradeAbilities().empty());
}

TEST(EnvironmentalBuff, ANewBattleStartsWithAnEmptyRegistry) {
    RulesWorld world;
    world.Unit(true, MakeSettings(true, {MakeAbility(T::AttackAllUpgrade, {20})}), 0);
    EXPECT_EQ(BattleSoldier::EnvironmentalBuff().FollowerAttackAllUpgradeAbilities().size(), 1u);
    // Empties the lists although the owner was never killed.
    BattleSoldier::ResetSoldierStaticParameters();
    EXPECT_TRUE(BattleSoldier::EnvironmentalBuff().FollowerAttackAllUpgradeAbilities().empty());
}

}  // namespace
}  // namespace game::testing
