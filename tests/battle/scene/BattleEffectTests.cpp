/*
 * Exercises the pooled battle effects: how many are made, which one a play picks, how long it
 * lives and when it becomes free again. A test adjusts spawn counts on the scene's effect
 * component, calls Start to build the pools and begin the battle, then plays effects on units made
 * by Body. Stepping frames advances the battle clock, whose scaled time drives the effects. An
 * effect is in use while its game object is active, so most checks read activeSelf, and sounds are
 * read through play counts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EffectScene.h"

namespace game::testing {
namespace {

// Frames until no effect of the list is shown any more (at most `limit`); the frames stepped.
template <class T>
int FramesUntilFree(EffectScene& scene, const std::vector<engine::Ref<T>>& pool, int limit = 300) {
    // FramesUntil gives back the limit itself when the condition is not met in time, so callers
    // assert a result below the limit to prove that the pool really emptied. An empty pool counts
    // as free at once.
    return scene.FramesUntil(
        [&] {
            for (const auto& e : pool)
                if (e->gameObject()->activeSelf()) return false;
            return true;
        },
        limit);
}

// The combined list holds the pools back to back, so a pool's first index is the sum of the sizes
// before it: critical hits start at 20, and wicked play at 20 + 10 + 10 + 10 + 4 = 54, which with
// its own 4 makes 58.
TEST(BattleEffectPools, AreMadeOnceFromTheContentTemplatesUnderOneRootPerTemplate) {
    EffectScene scene;
    scene.Start();
    BattleEffect& effect = *scene.effect;
    EXPECT_EQ(effect.HitEffects().size(), 20u);
    EXPECT_EQ(effect.HitCriticalEffects().size(), 10u);
    EXPECT_EQ(effect.DispatchEffects().size(), 10u);
    EXPECT_EQ(effect.DeathEffects().size(), 10u);
    EXPECT_EQ(effect.ReincarnateEffects().size(), 4u);
    EXPECT_EQ(effect.WickedPlayEffects().size(), 4u);
    EXPECT_EQ(effect.Effects().size(), 58u);
    // Pools in the order hit, critical, dispatch, death, reincarnation, wicked play.
    EXPECT_EQ(effect.Effects()[0].Get(), effect.HitEffects()[0].Get());
    EXPECT_EQ(effect.Effects()[20].Get(), effect.HitCriticalEffects()[0].Get());
    EXPECT_EQ(effect.Effects()[54].Get(), effect.WickedPlayEffects()[0].Get());
    const char* roots[] = {"HitEffectRoot", "HitCriticalEffectRoot", "DispatchEffectRoot", "DeathEffectRoot",
                           "ReincarnateEffectRoot", "WickedPlayEffectRoot"};
    // Other tests reach a pool's root by child index, so the order of the roots matters as well as
    // their names: 0 is the hit root and 1 the critical one.
    ASSERT_EQ(effect.transform()->childCount(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(effect.transform()->GetChild(i)->gameObject()->name, roots[i]);
    for (const auto& e : effect.Effects()) EXPECT_FALSE(e->gameObject()->activeSelf());
    // Each death effect holds the drop icons the scene asks for.
    for (const auto& death : effect.DeathEffects()) EXPECT_EQ(death->DropRewardEffects().size(), 2u);
}

TEST(BattleEffectPools, AHitEffectComesBackToItsPoolWhenItsParticlesHaveDiedAndIsPlayedAgain) {
    EffectScene scene;
    // Spawn counts have to be set before Start, because that is where Initialize makes the pools
    // from them.
    scene.effect->hitEffectSpawnCount = 2;
    scene.Start();
    BattleSoldier* unit = scene.Body(true);
    const auto& pool = scene.effect->HitEffects();

    scene.effect->PlayHit(unit);
    SoldierHitEffect* first = pool[0].Get();
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_TRUE(first->IsPlaying());
    // The effect takes only its x from the unit's collision position; its y is the ground line, 0.
    EXPECT_FLOAT_EQ(first->transform()->position().x, unit->CollisionPositionX());
    EXPECT_FLOAT_EQ(first->transform()->position().y, 0);
    scene.Frames(2);
    EXPECT_TRUE(first->gameObject()->activeSelf()) << "its particles are still alive";

    int frames = FramesUntilFree(scene, pool);
    EXPECT_GT(frames, 3);
    // A result of 300 would be the helper's limit, meaning that the effect was still shown.
    EXPECT_LT(frames, 300);
    EXPECT_FALSE(first->IsPlaying());

    // The freed effect is the first free one again: it is reused, not a new object.
    scene.effect->PlayHit(unit);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    // With two effects in the pool, the second staying inactive shows that the search begins at
    // the front again. The child count of 2 under the hit root rules out a newly made object.
    EXPECT_FALSE(pool[1]->gameObject()->activeSelf());
    EXPECT_EQ(scene.effect->transform()->GetChild(0)->childCount(), 2);
    EXPECT_LT(FramesUntilFree(scene, pool), 300);
}

// Both pools have a single effect, so one critical hit uses up its pool while the plain pool stays
// free. That makes visible whether a further critical hit would borrow from the plain pool.
TEST(BattleEffectPools, AFullPoolShowsNothingButACriticalHitStillSounds) {
    EffectScene scene;
    scene.effect->hitEffectSpawnCount = 1;
    scene.effect->hitCriticalEffectSpawnCount = 1;
    scene.Start();
    BattleSoldier* unit = scene.Body(true);
    unit->SetDidReceiveCritical(true);

    scene.effect->PlayHit(unit);
    EXPECT_TRUE(scene.effect->HitCriticalEffects()[0]->gameObject()->activeSelf());
    EXPECT_FALSE(scene.effect->HitEffects()[0]->gameObject()->activeSelf()) << "a critical hit takes the critical pool";
    scene.Frame();
    EXPECT_EQ(SECount(BattleEffect::CriticalHitSE), 1);

    // No free critical effect: nothing more is shown, the sound plays all the same.
    scene.effect->PlayHit(unit);
    scene.Frame();
    EXPECT_EQ(SECount(BattleEffect::CriticalHitSE), 2);
    EXPECT_EQ(scene.effect->transform()->GetChild(1)->childCount(), 1) << "a pool never grows";

    // A plain hit makes no sound.
    unit->SetDidReceiveCritical(false);
    // The critical effect is still the only one of its pool, but the cleared flag sends this hit
    // to the plain pool, whose one effect is free. The sound count therefore stays at 2.
    scene.effect->PlayHit(unit);
    scene.Frame();
    EXPECT_EQ(SECount(BattleEffect::CriticalHitSE), 2);
    EXPECT_TRUE(scene.effect->HitEffects()[0]->gameObject()->activeSelf());
}

// An effect's life in frames follows the battle clock: it stands still at scale 0 and runs twice
// as fast at speed-up (the reincarnation effect's particles live a second of battle time).
int ReincarnateEffectFrames(float scale) {
    // Each call builds its own scene, so the runs share no pool or clock. One effect in the pool
    // means that the frames counted are those of this single play. The limit of 200 is also the
    // answer for an effect that does not end.
    EffectScene scene;
    scene.effect->reincarnateEffectSpawnCount = 1;
    scene.Start();
    scene.SetTimeScale(scale);
    scene.effect->PlayReincarnate(scene.Body(true));
    return FramesUntilFree(scene, scene.effect->ReincarnateEffects(), 200);
}

TEST(BattleEffectClock, EffectsRunOnTheBattlesScaledClock) {
    int normal = ReincarnateEffectFrames(1);
    int fast = ReincarnateEffectFrames(2);
    EXPECT_GT(normal, 30);
    // Below the limit, so the count is a real end; otherwise the difference taken next would mean
    // nothing. One second is about 30 frames at scale 1 and 15 at scale 2, which leaves a
    // difference near 15.
    EXPECT_LT(normal, 200);
    // A frame or two of start and of the watcher's look do not scale.
    EXPECT_NEAR(normal - fast, 15, 2) << "normal " << normal << ", speed-up " << fast;
    EXPECT_EQ(ReincarnateEffectFrames(0), 200) << "a paused battle's effects never end";
}

TEST(BattleEffectClock, APausedEffectStandsStillAndGoesOnWhenTheBattleResumes) {
    EffectScene scene;
    scene.effect->deathEffectSpawnCount = 1;
    scene.Start();
    BattleSoldier* unit = scene.Body(false);
    scene.effect->PlayDeath(unit, nullptr, nullptr, false);
    SoldierDeathEffect* death = scene.effect->DeathEffects()[0].Get();
    scene.Frames(3);
    float elapsed = death->ElapsedSeconds();
    // The effect is played between frames, so it has received exactly three scaled steps by now.
    EXPECT_NEAR(elapsed, 3 * kStep, 1e-5);
    scene.SetTimeScale(0);
    scene.Frames(120);
    EXPECT_TRUE(death->gameObject()->activeSelf());
    // Exact equality is intended: a paused frame adds a step of zero, so not even rounding may
    // change the value.
    EXPECT_EQ(death->ElapsedSeconds(), elapsed);
    scene.SetTimeScale(1);
    EXPECT_LT(FramesUntilFree(scene, scene.effect->DeathEffects()), 100);
}

// While the effect holds the unit back, the unit is both ignored by the fight and in the Hiding
// status, and both must end together at the release. The release does not end the effect, which
// stays shown for the rest of its duration.
TEST(BattleEffectDispatch, TheUnitStaysHiddenUntilItsMomentAndTheEffectEndsAfterItsDuration) {
    EffectScene scene;
    scene.Start();
    BattleSoldier* unit = scene.Body(true, 1);
    scene.effect->PlayDispatch(unit);
    SoldierDispatchEffect* dispatch = scene.effect->DispatchEffects()[0].Get();
    ASSERT_TRUE(dispatch->gameObject()->activeSelf());
    EXPECT_EQ(dispatch->Soldier(), unit);
    EXPECT_TRUE(unit->IsIgnoring());
    EXPECT_EQ(unit->Status(), SoldierStatus::Hiding);
    EXPECT_FLOAT_EQ(dispatch->transform()->position().x, unit->transform()->position().x);
    // Pattern 1: released at 0.3 s, over at 0.6 s of battle time.
    int released = scene.FramesUntil([&] { return dispatch->HasSoldierDispatched(); });
    // Nine frames make 0.3 s of battle time. The second wait starts from there, so the two counts
    // are added to compare with the full 0.6 s, 18 frames.
    EXPECT_EQ(released, 9);
    EXPECT_FALSE(unit->IsIgnoring());
    EXPECT_NE(unit->Status(), SoldierStatus::Hiding);
    EXPECT_TRUE(dispatch->gameObject()->activeSelf());
    int over = scene.FramesUntil([&] { return !dispatch->gameObject()->activeSelf(); });
    EXPECT_EQ(released + over, 18);
}

// Guards against a unit that stays hidden for good because its effect ended before the release
// moment. The patterns are changed on the first pooled effect, the one that the play will take,
// and the unit's dispatch effect ID of 2 selects the changed pattern.
TEST(BattleEffectDispatch, AMomentNotBeforeTheEndReleasesTheUnitInTheUpdateThatEndsTheEffect) {
    EffectScene scene;
    scene.Start();
    SoldierDispatchEffect* dispatch = scene.effect->DispatchEffects()[0].Get();
    // The content's pattern 2 with its moment moved past its end.
    for (auto& pattern : dispatch->effectPatterns)
        if (pattern.ID == 2) pattern.DispatchSeconds = 2.0f;
    for (auto& pattern : dispatch->effectPatterns)
        if (pattern.ID == 2) pattern.EffectDuration = 0.5f;
    BattleSoldier* unit = scene.Body(false, 2);
    scene.effect->PlayDispatch(unit);
    ASSERT_TRUE(dispatch->gameObject()->activeSelf());
    // UpdateEffect is called directly to choose the step sizes. After 0.4 s the end at 0.5 s is
    // not reached and the unit is still held; the next step goes to 2.1 s, past the end and the
    // moment at once, and must do both the release and the return to the pool.
    dispatch->UpdateEffect(0.4f);
    EXPECT_TRUE(unit->IsIgnoring());
    dispatch->UpdateEffect(1.7f);
    EXPECT_FALSE(unit->IsIgnoring());
    EXPECT_TRUE(dispatch->HasSoldierDispatched());
    EXPECT_FALSE(dispatch->gameObject()->activeSelf());
}

TEST(BattleEffectDispatch, AnEffectIDThatNoPatternKnowsShowsNothingAndKeepsTheUnitInTheFight) {
    EffectScene scene;
    scene.Start();
    // ID 7 is used for dispatch and death alike. A dispatch that hid the unit before finding its
    // pattern would leave it ignored with no effect to release it, and a death without a pattern
    // must stay silent too.
    BattleSoldier* unit = scene.Body(true, 7, 7);
    scene.effect->PlayDispatch(unit);
    scene.effect->PlayDeath(unit, nullptr, nullptr, false);
    scene.Frame();
    for (const auto& e : scene.effect->Effects()) EXPECT_FALSE(e->gameObject()->activeSelf());
    EXPECT_FALSE(unit->IsIgnoring());
    EXPECT_EQ(SECount(BattleEffect::DeathSE), 0);
}

TEST(BattleEffectDeath, ShowsThePatternOfTheIDTheCoinsOfAMoneyKillAndPlaysTheDropSounds) {
    EffectScene scene;
    scene.effect->deathEffectSpawnCount = 1;
    scene.Start();
    // The last argument is the death effect ID: 2 picks the second particle pattern, and the first
    // has to be off.
    BattleSoldier* unit = scene.Body(false, 1, 2);
    std::vector<std::string> sounds = {"SE_028", "SE_030"};
    scene.effect->PlayDeath(unit, nullptr, &sounds, true);
    SoldierDeathEffect* death = scene.effect->DeathEffects()[0].Get();
    ASSERT_TRUE(death->gameObject()->activeSelf());
    EXPECT_FALSE(death->particlePatterns[0].Target->gameObject()->activeSelf());
    EXPECT_TRUE(death->particlePatterns[1].Target->gameObject()->activeSelf());
    EXPECT_TRUE(death->dropMoneyEffect->activeSelf());
    scene.Frame();
    EXPECT_EQ(SECount(BattleEffect::DeathSE), 1);
    EXPECT_EQ(SECount(28), 1);
    EXPECT_EQ(SECount(30), 1);
    EXPECT_LT(FramesUntilFree(scene, scene.effect->DeathEffects()), 200);

    // The pool's only effect is played again, so the coins shown by the money kill must be
    // switched off by the next play rather than remain from the last one.
    scene.effect->PlayDeath(unit, nullptr, nullptr, false);
    EXPECT_FALSE(death->dropMoneyEffect->activeSelf());
}

// The effect starts with two icons, so four sprites make it add two. Each icon shows the sprite at
// its own index.
TEST(BattleEffectDeath, MoreDropsThanIconsMakesMoreIconsWhichStayForLaterDeaths) {
    EffectScene scene;
    scene.effect->deathEffectSpawnCount = 1;
    scene.Start();
    BattleSoldier* unit = scene.Body(false);
    SoldierDeathEffect* death = scene.effect->DeathEffects()[0].Get();
    std::vector<std::shared_ptr<const engine::Sprite>> four;
    for (int i = 0; i < 4; ++i) four.push_back(engine::Sprite::Create("Icon" + std::to_string(i), 64, 64));
    scene.effect->PlayDeath(unit, &four, nullptr, false);
    ASSERT_EQ(death->DropRewardEffects().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        DropRewardEffect* drop = death->DropRewardEffects()[static_cast<size_t>(i)].Get();
        EXPECT_TRUE(drop->gameObject()->activeSelf());
        EXPECT_EQ(drop->IconRenderer()->sprite, four[static_cast<size_t>(i)]);
    }
    EXPECT_LT(FramesUntilFree(scene, scene.effect->DeathEffects()), 200);

    // One sprite on the same effect uses only the first icon; the three left from the earlier
    // death must be hidden, or old drops would show again.
    std::vector<std::shared_ptr<const engine::Sprite>> one = {four[3]};
    scene.effect->PlayDeath(unit, &one, nullptr, false);
    EXPECT_EQ(death->DropRewardEffects().size(), 4u) << "the list never shrinks";
    EXPECT_TRUE(death->DropRewardEffects()[0]->gameObject()->activeSelf());
    for (size_t i = 1; i < 4; ++i) EXPECT_FALSE(death->DropRewardEffects()[i]->gameObject()->activeSelf());
}

TEST(BattleEffectReincarnateAndWickedPlay, PlayAtTheUnitWithTheirSoundsAndFaceTheUnitsSide) {
    EffectScene scene;
    scene.Start();
    BattleSoldier* follower = scene.Body(true);
    BattleSoldier* enemy = scene.Body(false);
    // A height other than 0 tells the two placements apart: the reincarnation effect stays at y 0,
    // while wicked play takes the unit's own y.
    enemy->SetPosition(-5, 0.5f);

    scene.effect->PlayReincarnate(enemy);
    SoldierReincarnateEffect* reincarnate = scene.effect->ReincarnateEffects()[0].Get();
    ASSERT_TRUE(reincarnate->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(reincarnate->transform()->position().x, enemy->CollisionPositionX());
    EXPECT_FLOAT_EQ(reincarnate->transform()->position().y, 0);

    scene.effect->PlayWickedPlay(enemy, 2);
    scene.effect->PlayWickedPlay(follower, 1);
    // The unknown ID must not use up an effect or make a sound: the third pooled effect stays free
    // and the sound count below is 2, not 3.
    scene.effect->PlayWickedPlay(follower, 9);  // no pattern of that id
    SoldierWickedPlayEffect* onEnemy = scene.effect->WickedPlayEffects()[0].Get();
    SoldierWickedPlayEffect* onFollower = scene.effect->WickedPlayEffects()[1].Get();
    EXPECT_FALSE(scene.effect->WickedPlayEffects()[2]->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(onEnemy->transform()->position().x, enemy->CollisionPositionX());
    EXPECT_FLOAT_EQ(onEnemy->transform()->position().y, enemy->transform()->position().y);
    engine::Transform* enemyPattern = onEnemy->effectPatterns[1].Target->transform();
    EXPECT_TRUE(enemyPattern->gameObject()->activeSelf());
    EXPECT_FALSE(onEnemy->effectPatterns[0].Target->gameObject()->activeSelf());
    // The pattern's x scale mirrors it: -1 for the enemy, 1 for the follower.
    EXPECT_FLOAT_EQ(enemyPattern->localScale.x, -1);
    EXPECT_FLOAT_EQ(onFollower->effectPatterns[0].Target->transform()->localScale.x, 1);
    scene.Frame();
    EXPECT_EQ(SECount(BattleEffect::ReincarnateSE), 1);
    EXPECT_EQ(SECount(BattleEffect::WickedPlaySE), 2);
    EXPECT_LT(FramesUntilFree(scene, scene.effect->WickedPlayEffects()), 200);
    EXPECT_LT(FramesUntilFree(scene, scene.effect->ReincarnateEffects()), 200);
}

}  // namespace
}  // namespace game::testing
