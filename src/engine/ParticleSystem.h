#pragma once
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Rendering.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

// Draws the particles of the particle system on the same object.
class ParticleSystemRenderer : public Renderer {
    ENGINE_COMPONENT(ParticleSystemRenderer)
};

// A particle system: while it plays it emits particles for `duration` seconds (without end when
// looping), at `rateOverTime` per second and in bursts; each particle lives `startLifetime`
// seconds. The system is alive while it still emits or any of its particles lives. Child systems
// are the particle systems on the objects below it; the calls that take `withChildren` apply to
// them too.
//
// Timing (see MediaSystem): systems advance in the media step of each frame (PostUpdate), while
// active, by the frame's delta (unscaled with useUnscaledTime) times simulationSpeed. Play starts at
// once (isPlaying and IsAlive read true right after it); emission at time 0 happens in the next
// media step. A system that emits one burst at 0 with lifetime L, started in frame N, is dead in the
// step of the first frame N+k whose deltas N+1 .. N+k reach L (summed in single precision).
// With playOnAwake the system plays each time its object becomes active; deactivating the object
// stops and clears it.
class ParticleSystem : public Component {
    ENGINE_COMPONENT(ParticleSystem)

    struct Burst {
        float time = 0;
        int count = 30;
    };
    // The main settings.
    struct MainModule {
        float duration = 5;
        bool loop = true;
        float startDelay = 0;
        float startLifetime = 5;
        float simulationSpeed = 1;
        bool useUnscaledTime = false;
        bool playOnAwake = true;
        int maxParticles = 1000;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;
        std::vector<Burst> bursts;
    };

    // The emitter's shape; only its scale is recorded.
    struct ShapeModule {
        Vector3 scale = Vector3::one();
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    void Pause(bool withChildren = true);
    bool IsAlive(bool withChildren = true) const;

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    bool isEmitting() const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds since the system started playing (within the current loop).
    float time() const { return time_; }
    float totalTime() const { return totalTime_; }

    // The media step (called by the particle system service).
    void Advance();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<ParticleSystem*> Tree(bool withChildren) const;
    bool AliveSelf() const;
    void Emit(int count, float at);
    void EmitBetween(float from, float to, bool inclusive);

    bool playing_ = false;   // emitting or waiting for particles to end after a stop
    bool paused_ = false;
    bool stopped_ = false;   // Stop was called: no more emission
    float time_ = 0;         // time in the current loop (after the start delay)
    float totalTime_ = 0;    // time since Play, start delay included
    float emitCarry_ = 0;    // fraction of a particle owed by the rate
    bool emittedStart_ = false;
    long long startFrame_ = 0;
    std::vector<float> particles_;  // remaining life of each particle
};

// The JSON forms of the modules, for the data files of object templates: objects whose keys are
// the fields' names, every key optional (a burst is {"time", "count"}, a shape {"scale": [x, y, z]}).
void from_json(const nlohmann::json& j, ParticleSystem::Burst& burst);
void from_json(const nlohmann::json& j, ParticleSystem::MainModule& main);
void from_json(const nlohmann::json& j, ParticleSystem::EmissionModule& emission);
void from_json(const nlohmann::json& j, ParticleSystem::ShapeModule& shape);

}  // namespace engine
