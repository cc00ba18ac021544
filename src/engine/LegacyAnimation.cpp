/*
 * Runs named animation clips as clocks and raises their timed events on components of the same
 * object. Awake puts each Animation in a shared list, and a MediaSystem step advances the active
 * ones. Play enables a state; Advance then moves its time and raises the events passed since the
 * state's event cursor, held in eventsFrom_ and eventsInclusive_. An event handler may stop, seek,
 * remove or destroy what is being played, so the code checks again after each event before it
 * touches the state.
 */
#include "engine/LegacyAnimation.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/MediaSystem.h"

namespace engine {

namespace {
class AnimationSystem : public Service {
public:
    explicit AnimationSystem(Engine& e) {
        // The step captures this, so the service must live as long as MediaSystem can run the
        // step.
        e.Get<MediaSystem>().AddStep(MediaSystem::Animations, [this] {
            list.ForEach([](Animation* a) {
                if (a->isActiveAndEnabled()) a->Advance();
            });
        });
    }
    PlayingList<Animation> list;
};

AnimationWrapMode WrapFrom(const std::string& s) {
    if (s == "Loop") return AnimationWrapMode::Loop;
    if (s == "ClampForever") return AnimationWrapMode::ClampForever;
    if (s == "Default") return AnimationWrapMode::Default;
    // Any other string, including a misspelt one, plays once.
    return AnimationWrapMode::Once;
}
}  // namespace

// Missing keys take the defaults given here, and a missing or non-array "events" gives a clip
// without events. A key holding the wrong type makes the JSON library throw.
AnimationClip AnimationClip::FromJson(const nlohmann::json& j) {
    AnimationClip c;
    c.name = j.value("name", std::string());
    c.length = j.value("length", 0.0f);
    c.wrapMode = WrapFrom(j.value("wrapMode", std::string("Once")));
    if (auto it = j.find("events"); it != j.end() && it->is_array())
        for (auto& ej : *it) {
            AnimationEvent e;
            e.time = ej.value("time", 0.0f);
            e.functionName = ej.value("functionName", std::string());
            e.stringParameter = ej.value("stringParameter", std::string());
            e.floatParameter = ej.value("floatParameter", 0.0f);
            e.intParameter = ej.value("intParameter", 0);
            c.events.push_back(std::move(e));
        }
    // RaiseBetween walks events in list order, so they must be sorted by time. The stable sort
    // keeps events of equal time in the order of the JSON.
    std::stable_sort(c.events.begin(), c.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return c;
}

// Moves the event cursor along with the time, so skipped events aren't raised. The cursor is
// exclusive: after SetTime(1) an event at 1 stays silent and one at 1.2 is still to come.
void AnimationState::SetTime(float t) {
    time_ = t;
    eventsFrom_ = t;
    eventsInclusive_ = false;
}

float AnimationState::normalizedTime() const {
    float len = length();
    return len > 0 ? time_ / len : 0.0f;
}

void AnimationState::SetNormalizedTime(float t) { SetTime(t * length()); }

// The state's own mode wins, then the clip's; if both are Default the clip plays once.
AnimationWrapMode AnimationState::EffectiveWrap() const {
    if (wrapMode != AnimationWrapMode::Default) return wrapMode;
    if (clip && clip->wrapMode != AnimationWrapMode::Default) return clip->wrapMode;
    return AnimationWrapMode::Once;
}

// States are owned singly, so each is rebuilt, while the clips are shared. Time, enabled flag and
// event cursor are not carried over.
Animation::Animation(const Animation& other)
    : Component(other), playAutomatically(other.playAutomatically), wrapMode(other.wrapMode), clip_(other.clip_) {
    for (auto& s : other.states_) {
        auto copy = std::make_unique<AnimationState>();
        copy->name = s->name;
        copy->clip = s->clip;
        copy->speed = s->speed;
        copy->weight = s->weight;
        copy->wrapMode = s->wrapMode;
        states_.push_back(std::move(copy));
    }
}

void Animation::SetClip(std::shared_ptr<const AnimationClip> clip) {
    clip_ = std::move(clip);
    // Play() without a name looks up the clip's name among the states, so the default clip needs a
    // state of its own.
    if (clip_ && !GetState(clip_->name)) AddClip(clip_);
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, std::string_view newName) {
    if (!clip) return;
    std::string name = newName.empty() ? clip->name : std::string(newName);
    // Replacing the clip in place keeps the state's time, settings and address, so pointers from
    // GetState stay valid.
    if (AnimationState* existing = GetState(name)) {
        existing->clip = std::move(clip);
        return;
    }
    auto s = std::make_unique<AnimationState>();
    s->name = std::move(name);
    s->clip = std::move(clip);
    // Copied once, so a later change of the component's wrapMode does not reach this state.
    s->wrapMode = wrapMode;
    states_.push_back(std::move(s));
}

void Animation::RemoveClip(std::string_view clipName) {
    // Destroys the state, so pointers obtained from GetState for it are dangling afterwards.
    std::erase_if(states_, [&](const std::unique_ptr<AnimationState>& s) { return s->name == clipName; });
}

AnimationState* Animation::GetState(std::string_view stateName) const {
    for (auto& s : states_)
        if (s->name == stateName) return s.get();
    return nullptr;
}

bool Animation::Play(PlayMode mode) {
    if (!clip_) return false;
    return Play(clip_->name, mode);
}

// Returns false only for an unknown name. A clip that is already playing goes on from its current
// time instead of restarting.
bool Animation::Play(std::string_view animationName, PlayMode) {
    AnimationState* target = GetState(animationName);
    if (!target) return false;
    // One layer: both modes stop every other clip.
    for (auto& s : states_)
        if (s.get() != target && s->enabled_) {
            s->enabled_ = false;
            s->time_ = 0;
        }
    if (!target->enabled_) {
        target->enabled_ = true;
        target->time_ = 0;
        target->eventsFrom_ = 0;
        // Inclusive, so that an event at time 0 is raised by the first advance.
        target->eventsInclusive_ = true;
        target->startFrame_ = MediaSystem::CurrentFrame();
    }
    return true;
}

void Animation::Stop() {
    for (auto& s : states_) {
        s->enabled_ = false;
        s->time_ = 0;
    }
}

void Animation::Stop(std::string_view animationName) {
    if (AnimationState* s = GetState(animationName)) {
        s->enabled_ = false;
        s->time_ = 0;
    }
}

bool Animation::isPlaying() const {
    for (auto& s : states_)
        if (s->enabled_) return true;
    return false;
}

bool Animation::IsPlaying(std::string_view animationName) const {
    AnimationState* s = GetState(animationName);
    return s && s->enabled_;
}

void Animation::Awake() { Engine::Current().Get<AnimationSystem>().list.Add(this); }

void Animation::OnEnable() {
    if (playAutomatically && clip_) Play();
}

// Resets all times too, so a clip started again on enabling begins from 0.
void Animation::OnDisable() { Stop(); }

void Animation::Raise(const AnimationEvent& e) {
    GameObject* g = gameObject();
    if (!g) return;
    // Handlers may change the component list, so the targets are collected first as Refs and
    // resolved again one by one; a component destroyed meanwhile is skipped.
    std::vector<Ref<Component>> targets;
    for (auto& c : g->Components())
        if (dynamic_cast<AnimationEventTarget*>(c.get())) targets.emplace_back(c.get());
    for (auto& r : targets)
        if (Component* c = r.Get())
            if (auto* t = dynamic_cast<AnimationEventTarget*>(c)) t->OnAnimationEvent(e);
}

// Looks for the pointer by address and reads it only once found, so it may be called with a state
// that has been removed.
bool Animation::Alive(AnimationState* s) const {
    if (IsDestroyed() || !isActiveAndEnabled()) return false;
    for (auto& st : states_)
        if (st.get() == s) return s->enabled_;
    return false;
}

// Raises the events after from, up to and including to; inclusive adds those at from itself. From
// 0.5 to 1 this skips an event at 0.5 and raises one at 1. False tells the caller that a handler
// ended or moved the state, so its time must not be advanced further.
bool Animation::RaiseBetween(AnimationState* s, float from, float to, bool inclusive) {
    if (!s->clip) return true;
    auto clip = s->clip;  // kept alive while its events are raised
    Ref<Animation> self(this);
    for (auto& e : clip->events) {
        bool after = inclusive ? e.time >= from : e.time > from;
        if (!after || e.time > to) continue;
        Raise(e);
        // The Ref is tested first, because Alive reads members of this object.
        if (!self || !Alive(s)) return false;
        // A handler that jumped the time takes the rest of the events with it.
        if (s->eventsFrom_ != from || s->eventsInclusive_ != inclusive) return false;
    }
    return true;
}

void Animation::Advance() {
    // A snapshot, since handlers may add or remove states. One newly started by a handler isn't in
    // it and waits for the next advance.
    std::vector<AnimationState*> playing;
    for (auto& s : states_)
        if (s->enabled_) playing.push_back(s.get());
    Ref<Animation> self(this);
    for (AnimationState* s : playing) {
        if (!self || !Alive(s)) {
            if (!self) return;
            continue;
        }
        float len = s->length();
        float delta = MediaSystem::FrameDelta(s->startFrame_) * s->speed;
        s->time_ += delta;
        AnimationWrapMode wrap = s->EffectiveWrap();
        // With length 1, a step from 0.9 to 1.2 raises the events up to 1, wraps to 0.2, then
        // raises those from 0 to 0.2. A step longer than the clip goes round several times. A
        // looping clip of length 0 would never leave this loop, so it is handled below and ends at
        // once.
        if (wrap == AnimationWrapMode::Loop && len > 0) {
            // Each pass over the end raises the rest of the loop, then goes on from time 0.
            while (s->time_ >= len) {
                float from = s->eventsFrom_;
                bool inclusive = s->eventsInclusive_;
                if (!RaiseBetween(s, from, len, inclusive)) break;
                s->time_ -= len;
                s->eventsFrom_ = 0;
                s->eventsInclusive_ = true;
                // An event at the very end and one at 0 are different moments of the loop.
                if (s->time_ < 0) s->time_ = 0;
                if (delta <= 0) break;
            }
            if (!self) return;
            if (!Alive(s)) continue;
            // Still at or past the end if the loop above was left early; the remaining events are
            // then not raised.
            if (s->time_ < len) {
                float from = s->eventsFrom_;
                bool inclusive = s->eventsInclusive_;
                if (RaiseBetween(s, from, s->time_, inclusive)) {
                    s->eventsFrom_ = s->time_;
                    s->eventsInclusive_ = false;
                }
            }
            continue;
        }
        float to = s->time_ < len ? s->time_ : len;
        float from = s->eventsFrom_;
        bool inclusive = s->eventsInclusive_;
        // Time that lies before the cursor, as with negative speed, raises nothing.
        if (to >= from) {
            if (!RaiseBetween(s, from, to, inclusive)) {
                if (!self) return;
                continue;
            }
            s->eventsFrom_ = to;
            s->eventsInclusive_ = false;
        }
        // ClampForever stays enabled at the end, and the exclusive cursor keeps the final events
        // from repeating each frame. Other modes stop and rewind.
        if (s->time_ >= len) {
            if (wrap == AnimationWrapMode::ClampForever) {
                s->time_ = len;
            } else {
                s->enabled_ = false;
                s->time_ = 0;
            }
        }
    }
}

}  // namespace engine
