/*
 * Checks the bases at both ends of the lane: where they stand, how hits reduce their HP, how the
 * HP text and the shake respond, and how their fall ends the battle. Damage is called directly
 * where a single hit matters, while the last test queues attacks at the SoldierManager and lets
 * frames resolve them. Scripted random values decide critical rolls and shake distances, so they
 * have to be set before the hit that draws them.
 */
#include <gtest/gtest.h>

#include "battle/rules/AttributeData.h"
#include "battle/rules/BattleSceneFixture.h"
#include "battle/rules/SniperBulletSoldier.h"
#include "engine/Graphic.h"

namespace game::testing {
namespace {

using T = AbilityType;

TEST(SoldiersBase, BasesStandAtTheEndsOfTheLaneWithTheirLooks) {
    // The lane runs to the left from the follower base at 0, so a length of 20 puts the enemy base
    // at -20.
    BattleScene scene(20);
    scene.Begin();
    SoldiersBase* mine = scene.soldiers->FollowerSoldiersBase();
    SoldiersBase* theirs = scene.soldiers->EnemySoldiersBase();
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(mine->gameObject()->name, "FollowerBase");
    EXPECT_EQ(theirs->gameObject()->name, "EnemyBase");
    EXPECT_EQ(mine->transform()->position().x, 0);
    EXPECT_EQ(theirs->transform()->position().x, -20);
    EXPECT_EQ(mine->MaxHP(), 300);
    EXPECT_EQ(theirs->HP(), 1000);
    EXPECT_EQ(mine->AttributeFlags(), ToInt(BattleSoldierAttribute::IsBase));
    EXPECT_EQ(scene.soldiers->SoldierManager()->FollowerSoldiersBase(), mine);
    EXPECT_EQ(scene.soldiers->SoldierManager()->EnemySoldiersBase(), theirs);
    ASSERT_NE(mine->BaseObject(), nullptr);
    EXPECT_EQ(mine->BaseObject()->name, "FollowerBase_001(Clone)");
    EXPECT_EQ(mine->root->localPosition.x, -60) << "the figure's anchor behind the follower base";
    EXPECT_EQ(theirs->root->localPosition.x, 60);
    EXPECT_EQ(mine->hpText->text, "300");
}

TEST(SoldiersBase, CriticalAttackerDoublesThePowerAndAddsItsBuff) {
    BattleScene scene;
    auto settings = scene.AddFollower({MakeAbility(T::Critical, {50}), MakeAbility(T::AttackAllUpgrade, {20})});
    scene.Begin();
    BattleSoldier* attacker = scene.soldiers->PrepareSoldier(true, settings);
    scene.soldiers->SoldierManager()->Register(attacker, true);
    SoldiersBase* base = scene.soldiers->EnemySoldiersBase();
    // A roll below the chance of 50 wins, so 49 is the highest that does. The critical doubles the
    // bare power and the buff of 20 % is added once: 2 x 100 + 20 = 220, not 240.
    scene.random.ints = {49};
    base->Damage(HitFrom(attacker, 100), true);
    EXPECT_EQ(base->HP(), 1000 - 220);
    EXPECT_TRUE(base->DidReceiveCritical());
    scene.random.ints = {50};
    // The attacker keeps the result of its roll; it has to be cleared for the new value to count.
    attacker->ClearLotCache();
    base->Damage(HitFrom(attacker, 100), true);
    EXPECT_EQ(base->HP(), 780 - 120) << "a failed roll: power and buff";
    EXPECT_FALSE(base->DidReceiveCritical());
    base->Damage(HitWithoutOwner(70, ToInt(AttackDataFlags::Cannon)), true);
    EXPECT_EQ(base->HP(), 660 - 70) << "a hit of no battle unit: its power";
}

TEST(SoldiersBase, SniperBulletDealsNothingButStillShakesAndSounds) {
    BattleScene scene;
    scene.Begin();
    SoldiersBase* base = scene.soldiers->EnemySoldiersBase();
    // Not registered on the field; it serves only as the owner of the hit.
    auto* bullet = engine::GameObject::Create("Bullet")->AddComponent<SniperBulletSoldier>();
    AttackData shot = HitFrom(bullet, 15);
    shot.flags = ToInt(AttackDataFlags::Sniper);
    // The drawn 5 is the distance of the jump and the side gives the sign: minus for the enemy
    // base, plus for the follower base.
    scene.random.floats = {5};
    base->Damage(shot, true);
    EXPECT_EQ(base->HP(), 1000);
    EXPECT_TRUE(base->IsShaking());
    EXPECT_EQ(base->BaseObject()->transform()->localPosition.x, -5) << "the enemy figure jumps away from the middle";
    EXPECT_EQ(PlayCountOf("SE_013"), 1);
}

TEST(SoldiersBase, HPTextColourFollowsTheShareOfHP) {
    BattleScene scene;
    scene.Begin();
    SoldiersBase* base = scene.soldiers->FollowerSoldiersBase();
    struct Case {
        int hp;
        engine::Color expected;
    };
    // The values lie on both sides of each limit. Exactly 50 % (150) still shows the colour of
    // less than 100 %, and exactly 10 % (30) still that of 50 %; the next colour starts one point
    // lower, at 149 and 29.
    for (Case c : {Case{300, base->hpTextColorMax}, Case{299, base->hpTextColorLessThan100Percent},
                   Case{150, base->hpTextColorLessThan100Percent}, Case{149, base->hpTextColor50PercentOrLess},
                   Case{30, base->hpTextColor50PercentOrLess}, Case{29, base->hpTextColor10PercentOrLess},
                   Case{0, base->hpTextColor10PercentOrLess}}) {
        base->SetHP(c.hp);
        // Text and colour are read only after this refresh, which has to follow SetHP.
        base->RefreshHPText();
        EXPECT_EQ(base->hpText->color, c.expected) << c.hp << " of 300";
        EXPECT_EQ(base->hpText->text, std::to_string(c.hp));
    }
    // If these two colours were equal, the loop could not notice a wrong choice between them.
    EXPECT_NE(base->hpTextColor10PercentOrLess, base->hpTextColor50PercentOrLess) << "the template tells them apart";
}

TEST(SoldiersBase, ShakeStaysUntilItsSecondsAfterTheLastHit) {
    BattleScene scene;
    scene.Begin();
    SoldiersBase* base = scene.soldiers->FollowerSoldiersBase();
    base->shakeStaySeconds = 1;
    engine::Transform* figure = base->BaseObject()->transform();
    // One distance for each of the two hits, drawn in order.
    scene.random.floats = {4, 6};
    base->Damage(HitWithoutOwner(1, 0), true);
    EXPECT_EQ(figure->localPosition.x, 4);
    // Half of the stay time of 30 steps. The second hit starts the count anew, so the shake ends
    // at step 15 + 30 = 45 rather than 30, and its offset 6 replaces the 4 instead of adding to
    // it.
    scene.Frames(15);
    base->Damage(HitWithoutOwner(1, 0), true);
    EXPECT_EQ(figure->localPosition.x, 6);
    scene.Frames(29);
    EXPECT_TRUE(base->IsShaking()) << "still displaced 29 steps after the second hit";
    EXPECT_EQ(figure->localPosition.x, 6);
    scene.Frame();
    EXPECT_FALSE(base->IsShaking());
    EXPECT_EQ(figure->localPosition.x, 0) << "back at rest 1 s after the second hit";
}

TEST(SoldiersBase, EachSidesFallEndsTheBattleOnce) {
    BattleScene scene;
    auto settings = scene.AddFollower();
    scene.Begin();
    std::vector<bool> finishes;
    scene.soldiers->OnFinishBattle.Add([&](bool win) { finishes.push_back(win); });
    BattleSoldier* attacker = scene.soldiers->PrepareSoldier(true, settings);
    scene.soldiers->SoldierManager()->Register(attacker, true);
    SoldiersBase* enemyBase = scene.soldiers->EnemySoldiersBase();
    // Twice the enemy base's 1000 HP, so either blow is lethal alone and the HP has to stop at 0.
    AttackData blow = HitFrom(attacker, 2000);
    // One unit to each side of the enemy base at -20.
    blow.rangePositionX = Range(-21, -19);
    blow.maxHitCount = -1;
    // Both blows are queued before a frame runs, so the second must not report the end again.
    scene.soldiers->SoldierManager()->AddAttackData(blow, true);
    scene.soldiers->SoldierManager()->AddAttackData(blow, true);
    scene.Frames(3);
    EXPECT_EQ(enemyBase->HP(), 0);
    EXPECT_EQ(enemyBase->Status(), SoldierStatus::Dead);
    EXPECT_EQ(finishes, (std::vector<bool>{true})) << "two lethal hits in one step: one end";

    // Here true picks the follower base, whose fall is reported as false, a defeat. The end is
    // reported once for each side, so this report still arrives after the win.
    scene.soldiers->KillSoldierBase(true);
    scene.Frames(2);
    EXPECT_EQ(finishes, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace game::testing
