/*
 * Steps particle systems by hand in quarter-second frames and checks when they are alive, playing
 * or emitting, and how many particles they hold. MakeBurst gives each test a system that emits
 * five particles at time 0 and runs for half a second; the test then changes its settings, calls
 * Play unless it plays on activation, and counts frames. A quarter is exact in binary, so sums of
 * frames meet the limits without rounding error.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"

using namespace engine;

namespace {
// One burst at the start, no steady emission.
ParticleSystem* MakeBurst(const char* name, float lifetime, Transform* parent = nullptr, bool playOnAwake = false) {
    auto* g = GameObject::Create(name, parent);
    // Inactive while the settings are filled in, so a system with playOnAwake starts at
    // SetActive(true) below with all of them in place.
    g->SetActive(false);
    auto* p = g->AddComponent<ParticleSystem>();
    p->main.duration = 0.5f;
    p->main.loop = false;
    p->main.startLifetime = lifetime;
    p->main.playOnAwake = playOnAwake;
    p->emission.rateOverTime = 0;
    p->emission.bursts = {{0, 5}};
    g->SetActive(true);
    return p;
}
}  // namespace

TEST(ParticleSystem, DiesAfterTheLifetimeOfItsLastParticle) {
    Engine e;
    ParticleSystem* p = MakeBurst("Hit", 1.0f);
    EXPECT_FALSE(p->IsAlive());
    p->Play();
    EXPECT_TRUE(p->IsAlive());
    EXPECT_TRUE(p->isPlaying());
    e.Step(0.25f);
    EXPECT_EQ(p->particleCount(), 5);
    // Now at 0.75 s: past the duration of 0.5, but short of the 1.0 that the particles live.
    e.Run(2, 0.25f);
    EXPECT_TRUE(p->IsAlive());  // emission over at 0.5, particles live on
    EXPECT_FALSE(p->isEmitting());
    e.Step(0.25f);
    EXPECT_FALSE(p->IsAlive());
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_TRUE(p->isStopped());
}

TEST(ParticleSystem, AChildStillAliveKeepsTheGroupAlive) {
    Engine e;
    ParticleSystem* parent = MakeBurst("Effect", 0.5f);
    ParticleSystem* child = MakeBurst("Sparks", 2.0f, parent->transform());
    parent->Play();  // with its children
    EXPECT_TRUE(child->isPlaying());
    e.Run(4, 0.25f);
    // At 1.0 s the parent's own particles (0.5) are gone and the child's (2.0) are not. The
    // argument says whether children count.
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive(true));
    e.Run(4, 0.25f);
    EXPECT_FALSE(parent->IsAlive(true));
}

TEST(ParticleSystem, SimulationSpeedScalesLifeAndZeroFreezesIt) {
    Engine e;
    ParticleSystem* fast = MakeBurst("Fast", 1.0f);
    ParticleSystem* frozen = MakeBurst("Frozen", 1.0f);
    fast->main.simulationSpeed = 2;
    frozen->main.simulationSpeed = 0;
    fast->Play();
    frozen->Play();
    // Two frames are 0.5 s, which at speed 2 is the whole lifetime of 1.0.
    e.Run(2, 0.25f);
    EXPECT_FALSE(fast->IsAlive());
    e.Run(40, 0.25f);
    EXPECT_TRUE(frozen->IsAlive());
}

TEST(ParticleSystem, LoopingLivesUntilStoppedAndStopLetsParticlesFinish) {
    Engine e;
    ParticleSystem* p = MakeBurst("Aura", 1.0f);
    p->main.loop = true;
    p->Play();
    e.Run(40, 0.25f);
    EXPECT_TRUE(p->IsAlive());
    EXPECT_TRUE(p->isEmitting());
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(p->IsAlive());
    // A particle lives 1.0 s, so four frames outlast even one born just before the stop.
    e.Run(4, 0.25f);
    EXPECT_FALSE(p->IsAlive());

    p->Play();
    e.Step(0.25f);
    p->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(p->IsAlive());
    p->Play();
    e.Step(0.25f);
    // Clear removes the particles but does not stop the looping system.
    p->Clear();
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_TRUE(p->IsAlive());  // still emitting
}

TEST(ParticleSystem, RateEmitsItsCountPerSecond) {
    Engine e;
    ParticleSystem* p = MakeBurst("Smoke", 5.0f);
    p->emission.bursts.clear();
    p->emission.rateOverTime = 10;
    p->main.duration = 1.0f;
    p->Play();
    // A frame is worth 2.5 particles, so the fraction must carry over: 4 x 2.5 = 10, where
    // dropping it would give 8. The next second adds none, as the duration is over, and loses
    // none, as they live 5 s.
    e.Run(4, 0.25f);
    EXPECT_EQ(p->particleCount(), 10);
    e.Run(4, 0.25f);
    EXPECT_EQ(p->particleCount(), 10);

    ParticleSystem* capped = MakeBurst("Capped", 1.0f);
    capped->main.maxParticles = 3;
    capped->Play();
    e.Step(0.25f);
    EXPECT_EQ(capped->particleCount(), 3);
}

TEST(ParticleSystem, PlaysOnActivationAndIsClearedWhenDeactivated) {
    Engine e;
    ParticleSystem* p = MakeBurst("Dispatch", 1.0f, nullptr, true);
    EXPECT_TRUE(p->IsAlive());
    // MakeBurst adds only the ParticleSystem; the renderer comes with it.
    EXPECT_NE(p->GetComponent<ParticleSystemRenderer>(), nullptr);
    e.Step(0.25f);
    p->gameObject()->SetActive(false);
    EXPECT_FALSE(p->IsAlive());
    EXPECT_EQ(p->particleCount(), 0);
    p->gameObject()->SetActive(true);
    EXPECT_TRUE(p->isPlaying());
    // Play does nothing on an inactive object.
    p->gameObject()->SetActive(false);
    p->Play();
    EXPECT_FALSE(p->IsAlive());
}

TEST(ParticleSystem, StartDelayPostponesEmission) {
    Engine e;
    ParticleSystem* p = MakeBurst("Late", 0.25f);
    p->main.startDelay = 0.5f;
    p->Play();
    e.Step(0.25f);
    EXPECT_EQ(p->particleCount(), 0);
    // The delay ends at 0.5 s, so the burst shows in this frame and, living 0.25 s, is gone in the
    // next.
    e.Step(0.25f);
    EXPECT_EQ(p->particleCount(), 5);
    e.Step(0.25f);
    EXPECT_EQ(p->particleCount(), 0);
}
