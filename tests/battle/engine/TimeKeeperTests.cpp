/*
 * Checks how a TimeKeeper passes its scale on to the Timelines registered with it, and who owns
 * what when either side goes away. Timelines join singly through AddTimeline or by AddTarget,
 * which searches a whole object tree and can create missing ones. A changed clock scale goes out
 * with Update, multiplied by the unique scale of each timeline. The two helper components record
 * what reaches them. An Engine is created first in each test, before the clock and the objects.
 */
#include <gtest/gtest.h>

#include "battle/engine/TimeKeeper.h"
#include "battle/engine/Timeline.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game::testing {
namespace {

// A component of the program that follows the clock through its own time scale.
class DropEffect : public engine::Component, public ISimpleTimelineTarget {
    ENGINE_COMPONENT(DropEffect)
    float TimeScale() const override { return timeScale; }
    void SetTimeScale(float value) override { timeScale = value; }
    float timeScale = 1;
};

class CountingTimeline : public Timeline {
    ENGINE_COMPONENT(CountingTimeline)
    void Initialize() override {
        // The base call has to stay, since the override replaces it; HasInitialized and the like
        // belong to the base.
        Timeline::Initialize();
        ++initialized;
    }
    void ApplyScale(float scale) override { last = scale; }
    int initialized = 0;
    // No scale used here is negative, so -1 means that nothing was pushed, which 0 could not show.
    float last = -1;
};

TEST(TimeKeeper, TargetWithoutTimelinesGetsAPlainOne) {
    engine::Engine engine;
    TimeKeeper keeper(1);
    engine::GameObject* root = engine::GameObject::Create("Effects");
    keeper.AddTarget(root->transform(), false);
    // The object had no timeline, so AddTarget made a plain one for it, already initialised and
    // tied to this clock.
    auto* plain = root->GetComponent<Timeline>();
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(keeper.Manages(plain));
    EXPECT_EQ(plain->TimeKeeper(), &keeper);
    EXPECT_TRUE(plain->HasInitialized());
}

TEST(TimeKeeper, TargetRegistersTheTimelinesOfActiveDescendantsOnly) {
    engine::Engine engine;
    TimeKeeper keeper(2);
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* active = engine::GameObject::Create("Active", root->transform());
    engine::GameObject* hidden = engine::GameObject::Create("Hidden", root->transform());
    hidden->SetActive(false);
    auto* a = active->AddComponent<CountingTimeline>();
    auto* b = hidden->AddComponent<CountingTimeline>();
    keeper.AddTarget(root->transform(), false);
    EXPECT_TRUE(keeper.Manages(a));
    EXPECT_FALSE(keeper.Manages(b));
    // Registering pushes the current scale at once; no Update was called.
    EXPECT_EQ(a->last, 2);
    EXPECT_EQ(a->initialized, 1) << "initialised once, at creation";
    EXPECT_EQ(root->GetComponent<Timeline>(), nullptr) << "no plain timeline where one was found";
}

TEST(TimeKeeper, RulesCreateTimelinesOnceForSimpleTargets) {
    engine::Engine engine;
    TimeKeeper keeper(1);
    engine::GameObject* root = engine::GameObject::Create("Weather");
    engine::GameObject* drop = engine::GameObject::Create("Drop", root->transform());
    engine::GameObject* sleeping = engine::GameObject::Create("Sleeping", root->transform());
    sleeping->SetActive(false);
    auto* effect = drop->AddComponent<DropEffect>();
    auto* asleep = sleeping->AddComponent<DropEffect>();

    keeper.AddTarget(root->transform(), true);
    // The second call finds the timelines made by the first and adds no more, so a target may be
    // added again.
    keeper.AddTarget(root->transform(), true);
    EXPECT_EQ(drop->GetComponents<SimpleTimeline>().size(), 1u);
    EXPECT_EQ(sleeping->GetComponents<SimpleTimeline>().size(), 1u) << "rules also reach inactive objects";

    keeper.SetScale(2);
    keeper.Update();
    EXPECT_EQ(effect->timeScale, 2);
    EXPECT_EQ(asleep->timeScale, 2);

    // Without rules only the timelines already there are registered.
    TimeKeeper other(1);
    // A new clock comes with its rules in place; they have to be cleared to switch them off.
    other.ClearTimelineAddingRule();
    engine::GameObject* lone = engine::GameObject::Create("Lone");
    lone->AddComponent<DropEffect>();
    other.AddTarget(lone->transform(), true);
    EXPECT_EQ(lone->GetComponent<SimpleTimeline>(), nullptr);
}

TEST(TimeKeeper, UniqueScaleMultipliesTheClockScale) {
    engine::Engine engine;
    TimeKeeper keeper(2);
    engine::GameObject* body = engine::GameObject::Create("Body");
    auto* timeline = body->AddComponent<CountingTimeline>();
    keeper.AddTimeline(timeline);
    timeline->SetUniqueScale(0);
    // 2 * 0 = 0, pushed by SetUniqueScale itself without waiting for Update. A unique scale of 0
    // thus holds a body still whatever the clock does, as the next Update at scale 1 shows.
    EXPECT_EQ(timeline->last, 0);
    keeper.SetScale(1);
    keeper.Update();
    EXPECT_EQ(timeline->last, 0);
    timeline->SetUniqueScale(1);
    EXPECT_EQ(timeline->last, 1);
    timeline->UpdateScale(2);
    EXPECT_EQ(timeline->last, 2);
}

TEST(TimeKeeper, RemovedTargetsLeaveAndAreDestroyed) {
    engine::Engine engine;
    TimeKeeper keeper(1);
    engine::GameObject* body = engine::GameObject::Create("Body");
    auto* timeline = body->AddComponent<CountingTimeline>();
    keeper.AddTarget(body->transform(), false);
    // The engine's Ref turns empty when the component is destroyed, while the raw pointer would
    // dangle. The clock lets go at once, but the component disappears only with the next engine
    // step.
    engine::Ref<Timeline> ref = timeline;
    keeper.RemoveTarget(body->transform());
    EXPECT_FALSE(keeper.Manages(timeline));
    engine.Step(0.1f);
    EXPECT_FALSE(ref);

    auto* kept = body->AddComponent<CountingTimeline>();
    keeper.AddTimeline(kept);
    keeper.RemoveTimeline(kept);
    EXPECT_FALSE(keeper.Manages(kept));
    engine.Step(0.1f);
    EXPECT_NE(body->GetComponent<CountingTimeline>(), nullptr) << "RemoveTimeline keeps the component";
}

TEST(TimeKeeper, TimelinesOutliveTheirClockSafely) {
    engine::Engine engine;
    engine::GameObject* body = engine::GameObject::Create("Body");
    auto* timeline = body->AddComponent<CountingTimeline>();
    {
        // The inner scope ends the clock while the timeline lives on in the engine. The clock must
        // clear the pointers to itself on the way out.
        TimeKeeper keeper(2);
        keeper.AddTimeline(timeline);
        EXPECT_EQ(timeline->TimeKeeper(), &keeper);
    }
    EXPECT_EQ(timeline->TimeKeeper(), nullptr);
    // Registration had already pushed 2, so the marker is set back before testing that nothing
    // more arrives.
    timeline->last = -1;
    timeline->SetUniqueScale(0.5f);
    EXPECT_EQ(timeline->UniqueScale(), 0.5f);
    EXPECT_EQ(timeline->last, -1) << "without a clock nothing is pushed";
}

TEST(TimeKeeper, ResetClearsTheTimesButKeepsTheScale) {
    engine::Engine engine;
    TimeKeeper keeper(2);
    // The engine step supplies the 0.5 seconds that Update then reads; scaled by 2 they count as
    // 1.
    engine.Step(0.5f);
    keeper.Update();
    EXPECT_EQ(keeper.Time(), 0.5f);
    EXPECT_EQ(keeper.ScaledTime(), 1.0f);
    keeper.Reset();
    EXPECT_EQ(keeper.Time(), 0);
    EXPECT_EQ(keeper.ScaledTime(), 0);
    EXPECT_EQ(keeper.DeltaTime(), 0);
    EXPECT_EQ(keeper.ScaledDeltaTime(), 0);
    // The scale is a setting and not a measured time, so Reset leaves it alone.
    EXPECT_EQ(keeper.Scale(), 2);
}

}  // namespace
}  // namespace game::testing
