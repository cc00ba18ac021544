/*
 * Plays clips on a legacy Animation and checks in which frame their events arrive and when playing
 * ends. Clip builds a clip from JSON, MakeRig puts it on an object next to a Relay, and the Relay
 * notes each event with its frame number, as in "Hit @2". Time moves only through Step and Run.
 * Their steps of 0.125 and 0.25 are exact in binary, so clip time lands right on an event or on
 * the clip's end rather than just beside it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/LegacyAnimation.h"

using namespace engine;

namespace {
// Receives the clip events of its object, like a relay that turns them into a code event.
class Relay : public Component, public AnimationEventTarget {
    ENGINE_COMPONENT(Relay)
    std::vector<std::string> received;
    std::function<void(const AnimationEvent&)> onEvent;
    void OnAnimationEvent(const AnimationEvent& e) override {
        // Recorded before the handler runs, so an event whose handler stops the clip is still in
        // the list.
        received.push_back(e.stringParameter + " @" + std::to_string(Time::frameCount()));
        if (onEvent) onEvent(e);
    }
};

// Goes through FromJson instead of filling the clip directly, so the tests also cover how clip
// data is read.
std::shared_ptr<const AnimationClip> Clip(std::string name, float length, std::string wrap,
                                          std::vector<std::pair<float, std::string>> events) {
    nlohmann::json j = {{"name", name}, {"length", length}, {"wrapMode", wrap}, {"events", nlohmann::json::array()}};
    for (auto& [t, s] : events)
        j["events"].push_back({{"time", t}, {"functionName", "SendEvent"}, {"stringParameter", s}});
    return std::make_shared<AnimationClip>(AnimationClip::FromJson(j));
}

struct Rig {
    // Neither pointer owns anything: both components belong to the object that MakeRig creates.
    Animation* animation;
    Relay* relay;
};

Rig MakeRig(std::shared_ptr<const AnimationClip> clip, bool playAutomatically = false) {
    auto* g = GameObject::Create("Cannon");
    // Inactive while it is put together. The Animation is then first enabled with its clip and
    // playAutomatically already set, and the Relay is there before any event can come.
    g->SetActive(false);
    auto* a = g->AddComponent<Animation>();
    a->playAutomatically = playAutomatically;
    a->SetClip(std::move(clip));
    auto* r = g->AddComponent<Relay>();
    g->SetActive(true);
    return {a, r};
}

class Starter : public Component {
    ENGINE_COMPONENT(Starter)
    std::function<void()> onUpdate;

protected:
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

using Lines = std::vector<std::string>;
}  // namespace

TEST(LegacyAnimation, EventsComeAtTheirTimesAndTheClipStopsAfterItsEnd) {
    Engine e;
    Rig rig = MakeRig(Clip("Shot", 0.5f, "Once", {{0.0f, "Begin"}, {0.25f, "Hit"}, {0.5f, "Finish"}}));
    EXPECT_FALSE(rig.animation->isPlaying());
    EXPECT_TRUE(rig.animation->Play());
    EXPECT_TRUE(rig.animation->isPlaying());
    e.Step(0.125f);
    EXPECT_EQ(rig.relay->received, (Lines{"Begin @1"}));
    e.Step(0.125f);
    EXPECT_EQ(rig.relay->received, (Lines{"Begin @1", "Hit @2"}));
    // Clip time is 0.375 here. The next step reaches 0.5, where the event at the very end is still
    // raised before the clip stops.
    e.Step(0.125f);
    EXPECT_TRUE(rig.animation->isPlaying());
    e.Step(0.125f);
    EXPECT_EQ(rig.relay->received, (Lines{"Begin @1", "Hit @2", "Finish @4"}));
    EXPECT_FALSE(rig.animation->isPlaying());
    e.Run(4, 0.125f);
    EXPECT_EQ(rig.relay->received.size(), 3u);
}

TEST(LegacyAnimation, PlayedFromAnUpdateRaisesTimeZeroInTheSameFrame) {
    Engine e;
    Rig rig = MakeRig(Clip("Shot", 0.5f, "Once", {{0.0f, "Begin"}, {0.25f, "Hit"}}));
    auto* starter = GameObject::Create("Starter")->AddComponent<Starter>();
    starter->onUpdate = [&] {
        if (Time::frameCount() == 3) rig.animation->Play();
    };
    e.Run(3, 0.125f);
    EXPECT_EQ(rig.relay->received, (Lines{"Begin @3"}));
    // Frame 3 raised time zero without moving the clip on. Frames 4 and 5 add 0.125 each, which
    // reaches Hit at 0.25.
    e.Run(2, 0.125f);
    EXPECT_EQ(rig.relay->received, (Lines{"Begin @3", "Hit @5"}));
}

TEST(LegacyAnimation, LoopingClipRaisesItsEventsOnEveryPass) {
    Engine e;
    Rig rig = MakeRig(Clip("Idle", 0.5f, "Loop", {{0.25f, "Tick"}}));
    rig.animation->Play();
    // Eight steps are two passes of 0.5. The tick at 0.25 comes in frame 2 and again at 0.75 of
    // total time, frame 6.
    e.Run(8, 0.125f);
    EXPECT_EQ(rig.relay->received, (Lines{"Tick @2", "Tick @6"}));
    EXPECT_TRUE(rig.animation->isPlaying());
}

TEST(LegacyAnimation, StateSpeedScalesTheClip) {
    Engine e;
    Rig rig = MakeRig(Clip("Shot", 0.5f, "Once", {{0.25f, "Hit"}}));
    rig.animation->Play();
    // Each step now adds 0.0625: three steps give 0.1875, and the fourth reaches 0.25.
    rig.animation->GetState("Shot")->speed = 0.5f;
    e.Run(3, 0.125f);
    EXPECT_TRUE(rig.relay->received.empty());
    e.Step(0.125f);
    EXPECT_EQ(rig.relay->received, (Lines{"Hit @4"}));
    // Speed 0 freezes the clip at 0.25, but it still counts as playing.
    rig.animation->GetState("Shot")->speed = 0;
    e.Run(20, 0.125f);
    EXPECT_TRUE(rig.animation->isPlaying());
    // From 0.25, steps of 0.25 reach the end within two frames.
    rig.animation->GetState("Shot")->speed = 2;
    e.Run(2, 0.125f);
    EXPECT_FALSE(rig.animation->isPlaying());
}

TEST(LegacyAnimation, JumpingToTheEndSkipsTheEventsBetweenAndStops) {
    Engine e;
    Rig rig = MakeRig(Clip("Phase2", 1.0f, "Once", {{0.5f, "Reveal"}}));
    rig.animation->Play();
    e.Step(0.125f);
    // Moves the clip from 0.125 to its end. Setting the time does not raise Reveal at 0.5, and the
    // next step finds the clip finished.
    rig.animation->GetState("Phase2")->SetNormalizedTime(1);
    e.Step(0.125f);
    EXPECT_FALSE(rig.animation->isPlaying());
    EXPECT_TRUE(rig.relay->received.empty());
}

TEST(LegacyAnimation, PlayingAPlayingClipGoesOnAndStopRewinds) {
    Engine e;
    Rig rig = MakeRig(Clip("Shot", 1.0f, "Once", {}));
    rig.animation->Play();
    e.Run(2, 0.25f);
    // A second Play does not restart the clip: the time stays at the 0.5 that two steps of 0.25
    // gave.
    rig.animation->Play();
    EXPECT_FLOAT_EQ(rig.animation->GetState("Shot")->time(), 0.5f);
    rig.animation->Stop();
    EXPECT_FALSE(rig.animation->isPlaying());
    EXPECT_FLOAT_EQ(rig.animation->GetState("Shot")->time(), 0.0f);
    EXPECT_FALSE(rig.animation->Play("Unknown"));
}

TEST(LegacyAnimation, PlaysAutomaticallyWhenItsObjectComesBackAndStopsWhenItGoes) {
    Engine e;
    Rig rig = MakeRig(Clip("Intro", 0.5f, "Once", {{0.0f, "Begin"}}), true);
    EXPECT_TRUE(rig.animation->isPlaying());
    e.Step(0.125f);
    rig.animation->gameObject()->SetActive(false);
    EXPECT_FALSE(rig.animation->isPlaying());
    e.Run(2, 0.125f);
    // Two frames passed while the object was inactive. Activation plays from time zero again, so
    // Begin comes a second time, in frame 4.
    rig.animation->gameObject()->SetActive(true);
    e.Step(0.125f);
    EXPECT_EQ(rig.relay->received, (Lines{"Begin @1", "Begin @4"}));
}

TEST(LegacyAnimation, AHandlerThatStopsTheClipEndsItsEvents) {
    Engine e;
    Rig rig = MakeRig(Clip("Shot", 0.5f, "Once", {{0.1f, "Hit"}, {0.2f, "After"}}));
    rig.relay->onEvent = [&](const AnimationEvent& ev) {
        if (ev.stringParameter == "Hit") rig.animation->Stop();
    };
    rig.animation->Play();
    // This single step passes both events. Stopping inside Hit must also drop After, which was
    // already due.
    e.Step(0.25f);
    EXPECT_EQ(rig.relay->received, (Lines{"Hit @1"}));
}

TEST(LegacyAnimation, ClipDataKeepsEventsInTimeOrder) {
    auto c = Clip("Mixed", 1.0f, "ClampForever", {{0.75f, "b"}, {0.25f, "a"}});
    ASSERT_EQ(c->events.size(), 2u);
    EXPECT_EQ(c->events[0].stringParameter, "a");
    EXPECT_EQ(c->events[0].functionName, "SendEvent");
    EXPECT_EQ(c->wrapMode, AnimationWrapMode::ClampForever);

    Engine e;
    Rig rig = MakeRig(c);
    rig.animation->Play();
    // Runs 2.5 seconds over a clip of 1 second, and each event still comes only once.
    e.Run(10, 0.25f);
    EXPECT_TRUE(rig.animation->isPlaying());  // holds its last moment
    EXPECT_EQ(rig.relay->received.size(), 2u);
}
