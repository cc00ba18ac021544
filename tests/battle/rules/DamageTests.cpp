/*
 * Checks what a single hit does to a soldier: the damage number, critical hits, timed effects,
 * knockbacks, survival, the attack upgrade and the money rate. The tests put soldiers with
 * hand-made settings into a RulesWorld, then either call Damage on the victim directly or step the
 * world until an attack schedule fires. Percent rolls are scripted through world.random.ints,
 * which has to be filled before the hit that draws from it; a roll succeeds when the drawn number
 * is below the ability's chance. Thirty steps make one second, and a unit has 1000 HP unless its
 * test sets another value.
 */
#include <gtest/gtest.h>

#include <functional>

#include "battle/rules/AttributeData.h"
#include "battle/rules/BattleSoldier.h"
#include "battle/rules/SniperBulletSoldier.h"
#include "battle/rules/RulesWorld.h"

namespace game::testing {
namespace {

using T = AbilityType;

// One row of the formula table: a follower attacker at x = 0 and an enemy victim at -2. With
// withAttacker false the attacker still stands on the field, but the hit names no owner.
struct DamageCase {
    const char* what;
    std::vector<Ability> attackerAbilities;
    int attackerTargets;  // the attacker's ability target flags
    // Becomes abilityEnabled of the attacker's first attack. When false the advantages are
    // ignored, yet a critical can still be rolled: the row with power 100 and this flag off
    // expects 200.
    bool attackEnabled;
    int attackPower;
    std::vector<Ability> victimAbilities;
    // Matched against attackerTargets. Heaven against Heaven lets the attacker's advantages apply,
    // while Gorgeous against Heaven leaves 100 at 100.
    int victimAttributes;
    // Matched against the attacker's attributes when the victim defends. With Follower here
    // DefenceAdvantage cuts 103 to 25; with Gorgeous the full 103 lands.
    int victimTargets;
    // Percent rolls in the order they are consumed. Against a chance of 50, a draw of 49 succeeds
    // and 50 fails.
    std::vector<int> draws;
    bool withAttacker;
    int expectedDamage;
    bool expectedCritical;
    // Extra units on the field before the hit (the field-wide buffs).
    std::function<void(RulesWorld&)> field = nullptr;
};

// Runs every row through one real Damage call. In the first row the attacker's two advantages
// raise 100 to 450, the victim's Advantage halves that to 225 and its DefenceAdvantage quarters it
// to 56, dropping the fraction. The buff of 20 is then added from the original 100, not from 56,
// which gives 76. Changing the order of the roundings or the base of the buff shows up as a
// different number here.
TEST(Damage, Formula) {
    const int Heaven = ToInt(BattleSoldierAttribute::IsHeaven);
    const int Gorgeous = ToInt(BattleSoldierAttribute::IsGorgeous);
    const int Follower = ToInt(BattleSoldierAttribute::IsFollower);
    std::vector<DamageCase> cases = {
        {"100 -> 150 -> 450 -> 225 -> 56, plus the buff of 20 on 100: 76",
         {MakeAbility(T::Advantage), MakeAbility(T::AttackAdvantage), MakeAbility(T::AttackAllUpgrade, {20})},
         Heaven, true, 100, {MakeAbility(T::Advantage), MakeAbility(T::DefenceAdvantage)}, Heaven, Follower, {}, true,
         76, false},
        {"an attack without its abilities gets no advantage",
         {MakeAbility(T::Advantage), MakeAbility(T::AttackAdvantage)}, Heaven, false, 100, {}, Heaven, 0, {}, true,
         100, false},
        {"advantages need a target match", {MakeAbility(T::AttackAdvantage)}, Gorgeous, true, 100, {}, Heaven, 0, {},
         true, 100, false},
        {"a metal body takes 1 from a plain hit", {}, -2, true, 500, {MakeAbility(T::Metals)}, 64, 0, {}, true, 1,
         false},
        {"a metal body takes the doubled power of a critical hit", {MakeAbility(T::Critical, {50})}, -2, true, 100,
         {MakeAbility(T::Metals)}, 64, 0, {49}, true, 200, true},
        {"a failed critical roll on metal deals 1", {MakeAbility(T::Critical, {50})}, -2, true, 100,
         {MakeAbility(T::Metals)}, 64, 0, {50}, true, 1, false},
        {"critical needs neither an enabled attack nor a match", {MakeAbility(T::Critical, {100})}, 0, false, 100, {},
         Heaven, 0, {99}, true, 200, true},
        {"a hit without attacker on metal deals 1", {}, 0, true, 250, {MakeAbility(T::Metals)}, 64, 0, {}, false, 1,
         false},
        {"a hit without attacker deals its power", {}, 0, true, 250, {MakeAbility(T::DefenceAdvantage)}, 2, -1, {},
         false, 250, false},
        {"defence advantage against a matching attacker: a quarter, floored", {}, -2, true, 103,
         {MakeAbility(T::DefenceAdvantage)}, Heaven, Follower, {}, true, 25, false},
        {"defence advantage against another attacker: nothing", {}, -2, true, 103,
         {MakeAbility(T::DefenceAdvantage)}, Heaven, Gorgeous, {}, true, 103, false},
        {"advantage as victim halves, floored", {}, -2, true, 101, {MakeAbility(T::Advantage)}, Heaven, Follower, {},
         true, 50, false},
        {"a -10 % buff on power 15 is -2", {}, -2, true, 15, {}, 2, 0, {}, true, 13, false,
         [](RulesWorld& w) {
             // An enemy whose mere presence weakens the follower attacker. It stands at -50, apart
             // from the hit itself. Ten percent of 15 is 1.5, which floors to -2, so 13 lands.
             w.Unit(false, MakeSettings(false, {MakeAbility(T::AttackAllDowngrade, {10})}), -50);
         }},
        {"a +20 % buff is computed on the hit's own power, not the doubled one", {MakeAbility(T::Critical, {100}),
                                                                                  MakeAbility(T::AttackAllUpgrade, {20})},
         -2, true, 100, {}, 2, 0, {0}, true, 220, true},
    };
    for (const DamageCase& c : cases) {
        RulesWorld world;
        // The script replaces whatever the queue held, and it is in place before any unit exists,
        // so the row's first roll reads its first number.
        world.random.ints.assign(c.draws.begin(), c.draws.end());
        // Rows without extra units leave the function empty, and calling an empty std::function
        // throws, hence the test.
        if (c.field) c.field(world);
        auto attackerSettings = MakeSettings(true, c.attackerAbilities);
        attackerSettings->abilityTargetAttributeFlags = c.attackerTargets;
        // The power stands both in the settings and in the hit built below, so the two agree on
        // what the attack is worth.
        attackerSettings->attacks[0] = {c.attackPower, c.attackEnabled};
        BattleSoldier* attacker = world.Unit(true, attackerSettings, 0);
        auto victimSettings = MakeSettings(false, c.victimAbilities);
        victimSettings->attributeFlags = c.victimAttributes;
        victimSettings->abilityTargetAttributeFlags = c.victimTargets;
        BattleSoldier* victim = world.Unit(false, victimSettings, -2);

        // The second argument of HitWithoutOwner holds the hit's flags; 2 is the value that the
        // knockback table below uses for the cannon.
        AttackData hit = c.withAttacker ? HitFrom(attacker, c.attackPower) : HitWithoutOwner(c.attackPower, 2);
        victim->Damage(hit, true);
        // Damage is read back as the HP missing from the default 1000, so a row's expected damage
        // has to stay below the victim's HP to be told apart.
        EXPECT_EQ(1000 - victim->HP(), c.expectedDamage) << c.what;
        EXPECT_EQ(victim->DidReceiveCritical(), c.expectedCritical) << c.what;
        // A leftover number means a roll was skipped. This is what proves that a chance of 100
        // still draws: its row scripts a 99 that must be consumed.
        EXPECT_TRUE(world.random.ints.empty()) << c.what << ": every scripted draw is used";
    }
}

// Pins the rounding of negative buffs. Ten percent off 15 is -1.5 and must become -2, and 9 gives
// -0.9 and must become -1, whereas plain C++ integer division would cut towards zero and return -1
// and 0. Exact values such as 10 and 100 stay exact, and 0 stays 0.
TEST(Damage, BuffPowerFloorsTowardMinusInfinity) {
    RulesWorld world;
    BattleSoldier* plain = world.Unit(true, MakeSettings(true), 0);
    // Taken before the weakening enemy arrives, so the later values can be put down to that unit
    // alone.
    EXPECT_EQ(plain->GetBuffPower(100), 0);
    world.Unit(false, MakeSettings(false, {MakeAbility(T::AttackAllDowngrade, {10})}), -50);
    struct Case {
        int power, expected;
    };
    for (Case c : {Case{15, -2}, Case{10, -1}, Case{9, -1}, Case{0, 0}, Case{100, -10}})
        EXPECT_EQ(plain->GetBuffPower(c.power), c.expected) << c.power;
}

// A follower whose one attack fires 0.1 s into its attack and strikes every rival in reach.
BattleSoldier* RangeAttacker(RulesWorld& world, std::vector<Ability> abilities) {
    auto settings = MakeSettings(true, std::move(abilities));
    BattleSoldier* attacker = world.Unit(true, settings, 0);
    Soldier::AttackSchedule schedule;
    schedule.time = 0.1f;
    // The offsets run from the attacker towards its rivals: 0 to 5 covers victims at x = -1 down
    // to -3.
    schedule.rangeOffset = Range(0, 5);
    schedule.power = 100;
    // -1 lifts the limit on victims per firing; a positive number would cap them.
    schedule.maxHitCount = -1;
    attacker->SetAttackSchedules({schedule});
    return attacker;
}

// A chance is rolled once when the attack fires and the result is shared by all its victims. Two
// abilities and two firings therefore take four draws, where a roll per victim would take twenty.
// The critical and the stop are rolled separately, so each firing here has one succeed and the
// other fail.
TEST(Damage, OneRollPerAbilityAndAttackFiringAcrossAllVictims) {
    RulesWorld world;
    BattleSoldier* attacker =
        RangeAttacker(world, {MakeAbility(T::Critical, {50}), MakeAbility(T::TargetStopMove, {50, 1})});
    std::vector<BattleSoldier*> victims;
    // Places the five at -1, -1.5, -2, -2.5 and -3, all inside the attack's reach.
    for (int i = 0; i < 5; ++i) victims.push_back(world.Unit(false, MakeSettings(false), -1.0f - 0.5f * i));
    // First firing: critical 10 < 50, stop 70 >= 50. Second firing (a second later): critical 90, stop 0.
    world.random.ints = {10, 70, 90, 0};
    // Counts firings through the first victim alone, which works because one firing hits it
    // exactly once.
    int fired = 0;
    victims[0]->OnDamage.Add([&](Soldier*, const AttackData&) { ++fired; });
    while (fired < 1) world.Step();
    for (BattleSoldier* v : victims) {
        // 1000 less one doubled hit of 100.
        EXPECT_EQ(v->HP(), 800) << "all five are critical";
        EXPECT_FALSE(v->IsStopping()) << "and none is stopped";
    }
    // One draw for each of the two abilities, although five victims were struck.
    EXPECT_EQ(world.random.intDraws, 2);
    attacker->FinishAttacking();  // the end of its attack animation
    // Sixty steps are two seconds, ample for the second firing. The bound makes a firing that
    // never comes end in a failed assertion and not in an endless loop.
    for (int i = 0; i < 60 && fired < 2; ++i) world.Step();
    ASSERT_EQ(fired, 2);
    for (BattleSoldier* v : victims) {
        // The second firing takes a plain 100 from the 800 left, since its critical draw of 90 is
        // not below 50.
        EXPECT_EQ(v->HP(), 700) << "no critical on the second firing";
        EXPECT_TRUE(v->IsStopping()) << "every one stopped";
    }
    EXPECT_EQ(world.random.intDraws, 4);
    // The sound is counted per firing too: ten hits landed, but two sounds were requested.
    EXPECT_EQ(world.PlayCount("SE_004"), 2) << "one attack sound per firing";
}

// An attacker without a sound name of its own gets one of two sounds, chosen by a draw at each
// firing.
TEST(Damage, DefaultAttackSoundIsDrawnPerFiringForTheSide) {
    RulesWorld world;
    auto settings = MakeSettings(true);
    // Clearing the name is what leads to the drawn sound; a unit that has a name is not the
    // subject here.
    settings->attackSERequestName.clear();
    BattleSoldier* attacker = world.Unit(true, settings, 0);
    Soldier::AttackSchedule schedule;
    schedule.time = 0.1f;
    schedule.rangeOffset = Range(0, 5);
    schedule.power = 1;
    schedule.maxHitCount = 1;
    attacker->SetAttackSchedules({schedule});
    world.Unit(false, MakeSettings(false), -1);
    // The two draws differ on purpose. If one result were kept for the unit's lifetime, the same
    // sound would play twice and the counts of one each would fail.
    world.random.ints = {1, 0};
    int firings = 0;
    attacker->OnAttack.Add([&](Soldier*, int) { ++firings; });
    for (int i = 0; i < 120 && firings < 2; ++i) {
        // Remembers the count so that FinishAttacking is called just after the step in which an
        // attack fired, outside the event handler.
        int before = firings;
        world.Step();
        if (firings > before) attacker->FinishAttacking();  // no attack animation here: it ends with the hit
    }
    EXPECT_EQ(world.PlayCount("SE_005"), 1);
    EXPECT_EQ(world.PlayCount("SE_004"), 1);
}

// One hit effect against one victim, with all three possible states expected, so an effect that
// switches on the wrong state is caught as well.
struct EffectCase {
    const char* what;
    Ability hitEffect;
    std::vector<Ability> victimAbilities;
    bool expectStop, expectSlow, expectDowngrade;
};

// Checks that each hit effect sets its own state and that the matching immunity blocks it. The
// arguments are chance in percent and seconds, and for the downgrade also the percentage taken off
// the attack. The effects have a chance of 100, so the draw of 0 succeeds and a missing state can
// come from the immunity alone. Whether an immune victim still uses up the draw is left open.
TEST(Damage, HitEffectsAndImmunities) {
    Ability stop = MakeAbility(T::TargetStopMove, {100, 2});
    Ability slow = MakeAbility(T::TargetSlowDownMoveSpeed, {100, 2});
    Ability down = MakeAbility(T::TargetAttackDowngrade, {100, 2, 30});
    for (const EffectCase& c : {
             EffectCase{"stop", stop, {}, true, false, false},
             EffectCase{"stop against InvalidStopMove", stop, {MakeAbility(T::InvalidStopMove)}, false, false, false},
             EffectCase{"slow", slow, {}, false, true, false},
             EffectCase{"slow against InvalidSlowDownMoveSpeed", slow, {MakeAbility(T::InvalidSlowDownMoveSpeed)},
                        false, false, false},
             EffectCase{"downgrade", down, {}, false, false, true},
             EffectCase{"downgrade against InvalidAttackDowngrade", down,
                        {MakeAbility(T::InvalidAttackDowngrade)}, false, false, false},
         }) {
        RulesWorld world;
        world.random.ints = {0};
        BattleSoldier* attacker = world.Unit(true, MakeSettings(true, {c.hitEffect}), 0);
        auto victimSettings = MakeSettings(false, c.victimAbilities);
        victimSettings->moveDistancePerSecond = 3;
        BattleSoldier* victim = world.Unit(false, victimSettings, -50);
        victim->Damage(HitFrom(attacker, 1), true);
        EXPECT_EQ(victim->IsStopping(), c.expectStop) << c.what;
        EXPECT_EQ(victim->IsSlowing(), c.expectSlow) << c.what;
        EXPECT_EQ(victim->IsDowngrading(), c.expectDowngrade) << c.what;
    }
}

// Follows one stop of two seconds from the hit to the release, on the unit and on a timeline
// attached to the same object.
TEST(Damage, StopFreezesTheUnitAndItsTimelinesForItsSeconds) {
    RulesWorld world;
    world.random.ints = {0};
    BattleSoldier* attacker = world.Unit(true, MakeSettings(true, {MakeAbility(T::TargetStopMove, {100, 2})}), 0);
    auto victimSettings = MakeSettings(false);
    victimSettings->moveDistancePerSecond = 3;
    // With neither detection nor attack range the victim keeps walking by itself, so a halt can be
    // put down to the stop effect.
    victimSettings->detectableDistance = 0;
    victimSettings->maxAttackRange = 0;
    // The victim is assembled by hand because it needs a Timeline beside the soldier. The timeline
    // is added and handed to the time keeper before Initialize, dispatching and registration
    // follow in that order.
    engine::GameObject* body = engine::GameObject::Create("Enemy");
    auto* victim = body->AddComponent<BattleSoldier>();
    auto* timeline = body->AddComponent<Timeline>();
    world.battle->TimeKeeper()->AddTimeline(timeline);
    victim->Initialize();
    victim->PrepareDispatching(false, engine::Vector3(-80, 0, 0), victimSettings, 0);
    world.manager->Register(victim, false);

    victim->Damage(HitFrom(attacker, 1), true);
    // The scale drops to 0 within Damage itself, before the world has taken a step.
    EXPECT_EQ(timeline->UniqueScale(), 0);
    float x = victim->transform()->position().x;
    // Sixty steps add up to two seconds on paper, but the single-precision countdown still has a
    // tiny rest left, so the stop holds for one step more.
    world.Steps(60);
    EXPECT_TRUE(victim->IsStopping());
    EXPECT_EQ(victim->transform()->position().x, x) << "a stopped unit does not walk";
    world.Step();
    EXPECT_FALSE(victim->IsStopping()) << "2 s counted down in single precision end at step 61";
    EXPECT_EQ(timeline->UniqueScale(), 1);
    // Movement is checked one step after the release, which leaves open whether the releasing step
    // already walks.
    world.Step();
    EXPECT_GT(victim->transform()->position().x, x) << "walking again";
}

// A slow scales walking and cooldown by one half and gives both back together. Its single second
// ends exactly at step 30, without the extra step that the two-second stop needs.
TEST(Damage, SlowHalvesWalkingAndCooldownForItsSeconds) {
    RulesWorld world;
    world.random.ints = {0};
    BattleSoldier* attacker = world.Unit(true, MakeSettings(true, {MakeAbility(T::TargetSlowDownMoveSpeed, {100, 1})}), 0);
    auto victimSettings = MakeSettings(false);
    victimSettings->moveDistancePerSecond = 3;
    victimSettings->detectableDistance = 0;
    victimSettings->maxAttackRange = 0;
    BattleSoldier* victim = world.Unit(false, victimSettings, -80);
    victim->Damage(HitFrom(attacker, 1), true);
    EXPECT_EQ(victim->MoveTimeScale(), 0.5f);
    EXPECT_EQ(victim->CooldownTimeScale(), 0.5f);
    // One step short of the end, so the next step pins the exact moment of the release.
    world.Steps(29);
    EXPECT_TRUE(victim->IsSlowing());
    world.Step();
    EXPECT_FALSE(victim->IsSlowing()) << "1 s ends at step 30";
    EXPECT_EQ(victim->MoveTimeScale(), 1);
    EXPECT_EQ(victim->CooldownTimeScale(), 1);
}

// A downgrade lowers the victim's own attack: 30 percent of 100 is -30. A second hit restarts the
// countdown instead of extending it.
TEST(Damage, DowngradeLowersTheVictimsAttackAndANewOneReplacesIt) {
    RulesWorld world;
    world.random.ints = {0, 0};
    BattleSoldier* attacker =
        world.Unit(true, MakeSettings(true, {MakeAbility(T::TargetAttackDowngrade, {100, 1, 30})}), 0);
    BattleSoldier* victim = world.Unit(false, MakeSettings(false), -80);
    victim->Damage(HitFrom(attacker, 1), true);
    EXPECT_EQ(victim->GetBuffPower(100), -30);
    // Uses up two thirds of the first second. Adding the new second to the rest would give about
    // 1.33, while replacing it gives 1.
    world.Steps(20);
    // Roll results are remembered between hits. Both units forget theirs here so that the second
    // hit rolls anew and takes the second scripted draw.
    victim->ClearLotCache();
    attacker->ClearLotCache();
    victim->Damage(HitFrom(attacker, 1), true);
    EXPECT_FLOAT_EQ(victim->DowngradingLastSeconds(), 1) << "the new effect replaces the seconds, not adds";
    world.Steps(30);
    EXPECT_FALSE(victim->IsDowngrading());
    EXPECT_EQ(victim->GetBuffPower(100), 0);
}

// A troop soldier of the special, as far as its victims can tell.
class TroopSoldier : public BattleSoldier {
    ENGINE_COMPONENT(TroopSoldier)
    bool IsHyakkiSoldier() const override { return true; }
};

// Settles which knockback is played when several causes meet in one hit. A successful TargetBlown
// beats the arrival's blow, and that beats the cannon. InvalidBlown removes the first cause only,
// so the hit falls through to the next. The hits have power 1, and the last row shows that such a
// hit throws nobody by itself.
TEST(Damage, ForcedKnockbackPriority) {
    // The durations tell the objects apart for a reader; the check below compares the pointers.
    auto knockback = [](float duration) {
        auto k = std::make_shared<SoldierKnockback>();
        k->SetDuration(duration);
        return std::shared_ptr<const SoldierKnockback>(k);
    };
    struct Case {
        const char* what;
        std::vector<Ability> attackerAbilities;
        std::vector<Ability> victimAbilities;
        // Bits that can be combined: 1 for the arrival's blow, 2 for the cannon, 4 for the sniper.
        // The row with 3 sets the first two at once.
        int flags;
        int owner;  // 0 battle soldier, 1 none, 2 sniper bullet, 3 troop soldier
        int expected;  // 0 none, 1 target blown, 2 dispatch blow, 3 own pattern, 4 sniper, 5 hyakki
    };
    for (const Case& c : {
             Case{"blown beats the arrival's blow", {MakeAbility(T::TargetBlown, {100})}, {}, 1, 0, 1},
             Case{"the arrival's blow", {}, {}, 1, 1, 2},
             Case{"InvalidBlown does not stop the arrival's blow", {MakeAbility(T::TargetBlown, {100})},
                  {MakeAbility(T::InvalidBlown)}, 1, 0, 2},
             Case{"the cannon plays the unit's own pattern", {}, {}, 2, 1, 3},
             Case{"the arrival's blow beats the cannon", {}, {}, 3, 1, 2},
             Case{"the sniper's bullet", {}, {}, 4, 2, 4},
             Case{"a troop soldier of the special", {}, {}, 0, 3, 5},
             Case{"a plain hit throws nothing", {}, {}, 0, 0, 0},
         }) {
        RulesWorld world;
        world.random.ints = {0};
        // Indexed by the row's expected value, so the order has to follow the numbering given in
        // Case; slot 0 stands for no knockback.
        std::shared_ptr<const SoldierKnockback> kinds[] = {nullptr, knockback(1), knockback(2), knockback(3),
                                                           knockback(4), knockback(5)};
        auto victimSettings = MakeSettings(false, c.victimAbilities);
        victimSettings->knockbackID = 7;
        // The last argument holds back registration, which is done by the Register call below once
        // the knockbacks are assigned.
        BattleSoldier* victim = world.Unit(false, victimSettings, -2, false);
        victim->targetBlownKnockback = kinds[1];
        victim->dispatchBlowKnockback = kinds[2];
        // The entry for 3 is a decoy placed first: taking the front of the list instead of the
        // entry matching knockbackID 7 would fail.
        victim->knockbackPatterns = {{3, knockback(9)}, {7, kinds[3]}};
        victim->sniperKnockback = kinds[4];
        victim->hyakkiKnockback = kinds[5];
        world.manager->Register(victim, false);
        // Stays null for owner 1, which selects the hit without an owner below.
        Soldier* owner = nullptr;
        if (c.owner == 0) owner = world.Unit(true, MakeSettings(true, c.attackerAbilities), 0);
        if (c.owner == 2) owner = engine::GameObject::Create("Bullet")->AddComponent<SniperBulletSoldier>();
        if (c.owner == 3) owner = world.Unit<TroopSoldier>(true, MakeSettings(true), 0);
        AttackData hit = owner ? HitFrom(owner, 1) : HitWithoutOwner(1, 0);
        // Set after the hit is built, so both kinds of hit end up with exactly the row's flags.
        hit.flags = c.flags;
        victim->Damage(hit, true);
        if (c.expected == 0) {
            EXPECT_NE(victim->Status(), SoldierStatus::Knockbacking) << c.what;
        } else {
            EXPECT_EQ(victim->Status(), SoldierStatus::Knockbacking) << c.what;
            EXPECT_EQ(victim->KnockbackPlayer()->Knockback(), kinds[c.expected]) << c.what;
            EXPECT_TRUE(victim->IsIgnoring()) << c.what;
        }
    }
}

// A hit that crosses an HP threshold starts that knockback first, and the forced one carried by
// the same hit does not replace it. From 1000 HP a hit of 600 leaves 400, which is below the
// threshold of 500.
TEST(Damage, ForcedKnockbackWaitsForNoKnockbackAlreadyRunning) {
    RulesWorld world;
    auto threshold = std::make_shared<SoldierKnockback>();
    threshold->SetDuration(1);
    auto victimSettings = MakeSettings(false);
    victimSettings->knockbackCount = 2;  // thresholds 500 and 0
    victimSettings->knockbackID = 1;
    BattleSoldier* victim = world.Unit(false, victimSettings, -2, false);
    victim->knockbackPatterns = {{1, threshold}};
    auto blow = std::make_shared<SoldierKnockback>();
    victim->dispatchBlowKnockback = blow;
    world.manager->Register(victim, false);
    AttackData hit = HitWithoutOwner(600, ToInt(AttackDataFlags::DispatchBlown));
    victim->Damage(hit, true);
    EXPECT_EQ(victim->KnockbackPlayer()->Knockback(), threshold) << "the threshold knockback started first";
}

// A lethal hit leaves the unit at 1 HP if its survival roll succeeds, and this uses the ability
// up. The next lethal hit plays its knockback, and death comes when that ends.
TEST(Damage, SurviveSavesOnceAndTheKnockbackListStartsOver) {
    RulesWorld world;
    auto victimSettings = MakeSettings(false, {MakeAbility(T::Survive, {100})});
    victimSettings->hp = 100;
    victimSettings->knockbackCount = 2;  // thresholds 50 and 0
    victimSettings->knockbackID = 1;
    BattleSoldier* victim = world.Unit(false, victimSettings, -2, false);
    auto knockback = std::make_shared<SoldierKnockback>();
    // 0.2 seconds are six steps, so each wait of ten steps below outlasts the knockback.
    knockback->SetDuration(0.2f);
    victim->knockbackPatterns = {{1, knockback}};
    world.manager->Register(victim, false);
    BattleSoldier* attacker = world.Unit(true, MakeSettings(true), -50);
    int deaths = 0;
    victim->OnDeath.Add([&](BasicSoldier*) { ++deaths; });

    // One number for two lethal hits: the second must not roll, which the draw count at the end
    // confirms.
    world.random.ints = {99};
    victim->Damage(HitFrom(attacker, 500), true);
    EXPECT_EQ(victim->HP(), 1) << "saved at 1 HP";
    // The first threshold counts again after the rescue, so the second lethal hit can start a
    // knockback although the unit has just 1 HP.
    EXPECT_EQ(victim->KnockbackIndex(), 0) << "the thresholds start over";
    EXPECT_FALSE(victim->HasSurviveAbility());
    EXPECT_EQ(world.PlayCount("SE_040"), 1);
    world.Steps(10);
    EXPECT_NE(victim->Status(), SoldierStatus::Knockbacking);
    EXPECT_EQ(victim->HP(), 1);
    EXPECT_EQ(deaths, 0);

    victim->Damage(HitFrom(attacker, 500), true);
    EXPECT_EQ(victim->Status(), SoldierStatus::Knockbacking) << "the second lethal hit knocks back";
    world.Steps(10);
    EXPECT_EQ(deaths, 1) << "and kills at the knockback's end: survival works once";
    EXPECT_EQ(world.random.intDraws, 1);
}

// Without thresholds there is no knockback to carry the rescue, so the unit dies inside Damage.
// The zero draws show that survival is not even rolled, although its chance is 100.
TEST(Damage, LethalHitWithoutKnockbackCannotBeSurvived) {
    RulesWorld world;
    auto victimSettings = MakeSettings(false, {MakeAbility(T::Survive, {100})});
    victimSettings->knockbackCount = 0;
    BattleSoldier* victim = world.Unit(false, victimSettings, -2);
    BattleSoldier* attacker = world.Unit(true, MakeSettings(true), -50);
    victim->Damage(HitFrom(attacker, 5000), true);
    EXPECT_EQ(victim->Status(), SoldierStatus::Dead);
    EXPECT_EQ(world.random.intDraws, 0);
}

// The arguments are the HP percentage that switches the upgrade on and the percentage added to the
// attack. With 100 HP, a loss of 69 leaves 31 and keeps it off; one more leaves 30 and turns it
// on, so the limit itself counts.
TEST(Damage, AttackUpgradeSwitchesOnAtItsHPShareAndStays) {
    RulesWorld world;
    auto settings = MakeSettings(true, {MakeAbility(T::AttackUpgrade, {30, 50})});
    settings->hp = 100;
    BattleSoldier* unit = world.Unit(true, settings, 0);
    BattleSoldier* enemy = world.Unit(false, MakeSettings(false), -50);
    unit->Damage(HitFrom(enemy, 69), true);
    EXPECT_EQ(unit->GetHPPercent(), 31);
    EXPECT_FALSE(unit->IsActiveAttackUpgradeAbility());
    unit->Damage(HitFrom(enemy, 1), true);
    EXPECT_EQ(unit->GetHPPercent(), 30) << "30 of 100 is 30 %, not 31";
    EXPECT_TRUE(unit->IsActiveAttackUpgradeAbility());
    EXPECT_EQ(unit->GetBuffPower(100), 50);
    // Full HP followed by a hit of power 0 makes the unit pass through Damage far above the limit,
    // which would expose a switch that turns itself off.
    unit->SetHP(100);
    unit->Damage(HitFrom(enemy, 0), true);
    EXPECT_TRUE(unit->IsActiveAttackUpgradeAbility()) << "on for the rest of the dispatch";
    unit->PrepareDispatching(true, engine::Vector3(0, 0, 0), settings, 0);
    EXPECT_FALSE(unit->IsActiveAttackUpgradeAbility()) << "off again at the next dispatch";
}

// Each hit overwrites the victim's drop rate, so the rates neither add up nor persist: it goes 2,
// 1, 2 with the attacker of the moment.
TEST(Damage, MoneyUpgradeDoublesDropMoneyForTheHitThatLands) {
    RulesWorld world;
    BattleSoldier* money = world.Unit(true, MakeSettings(true, {MakeAbility(T::MoneyUpgrade)}), 0);
    auto disabled = MakeSettings(true, {MakeAbility(T::MoneyUpgrade)});
    // Turns the attack's abilities off, which would silence an advantage but leaves MoneyUpgrade
    // working.
    disabled->attacks[0].abilityEnabled = false;
    BattleSoldier* moneyWithoutAbilities = world.Unit(true, disabled, 0);
    BattleSoldier* plain = world.Unit(true, MakeSettings(true), 0);
    BattleSoldier* victim = world.Unit(false, MakeSettings(false), -2);
    victim->Damage(HitFrom(money, 1), true);
    EXPECT_EQ(victim->DropMoneyRate(), 2);
    victim->Damage(HitFrom(plain, 1), true);
    EXPECT_EQ(victim->DropMoneyRate(), 1) << "set by each hit";
    victim->Damage(HitFrom(moneyWithoutAbilities, 1), true);
    EXPECT_EQ(victim->DropMoneyRate(), 2) << "without any test, also when the attack carries no abilities";
}

}  // namespace
}  // namespace game::testing
