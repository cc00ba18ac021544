/*
 * Checks how a TimeKeeper's scale reaches animators, legacy animations, particle systems and
 * skeleton players through the timeline component attached beside each of them. Timelines come
 * either from AddTarget, which follows the installed rules, or from a test that adds one itself
 * and hands it to AddTimeline. SetScale only stores a value; Update pushes it to the timelines,
 * which multiply it with the speed their target started with. The tests therefore fix the order of
 * SetScale, Update and engine steps, and read the speeds between them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/engine/AnimationTimeline.h"
#include "battle/engine/AnimatorTimeline.h"
#include "battle/engine/ParticleSystemTimeline.h"
#include "battle/engine/SkeletonPlayerTimeline.h"
#include "battle/engine/TimeKeeper.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/LegacyAnimation.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Skeleton.h"
#include "engine/Transform.h"
#include "framework/SkeletonPlayer.h"

namespace game::testing {
namespace {

// Length of one engine step, 1/30 rounded to float; expected track and clip times are multiples of
// it.
constexpr float kFrame = 0.033333335f;

// Built on the first call and shared by every later one, which is possible because callers get it
// as const. Its "move" animation is the name Effects plays.
std::shared_ptr<const engine::SkeletonData> Walker() {
    static auto data = std::make_shared<const engine::SkeletonData>(engine::SkeletonData::FromJsonText(R"({
      "bones": [{"name": "root"}],
      "animations": {"move": {"duration": 1.0}}
    })"));
    return data;
}

// Unlike Walker, each call builds a new controller, so the two animators in Effects share none.
std::shared_ptr<const engine::AnimatorController> Looping() {
    return std::make_shared<engine::AnimatorController>(engine::AnimatorController::FromJson(
        {{"states", {{{"name", "Idle"}, {"length", 1.0}, {"loop", true}}}}}));
}

// The director's four rules on a fresh clock.
void InstallRules(TimeKeeper& keeper) {
    keeper.AddTimelineAddingRule<engine::Animator, AnimatorTimeline>();
    keeper.AddTimelineAddingRule<engine::Animation, AnimationTimeline>();
    keeper.AddTimelineAddingRule<engine::ParticleSystem, ParticleSystemTimeline>();
    keeper.AddTimelineAddingRule<SkeletonPlayer, SkeletonPlayerTimeline>();
}

// One target of each kind that the first test scales, all on children of one root. The constructor
// creates game objects, so an engine has to exist before an Effects does. The pointers don't own
// their objects; nothing here destroys them.
struct Effects {
    engine::GameObject* root = nullptr;
    engine::Animator* animator = nullptr;
    engine::Animator* halfSpeedAnimator = nullptr;
    engine::ParticleSystem* particles = nullptr;
    engine::SkeletonAnimation* skeleton = nullptr;
    SkeletonPlayer* player = nullptr;

    Effects() {
        root = engine::GameObject::Create("Weather");
        animator = engine::GameObject::Create("Clouds", root->transform())->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(Looping());
        halfSpeedAnimator = engine::GameObject::Create("Rain", root->transform())->AddComponent<engine::Animator>();
        halfSpeedAnimator->SetRuntimeAnimatorController(Looping());
        // Set before any timeline is attached, so 0.5 is the initial speed that later scales
        // multiply.
        halfSpeedAnimator->speed = 0.5f;
        particles = engine::GameObject::Create("Drops", root->transform())->AddComponent<engine::ParticleSystem>();
        engine::GameObject* figure = engine::GameObject::Create("Figure", root->transform());
        skeleton = figure->AddComponent<engine::SkeletonAnimation>();
        player = figure->AddComponent<SkeletonPlayer>();
        player->Initialize(Walker());
        player->SetAnimation("move", true);
    }
};

TEST(TimelineKinds, PauseFreezesEveryKindAndSpeedUpDoublesTheirInitialSpeeds) {
    engine::Engine engine;
    TimeKeeper keeper(1);
    InstallRules(keeper);
    Effects effects;
    // Only the root is registered while the targets sit on its children, so the call has to reach
    // down the hierarchy. The second call must find the timelines already there and add none.
    keeper.AddTarget(effects.root->transform(), true);
    keeper.AddTarget(effects.root->transform(), true);
    for (engine::GameObject* g : {effects.animator->gameObject(), effects.halfSpeedAnimator->gameObject(),
                                  effects.particles->gameObject(), effects.skeleton->gameObject()})
        EXPECT_EQ(g->GetComponents<Timeline>().size(), 1u) << g->name << ": one timeline, however often registered";

    keeper.SetScale(0);
    EXPECT_EQ(effects.animator->speed, 1) << "a scale reaches the timelines only at the next update";
    engine.Step(kFrame);
    keeper.Update();
    EXPECT_EQ(effects.animator->speed, 0);
    EXPECT_EQ(effects.halfSpeedAnimator->speed, 0);
    EXPECT_EQ(effects.particles->main.simulationSpeed, 0);
    EXPECT_EQ(effects.skeleton->timeScale, 0);
    // Five engine steps at scale 0 must leave this track time exactly as it is, hence the plain
    // equality below.
    float frozenAt = effects.skeleton->state()->GetCurrent(0)->trackTime;
    engine.Run(5, kFrame);
    EXPECT_EQ(effects.skeleton->state()->GetCurrent(0)->trackTime, frozenAt) << "the skeleton stands still";

    // Going from 0 to 2 shows that the current speed isn't the base: 0 * 2 would stay 0, while the
    // remembered 0.5 * 2 gives 1.
    keeper.SetScale(2);
    keeper.Update();
    EXPECT_EQ(effects.animator->speed, 2);
    EXPECT_EQ(effects.halfSpeedAnimator->speed, 1.0f) << "relative to the speed found at initialisation";
    EXPECT_EQ(effects.particles->main.simulationSpeed, 2);
    EXPECT_EQ(effects.skeleton->timeScale, 2);
    engine.Step(kFrame);
    // One step at time scale 2 moves the track by two frame lengths.
    EXPECT_FLOAT_EQ(effects.skeleton->state()->GetCurrent(0)->trackTime, frozenAt + 2 * kFrame);
}

// Scale 2 is pushed while the player has no skeleton data yet. Initialize then leaves the skeleton
// at time scale 1, and the kept 2 arrives only with the next push.
TEST(TimelineKinds, UninitialisedSkeletonPlayerKeepsItsSpeedUntilTheNextPush) {
    engine::Engine engine;
    TimeKeeper keeper(1);
    engine::GameObject* figure = engine::GameObject::Create("Sniper");
    auto* skeleton = figure->AddComponent<engine::SkeletonAnimation>();
    auto* player = figure->AddComponent<SkeletonPlayer>();
    auto* timeline = figure->AddComponent<SkeletonPlayerTimeline>();
    keeper.AddTimeline(timeline);
    keeper.SetScale(2);
    keeper.Update();

    player->Initialize(Walker());
    EXPECT_EQ(skeleton->timeScale, 1) << "initialised after the push: its own starting speed";
    keeper.SetScale(2);
    keeper.Update();
    EXPECT_EQ(skeleton->timeScale, 1) << "the same scale again pushes nothing";
    // Takes effect without a keeper update: the kept scale 2 times the unique scale 1 is written
    // at once.
    timeline->SetUniqueScale(1);
    EXPECT_EQ(skeleton->timeScale, 2) << "a unique-scale change is a push";
    keeper.SetScale(0);
    keeper.Update();
    EXPECT_EQ(skeleton->timeScale, 0);
}

// A legacy animation has its speed on the clip's state, and the timeline sets it only while the
// clip plays. Until then it just keeps the scale.
TEST(TimelineKinds, LegacyClipStartedAfterAScaleChangeRunsAtTheKeptScaleFromTheNextFrame) {
    engine::Engine engine;
    TimeKeeper keeper(1);
    engine::GameObject* cannon = engine::GameObject::Create("Cannon");
    auto* animation = cannon->AddComponent<engine::Animation>();
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Fire";
    clip->length = 2;
    animation->SetClip(clip);
    animation->playAutomatically = false;
    auto* timeline = cannon->AddComponent<AnimationTimeline>();
    keeper.AddTimeline(timeline);
    keeper.SetScale(2);
    keeper.Update();
    EXPECT_EQ(timeline->CurrentScale(), 2);
    EXPECT_EQ(animation->GetState("Fire")->speed, 1) << "not playing: nothing is set yet";

    animation->Play();
    // No keeper update happens between Play and this step, so the timeline itself must apply the
    // kept scale during the frame, early enough for the clip to advance by 2 * kFrame.
    engine.Step(kFrame);
    EXPECT_EQ(animation->GetState("Fire")->speed, 2);
    EXPECT_FLOAT_EQ(animation->GetState("Fire")->time(), 2 * kFrame) << "the first frame already runs at 2";
}

// Adds each timeline to an object without the component it drives and expects the same message
// twice, once when it is added and once when the keeper takes it on.
TEST(TimelineKinds, MissingTargetsAreReported) {
    struct Case {
        const char* message;
        std::function<Timeline*(engine::GameObject*)> add;
    };
    // The messages are looked up in the log exactly as spelled here, so a change to the logged
    // text has to be made in both places.
    for (const Case& c : {Case{"AnimationTimlineのtargetが存在しません。",
                               [](engine::GameObject* g) -> Timeline* { return g->AddComponent<AnimationTimeline>(); }},
                          Case{"AnimatorTimlineのtargetが存在しません。",
                               [](engine::GameObject* g) -> Timeline* { return g->AddComponent<AnimatorTimeline>(); }},
                          Case{"ParticleSystemTimelineのtargetが存在しません。", [](engine::GameObject* g) -> Timeline* {
                                   return g->AddComponent<ParticleSystemTimeline>();
                               }}}) {
        engine::Engine engine;
        engine::Log::Clear();
        TimeKeeper keeper(1);
        Timeline* timeline = c.add(engine::GameObject::Create("Empty"));
        EXPECT_TRUE(engine::Log::Contains(c.message)) << c.message << " at initialisation";
        // Without this the message from initialisation would still be in the log and satisfy the
        // second check.
        engine::Log::Clear();
        keeper.AddTimeline(timeline);
        EXPECT_TRUE(engine::Log::Contains(c.message)) << c.message << " when a scale is applied";
    }
}

}  // namespace
}  // namespace game::testing
