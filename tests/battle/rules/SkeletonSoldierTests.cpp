/*
 * Runs skeleton soldiers in a full battle scene and checks that their animations and the battle
 * rules stay in step. Hit events of the attack animation become the attack schedules, status
 * changes choose the animation, and the end of the attack animation ends the attack status. Units
 * are dispatched only after the scene has begun. The timing tests then count frames of 1/30 s, so
 * their numbers depend on the 0.5 s attack animation with hits at 0.2 s and 0.4 s.
 */
#include <gtest/gtest.h>

#include "battle/engine/SkeletonPlayerTimeline.h"
#include "battle/rules/AttributeData.h"
#include "battle/rules/BattleSceneFixture.h"
#include "engine/Rendering.h"

namespace game::testing {
namespace {

using T = AbilityType;

// Prepares a soldier from its settings and registers it at once, which also starts its walk. When
// no soldier could be prepared, nothing is registered and the result is null.
BattleSkeletonSoldier* Dispatch(BattleScene& scene, bool follower, std::shared_ptr<BattleSoldierSettings> settings) {
    auto* body = static_cast<BattleSkeletonSoldier*>(scene.soldiers->PrepareSoldier(follower, settings));
    if (body) scene.soldiers->SoldierManager()->Register(body, follower);
    return body;
}

engine::SkeletonAnimation* FigureOf(BattleSoldier* body) { return body->GetComponent<engine::SkeletonAnimation>(); }
// Reads the animation on track 0; an empty string means that the track has none.
std::string Playing(BattleSoldier* body) {
    engine::TrackEntry* e = FigureOf(body)->state()->GetCurrent(0);
    return e ? e->AnimationName() : "";
}

// The two hit events give one schedule each, in order of time, and each schedule takes its power
// from the attack with the same index.
TEST(SkeletonSoldier, HitEventsBecomeTheAttackSchedules) {
    BattleScene scene;
    auto plain = scene.AddFollower();
    auto ranged = scene.AddFollower({MakeAbility(T::RangeAttack)});
    scene.Begin();
    BattleSkeletonSoldier* one = Dispatch(scene, true, plain);
    const auto& schedules = one->AttackSchedules();
    ASSERT_EQ(schedules.size(), 2u);
    EXPECT_FLOAT_EQ(schedules[0].time, 0.2f);
    EXPECT_FLOAT_EQ(schedules[1].time, 0.4f);
    EXPECT_EQ(schedules[0].power, 10) << "the first attack's power";
    EXPECT_EQ(schedules[1].power, 20) << "the second attack's power";
    EXPECT_EQ(schedules[0].maxHitCount, 1);
    EXPECT_EQ(schedules[0].rangeOffset, Range(0, 1));
    BattleSkeletonSoldier* wide = Dispatch(scene, true, ranged);
    EXPECT_EQ(wide->AttackSchedules()[0].maxHitCount, -1) << "RangeAttack strikes every rival in range";
    EXPECT_EQ(wide->AttackSchedules()[1].maxHitCount, -1);
}

// The same figure serves both sides: for an enemy it is flipped and the collision offset changes
// its sign, so the offset points toward the rival in either case.
TEST(SkeletonSoldier, FigureAndCollisionPointFollowTheSide) {
    BattleScene scene;
    auto mine = scene.AddFollower();
    auto theirs = scene.AddEnemy(100);
    theirs->minDispatchLine = 1;
    theirs->maxDispatchLine = 3;
    scene.Begin();
    BattleSkeletonSoldier* follower = Dispatch(scene, true, mine);
    EXPECT_FLOAT_EQ(follower->CollisionOffsetX(), 0.3f);
    EXPECT_FLOAT_EQ(follower->CollisionPositionX(), 0) << "the collision point on the follower base";
    EXPECT_FALSE(FigureOf(follower)->skeleton()->flipX);
    EXPECT_EQ(follower->gameObject()->name, "FollowerSoldier");

    scene.random.ints = {2};
    BattleSkeletonSoldier* enemy = Dispatch(scene, false, theirs);
    EXPECT_EQ(enemy->DispatchLine(), 2) << "drawn from [1, 3)";
    EXPECT_FLOAT_EQ(enemy->CollisionOffsetX(), -0.3f);
    EXPECT_FLOAT_EQ(enemy->CollisionPositionX(), -20);
    EXPECT_FLOAT_EQ(enemy->transform()->position().y, -0.5f) << "two lines of 0.25 down";
    EXPECT_TRUE(FigureOf(enemy)->skeleton()->flipX) << "enemies are mirrored";
    EXPECT_EQ(enemy->GetComponent<engine::MeshRenderer>()->sortingOrder, 3) << "drawn on line + 1";
    EXPECT_EQ(enemy->GetComponent<engine::MeshRenderer>()->sortingLayerName(), "Default");
    auto* icons = enemy->temporaryEffectIcons.Get();
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(icons->iconRenderers.size(), 7u);
    EXPECT_EQ(icons->iconRenderers[0]->sortingOrder, 3);
    EXPECT_EQ(enemy->gameObject()->name, "EnemySoldier");
}

// No frame is stepped between the changes, so each animation must be set within ChangeStatus
// itself. The wait animation loops, while the attack plays once, because its end has a meaning for
// the rules.
TEST(SkeletonSoldier, StatusesPlayTheirAnimations) {
    BattleScene scene;
    auto mine = scene.AddFollower();
    scene.Begin();
    BattleSkeletonSoldier* body = Dispatch(scene, true, mine);
    EXPECT_EQ(Playing(body), "move") << "registration starts the walk";
    body->ChangeStatus(SoldierStatus::Staying);
    EXPECT_EQ(Playing(body), "wait");
    EXPECT_TRUE(FigureOf(body)->state()->GetCurrent(0)->loop);
    body->ChangeStatus(SoldierStatus::Attacking);
    EXPECT_EQ(Playing(body), "attack");
    EXPECT_FALSE(FigureOf(body)->state()->GetCurrent(0)->loop);
    body->ChangeStatus(SoldierStatus::Knockbacking);
    EXPECT_EQ(Playing(body), "damage");
    body->ChangeStatus(SoldierStatus::Hiding);
    EXPECT_EQ(Playing(body), "damage") << "hiding leaves the figure as it is";
}

// A follower and an enemy face to face: the follower attacks as soon as it reaches the enemy.
struct Duel {
    BattleScene scene;
    BattleSkeletonSoldier* follower = nullptr;
    BattleSkeletonSoldier* enemy = nullptr;
    std::shared_ptr<BattleFollowerSoldierSettings> mine;
    std::shared_ptr<BattleEnemySoldierSettings> theirs;

    // Only the settings are made here. Dispatching waits for Start, so a test can still change the
    // settings or the battle before the units exist.
    Duel() : scene(1.5f) {
        mine = scene.AddFollower();
        // Three seconds are far longer than the 0.5 s attack, so a second attack does not fall
        // into the frames the tests count.
        mine->attackCooldownSeconds = 3;
        theirs = scene.AddEnemy(100);
        // Enough HP to outlast the hits of 10 and 20, so the follower keeps its target.
        theirs->hp = 10000;
        theirs->attackTargetAttributeFlags = 0;  // it never attacks back
        theirs->moveDistancePerSecond = 0;
    }
    void Start() {
        scene.Begin();
        follower = Dispatch(scene, true, mine);
        enemy = Dispatch(scene, false, theirs);
    }
};

TEST(SkeletonSoldier, TheEndOfTheAttackAnimationEndsTheAttack) {
    Duel duel;
    duel.Start();
    int toAttack = duel.scene.FramesUntil([&] { return duel.follower->Status() == SoldierStatus::Attacking; });
    // The frame counts below start at the first frame of the attack and would mean nothing without
    // one, so the test ends here if it is not reached.
    ASSERT_LT(toAttack, 600);
    int hp = duel.enemy->HP();
    duel.scene.Frames(5);
    EXPECT_EQ(duel.enemy->HP(), hp) << "the first hit is due 0.2 s into the attack";
    duel.scene.Frame();
    EXPECT_EQ(duel.enemy->HP(), hp - 10) << "6 steps reach 0.2 s";
    // 6 + 8 = 14 frames are about 0.47 s: the second hit at 0.4 s has added 20 to the first 10,
    // but the animation is not over yet.
    duel.scene.Frames(8);
    EXPECT_EQ(duel.follower->Status(), SoldierStatus::Attacking);
    EXPECT_EQ(duel.enemy->HP(), hp - 30);
    duel.scene.Frame();
    EXPECT_EQ(duel.follower->Status(), SoldierStatus::Staying) << "15 frames of animation reach its 0.5 s";
}

TEST(SkeletonSoldier, ASlowerTimelineEndsTheAttackLater) {
    Duel duel;
    duel.Start();
    // The scale belongs to the follower's own timeline, so it can be set only after Start has
    // dispatched the follower.
    duel.follower->GetComponent<SkeletonPlayerTimeline>()->SetUniqueScale(0.5f);
    duel.scene.FramesUntil([&] { return duel.follower->Status() == SoldierStatus::Attacking; });
    int frames = duel.scene.FramesUntil([&] { return duel.follower->Status() != SoldierStatus::Attacking; });
    EXPECT_EQ(frames, 30) << "half speed: twice the frames";
}

TEST(SkeletonSoldier, AUnitDispatchedDuringTheSpeedUpAnimatesAtTheBattlesSpeed) {
    Duel duel;
    duel.scene.Begin();
    // The speed is doubled and a frame is run before the units exist, so they have to take it over
    // at dispatch. Start is not used here because it would begin the battle and dispatch in one
    // go.
    duel.scene.battle->TimeKeeper()->SetScale(2);
    duel.scene.Frame();
    duel.follower = Dispatch(duel.scene, true, duel.mine);
    duel.enemy = Dispatch(duel.scene, false, duel.theirs);
    EXPECT_EQ(FigureOf(duel.follower)->timeScale, 2);
    duel.scene.FramesUntil([&] { return duel.follower->Status() == SoldierStatus::Attacking; });
    int frames = duel.scene.FramesUntil([&] { return duel.follower->Status() != SoldierStatus::Attacking; });
    // At double speed 0.5 s takes 7.5 frames, so the end is reached in the eighth.
    EXPECT_EQ(frames, 8) << "0.5 s of animation at twice the speed";
}

TEST(SkeletonSoldier, AKnockbackDuringTheAttackCancelsItsEnd) {
    Duel duel;
    auto knockback = std::make_shared<SoldierKnockback>();
    // Two seconds are 60 frames, longer than the 23 frames this test runs from the start of the
    // attack.
    knockback->SetDuration(2);
    duel.Start();
    duel.follower->dispatchBlowKnockback = knockback;
    duel.scene.FramesUntil([&] { return duel.follower->Status() == SoldierStatus::Attacking; });
    duel.scene.Frames(3);
    // The hit has power 0, so only its flag matters: it sets off the knockback given to the
    // follower above.
    duel.follower->Damage(HitWithoutOwner(0, ToInt(AttackDataFlags::DispatchBlown)), true);
    EXPECT_EQ(Playing(duel.follower), "damage");
    // 3 + 20 frames pass the 15th, where the attack would have ended. If that end still counted,
    // the follower would be Staying by now.
    duel.scene.Frames(20);
    EXPECT_EQ(duel.follower->Status(), SoldierStatus::Knockbacking) << "the old attack's end changes nothing";
}

TEST(SkeletonSoldier, StatusIconsShowTheRunningEffects) {
    BattleScene scene;
    auto mine = scene.AddFollower({MakeAbility(T::AttackAllUpgrade, {20})});
    auto theirs = scene.AddEnemy(100);
    scene.Begin();
    BattleSkeletonSoldier* follower = Dispatch(scene, true, mine);
    BattleSkeletonSoldier* enemy = Dispatch(scene, false, theirs);
    auto* icons = follower->temporaryEffectIcons.Get();
    EXPECT_EQ(icons->VisibleIconTypes(), (std::vector<TemporaryEffectIcons::IconType>{
                                             TemporaryEffectIcons::IconType::AttackAllUpgrade}));
    EXPECT_TRUE(icons->iconRenderers[0]->enabled());
    EXPECT_TRUE(enemy->temporaryEffectIcons->VisibleIconTypes().empty());
    follower->Kill(false);
    // The new follower has no abilities of its own, so an icon on it could come only from an
    // effect that outlived the killed one.
    BattleSkeletonSoldier* again = Dispatch(scene, true, scene.AddFollower());
    EXPECT_TRUE(again->temporaryEffectIcons->VisibleIconTypes().empty()) << "the buff left with its owner";
}

}  // namespace
}  // namespace game::testing
