#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"

namespace engine {

// Content data of a timeline: its length and its signals (named moments). From JSON:
//   {"name": "BattleStart", "duration": 2.5, "signals": [{"time": 1.0, "name": "Flash"}]}
struct TimelineAsset {
    struct Signal {
        double time = 0;
        std::string name;
    };
    std::string name;
    double duration = 0;
    std::vector<Signal> signals;  // kept in time order

    static TimelineAsset FromJson(const nlohmann::json& j);
};

enum class PlayState { Paused, Playing };
// What a timeline does at its end: stop (None), stay at the end and keep playing (Hold), or start
// again (Loop).
enum class DirectorWrapMode { Hold, Loop, None };
enum class DirectorUpdateMode { GameTime, UnscaledGameTime, Manual };

// Plays a timeline over time.
//
// Timing (see MediaSystem): the director advances first in the media step of each frame
// (PostUpdate), while active and enabled and playing, by the frame's delta (scaled with GameTime,
// unscaled with UnscaledGameTime, not at all with Manual) times `speed`. Play starts at once
// (state() reads Playing); the time stays where it is in the step of the frame of the Play. Signals
// are raised through OnSignal in the step in which the time reaches them (a signal at the start
// time in the first step), in time order. With wrap mode None the director stops in the step in
// which the time reaches the duration: the signals up to the end are raised, the time goes back to
// initialTime, then `finished` and `stopped` are raised; state() reads Paused from there on. With
// Hold it stays at the end, playing; with Loop it starts again (signals are raised on every pass). Stop() also raises `stopped` (not `finished`)
// and puts the time back to initialTime.
class PlayableDirector : public Component {
    ENGINE_COMPONENT(PlayableDirector)

    PlayableDirector() = default;
    PlayableDirector(const PlayableDirector& other);

    std::shared_ptr<const TimelineAsset> playableAsset;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
    DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
    bool playOnAwake = false;
    double initialTime = 0;
    double speed = 1;

    double time() const { return time_; }
    // Jumps to a time; signals between are not raised.
    void SetTime(double t);
    double duration() const { return playableAsset ? playableAsset->duration : 0.0; }
    PlayState state() const { return state_; }
    bool isPlaying() const { return state_ == PlayState::Playing; }

    void Play();
    void Pause();
    void Resume();
    void Stop();
    // Shows the current time at once (records it as the last evaluated time); raises nothing.
    void Evaluate();
    double lastEvaluatedTime() const { return evaluated_; }
    int evaluationCount() const { return evaluations_; }

    Event<const std::string&> OnSignal;
    Event<PlayableDirector*> played;
    Event<PlayableDirector*> paused;
    Event<PlayableDirector*> finished;
    Event<PlayableDirector*> stopped;

    // The media step (called by the director system).
    void Advance();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    bool RaiseSignals(double from, double to, bool inclusive);
    PlayState state_ = PlayState::Paused;
    double time_ = 0;
    double signalsFrom_ = 0;
    bool signalsInclusive_ = true;
    long long startFrame_ = 0;
    double evaluated_ = 0;
    int evaluations_ = 0;
    bool playedOnAwake_ = false;
};

}  // namespace engine
