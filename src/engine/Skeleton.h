#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"

// The skeletal-animation stand-in: skeleton data from JSON content (bones, skins, events,
// animations with durations and timed events), a skeleton instance (bones with positions and
// scales, flips, a skin), an animation state with tracks that really advances with time and raises
// start / event / complete / end notices, and the four component kinds through which objects carry a
// skeleton: animated in the world (SkeletonAnimation), drawn as a UI graphic (SkeletonGraphic),
// driven by the object's Animator (SkeletonAnimator) and shown without animation (SkeletonRenderer).
// Nothing is drawn; the pose a component would draw is recorded.

namespace engine {

class Animator;

struct BoneData {
    std::string name;
    int parent = -1;  // index in SkeletonData::bones, -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// One key of an event timeline: the moment of the animation at which the event fires.
struct EventKey {
    float time = 0;
    std::string name;  // the event's name
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct EventTimeline {
    std::vector<EventKey> keys;  // in time order
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 0;
    std::vector<EventTimeline> eventTimelines;
};

struct SkinData {
    std::string name;
    std::vector<std::string> attachments;  // "<slot>/<attachment>"
};

// Skeleton content. From JSON; the order of the animations is the content's own when the text is
// read with FromJsonText or given as ordered JSON (plain nlohmann::json keeps its keys sorted, so
// FromJson of it sees the animations in name order):
//   {"skeleton": {"name": "soldier"},
//    "bones": [{"name": "root"}, {"name": "_Collision", "parent": "root", "x": 0.3, "y": 0.1,
//              "rotation": 0, "scaleX": 1, "scaleY": 1}],
//    "skins": [{"name": "default", "attachments": {"body": {"body": {}}}}],
//    "events": {"Hit_1": {"int": 0, "float": 0, "string": ""}},
//    "animations": {"attack": {"duration": 0.8, "events": [{"time": 0.2, "name": "Hit_1"}]},
//                   "wait": {"duration": 1.0}}}
// "animations" may also be an array of objects with a "name". An animation without "duration"
// lasts until the latest "time" found in its timelines.
class SkeletonData {
public:
    std::string name;
    std::vector<BoneData> bones;
    std::vector<EventData> events;
    std::vector<SkinData> skins;
    std::vector<SkeletonAnimationData> animations;

    const SkeletonAnimationData* FindAnimation(std::string_view animationName) const;
    int FindBoneIndex(std::string_view boneName) const;
    const EventData* FindEvent(std::string_view eventName) const;
    const SkinData* FindSkin(std::string_view skinName) const;

    static SkeletonData FromJson(const nlohmann::ordered_json& j);
    static SkeletonData FromJson(const nlohmann::json& j);
    // Parses the text; throws nlohmann::json::parse_error on bad text.
    static SkeletonData FromJsonText(std::string_view text);
};

class Bone {
public:
    const BoneData* data = nullptr;
    // The parent's index and the local values (the set-up pose): set by the skeleton only, so that a
    // skeleton knows whether its bones have changed since it last worked out their world values.
    int parent() const { return parent_; }
    float x() const { return x_; }
    float y() const { return y_; }
    float rotation() const { return rotation_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Skeleton-space values after Skeleton::UpdateWorldTransform (flips applied).
    float worldX = 0, worldY = 0;
    float a = 1, b = 0, c = 0, d = 1;

    const std::string& name() const { return data->name; }
    float WorldScaleX() const;
    float WorldScaleY() const;

    Bone() = default;
    Bone(const Bone&) = default;

private:
    friend class Skeleton;
    // A bone is replaced only by its skeleton.
    Bone& operator=(const Bone&) = default;

    int parent_ = -1;
    float x_ = 0, y_ = 0, rotation_ = 0, scaleX_ = 1, scaleY_ = 1;
    // The rotation (its bits) that the cosine and sine were last worked out for: a bone that keeps
    // its rotation does not work them out again at every world update.
    unsigned trigRotationBits_ = 0;
    float cos_ = 1, sin_ = 0;
};

// An instance of skeleton data: its bones in the set-up pose, flips and skin.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    // Made anew from the data, as the constructor makes it, in the room this skeleton already has.
    void Reset(std::shared_ptr<const SkeletonData> data);

    const std::shared_ptr<const SkeletonData>& data() const { return data_; }
    // In the data's order; a bone's parent comes before it.
    const std::vector<Bone>& bones() const { return bones_; }
    bool flipX = false;
    bool flipY = false;
    float x = 0, y = 0;

    Bone* FindBone(std::string_view boneName);
    const SkinData* skin() const { return skin_; }
    // False (and the skin unchanged) for an unknown name.
    bool SetSkin(std::string_view skinName);
    void SetToSetupPose();
    void UpdateWorldTransform();

private:
    // True when no bone, flip or offset has changed since the world values were last worked out:
    // they would come out the same, bit for bit.
    bool WorldTransformIsCurrent() const;

    std::vector<Bone> bones_;
    // Set whenever the skeleton writes its bones' local values, cleared when it works out their world
    // values.
    bool bonesChanged_ = true;
    std::shared_ptr<const SkeletonData> data_;
    const SkinData* skin_ = nullptr;
    bool workedFlipX_ = false, workedFlipY_ = false;
    unsigned workedXBits_ = 0, workedYBits_ = 0;
};

// One animation set on a track.
class TrackEntry {
public:
    const SkeletonAnimationData* animation = nullptr;
    int trackIndex = 0;
    bool loop = false;
    float timeScale = 1;
    float trackTime = 0;  // seconds played
    int completions = 0;

    const std::string& AnimationName() const { return animation->name; }
    // The time within the animation (wrapped for loops, held at the end otherwise). Inline: every
    // drawn pose reads it.
    float AnimationTime() const {
        const float dur = animation ? animation->duration : 0.0f;
        if (dur <= 0) return 0;
        if (loop) return LoopTime(trackTime, dur);
        return trackTime < dur ? trackTime : dur;
    }
    bool IsComplete() const;

    // std::fmod(time, duration), the same value bit for bit: a looped animation's time. In the first
    // two passes (the usual case: a character changes its animation every few moments) the remainder
    // is the time itself or the time less one duration, which is exact there (the two lie within a
    // factor of two of each other); later passes take LaterLoopTime.
    static float LoopTime(float time, float duration) {
        if (time >= 0 && time < duration) return time;
        if (time >= duration && time < duration + duration) return time - duration;
        return LaterLoopTime(time, duration);
    }

private:
    static float LaterLoopTime(float time, float duration);
    friend class SkeletonAnimationState;
    friend class SkeletonAnimationBase;
    float eventsFrom_ = 0;
    bool eventsInclusive_ = true;
    bool ended_ = false;
    long long setFrame_ = 0;
};

// An event raised by an animation.
struct SkeletonEvent {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// The animations playing on a skeleton, one per track.
//
// Update(delta) moves every track on by delta × timeScale × the entry's timeScale and raises, in
// order, the events whose keys it passed (a key at time 0 on the entry's first update), then the
// completion when the entry passed its end: once per pass for a looping entry (after the events up
// to the end, before those of the next pass), once for one that does not loop, which then holds its
// end. A looping entry of duration 0 completes at every update. SetAnimation replaces what plays on
// the track at once: OnEnd of the old entry, then OnStart of the new one, both inside the call.
class SkeletonAnimationState {
public:
    explicit SkeletonAnimationState(std::shared_ptr<const SkeletonData> data);
    // As a new state of the data: no tracks and no handlers (nothing is raised), time scale 1. The
    // replaced entries are kept for reuse. Generation() counts the resets.
    void Reset(std::shared_ptr<const SkeletonData> data);
    unsigned Generation() const { return generation_; }

    // The new entry, or null (with a warning) for an unknown animation name.
    TrackEntry* SetAnimation(int trackIndex, std::string_view animationName, bool loop);
    TrackEntry* GetCurrent(int trackIndex) const;
    void ClearTrack(int trackIndex);
    void ClearTracks();
    void Update(float delta);

    float timeScale = 1;

    Event<TrackEntry&> OnStart;
    Event<TrackEntry&> OnEnd;
    Event<TrackEntry&> OnComplete;
    Event<TrackEntry&, const SkeletonEvent&> OnEvent;

    const std::shared_ptr<const SkeletonData>& data() const { return data_; }

private:
    // A fresh entry: a replaced one that nothing holds any more, or a new one.
    std::shared_ptr<TrackEntry> NewEntry();
    void KeepForReuse(std::shared_ptr<TrackEntry> e);
    void UpdateEntry(const std::shared_ptr<TrackEntry>& e, float delta);
    bool RaiseBetween(const std::shared_ptr<TrackEntry>& e, float from, float to, bool inclusive);
    bool Current(const std::shared_ptr<TrackEntry>& e) const;
    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    // Replaced entries, reused for later animations so that changing the animation allocates
    // nothing once warmed up.
    static constexpr size_t kSpareEntries = 4;
    std::vector<std::shared_ptr<TrackEntry>> spareEntries_;
    unsigned generation_ = 0;
};

// What every skeleton component has: its data, the skeleton made from it and a record of the pose
// it would draw.
class SkeletonComponent : public Component {
public:
    SkeletonComponent() = default;
    SkeletonComponent(const SkeletonComponent& other);

    std::shared_ptr<const SkeletonData> skeletonDataAsset;
    std::string initialSkinName = "default";
    bool initialFlipX = false;
    bool initialFlipY = false;

    // Builds the skeleton from the data (again with overwrite); without data the component has no
    // skeleton.
    virtual void Initialize(bool overwrite);
    bool valid() const { return skeleton_ != nullptr; }
    Skeleton* skeleton() const { return skeleton_.get(); }

    // The pose last drawn: the animation shown and its time (empty: the set-up pose).
    struct Pose {
        std::string animation;
        float time = 0;
        long long frame = -1;
        const SkeletonAnimationData* source = nullptr;  // the animation the name was copied from
    };
    const Pose& renderedPose() const { return pose_; }
    int renderCount() const { return renderCount_; }
    // Records the pose of now as drawn.
    virtual void RenderUpdate();

protected:
    void Awake() override;
    void LateUpdate() override;
    // Writes the animation shown and its time into the pose (the set-up pose: no name, time 0), in
    // the room the pose's name already has.
    virtual void CurrentPose(Pose& pose) const {
        pose.animation.clear();
        pose.source = nullptr;
        pose.time = 0;
    }
    std::unique_ptr<Skeleton> skeleton_;

private:
    Pose pose_;
    int renderCount_ = 0;
};

// Shown without animation (the static kind).
class SkeletonRenderer : public SkeletonComponent {
    ENGINE_COMPONENT(SkeletonRenderer)

protected:
    void Awake() override;
};

// The two kinds that play animations themselves.
//
// Timing (see MediaSystem): they advance in the media step of each frame (PostUpdate) while active
// and enabled and initialised, by the frame's scaled delta (unscaled for a SkeletonGraphic with
// unscaledTime) times timeScale; an animation set during frame N moves by 0 in that step (raising
// its events at time 0) and by the delta of frame N+1 in the next. Notices are raised inside the
// step. Advance(seconds) moves them at once by a given time (Advance(0) shows a new animation's
// first moment in the same frame).
class SkeletonAnimationBase : public SkeletonComponent {
public:
    SkeletonAnimationBase() = default;
    SkeletonAnimationBase(const SkeletonAnimationBase& other);

    float timeScale = 1;
    std::string startingAnimation;
    bool startingLoop = false;

    void Initialize(bool overwrite) override;
    SkeletonAnimationState* state() const { return state_.get(); }
    void Advance(float seconds);
    // The media step.
    void Step();

protected:
    void CurrentPose(Pose& pose) const override;
    virtual bool UsesUnscaledTime() const { return false; }
    std::unique_ptr<SkeletonAnimationState> state_;
};

// A skeleton animated in the world; draws through the object's MeshRenderer.
class SkeletonAnimation : public SkeletonAnimationBase {
    ENGINE_COMPONENT(SkeletonAnimation)

protected:
    void Awake() override;
};

// A skeleton drawn as a UI graphic (no renderer); a changed material is marked for redrawing.
class SkeletonGraphic : public SkeletonAnimationBase {
    ENGINE_COMPONENT(SkeletonGraphic)

    bool unscaledTime = false;
    // The tint of the drawn skeleton (its alpha fades it).
    Color color = Color::white();
    void SetMaterialDirty() { ++materialDirtyCount; }
    int materialDirtyCount = 0;

protected:
    bool UsesUnscaledTime() const override { return unscaledTime; }
};

// A skeleton whose pose follows the state of the Animator on the same object; it has no
// animation state of its own and raises no notices.
class SkeletonAnimator : public SkeletonComponent {
    ENGINE_COMPONENT(SkeletonAnimator)

    Animator* animator() const;

protected:
    void Awake() override;
    void CurrentPose(Pose& pose) const override;
};

}  // namespace engine
