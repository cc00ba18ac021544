/*
 * Runs the special from Begin to its end in a full battle scene: the money is filled, three troop
 * soldiers are dispatched, the background fades over and everything is undone when the time is up.
 * HyakkiScene wires the module, the barrack, the troop and the background together, and the tests
 * advance it frame by frame. The special ends through its accumulated step time or through a call
 * of End, and both kill the troop. A killed soldier stays on the field until its vanishing effect
 * has finished, so the field empties later than the special completes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/engine/Barrack.h"
#include "battle/rules/AttributeData.h"
#include "battle/rules/Hyakki.h"
#include "battle/rules/HyakkiBackground.h"
#include "battle/rules/HyakkiSoldier.h"
#include "battle/rules/HyakkiSoldierManager.h"
#include "battle/rules/SpecialsFixture.h"
#include "battle/scene/StretchableBackground.h"
#include "engine/Rendering.h"
#include "engine/Skeleton.h"
#include "framework/ParticleAliveness.h"

namespace game::testing {
namespace {

using T = AbilityType;

// The smallest skeleton that offers a waiting and an attacking animation.
const char* kTroopSkeleton = R"({
  "bones": [{"name": "root"}],
  "animations": [{"name": "wait", "duration": 1.0}, {"name": "attack", "duration": 0.5}]
})";

// A troop soldier as the scene holds it: its figure under "Character", the collision mark 0.4
// ahead, and a vanishing effect whose particles live 0.5 s.
HyakkiSoldier* MakeTroopSoldier(engine::Transform* parent, int index) {
    engine::GameObject* g = engine::GameObject::Create("HyakkiSoldier" + std::to_string(index), parent);
    auto* soldier = g->AddComponent<HyakkiSoldier>();
    engine::GameObject* character = engine::GameObject::Create("Character", g->transform());
    engine::GameObject* figure = engine::GameObject::Create("Figure", character->transform());
    // Its sorting order and layer are what the Begin test reads to check the drawing order.
    figure->AddComponent<engine::MeshRenderer>();
    figure->AddComponent<engine::SkeletonAnimation>()->skeletonDataAsset =
        std::make_shared<engine::SkeletonData>(engine::SkeletonData::FromJsonText(kTroopSkeleton));
    figure->AddComponent<SkeletonPlayer>();
    engine::GameObject* collision = engine::GameObject::Create("Collision", g->transform());
    collision->transform()->localPosition = engine::Vector3(0.4f, 0, 0);
    engine::GameObject* dead = engine::GameObject::Create("DeadEffect", g->transform());
    auto* particles = dead->AddComponent<engine::ParticleSystem>();
    // A single burst of five particles at time 0, with no further emission and no loop, makes the
    // effect's length depend on the 0.5 s lifetime alone.
    particles->main.loop = false;
    particles->main.duration = 0.2f;
    particles->main.startLifetime = 0.5f;
    particles->emission.rateOverTime = 0;
    particles->emission.bursts = {{0, 5}};
    auto* aliveness = dead->AddComponent<ParticleAliveness>();
    aliveness->particles = {particles};
    soldier->collision = collision->transform();
    soldier->characterRoot = character;
    soldier->deadEffectRoot = dead;
    soldier->deadEffect = aliveness;
    soldier->fixedDispatchLine = index;
    // Spreads the troop over x = 0, -0.5 and -1, so the soldier with index 2 is the one nearest to
    // the enemies.
    soldier->dispatchOffsetX = -0.5f * static_cast<float>(index);
    return soldier;
}

// The background objects that the special switches between: the stage's own one, and the special's
// with a fixed and a stretchable part, plus the black overlay that hides the swap.
struct Backgrounds {
    engine::GameObject* stage = nullptr;
    HyakkiBackground* background = nullptr;
    engine::GameObject* root = nullptr;
    engine::GameObject* fix = nullptr;
    engine::GameObject* stretchableRoot = nullptr;
    StretchableBackground* stretchable = nullptr;
    engine::SpriteRenderer* stretchedSprite = nullptr;
    engine::SpriteRenderer* black = nullptr;

    Backgrounds() {
        stage = engine::GameObject::Create("StageBackground");
        engine::GameObject* g = engine::GameObject::Create("HyakkiBackground");
        background = g->AddComponent<HyakkiBackground>();
        background->transitionDuration = 1;
        root = engine::GameObject::Create("Background", g->transform());
        fix = engine::GameObject::Create("Fix", root->transform());
        stretchableRoot = engine::GameObject::Create("StretchableRoot", root->transform());
        engine::GameObject* part = engine::GameObject::Create("Part", stretchableRoot->transform());
        // Three different coordinates, so a test can see that stretching replaces x and leaves y
        // and z alone.
        part->transform()->localPosition = engine::Vector3(3, 2, 1);
        stretchable = part->AddComponent<StretchableBackground>();
        engine::GameObject* inner =
            engine::GameObject::Create(StretchableBackground::StretchableName, part->transform());
        stretchedSprite = inner->AddComponent<engine::SpriteRenderer>();
        // The height of 6 has to survive the stretch; only the width of 4 is replaced.
        stretchedSprite->size = engine::Vector2(4, 6);
        engine::GameObject* overlay = engine::GameObject::Create("Black", g->transform());
        black = overlay->AddComponent<engine::SpriteRenderer>();
        // A leftover alpha of 0.3 makes it visible that the transition starts by setting it to 0.
        black->color = engine::Color(0, 0, 0, 0.3f);
        background->fixBackgroundRoot = fix;
        background->stretchableBackgroundRoot = stretchableRoot;
        background->stretchableBackground = stretchable;
        background->blackRenderer = black;
        background->backgroundRoot = root;
    }
};

// The director's set-up of the special: the module before the barrack, the troop at the follower
// base with the constants' unit settings, the background stretched over the lane.
struct HyakkiScene : SpecialsScene {
    Hyakki* hyakki = nullptr;
    Barrack* barrack = nullptr;
    HyakkiSoldierManager* troop = nullptr;
    std::vector<HyakkiSoldier*> troopSoldiers;
    Backgrounds backgrounds;
    std::shared_ptr<BattleSoldierSettings> troopSettings;
    // Count the special's start and end and the vanished soldiers, so the tests can tell once from
    // twice.
    int executed = 0, completed = 0, vanished = 0;

    // Builds the troop first and sets up the modules inside BeginWith. The scale speeds up the
    // battle: at 2, a frame runs two steps.
    explicit HyakkiScene(float duration = 10, float scale = 1) {
        engine::GameObject* g = engine::GameObject::Create("HyakkiSoldierManager");
        troop = g->AddComponent<HyakkiSoldierManager>();
        for (int i = 0; i < 3; ++i) troopSoldiers.push_back(MakeTroopSoldier(g->transform(), i));
        for (HyakkiSoldier* s : troopSoldiers) troop->soldiers.emplace_back(s);
        troopSettings = BattleScene::Unit<BattleSoldierSettings>();
        troopSettings->skeletonPath.clear();
        // Power 40 with the attack's abilities switched off.
        troopSettings->attacks = {{40, false}};
        troopSettings->moveDistancePerSecond = 2;
        BeginWith([&] {
            hyakki = battle->AddModule<Hyakki>();
            barrack = battle->AddModule<Barrack>();
            barrack->SetMaxMoney(1200);
            // Leaves the purse well below its maximum, so that Begin has something to fill.
            barrack->IncreaseMoney(300);
            hyakki->SetModuleEnabled(true);
            troop->Initialize(Manager(), soldiers->FollowerSoldiersBase()->transform()->position(), troopSettings);
            backgrounds.background->Initialize(backgrounds.stage);
            backgrounds.background->Stretch(30, -10);
            hyakki->Initialize(duration, 100, backgrounds.background, troop);
            battle->TimeKeeper()->SetScale(scale);
        });
        // These handlers keep a pointer to this object, so a HyakkiScene must not be copied or
        // moved and then outlived by its events.
        hyakki->OnExecute.Add([this] { ++executed; });
        hyakki->OnComplete.Add([this] { ++completed; });
        for (HyakkiSoldier* s : troopSoldiers) s->OnFinishDeadEffects.Add([this](HyakkiSoldier*) { ++vanished; });
    }
    // The follower list also holds the base, so the soldiers are picked out by their type; each
    // match adds 1.
    int TroopOnField() const {
        int n = 0;
        for (Soldier* s : Manager()->FollowerSoldierList()) n += dynamic_cast<HyakkiSoldier*>(s) != nullptr;
        return n;
    }
};

// Checks everything Begin does within the call itself, without a frame in between. Adding the
// maximum of 1200 to 300 would make 1500, and the purse caps it at 1200.
TEST(Hyakki, BeginFillsTheMoneyDispatchesTheTroopTogetherAndPlaysTheSpecialMusic) {
    HyakkiScene scene;
    for (HyakkiSoldier* s : scene.troopSoldiers)
        EXPECT_FALSE(s->gameObject()->activeSelf()) << "the troop waits hidden";
    EXPECT_FALSE(scene.backgrounds.root->activeSelf());
    scene.Frames(3);
    EXPECT_EQ(scene.barrack->MoneyInt(), 300);

    scene.hyakki->Begin();
    EXPECT_EQ(scene.barrack->MoneyInt(), 1200) << "raised by the maximum: full";
    EXPECT_TRUE(scene.barrack->IsMax());
    EXPECT_TRUE(scene.hyakki->IsDoing());
    EXPECT_EQ(scene.executed, 1);
    EXPECT_TRUE(scene.audio->IsPlaying(AudioRequestNames::BGM(4)));
    EXPECT_TRUE(scene.backgrounds.background->IsPlayingTransition());
    EXPECT_EQ(scene.Manager()->FollowerSoldiersCount(), 4) << "the base and the three of the troop";
    for (int i = 0; i < 3; ++i) {
        HyakkiSoldier* s = scene.troopSoldiers[static_cast<size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_TRUE(s->gameObject()->activeSelf());
        // The soldiers move from their manager to the battle field when dispatched; the way back
        // is tested further below.
        EXPECT_EQ(s->transform()->parent(), scene.battle->BattleField());
        EXPECT_TRUE(s->characterRoot->activeSelf());
        EXPECT_FALSE(s->deadEffectRoot->activeSelf());
        EXPECT_EQ(s->DispatchLine(), i) << "its fixed line";
        EXPECT_FLOAT_EQ(s->CollisionOffsetX(), 0.4f);
        EXPECT_FLOAT_EQ(s->CollisionPositionX(), -0.5f * static_cast<float>(i)) << "its offset from the base";
        // Each further line lies 0.25 lower and gets a higher sorting order.
        EXPECT_FLOAT_EQ(s->transform()->position().y, -0.25f * static_cast<float>(i));
        auto* renderer = s->characterRoot->GetComponentInChildren<engine::MeshRenderer>(true);
        EXPECT_EQ(renderer->sortingOrder, i + 1);
        EXPECT_EQ(renderer->sortingLayerName(), "Default");
        // Stops this test before the first schedule is accessed if there is none.
        ASSERT_EQ(s->AttackSchedules().size(), 1u);
        const Soldier::AttackSchedule& attack = s->AttackSchedules()[0];
        // So short that the attack fires practically as soon as it begins.
        EXPECT_FLOAT_EQ(attack.time, 0.001f);
        EXPECT_EQ(attack.rangeOffset, Range(0, 1));
        EXPECT_EQ(attack.power, 40) << "the first attack's power";
        EXPECT_EQ(attack.maxHitCount, 1);
        EXPECT_EQ(attack.flags, 0);
    }
}

TEST(Hyakki, ATroopWithRangeAttackStrikesEveryRivalInRange) {
    HyakkiScene scene;
    // Changed after the troop was initialized but before Begin, so the schedules are evidently
    // built from the settings at dispatch.
    scene.troopSettings->abilities = {MakeAbility(T::RangeAttack)};
    scene.hyakki->Begin();
    EXPECT_EQ(scene.troopSoldiers[0]->AttackSchedules()[0].maxHitCount, -1);
}

// A battle speed and the number of frames in which ten seconds of steps pass at that speed.
struct DurationCase {
    float scale;
    int frames;
};

// The duration counts battle steps, not frames or real time. At speed 1 the 300 steps take 300
// frames; at speed 2 they take 150.
TEST(Hyakki, EndsAtTheStepAtWhichItsDurationHasAccumulatedWhateverTheSpeed) {
    // 10 s of steps: step 300, which double speed reaches in 150 frames (5 s of real time).
    for (DurationCase c : {DurationCase{1, 300}, DurationCase{2, 150}}) {
        SCOPED_TRACE(c.scale);
        HyakkiScene scene(10, c.scale);
        scene.Frame();
        scene.hyakki->Begin();
        // Stops one frame early, so that the single frame after it pins the exact end.
        scene.Frames(c.frames - 1);
        EXPECT_TRUE(scene.hyakki->IsDoing());
        EXPECT_EQ(scene.completed, 0);
        scene.Frame();
        EXPECT_FALSE(scene.hyakki->IsDoing());
        EXPECT_EQ(scene.completed, 1);
        for (HyakkiSoldier* s : scene.troopSoldiers)
            EXPECT_EQ(s->Status(), SoldierStatus::Dead) << "the troop is killed";
        EXPECT_TRUE(scene.backgrounds.background->IsPlayingTransition()) << "and the fade back begins";
        EXPECT_FALSE(scene.backgrounds.background->IsShowTransition());
        // Two seconds or more of battle time, enough for the vanishing effects to finish and for a
        // repeated completion to show.
        scene.Frames(60);
        EXPECT_EQ(scene.completed, 1) << "it ends once";
        EXPECT_EQ(scene.TroopOnField(), 0);
    }
}

// Traces the overlay's alpha through a full fade in and back. The special's background must stay
// hidden until the screen is black, and the stage's must do the same on the way back.
TEST(Hyakki, TheBackgroundFadesThroughBlackIntoTheSpecialOneAndBack) {
    HyakkiScene scene(2);
    Backgrounds& b = scene.backgrounds;
    EXPECT_EQ(b.stretchedSprite->size, engine::Vector2(30, 6)) << "stretched over the lane";
    EXPECT_EQ(b.stretchable->transform()->position(), engine::Vector3(-10, 2, 1)) << "moved to x only";
    scene.hyakki->Begin();
    // The overlay started with an alpha of 0.3.
    EXPECT_EQ(b.black->color.a, 0);
    EXPECT_EQ(b.black->color.r, 0) << "only the alpha changes";
    EXPECT_TRUE(b.stretchableRoot->activeSelf());
    EXPECT_FALSE(b.root->activeSelf());
    std::vector<float> alphas;
    // One frame more than the 31 steps of the transition, so its end is recorded too.
    for (int i = 0; i < 32; ++i) {
        scene.Frame();
        alphas.push_back(b.black->color.a);
    }
    // Half of the one-second fade darkens (15 steps), one step swaps, half brightens (15 steps).
    EXPECT_FLOAT_EQ(alphas[0], kStep / 0.5f);
    // Each step adds a fifteenth, so the fifteenth value, at index 14, reaches 1.
    EXPECT_EQ(alphas[14], 1) << "black at 0.5 s";
    EXPECT_EQ(alphas[15], 1) << "the swap step";
    EXPECT_FLOAT_EQ(alphas[16], 1 - kStep / 0.5f);
    EXPECT_EQ(alphas[30], 0);
    EXPECT_FALSE(b.background->IsPlayingTransition());
    EXPECT_TRUE(b.root->activeSelf());
    EXPECT_TRUE(b.fix->activeSelf());
    EXPECT_FALSE(b.stage->activeSelf());
    // The two loops leave out the swap step at index 15, where the alpha rests at 1 and would
    // break a strict comparison.
    for (size_t i = 1; i < 15; ++i) EXPECT_GT(alphas[i], alphas[i - 1]);
    for (size_t i = 17; i < 31; ++i) EXPECT_LT(alphas[i], alphas[i - 1]);

    // 2 s of steps have accumulated at step 61.
    scene.Frames(61 - 32 - 1);
    // Sixty frames have passed since Begin. In single precision their sum stays just short of 2 s,
    // so the special still runs.
    EXPECT_TRUE(scene.hyakki->IsDoing());
    scene.Frame();
    EXPECT_FALSE(scene.hyakki->IsDoing());
    EXPECT_TRUE(b.background->IsPlayingTransition());
    // The fade back has the same shape: 15 steps to black, one that swaps, 15 to clear.
    scene.Frames(15);
    EXPECT_TRUE(b.root->activeSelf()) << "still behind the black";
    scene.Frame();
    EXPECT_FALSE(b.root->activeSelf());
    EXPECT_FALSE(b.fix->activeSelf());
    EXPECT_TRUE(b.stage->activeSelf()) << "the stage's background is back";
    scene.Frames(15);
    EXPECT_FALSE(b.background->IsPlayingTransition());
    EXPECT_EQ(b.black->color.a, 0);
}

// Separates dying from leaving the field. The dead soldier stays listed until its effect is over,
// then it is hidden and returns to the troop's object; the special goes on without it.
TEST(Hyakki, AFallenTroopSoldierVanishesAndLeavesTheFieldAndTheEndKillsTheOthers) {
    HyakkiScene scene;
    scene.hyakki->Begin();
    scene.Frames(5);
    HyakkiSoldier* fallen = scene.troopSoldiers[1];
    fallen->Kill(false);
    EXPECT_EQ(fallen->Status(), SoldierStatus::Dead);
    EXPECT_FALSE(fallen->characterRoot->activeSelf()) << "the figures vanish";
    EXPECT_TRUE(fallen->deadEffectRoot->activeSelf());
    EXPECT_EQ(scene.TroopOnField(), 3) << "on the field while the effect plays";
    // Fifteen steps cover the 0.5 s, and the end is noticed one frame later.
    int frames = scene.FramesUntil([&] { return scene.vanished > 0; });
    EXPECT_EQ(frames, 16) << "the effect's particles live 0.5 s";
    EXPECT_EQ(scene.TroopOnField(), 2);
    EXPECT_FALSE(fallen->gameObject()->activeSelf());
    EXPECT_FALSE(fallen->deadEffectRoot->activeSelf());
    EXPECT_EQ(fallen->transform()->parent(), scene.troop->transform()) << "back under the troop";
    EXPECT_TRUE(scene.hyakki->IsDoing());

    scene.hyakki->End();
    EXPECT_EQ(scene.completed, 1) << "ended on demand, as at a win";
    EXPECT_EQ(scene.TroopOnField(), 2) << "until their effects end";
    // Longer than the 16 frames one effect takes, so both remaining soldiers are gone as well.
    scene.Frames(20);
    EXPECT_EQ(scene.vanished, 3);
    EXPECT_EQ(scene.TroopOnField(), 0);
    // The one follower left is the base.
    EXPECT_EQ(scene.Manager()->FollowerSoldiersCount(), 1);
}

// Lets a troop soldier walk up to a standing enemy and strike it. The attack must finish by itself
// as it fires, and the victim must be thrown by its own hyakkiKnockback.
TEST(Hyakki, TroopHitsNeedNoAttackAnimationAndThrowVictimsWithTheirHyakkiKnockback) {
    HyakkiScene scene;
    auto enemy = BattleScene::Unit<BattleEnemySoldierSettings>();
    // Keeps the victim at -3, so contact depends on the troop's walking alone.
    enemy->moveDistancePerSecond = 0;
    enemy->attackTargetAttributeFlags = 3;
    BattleSoldier* victim = scene.DispatchAt(false, enemy, -3);
    scene.hyakki->Begin();
    // Dispatched furthest ahead, at x = -1, and so the first to reach the victim.
    HyakkiSoldier* front = scene.troopSoldiers[2];
    std::vector<SoldierStatus> statuses;
    front->OnStatusChanged.Add([&](Soldier*, SoldierStatus, SoldierStatus s) { statuses.push_back(s); });
    // Stops at the first hit, before a second one can change the HP; the limit is 120 frames.
    scene.FramesUntil([&] { return victim->HP() < victim->MaxHP(); }, 120);
    EXPECT_EQ(victim->HP(), 60);
    ASSERT_EQ(victim->Status(), SoldierStatus::Knockbacking);
    EXPECT_EQ(victim->KnockbackPlayer()->Knockback(), victim->hyakkiKnockback);
    // Needed before reading the last but one entry, as size() - 2 would wrap around on a shorter
    // list.
    ASSERT_GE(statuses.size(), 2u);
    EXPECT_EQ(statuses[statuses.size() - 2], SoldierStatus::Attacking);
    EXPECT_EQ(statuses.back(), SoldierStatus::Staying) << "the attack ended as it fired";
}

}  // namespace
}  // namespace game::testing
