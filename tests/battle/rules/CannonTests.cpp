/*
 * Fires the cannon in a running battle and checks when it is charged, when its shot hits and whom
 * the hit reaches. A shot passes through three stages: Fire resets the charge and starts the
 * animation, an event of that animation queues the hit and shows the ground effect, and the next
 * battle step deals the damage. Charge and animation both follow the battle clock, so tests count
 * frames of 1/30 s and can stop both by setting the clock's scale to 0. WaitImmediately skips the
 * charge where it is not the subject.
 */
#include <gtest/gtest.h>

#include "battle/rules/AttributeData.h"
#include "battle/rules/Cannon.h"
#include "battle/rules/SpecialsFixture.h"

namespace game::testing {
namespace {

using T = AbilityType;

// A scene with the cannon as the director sets it up: its module, the shot animation that follows
// the battle clock and the hidden ground effect.
struct CannonScene : SpecialsScene {
    // Comes from AddModule as a plain pointer. It is set inside the BeginWith callback and is null
    // until then.
    Cannon* cannon = nullptr;
    std::unique_ptr<CannonShot> shot;

    explicit CannonScene(int power = 300, float charge = 25) {
        // The order inside the callback matters: the shot needs the battle, and Initialize needs
        // the receiver and the ground effect that the shot creates.
        BeginWith([&] {
            cannon = battle->AddModule<Cannon>();
            shot = std::make_unique<CannonShot>(battle);
            cannon->Initialize(power, charge, shot->receiver, shot->groundEffect);
        });
    }
    std::shared_ptr<BattleEnemySoldierSettings> Enemy(std::vector<Ability> abilities = {}) {
        auto s = Unit<BattleEnemySoldierSettings>(std::move(abilities));
        // Enough HP to survive a hit of 300, so the tests can read the exact loss: 1000 becomes
        // 700. A speed of 0 keeps each enemy where it was placed.
        s->hp = 1000;
        s->moveDistancePerSecond = 0;
        s->attackTargetAttributeFlags = 3;
        return s;
    }
};

TEST(Cannon, ChargesUntilTheStepAtWhichItsTimeHasAccumulatedThenStopsCounting) {
    CannonScene scene(300, 25);
    EXPECT_FALSE(scene.shot->groundEffect->activeSelf()) << "the ground effect waits hidden";
    EXPECT_FALSE(scene.cannon->CanFire());
    // 25 s of single-precision steps of 1/30 s add up to 25 only at step 751, not 750.
    scene.Frames(750);
    EXPECT_FALSE(scene.cannon->CanFire());
    EXPECT_LT(scene.cannon->WaitingProgress(), 1.0f);
    scene.Frame();
    EXPECT_TRUE(scene.cannon->CanFire());
    EXPECT_GT(scene.cannon->WaitingProgress(), 1.0f) << "the gauge may show slightly more than full";
    // The overshoot stays below one step: (1/30) / 25 is about 0.0013, so progress ends between 1
    // and 1.0013.
    EXPECT_LT(scene.cannon->WaitingProgress(), 1.0f + kStep / 25);
    float charged = scene.cannon->CooldownElapsedSeconds();
    scene.Frames(30);
    // Exact equality is right here although these are floats, because nothing more is added once
    // the cannon is charged.
    EXPECT_EQ(scene.cannon->CooldownElapsedSeconds(), charged) << "a charged, idle cannon stops counting";
}

TEST(Cannon, HitOnTheAnimationsEventStrikesEveryStandingEnemyButNeitherTheBaseNorTheFollowers) {
    CannonScene scene(300, 25);
    // Three enemies at different distances show that one hit covers the field and does not stop at
    // the nearest.
    BattleSoldier* plain = scene.DispatchAt(false, scene.Enemy(), -5);
    BattleSoldier* metal = scene.DispatchAt(false, scene.Enemy({MakeAbility(T::Metals)}), -8);
    BattleSoldier* flying = scene.DispatchAt(false, scene.Enemy(), -11);
    BattleSoldier* mine = scene.DispatchAt(true, scene.AddFollower(), -2);
    SoldiersBase* base = scene.soldiers->EnemySoldiersBase();
    int baseHP = base->HP();

    scene.cannon->WaitImmediately();
    ASSERT_TRUE(scene.cannon->CanFire());
    scene.cannon->Fire();
    EXPECT_EQ(scene.PlayedSE(46), 1);
    EXPECT_TRUE(scene.cannon->IsFiring());
    EXPECT_FALSE(scene.cannon->CanFire()) << "the next charge starts at the shot";
    EXPECT_EQ(scene.cannon->CooldownElapsedSeconds(), 0);
    EXPECT_TRUE(scene.shot->object->activeSelf());
    EXPECT_TRUE(scene.shot->receiver->Target()->IsPlaying("Shot"));

    scene.Frames(10);
    EXPECT_TRUE(scene.cannon->IsFiring()) << "another event of the shot is not the hit";
    // Ten frames have already run, so five more make 15, which is 0.5 s at 30 frames a second.
    int frames = 10 + scene.FramesUntil([&] { return !scene.cannon->IsFiring(); });
    EXPECT_EQ(frames, 15) << "the hit comes with the animation's event at 0.5 s";
    EXPECT_EQ(scene.PlayedSE(20), 1);
    EXPECT_FALSE(scene.shot->object->activeSelf()) << "the shot is hidden at the hit";
    EXPECT_TRUE(scene.shot->groundEffect->activeSelf());
    EXPECT_EQ(plain->HP(), 1000) << "the hit lands in the next step";
    // Thrown back after the hit was queued but before it lands. The unit is still spared, so
    // whether a unit ignores hits is decided when the hit is resolved, not when it is sent.
    flying->PlayKnockback(flying->targetBlownKnockback);
    ASSERT_TRUE(flying->IsIgnoring());
    int flyingHP = flying->HP();
    EXPECT_FLOAT_EQ(scene.cannon->CooldownElapsedSeconds(), 15 * kStep) << "the charge ran during the shot";

    scene.Frame();
    EXPECT_EQ(plain->HP(), 700);
    EXPECT_EQ(metal->HP(), 999) << "a metal unit takes 1 from a hit without attacker";
    EXPECT_EQ(flying->HP(), flyingHP) << "a unit that ignores hits is passed over";
    EXPECT_EQ(mine->HP(), mine->MaxHP());
    EXPECT_EQ(base->HP(), baseHP) << "the cannon never reaches a base";
    ASSERT_EQ(plain->Status(), SoldierStatus::Knockbacking);
    // Compares pointers, so an equal knockback taken from elsewhere would not pass.
    EXPECT_EQ(plain->KnockbackPlayer()->Knockback(), plain->knockbackPatterns.at(0).knockback)
        << "each victim flies by its own pattern";
    EXPECT_EQ(metal->Status(), SoldierStatus::Knockbacking);
}

TEST(Cannon, EveryHitRestartsTheGroundEffect) {
    CannonScene scene(10, 25);
    for (int shot = 0; shot < 2; ++shot) {
        scene.cannon->WaitImmediately();
        scene.cannon->Fire();
        scene.FramesUntil([&] { return !scene.cannon->IsFiring(); });
        EXPECT_TRUE(scene.shot->groundParticles->isPlaying()) << "shot " << shot;
        // The second round is the real test: the effect was started by the first hit and frames
        // have passed since, so a time of 0 means it was restarted and not left running.
        EXPECT_EQ(scene.shot->groundParticles->totalTime(), 0) << "started anew at the hit of shot " << shot;
        scene.Frames(10);
    }
}

TEST(Cannon, APauseBeforeTheHitHoldsBothTheShotAndTheCharge) {
    CannonScene scene(300, 25);
    BattleSoldier* enemy = scene.DispatchAt(false, scene.Enemy(), -5);
    scene.cannon->WaitImmediately();
    scene.cannon->Fire();
    scene.Frames(5);
    scene.battle->TimeKeeper()->SetScale(0);
    // Sixty frames are four times the length of the shot, so an animation running on any other
    // clock would have hit by now.
    scene.Frames(60);
    EXPECT_TRUE(scene.cannon->IsFiring()) << "the shot's animation stands still with the battle clock";
    EXPECT_FLOAT_EQ(scene.cannon->CooldownElapsedSeconds(), 5 * kStep);
    EXPECT_EQ(enemy->HP(), 1000);
    scene.battle->TimeKeeper()->SetScale(1);
    int frames = scene.FramesUntil([&] { return !scene.cannon->IsFiring(); });
    // 5 frames before the pause and 10 after it make 15; the 60 paused frames do not count.
    EXPECT_EQ(frames, 10) << "the rest of the shot's 15 frames";
    scene.Frame();
    EXPECT_EQ(enemy->HP(), 700);
}

TEST(Cannon, AContinuedBattleHasItReadyAtOnce) {
    CannonScene scene(300, 30);
    scene.Frames(3);
    EXPECT_FALSE(scene.cannon->CanFire());
    scene.cannon->WaitImmediately();
    EXPECT_TRUE(scene.cannon->CanFire());
    // Exactly 1, unlike a charge that ran its course, which ends slightly above.
    EXPECT_EQ(scene.cannon->WaitingProgress(), 1.0f);
}

}  // namespace
}  // namespace game::testing
