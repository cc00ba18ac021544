#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {

// How a clip goes on at its end: Once stops and rewinds (Default means the clip's own mode), Loop
// starts again, ClampForever holds the last moment and keeps playing.
enum class AnimationWrapMode { Default, Once, Loop, ClampForever };

// A call that a clip makes at a moment of its timeline.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

// Content data of a clip: its name, length and events. From JSON:
//   {"name": "Phase2", "length": 2.0, "wrapMode": "Once",
//    "events": [{"time": 0.5, "functionName": "SendEvent", "stringParameter": "Hit"}]}
struct AnimationClip {
    std::string name;
    float length = 0;
    AnimationWrapMode wrapMode = AnimationWrapMode::Once;
    std::vector<AnimationEvent> events;  // kept in time order

    static AnimationClip FromJson(const nlohmann::json& j);
};

// Components that receive the events of the clips played on their object implement this.
class AnimationEventTarget {
public:
    virtual ~AnimationEventTarget() = default;
    virtual void OnAnimationEvent(const AnimationEvent& animationEvent) = 0;
};

// The playback state of one clip of an Animation component.
class AnimationState {
public:
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
    float weight = 1;
    AnimationWrapMode wrapMode = AnimationWrapMode::Default;

    float length() const { return clip ? clip->length : 0.0f; }
    bool enabled() const { return enabled_; }
    float time() const { return time_; }
    // Jumps to a time; the events between the old and the new time are not raised.
    void SetTime(float t);
    float normalizedTime() const;
    void SetNormalizedTime(float t);

private:
    friend class Animation;
    AnimationWrapMode EffectiveWrap() const;
    bool enabled_ = false;
    float time_ = 0;
    float eventsFrom_ = 0;  // events after this time (at or after it when eventsInclusive_) are due
    bool eventsInclusive_ = true;
    long long startFrame_ = 0;
};

enum class PlayMode { StopSameLayer, StopAll };

// The legacy animation player: named clips, each with its own state and speed.
//
// Timing (see MediaSystem for the shared rule): clips advance in the media step of each frame
// (PostUpdate) while the component is active and enabled, by the frame's scaled delta times the
// state's speed. Play makes the clip playing at once (isPlaying is true right after the call); the
// clip's events at time 0 are raised in the next media step, later events in the step in which
// the clip's time reaches them, in time order, to every AnimationEventTarget component of the
// object. A clip of wrap mode Once stops in the step in which its time reaches its length (after
// the events at its end); isPlaying reads false from there on.
class Animation : public Component {
    ENGINE_COMPONENT(Animation)

    Animation() = default;
    Animation(const Animation& other);
    Animation& operator=(const Animation&) = delete;

    // The default clip (played by Play() and when the object becomes active with
    // playAutomatically); SetClip also adds it to the clips.
    std::shared_ptr<const AnimationClip> clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AnimationClip> clip);
    bool playAutomatically = true;
    AnimationWrapMode wrapMode = AnimationWrapMode::Default;

    void AddClip(std::shared_ptr<const AnimationClip> clip, std::string_view newName = {});
    void RemoveClip(std::string_view clipName);
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    // The state of a named clip, or null. The pointer is valid until that clip is removed.
    AnimationState* GetState(std::string_view stateName) const;
    AnimationState* operator[](std::string_view stateName) const { return GetState(stateName); }

    // Plays the default clip, or a named one; false when there is no such clip. A clip that is
    // already playing goes on from where it is; the other clips stop.
    bool Play(PlayMode mode = PlayMode::StopSameLayer);
    bool Play(std::string_view animationName, PlayMode mode = PlayMode::StopSameLayer);
    // Stops every clip (or one) and rewinds it.
    void Stop();
    void Stop(std::string_view animationName);
    bool isPlaying() const;
    bool IsPlaying(std::string_view animationName) const;

    // The media step (called by the animation system).
    void Advance();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Raise(const AnimationEvent& e);
    // Raises the events of the state in (from, to] (or [from, to]); false when the component or
    // the state went away meanwhile.
    bool RaiseBetween(AnimationState* s, float from, float to, bool inclusive);
    bool Alive(AnimationState* s) const;

    std::shared_ptr<const AnimationClip> clip_;
    std::vector<std::unique_ptr<AnimationState>> states_;
};

}  // namespace engine
