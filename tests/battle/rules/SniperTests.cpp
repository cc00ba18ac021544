/*
 * Steps a whole battle frame by frame and checks at which step the sniper attacks, shoots and
 * rests, and what its bullet does to units and bases. SniperScene builds the figure from a small
 * skeleton text, adds the Sniper module between preparation and begin, and records each shot with
 * its step number. The tests count in steps of 1/30 s: 10 s of cooldown is 300 steps, 0.3 s to the
 * hit is 9. The bullet test launches its bullets by hand through LaunchBullet, because the scene's
 * OnFire handler just records the position.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/engine/SkeletonPlayerTimeline.h"
#include "battle/rules/AttributeData.h"
#include "battle/rules/SniperBulletSoldier.h"
#include "battle/rules/Sniper.h"
#include "battle/rules/SpecialsFixture.h"
#include "engine/Rendering.h"
#include "engine/Skeleton.h"

namespace game::testing {
namespace {

// The sniper's figure: it jumps at 0.1 s and 0.45 s of its 0.6 s attack and shoots at 0.3 s; the
// bullet leaves from the bone "_Bullet".
const char* kSniperSkeleton = R"({
  "bones": [{"name": "root"}, {"name": "_Bullet", "parent": "root", "x": 0.5, "y": 0.25}],
  "events": {"Jump": {}, "Hit_Shot": {}},
  "animations": [
    {"name": "wait", "duration": 1.0},
    {"name": "attack", "duration": 0.6, "events": [
      {"time": 0.1, "name": "Jump"}, {"time": 0.3, "name": "Hit_Shot"}, {"time": 0.45, "name": "Jump"}]}
  ]
})";
// Has neither a Hit_ event nor the bone "_Bullet", so one figure exercises both fallbacks: a hit
// time of 0 and the figure's own position as the muzzle.
const char* kSniperSkeletonWithoutHit = R"({
  "bones": [{"name": "root"}],
  "animations": [{"name": "wait", "duration": 1.0}, {"name": "attack", "duration": 0.6}]
})";

// The handlers given to the sniper capture `this`, so a scene has to stay where it was
// constructed.
struct SniperScene : SpecialsScene {
    Sniper* sniper = nullptr;
    SkeletonPlayer* figure = nullptr;
    std::vector<engine::Vector3> shots;
    std::vector<int> shotFrames;
    int frame = 0;
    bool canFire = true;

    explicit SniperScene(const char* skeleton = kSniperSkeleton, std::function<bool()> canFireCallback = nullptr) {
        engine::GameObject* g = engine::GameObject::Create("Sniper");
        g->transform()->localPosition = engine::Vector3(-1, 0.5f, 0);
        g->AddComponent<engine::MeshRenderer>();
        g->AddComponent<engine::SkeletonAnimation>()->skeletonDataAsset =
            std::make_shared<engine::SkeletonData>(engine::SkeletonData::FromJsonText(skeleton));
        figure = g->AddComponent<SkeletonPlayer>();
        g->AddComponent<SkeletonPlayerTimeline>();
        // Reads the member at each call, so a test can change `canFire` after construction.
        if (!canFireCallback) canFireCallback = [this] { return canFire; };
        BeginWith([&] {
            sniper = battle->AddModule<Sniper>();
            sniper->Initialize(figure, 10, canFireCallback);
            // Puts the figure on the battle clock while it is active, since the clock collects the
            // timelines of active objects only.
            battle->TimeKeeper()->AddTarget(g->transform(), false);
        });
        // Starts the cooldown once the battle has begun; the first attack therefore falls on step
        // 300.
        sniper->SetSniperEnabled(true);
        sniper->OnFire.Add([this](engine::Vector3 position) {
            shots.push_back(position);
            shotFrames.push_back(frame);
        });
    }
    void Step() {
        // Counted before the frame runs, so a shot fired inside Frame() is stamped with its own
        // step number.
        ++frame;
        Frame();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    std::string Playing() const {
        engine::TrackEntry* e = figure->GetComponent<engine::SkeletonAnimation>()->state()->GetCurrent(0);
        return e ? e->AnimationName() : "";
    }
};

TEST(Sniper, ShootsAfterItsCooldownAndTheAttacksHitTimeAndCountsTheNextCooldownFromTheShot) {
    SniperScene scene;
    EXPECT_FLOAT_EQ(scene.sniper->AttackHitSeconds(), 0.3f) << "the first event whose name begins with Hit_";
    // The figure's place (-1, 0.5) plus the bone's offset (0.5, 0.25).
    EXPECT_EQ(scene.sniper->BulletFirePosition(), engine::Vector3(-0.5f, 0.75f, 0));
    EXPECT_EQ(scene.Playing(), "wait");
    scene.Steps(299);
    EXPECT_FALSE(scene.sniper->IsAttacking());
    // 10 s of single-precision steps have accumulated at step 300.
    scene.Step();
    EXPECT_TRUE(scene.sniper->IsAttacking());
    EXPECT_EQ(scene.PlayedSE(51), 1);
    EXPECT_EQ(scene.Playing(), "attack");
    // Twenty steps reach 320, past the attack's 18 steps (0.6 s), so both jumps, the shot and the
    // return to waiting lie behind.
    scene.Steps(20);
    ASSERT_EQ(scene.shotFrames, std::vector<int>{309}) << "0.3 s into the attack";
    EXPECT_EQ(scene.shots[0], engine::Vector3(-0.5f, 0.75f, 0));
    EXPECT_EQ(scene.PlayedSE(50), 2) << "one jump sound per Jump event of the attack";
    EXPECT_EQ(scene.Playing(), "wait") << "back to waiting once the attack has played";
    // The next cooldown runs from the shot at 309, not from the attack's start at 300 or its end
    // at 318: 309 + 300 = 609 begins the attack and 609 + 9 = 618 fires.
    scene.Steps(320);
    EXPECT_EQ(scene.shotFrames, (std::vector<int>{309, 618}));
    EXPECT_EQ(scene.PlayedSE(51), 2);
}

TEST(Sniper, WithOnlyTheEnemyBaseStandingItWaitsChargedAndShootsOnceAnEnemyComes) {
    SniperScene scene(kSniperSkeleton, nullptr);
    // Set after construction because the condition needs the scene itself. The enemy base counts
    // as an enemy soldier, so a count above 1 means that a unit stands beside it.
    scene.sniper->CanFireCallback = [&scene] { return scene.Manager()->EnemySoldiersCount() > 1; };
    // The cooldown ran out at 300 and being refused does not restart it, so the attack begins at
    // 401, as soon as the enemy is there, and the shot follows 9 steps later at 410.
    scene.Steps(400);
    EXPECT_FALSE(scene.sniper->IsAttacking()) << "the base alone is nothing to shoot at";
    EXPECT_EQ(scene.PlayedSE(51), 0);
    auto enemy = BattleScene::Unit<BattleEnemySoldierSettings>();
    enemy->moveDistancePerSecond = 0;
    scene.DispatchAt(false, enemy, -15);
    scene.Step();
    EXPECT_TRUE(scene.sniper->IsAttacking()) << "already charged, it attacks at the next step";
    scene.Steps(9);
    EXPECT_EQ(scene.shotFrames, std::vector<int>{410});
}

TEST(Sniper, SwitchingItOffDuringTheAttackFiresNothingAndSwitchingItOnWaitsAFullCooldown) {
    SniperScene scene;
    // Three steps into the attack that began at 300, and six before its shot is due at 309.
    scene.Steps(303);
    ASSERT_TRUE(scene.sniper->IsAttacking());
    scene.sniper->SetSniperEnabled(false);
    EXPECT_FALSE(scene.sniper->ModuleEnabled());
    EXPECT_FALSE(scene.figure->gameObject()->activeSelf());
    scene.Steps(100);
    EXPECT_TRUE(scene.shots.empty());
    scene.sniper->SetSniperEnabled(true);
    EXPECT_TRUE(scene.figure->gameObject()->activeSelf());
    EXPECT_FALSE(scene.sniper->IsAttacking());
    EXPECT_EQ(scene.Playing(), "wait");
    // Switched on again after step 403, the sniper counts its cooldown from zero: still idle at
    // 702, attack at 703, shot at 712.
    scene.Steps(299);
    EXPECT_FALSE(scene.sniper->IsAttacking());
    scene.Steps(10);
    EXPECT_EQ(scene.shotFrames, std::vector<int>{403 + 309});
}

TEST(Sniper, AFigureWithoutAHitEventShootsAtTheStepAfterItsAttackBegins) {
    SniperScene scene(kSniperSkeletonWithoutHit);
    EXPECT_EQ(scene.sniper->AttackHitSeconds(), 0);
    EXPECT_EQ(scene.sniper->BulletFirePosition(), engine::Vector3(-1, 0.5f, 0)) << "no bone: the figure's own place";
    scene.Steps(300);
    EXPECT_TRUE(scene.sniper->IsAttacking());
    // Even a hit time of 0 costs one step: the attack begins at 300 and the shot falls on 301.
    scene.Step();
    EXPECT_EQ(scene.shotFrames, std::vector<int>{301});
}

// The director's bullet: 1 HP, walking towards the enemy at the constants' speed, one hit at
// 0.001 s of a twentieth of the follower base's HP; after its hit it dies and leaves the field.
SniperBulletSoldier* LaunchBullet(SpecialsScene& scene, engine::Vector3 position, float speed) {
    auto* bullet = engine::GameObject::Create("SniperBullet")->AddComponent<SniperBulletSoldier>();
    bullet->SetHP(1);
    bullet->SetMaxHP(1);
    bullet->SetMoveSpeedPerSeconds(speed);
    bullet->SetGotoLeft(true);
    bullet->SetCollisionOffsetX(1);
    bullet->SetDetectableRange(Range(0, 1));
    bullet->SetAttackRange(Range(0, 1));
    // The power follows the follower base's HP: 300 / 20 = 15 in this scene.
    bullet->SetAttackSchedules(
        {{0.001f, Range(0, 1), scene.follower.soldierBase.hp / 20, 1, ToInt(AttackDataFlags::Sniper)}});
    bullet->SetAttackTargetAttributeFlags(ToInt(BattleSoldierAttribute::All));
    // One strike is its whole life: the attack is finished first, then the bullet kills itself,
    // and the Dead status takes it off the field in the handler below.
    bullet->OnAttack.Add([bullet](Soldier*, int) {
        bullet->FinishAttacking();
        bullet->Kill(false);
    });
    // Holds the scene by reference, so the bullet must not change its status after the scene is
    // gone.
    bullet->OnStatusChanged.Add([&scene, bullet](Soldier*, SoldierStatus, SoldierStatus status) {
        if (status == SoldierStatus::Dead) scene.Manager()->Deregister(bullet, nullptr);
    });
    bullet->transform()->SetPosition(position);
    scene.Manager()->Register(bullet, true);
    bullet->SetIsIgnoring(true);
    return bullet;
}

TEST(Sniper, TheBulletFliesAtItsSpeedAndStrikesTheFrontEnemyButNeverHarmsTheBase) {
    SniperScene scene;
    auto settings = BattleScene::Unit<BattleEnemySoldierSettings>();
    settings->moveDistancePerSecond = 0;
    BattleSoldier* front = scene.DispatchAt(false, settings, -10);
    BattleSoldier* behind = scene.DispatchAt(false, settings, -10.5f);
    SniperBulletSoldier* bullet = LaunchBullet(scene, engine::Vector3(-0.5f, 0.75f, 0), 20);
    float start = bullet->CachedPosition().x;
    scene.Steps(3);
    // The bullet walks left, so x falls by 20 / 30 a step, 2 units in three steps.
    EXPECT_FLOAT_EQ(bullet->CachedPosition().x, start - 3 * (20 * kStep)) << "20 units a second";
    scene.FramesUntil([&] { return front->HP() < front->MaxHP(); }, 60);
    EXPECT_EQ(front->HP(), 100 - 15) << "a twentieth of the follower base's 300 HP";
    EXPECT_EQ(behind->HP(), 100) << "one target only";
    EXPECT_EQ(front->KnockbackPlayer()->Knockback(), front->sniperKnockback);
    EXPECT_FALSE(bullet->gameObject()->activeSelf()) << "the bullet is gone after its hit";
    // The follower base alone is left in the count, so the bullet has been deregistered.
    EXPECT_EQ(scene.Manager()->FollowerSoldiersCount(), 1);

    SoldiersBase* base = scene.soldiers->EnemySoldiersBase();
    // Launched at -15, to the left of where both enemies were placed, with the base at -20 ahead
    // of it.
    SniperBulletSoldier* second = LaunchBullet(scene, engine::Vector3(-15, 0.75f, 0), 20);
    scene.FramesUntil([&] { return !second->gameObject()->activeSelf(); }, 120);
    // The bullet dies in its OnAttack handler, so this status shows the strike, which the
    // unchanged HP of the base cannot show.
    EXPECT_EQ(second->Status(), SoldierStatus::Dead) << "it struck the base";
    EXPECT_EQ(base->HP(), base->MaxHP()) << "bases take nothing from the sniper";
}

}  // namespace
}  // namespace game::testing
