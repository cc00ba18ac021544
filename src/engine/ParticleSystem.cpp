/*
 * Simulates particle systems as lists of particle ages, with no positions or drawing. A service
 * registers one step with MediaSystem, which calls Advance on the listed systems that are active
 * and enabled. Advance ages the living particles, removes the expired ones, then moves the loop
 * time and passes the covered span to EmitBetween, which adds new particles through Emit. Play,
 * Stop and Pause set state that the next Advance reads.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/MediaSystem.h"
#include "engine/Resources.h"

namespace engine {

namespace {
class ParticleSystemService : public Service {
public:
    explicit ParticleSystemService(Engine& e) {
        // The step captures this, so the service must stay in place for as long as MediaSystem can
        // run the step.
        e.Get<MediaSystem>().AddStep(MediaSystem::Particles, [this] {
            list.ForEach([](ParticleSystem* p) {
                if (p->isActiveAndEnabled()) p->Advance();
            });
        });
    }
    PlayingList<ParticleSystem> list;
};
}  // namespace

void ParticleSystem::Awake() {
    Engine::Current().Get<ParticleSystemService>().list.Add(this);
    if (!GetComponent<ParticleSystemRenderer>()) gameObject()->AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play(false);
}

// Clearing paused_ as well makes the next Play start afresh instead of taking its resume branch.
void ParticleSystem::OnDisable() {
    playing_ = false;
    paused_ = false;
    stopped_ = false;
    particles_.clear();
}

std::vector<ParticleSystem*> ParticleSystem::Tree(bool withChildren) const {
    if (!withChildren) return {const_cast<ParticleSystem*>(this)};
    auto all = GetComponentsInChildren<ParticleSystem>(true);
    if (all.empty() || all.front() != this) all.insert(all.begin(), const_cast<ParticleSystem*>(this));
    return all;
}

void ParticleSystem::Play(bool withChildren) {
    long long frame = MediaSystem::CurrentFrame();
    for (ParticleSystem* p : Tree(withChildren)) {
        if (!p->gameObject() || !p->gameObject()->activeInHierarchy()) continue;
        if (p->paused_) {
            p->paused_ = false;
            p->startFrame_ = frame;
            continue;
        }
        // A running system is left alone. A restart resets the clocks but leaves particles of the
        // earlier run to age out.
        if (p->playing_ && !p->stopped_) continue;
        p->playing_ = true;
        p->stopped_ = false;
        p->time_ = 0;
        p->totalTime_ = 0;
        p->emitCarry_ = 0;
        p->emittedStart_ = false;
        p->startFrame_ = frame;
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
    for (ParticleSystem* p : Tree(withChildren)) {
        p->playing_ = false;
        p->paused_ = false;
        p->stopped_ = true;
        if (stopBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) p->particles_.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Tree(withChildren)) p->particles_.clear();
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* p : Tree(withChildren))
        if (p->playing_ || !p->particles_.empty()) p->paused_ = true;
}

bool ParticleSystem::isEmitting() const {
    return playing_ && !stopped_ && !paused_ && (main.loop || time_ < main.duration);
}

bool ParticleSystem::AliveSelf() const {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return false;
    // isEmitting is false during a pause, so playing_ stands in for it here.
    if (paused_) return playing_ || !particles_.empty();
    return isEmitting() || !particles_.empty();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    for (ParticleSystem* p : Tree(withChildren))
        if (p->AliveSelf()) return true;
    return false;
}

// age is how long ago the particles were due. Those already past startLifetime are not stored, and
// adding stops at maxParticles.
void ParticleSystem::Emit(int count, float age) {
    for (int i = 0; i < count; ++i) {
        if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
        if (age < main.startLifetime) particles_.push_back(age);
    }
}

// Emits what falls in the loop times (from, to], or [from, to]; `to` is the current loop time.
void ParticleSystem::EmitBetween(float from, float to, bool inclusive) {
    if (!emission.enabled) return;
    for (auto& b : emission.bursts) {
        bool after = inclusive ? b.time >= from : b.time > from;
        if (after && b.time <= to) Emit(b.count, to - b.time);
    }
    if (emission.rateOverTime > 0 && to > from) {
        float interval = 1.0f / emission.rateOverTime;
        // The carry keeps the fraction, so the rate holds at any frame length. With rate 10, a
        // carry of 0.5 and a span of 0.25 s, owed is 3, n is 3 and the ages are 0.2, 0.1 and 0 s.
        float owed = emitCarry_ + (to - from) * emission.rateOverTime;
        int n = static_cast<int>(std::floor(owed));
        emitCarry_ = owed - static_cast<float>(n);
        // The k-th of n particles was emitted (n - k) intervals before the carry left over.
        for (int k = 1; k <= n; ++k) {
            float age = (emitCarry_ + static_cast<float>(n - k)) * interval;
            Emit(1, age);
        }
    }
}

void ParticleSystem::Advance() {
    if (paused_) return;
    if (!playing_ && particles_.empty()) return;
    float dt = MediaSystem::FrameDelta(startFrame_, main.useUnscaledTime) * main.simulationSpeed;

    // particles_ holds ages, counted up from birth. Ageing comes before emission because new
    // particles arrive with their age already worked out.
    for (float& age : particles_) age += dt;
    std::erase_if(particles_, [this](float age) { return age >= main.startLifetime; });

    if (playing_ && !stopped_) {
        float before = totalTime_;
        totalTime_ += dt;
        if (totalTime_ >= main.startDelay) {
            // Only the part after the delay counts: with a delay of 1, going from 0.75 to 1.25
            // gives a step of 0.25.
            float step = before < main.startDelay ? totalTime_ - main.startDelay : dt;
            bool first = !emittedStart_;
            emittedStart_ = true;
            float from = time_;
            // The first span includes its start, so a burst at time 0 fires. Later spans leave
            // theirs out, so a burst on a shared boundary does not fire twice.
            bool inclusive = first;
            if (main.loop && main.duration > 0) {
                time_ += step;
                // With a duration of 1, a time of 0.75 and a step of 0.5, this emits for (0.75, 1]
                // and the call after the loop for [0, 0.25].
                while (time_ >= main.duration) {
                    EmitBetween(from, main.duration, inclusive);
                    time_ -= main.duration;
                    from = 0;
                    inclusive = true;
                    if (step <= 0) break;
                }
                EmitBetween(from, time_, inclusive);
            } else if (from < main.duration || (first && main.duration <= 0)) {
                // A duration of zero is let in once, so bursts at time 0 still go out.
                time_ += step;
                float to = time_ < main.duration ? time_ : main.duration;
                EmitBetween(from, to, inclusive);
                if (time_ >= main.duration) time_ = main.duration;
            }
        }
    }
    // emittedStart_ keeps a system with zero duration from ending during its start delay, when
    // isEmitting is already false.
    if (playing_ && !isEmitting() && particles_.empty() && !main.loop && emittedStart_) playing_ = false;
}

void from_json(const nlohmann::json& j, ParticleSystem::Burst& burst) {
    burst.time = j.value("time", burst.time);
    burst.count = j.value("count", burst.count);
}

// An absent key keeps the value already in the target.
void from_json(const nlohmann::json& j, ParticleSystem::MainModule& main) {
    main.duration = j.value("duration", main.duration);
    main.loop = j.value("loop", main.loop);
    main.startDelay = j.value("startDelay", main.startDelay);
    main.startLifetime = j.value("startLifetime", main.startLifetime);
    main.simulationSpeed = j.value("simulationSpeed", main.simulationSpeed);
    main.useUnscaledTime = j.value("useUnscaledTime", main.useUnscaledTime);
    main.playOnAwake = j.value("playOnAwake", main.playOnAwake);
    main.maxParticles = j.value("maxParticles", main.maxParticles);
}

void from_json(const nlohmann::json& j, ParticleSystem::EmissionModule& emission) {
    emission.enabled = j.value("enabled", emission.enabled);
    emission.rateOverTime = j.value("rateOverTime", emission.rateOverTime);
    // A given list replaces the earlier bursts as a whole; fields left out of an entry take
    // Burst's defaults.
    if (j.contains("bursts")) emission.bursts = j.at("bursts").get<std::vector<ParticleSystem::Burst>>();
}

void from_json(const nlohmann::json& j, ParticleSystem::ShapeModule& shape) {
    if (j.contains("scale")) shape.scale = j.at("scale").get<Vector3>();
}

}  // namespace engine
