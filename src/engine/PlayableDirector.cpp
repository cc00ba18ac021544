/*
 * Moves a timeline's time forward each frame and raises its signals and state events.
 * DirectorSystem calls Advance on the listed directors that are active and enabled; Advance adds
 * the frame delta times speed, then has RaiseSignals cover the span from signalsFrom_ to the new
 * time. signalsFrom_ and signalsInclusive_ mark which signals are still due, so a jump of time_
 * during play must reset them too. Handlers run in the middle of these methods and may stop, move
 * or destroy the director.
 */
#include "engine/PlayableDirector.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/MediaSystem.h"

namespace engine {

namespace {
class DirectorSystem : public Service {
public:
    explicit DirectorSystem(Engine& e) {
        e.Get<MediaSystem>().AddStep(MediaSystem::Directors, [this] {
            list.ForEach([](PlayableDirector* d) {
                if (d->isActiveAndEnabled()) d->Advance();
            });
        });
    }
    PlayingList<PlayableDirector> list;
};
}  // namespace

TimelineAsset TimelineAsset::FromJson(const nlohmann::json& j) {
    TimelineAsset t;
    t.name = j.value("name", std::string());
    t.duration = j.value("duration", 0.0);
    if (auto it = j.find("signals"); it != j.end() && it->is_array())
        for (auto& sj : *it) t.signals.push_back(Signal{sj.value("time", 0.0), sj.value("name", std::string())});
    // RaiseSignals relies on this order; the stable sort keeps signals of equal time in their JSON
    // order.
    std::stable_sort(t.signals.begin(), t.signals.end(), [](const Signal& a, const Signal& b) { return a.time < b.time; });
    return t;
}

// Copies the settings only: the copy starts paused at initialTime, without the source's event
// handlers, and can still play on awake itself.
PlayableDirector::PlayableDirector(const PlayableDirector& other)
    : Component(other),
      playableAsset(other.playableAsset),
      extrapolationMode(other.extrapolationMode),
      timeUpdateMode(other.timeUpdateMode),
      playOnAwake(other.playOnAwake),
      initialTime(other.initialTime),
      speed(other.speed),
      time_(other.initialTime) {}

void PlayableDirector::Awake() {
    Engine::Current().Get<DirectorSystem>().list.Add(this);
    time_ = initialTime;
}

void PlayableDirector::OnEnable() {
    if (playOnAwake && !playedOnAwake_) Play();
    // Set even when playOnAwake is false, so only the first enabling can start the director.
    playedOnAwake_ = true;
}

void PlayableDirector::SetTime(double t) {
    time_ = t;
    signalsFrom_ = t;
    signalsInclusive_ = false;
}

void PlayableDirector::Play() {
    if (!playableAsset) return;
    if (state_ == PlayState::Playing) return;
    state_ = PlayState::Playing;
    startFrame_ = MediaSystem::CurrentFrame();
    signalsFrom_ = time_;
    signalsInclusive_ = true;
    played(this);
}

void PlayableDirector::Pause() {
    if (state_ != PlayState::Playing) return;
    state_ = PlayState::Paused;
    paused(this);
}

void PlayableDirector::Resume() {
    if (state_ == PlayState::Playing || !playableAsset) return;
    state_ = PlayState::Playing;
    startFrame_ = MediaSystem::CurrentFrame();
    signalsFrom_ = time_;
    signalsInclusive_ = false;
}

void PlayableDirector::Stop() {
    bool was = state_ == PlayState::Playing;
    state_ = PlayState::Paused;
    time_ = initialTime;
    signalsFrom_ = time_;
    signalsInclusive_ = true;
    if (was) stopped(this);
}

void PlayableDirector::Evaluate() {
    evaluated_ = time_;
    ++evaluations_;
}

bool PlayableDirector::RaiseSignals(double from, double to, bool inclusive) {
    if (!playableAsset) return true;
    // Holding the asset keeps the signals alive if a handler replaces playableAsset during the
    // loop.
    auto asset = playableAsset;
    Ref<PlayableDirector> self(this);
    for (auto& s : asset->signals) {
        bool after = inclusive ? s.time >= from : s.time > from;
        if (!after || s.time > to) continue;
        OnSignal(s.name);
        // The handle is tested first, since a handler may have destroyed this director and its
        // members must not be read then.
        if (!self || state_ != PlayState::Playing || !isActiveAndEnabled()) return false;
        // A changed start means a handler moved the time; false tells Advance not to overwrite it.
        if (signalsFrom_ != from || signalsInclusive_ != inclusive) return false;
    }
    return true;
}

void PlayableDirector::Advance() {
    if (state_ != PlayState::Playing || !playableAsset) return;
    Ref<PlayableDirector> self(this);
    double dt = 0;
    if (timeUpdateMode != DirectorUpdateMode::Manual)
        dt = MediaSystem::FrameDelta(startFrame_, timeUpdateMode == DirectorUpdateMode::UnscaledGameTime);
    double end = duration();
    time_ += dt * speed;
    // A zero length must stay out of this branch, as subtracting it would never bring time_ below
    // end.
    if (extrapolationMode == DirectorWrapMode::Loop && end > 0) {
        while (time_ >= end) {
            if (!RaiseSignals(signalsFrom_, end, signalsInclusive_)) return;
            time_ -= end;
            signalsFrom_ = 0;
            signalsInclusive_ = true;
            if (dt <= 0) break;
        }
        if (RaiseSignals(signalsFrom_, time_, signalsInclusive_)) {
            signalsFrom_ = time_;
            signalsInclusive_ = false;
        }
        return;
    }
    // With a duration of 2.5, going from 2.25 to 2.75 raises the signals in (2.25, 2.5].
    double to = time_ < end ? time_ : end;
    // Skipped when the time is behind signalsFrom_, as with a negative speed or after SetTime past
    // the end.
    if (to >= signalsFrom_) {
        if (!RaiseSignals(signalsFrom_, to, signalsInclusive_)) return;
        signalsFrom_ = to;
        signalsInclusive_ = false;
    }
    if (time_ >= end) {
        if (extrapolationMode == DirectorWrapMode::Hold) {
            time_ = end;
            return;
        }
        time_ = initialTime;
        signalsFrom_ = time_;
        signalsInclusive_ = true;
        state_ = PlayState::Paused;
        // Time and state are already reset, so handlers read Paused and initialTime. One may
        // destroy the director, hence the test before stopped.
        finished(this);
        if (!self) return;
        stopped(this);
    }
}

}  // namespace engine
