/*
 * Tests small animation and transform components by stepping the engine at 1/30 s and checking on
 * which frame a notice comes or where an object ends up. Where set-up must be finished before a
 * component first wakes, its object is built inactive and switched on once handlers are attached.
 * Handlers write frame numbers or texts to local lists, which the checks then compare. Exact
 * limits are counted by adding float frame times, as rounding can shift them by a frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "framework/AnimatorStateWatchBehaviour.h"
#include "framework/FixedPosition.h"
#include "framework/ParticleAliveness.h"
#include "framework/TransformCopyer.h"

using namespace game;
using engine::Engine;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kFrame = 1.0f / 30;

// The first frame (counted from 1) at which single-precision frame times reach `seconds`.
int FrameReaching(float seconds) {
    // Adds in float, frame by frame, because a plain division can disagree: 0.5 s is 15 frames on
    // paper, but the rounded sum may need one more to reach it.
    float sum = 0;
    for (int f = 1;; ++f) {
        sum += kFrame;
        if (sum >= seconds) return f;
    }
}

TEST(AnimatorStateWatchBehaviour, RelaysEntryAndExitOfTheStatesThatCarryIt) {
    Engine engine;
    GameObject* g = GameObject::Create("Transition");
    // Kept inactive so that the entry into the default state In happens after the handlers are
    // attached, not during set-up.
    g->SetActive(false);
    auto* animator = g->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(std::make_shared<engine::AnimatorController>(
        engine::AnimatorController::FromJson(nlohmann::json::parse(R"({"defaultState": "In", "states": [
            {"name": "In", "length": 0.5, "behaviours": ["AnimatorStateWatchBehaviour"],
             "transitions": [{"to": "Covered", "exitTime": 1.0}]},
            {"name": "Covered", "length": 1, "loop": true}]})"))));
    auto behaviours = animator->GetBehaviours<AnimatorStateWatchBehaviour>();
    ASSERT_EQ(behaviours.size(), 1u);

    std::vector<std::string> heard;
    behaviours[0]->OnEnter.Add([&](const engine::AnimatorStateInfo& info) {
        heard.push_back("enter " + info.name + "@" + std::to_string(engine.frameCount()));
    });
    int exitId = behaviours[0]->OnExit.Add([&](const engine::AnimatorStateInfo& info) {
        heard.push_back("exit " + info.name + "@" + std::to_string(engine.frameCount()));
    });
    g->SetActive(true);
    engine.Run(30, kFrame);
    // The enter notice comes in the first media step; the state is left once its 0.5 s are summed.
    EXPECT_EQ(heard, (std::vector<std::string>{"enter In@1", "exit In@" + std::to_string(FrameReaching(0.5f))}));

    behaviours[0]->OnExit.Remove(exitId);
    heard.clear();
    animator->Play("In");
    engine.Run(30, kFrame);
    // 30 frames have passed, so Play takes effect on frame 31. The state is left again during this
    // run, but the removed exit handler adds nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"enter In@31"}));
}

// A particle effect: a burst at 0 of particles living `lifetime` seconds, emitting for `duration`.
engine::ParticleSystem* MakeParticles(const std::string& name, engine::Transform* parent, float duration,
                                      float lifetime, float rate) {
    GameObject* g = GameObject::Create(name, parent);
    auto* ps = g->AddComponent<engine::ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = duration;
    ps->main.startLifetime = lifetime;
    // With a rate of 0 the system emits the burst of three particles at time 0 and nothing more.
    ps->emission.rateOverTime = rate;
    ps->emission.bursts = {{0, 3}};
    return ps;
}

TEST(ParticleAliveness, ReportsOnceWhenEveryListedSystemAndItsChildrenHaveDiedOut) {
    Engine engine;
    GameObject* effect = GameObject::Create("HitEffect");
    effect->SetActive(false);
    engine::ParticleSystem* spark = MakeParticles("Spark", effect->transform(), 0.1f, 0.2f, 0);
    MakeParticles("Smoke", spark->transform(), 1.0f, 0.5f, 10);  // a child still emitting
    auto* watcher = effect->AddComponent<ParticleAliveness>();
    // Smoke is not listed; the watcher has to find it as a child of the spark.
    watcher->particles = {spark};
    std::vector<long long> dead;
    watcher->OnDead.Add([&](ParticleAliveness* self) {
        EXPECT_EQ(self, watcher);
        dead.push_back(engine.frameCount());
    });

    effect->SetActive(true);
    engine.Run(15, kFrame);  // the spark's own particles are gone after 0.2 s; the smoke lives on
    // The argument decides whether children count, so the same system reads dead by itself and
    // alive with the smoke.
    EXPECT_TRUE(spark->IsAlive(false) == false && spark->IsAlive(true));
    EXPECT_TRUE(dead.empty());
    engine.Run(60, kFrame);
    ASSERT_EQ(dead.size(), 1u);  // once, however many frames follow
    EXPECT_FALSE(spark->IsAlive(true));
    EXPECT_FALSE(watcher->IsAlive());
    const long long diedAt = dead[0];
    // A lower bound, since the smoke emits for 1.0 s and its last particles live up to 0.5 s
    // longer.
    EXPECT_GT(diedAt, FrameReaching(1.0f));

    // Switched off and on again, it is armed again.
    watcher->SetEnabled(false);
    watcher->SetEnabled(true);
    // The systems are already dead, so the re-armed watcher reports again on the next frame.
    engine.Step(kFrame);
    EXPECT_EQ(dead.size(), 2u);
}

TEST(ParticleAliveness, AnEmptyListReportsAtTheFirstFrameAfterSwitchingOn) {
    Engine engine;
    GameObject* g = GameObject::Create("Empty");
    g->SetActive(false);
    auto* watcher = g->AddComponent<ParticleAliveness>();
    int dead = 0;
    watcher->OnDead.Add([&](ParticleAliveness*) { ++dead; });
    g->SetActive(true);
    // IsAlive tells whether the watcher still waits to report, so it is true here although no
    // particles exist.
    EXPECT_TRUE(watcher->IsAlive());
    EXPECT_EQ(dead, 0);
    engine.Step(kFrame);
    EXPECT_EQ(dead, 1);
    engine.Run(3, kFrame);
    EXPECT_EQ(dead, 1);

    auto* unheard = GameObject::Create("Unheard")->AddComponent<ParticleAliveness>();
    engine.Step(kFrame);  // no handlers: it disarms all the same
    EXPECT_FALSE(unheard->IsAlive());
}

// Moves its object by (1, 1, 1) every frame.
class Mover : public engine::Component {
    ENGINE_COMPONENT(Mover)
protected:
    void Update() override { transform()->SetPosition(transform()->position() + Vector3(1, 1, 1)); }
};

TEST(TransformComponents, ACopyerFollowsItsTargetAndAFixedPositionPinsOnlyItsAxes) {
    Engine engine;
    GameObject* target = GameObject::Create("Target");
    target->transform()->localScale = {2, 3, 1};
    target->AddComponent<Mover>();
    GameObject* parent = GameObject::Create("Parent");
    // The offset makes world and local position differ, so a copyer that wrote the local one would
    // fail the check below.
    parent->transform()->localPosition = {10, 0, 0};
    GameObject* copy = GameObject::Create("Copy", parent->transform());
    auto* copyer = copy->AddComponent<TransformCopyer>();
    copyer->target = target->transform();
    copyer->doCopyPosition = true;
    copyer->doCopyLocalScale = true;

    GameObject* pinned = GameObject::Create("Pinned");
    pinned->transform()->localPosition = {0, 5, 0};
    pinned->AddComponent<Mover>();
    auto* fixed = pinned->AddComponent<FixedPosition>();
    fixed->fixY = true;
    // Stores the current position, so y is held at 5 while the Mover raises x and z to 3.
    fixed->Save();

    GameObject* unsaved = GameObject::Create("Unsaved");
    unsaved->transform()->localPosition = {4, 4, 4};
    unsaved->AddComponent<FixedPosition>()->fixZ = true;

    engine.Run(3, kFrame);
    // Equal after a frame in which the target moved, so the copy has to be made after the target's
    // Update.
    EXPECT_EQ(copy->transform()->position(), target->transform()->position());
    EXPECT_EQ(copy->transform()->localScale, Vector3(2, 3, 1));
    EXPECT_EQ(pinned->transform()->position(), Vector3(3, 5, 3));
    EXPECT_EQ(unsaved->transform()->position(), Vector3(4, 4, 0));  // pinned to zero until saved

    // The target goes on to (4, 4, 4) while the copy stays at (3, 3, 3).
    copyer->doCopyPosition = false;
    Vector3 before = copy->transform()->position();
    engine.Step(kFrame);
    EXPECT_EQ(copy->transform()->position(), before);
}

}  // namespace
