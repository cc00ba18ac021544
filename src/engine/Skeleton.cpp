/*
 * Turns JSON into skeleton data, poses bones from it and plays its animations as timed notices.
 * Loading fills a SkeletonData that skeletons and animation states share read-only and point into,
 * so each holds it by shared pointer. Skeleton works out world values from set-up values, flips
 * and offset, and skips the work when none of these changed. SkeletonAnimationState moves track
 * entries on and calls handlers in the middle of an update, so after a notice it checks that the
 * entry is still on its track before going on. The components build both parts in Initialize,
 * advance in the media step and record a pose in RenderUpdate.
 */
#include "engine/Skeleton.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <span>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/MediaSystem.h"
#include "engine/Rendering.h"

namespace engine {

// ---- data ----

namespace {
using OJson = nlohmann::ordered_json;

// Walks the whole tree and returns the largest "time" number at any depth, so keys nested in
// timelines of unknown shape count too. Events at 0.2 and 0.6 give 0.6; a tree without times, or
// with negative ones alone, gives 0.
float LatestTime(const OJson& j) {
    float latest = 0;
    if (j.is_object()) {
        if (auto it = j.find("time"); it != j.end() && it->is_number()) latest = it->get<float>();
        for (auto& [k, v] : j.items())
            if (v.is_structured()) latest = std::max(latest, LatestTime(v));
    } else if (j.is_array()) {
        for (auto& v : j) latest = std::max(latest, LatestTime(v));
    }
    return latest;
}

// Needs the data's events to be loaded already: a key that leaves out "int", "float" or "string"
// takes the value from the event definition of the same name, or zero and empty text when there is
// none.
void ReadAnimation(SkeletonData& data, const std::string& name, const OJson& aj) {
    SkeletonAnimationData a;
    a.name = name;
    if (auto it = aj.find("events"); it != aj.end() && it->is_array()) {
        EventTimeline timeline;
        for (auto& kj : *it) {
            EventKey k;
            k.time = kj.value("time", 0.0f);
            k.name = kj.value("name", std::string());
            const EventData* ed = data.FindEvent(k.name);
            k.intValue = kj.value("int", ed ? ed->intValue : 0);
            k.floatValue = kj.value("float", ed ? ed->floatValue : 0.0f);
            k.stringValue = kj.value("string", ed ? ed->stringValue : std::string());
            timeline.keys.push_back(std::move(k));
        }
        // RaiseBetween walks the keys as stored, so they must be in time order. The stable sort
        // keeps keys of equal time in the order of the content.
        std::stable_sort(timeline.keys.begin(), timeline.keys.end(),
                         [](const EventKey& x, const EventKey& y) { return x.time < y.time; });
        a.eventTimelines.push_back(std::move(timeline));
    }
    // An explicit duration wins even when keys lie beyond it. With a duration of 0.8, a key at 0.9
    // is never reached, because updates raise keys up to the duration at most.
    if (auto it = aj.find("duration"); it != aj.end() && it->is_number())
        a.duration = it->get<float>();
    else
        a.duration = LatestTime(aj);
    data.animations.push_back(std::move(a));
}
}  // namespace

// The first match wins when names repeat. The pointer leads into the vector, so it holds as long
// as the data lives and its animations are not added to or removed.
const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (auto& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

int SkeletonData::FindBoneIndex(std::string_view boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<int>(i);
    return -1;
}

const EventData* SkeletonData::FindEvent(std::string_view eventName) const {
    for (auto& e : events)
        if (e.name == eventName) return &e;
    return nullptr;
}

const SkinData* SkeletonData::FindSkin(std::string_view skinName) const {
    for (auto& s : skins)
        if (s.name == skinName) return &s;
    return nullptr;
}

// Each section is optional, and a missing one leaves its list empty. Events are read before
// animations because ReadAnimation looks up their default values.
SkeletonData SkeletonData::FromJson(const nlohmann::ordered_json& j) {
    SkeletonData d;
    if (auto it = j.find("skeleton"); it != j.end() && it->is_object()) d.name = it->value("name", std::string());
    if (auto it = j.find("bones"); it != j.end() && it->is_array())
        for (auto& bj : *it) {
            BoneData b;
            b.name = bj.value("name", std::string());
            std::string parent = bj.value("parent", std::string());
            // The search covers the bones read so far, so a parent index is always lower than the
            // bone's own. A parent that is unknown, listed later or the bone itself gives -1 and
            // makes the bone a root. UpdateWorldTransform relies on this order.
            b.parent = parent.empty() ? -1 : d.FindBoneIndex(parent);
            b.x = bj.value("x", 0.0f);
            b.y = bj.value("y", 0.0f);
            b.rotation = bj.value("rotation", 0.0f);
            b.scaleX = bj.value("scaleX", 1.0f);
            b.scaleY = bj.value("scaleY", 1.0f);
            d.bones.push_back(std::move(b));
        }
    if (auto it = j.find("events"); it != j.end()) {
        // Both layouts end here: an object gives the event's name as the key, an array gives it as
        // the "name" member.
        auto readEvent = [&](const std::string& name, const OJson& ej) {
            EventData e;
            e.name = name;
            e.intValue = ej.value("int", 0);
            e.floatValue = ej.value("float", 0.0f);
            e.stringValue = ej.value("string", std::string());
            d.events.push_back(std::move(e));
        };
        if (it->is_object())
            for (auto& [name, ej] : it->items()) readEvent(name, ej);
        else if (it->is_array())
            for (auto& ej : *it) readEvent(ej.value("name", std::string()), ej);
    }
    if (auto it = j.find("skins"); it != j.end()) {
        // Flattens slot and attachment into one path: slot "body" holding "helmet" becomes
        // "body/helmet". In the array layout the slots sit under "attachments"; in the object
        // layout the skin's value is the slot map itself.
        auto readSkin = [&](const std::string& name, const OJson& attachments) {
            SkinData s;
            s.name = name;
            if (attachments.is_object())
                for (auto& [slot, atts] : attachments.items())
                    if (atts.is_object())
                        for (auto& [att, v] : atts.items()) s.attachments.push_back(slot + "/" + att);
            d.skins.push_back(std::move(s));
        };
        if (it->is_array())
            for (auto& sj : *it) readSkin(sj.value("name", std::string()), sj.value("attachments", OJson::object()));
        else if (it->is_object())
            for (auto& [name, sj] : it->items()) readSkin(name, sj);
    }
    if (auto it = j.find("animations"); it != j.end()) {
        if (it->is_object())
            for (auto& [name, aj] : it->items()) ReadAnimation(d, name, aj);
        else if (it->is_array())
            for (auto& aj : *it) ReadAnimation(d, aj.value("name", std::string()), aj);
    }
    return d;
}

// Goes through text because the two JSON types store objects differently. The keys come out in the
// sorted order the plain type keeps, so the content's own order cannot be recovered here.
SkeletonData SkeletonData::FromJson(const nlohmann::json& j) { return FromJson(OJson::parse(j.dump())); }

SkeletonData SkeletonData::FromJsonText(std::string_view text) { return FromJson(OJson::parse(text)); }

// ---- skeleton ----

float Bone::WorldScaleX() const { return std::sqrt(a * a + c * c); }
// The length of the matrix's second column, so a flip or a negative scale does not show: b = 0 and
// d = -2 give 2.
float Bone::WorldScaleY() const { return std::sqrt(b * b + d * d); }

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) { Reset(std::move(data)); }

// Bones point into the data, so they are dropped as soon as the data is replaced. Clearing keeps
// the vector's capacity, which lets a skeleton of no more bones be rebuilt without growing it.
void Skeleton::Reset(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    bonesChanged_ = true;
    bones_.clear();
    flipX = flipY = false;
    x = y = 0;
    skin_ = nullptr;
    // Without data the skeleton stays empty: it has no bones and no skin, and SetSkin returns
    // false.
    if (!data_) return;
    bones_.reserve(data_->bones.size());
    for (auto& bd : data_->bones) {
        Bone b;
        b.data = &bd;
        b.parent_ = bd.parent;
        bones_.push_back(b);
    }
    SetToSetupPose();
    // Null when the data has no skin of that name.
    skin_ = data_->FindSkin("default");
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view boneName) {
    for (auto& b : bones_)
        if (b.data->name == boneName) return &b;
    return nullptr;
}

bool Skeleton::SetSkin(std::string_view skinName) {
    if (!data_) return false;
    const SkinData* s = data_->FindSkin(skinName);
    if (!s) return false;
    skin_ = s;
    return true;
}

// Touches local values only. The world values stay as they were until the next
// UpdateWorldTransform, which the flag forces to do its work.
void Skeleton::SetToSetupPose() {
    bonesChanged_ = true;
    for (auto& b : bones_) {
        b.x_ = b.data->x;
        b.y_ = b.data->y;
        b.rotation_ = b.data->rotation;
        b.scaleX_ = b.data->scaleX;
        b.scaleY_ = b.data->scaleY;
    }
}

namespace {
// Comparing bits instead of floats tells 0 from -0 and lets a NaN equal itself, so an unchanged
// NaN offset still counts as unchanged.
unsigned Bits(float value) { return std::bit_cast<unsigned>(value); }
}  // namespace

bool Skeleton::WorldTransformIsCurrent() const {
    return !bonesChanged_ && workedFlipX_ == flipX && workedFlipY_ == flipY && workedXBits_ == Bits(x) &&
           workedYBits_ == Bits(y);
}

void Skeleton::UpdateWorldTransform() {
    // A skeleton standing still (the usual case between the keys of its animations) keeps its world
    // values: they are the same function of the same inputs.
    if (WorldTransformIsCurrent()) return;
    // The inputs are recorded together with the work. An input used below but not recorded here
    // would leave stale world values after it changes.
    bonesChanged_ = false;
    workedFlipX_ = flipX;
    workedFlipY_ = flipY;
    workedXBits_ = Bits(x);
    workedYBits_ = Bits(y);
    const float toRad = 3.14159265358979f / 180.0f;
    float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
    // One forward pass is enough because a parent stands before its children, so its world values
    // are already those of this update.
    for (auto& bone : bones_) {
        unsigned bits;
        std::memcpy(&bits, &bone.rotation_, sizeof bits);
        // A new bone starts with zero bits, cosine 1 and sine 0, which is right for rotation 0, so
        // an unrotated bone skips the trigonometry from the start.
        if (bits != bone.trigRotationBits_) {
            float r = bone.rotation_ * toRad;
            bone.cos_ = std::cos(r);
            bone.sin_ = std::sin(r);
            bone.trigRotationBits_ = bits;
        }
        const float cs = bone.cos_, sn = bone.sin_;
        // The local matrix, scale first and then rotation. A rotation of 90 degrees with scales 2
        // and 1 gives about la = 0, lb = -1, lc = 2, ld = 0.
        float la = cs * bone.scaleX_, lb = -sn * bone.scaleY_, lc = sn * bone.scaleX_, ld = cs * bone.scaleY_;
        // Flips and offset are applied to roots alone; children inherit them through the parent's
        // matrix. With flipX and an offset x of 5, a root at 2 lands at -2 + 5 = 3.
        if (bone.parent_ < 0) {
            bone.a = la * sx;
            bone.b = lb * sx;
            bone.c = lc * sy;
            bone.d = ld * sy;
            bone.worldX = bone.x_ * sx + x;
            bone.worldY = bone.y_ * sy + y;
        } else {
            // The parent's matrix is applied to the child's position and axes. A parent with a =
            // 2, b = 0 and worldX = 1 puts a child at x = 0.5 at worldX = 2.
            const Bone& p = bones_[static_cast<size_t>(bone.parent_)];
            bone.worldX = p.a * bone.x_ + p.b * bone.y_ + p.worldX;
            bone.worldY = p.c * bone.x_ + p.d * bone.y_ + p.worldY;
            bone.a = p.a * la + p.b * lc;
            bone.b = p.a * lb + p.b * ld;
            bone.c = p.c * la + p.d * lc;
            bone.d = p.c * lb + p.d * ld;
        }
    }
}

// ---- animation state ----

float TrackEntry::LaterLoopTime(float time, float duration) {
    // Up to about a million passes the remainder is worked out in double precision, where every step
    // is exact. Time and duration are both whole multiples of the duration's last bit, so a time short
    // of a whole pass falls short by at least 2^-24 of a pass, while the quotient is within 2^-33 of
    // the true one: it truncates to the whole passes. Those times the duration fit a double's 53 bits,
    // and the time less them, a multiple of the duration's last bit below the duration, is the float
    // remainder itself.
    if (time > 0 && static_cast<double>(time) < static_cast<double>(duration) * 1048576.0) {
        // For a time of 7.5 and a duration of 2 the quotient 3.75 truncates to 3 passes, leaving
        // 7.5 - 6 = 1.5.
        const double t = time, d = duration;
        return static_cast<float>(t - static_cast<double>(static_cast<long long>(t / d)) * d);
    }
    // A negative time, a NaN or an infinity, or a loop played a million times over.
    return std::fmod(time, duration);
}

// For a looping entry this turns true at the end of the first pass and stays true while it plays
// on.
bool TrackEntry::IsComplete() const { return completions > 0; }

SkeletonAnimationState::SkeletonAnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    tracks_.reserve(2);
    spareEntries_.reserve(kSpareEntries);
    // Made with the state, so that a character's first changes of animation (in a fight, its first
    // attacks and knockbacks) find entries ready and allocate nothing.
    for (size_t i = 0; i < kSpareEntries; ++i) spareEntries_.push_back(std::make_shared<TrackEntry>());
}

// Raises no OnEnd for the entries it removes. An update that is still running over one of them
// finds it no longer current and stops there.
void SkeletonAnimationState::Reset(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    timeScale = 1;
    for (auto& track : tracks_)
        if (track) KeepForReuse(std::move(track));
    tracks_.clear();
    OnStart.Clear();
    OnEnd.Clear();
    OnComplete.Clear();
    OnEvent.Clear();
    // The handlers have just been cleared, so a subscriber that remembers this number can tell
    // that it has to subscribe again.
    ++generation_;
}

// A negative index or an unknown name returns null and leaves the track playing what it had.
TrackEntry* SkeletonAnimationState::SetAnimation(int trackIndex, std::string_view animationName, bool loop) {
    if (trackIndex < 0) return nullptr;
    const SkeletonAnimationData* a = data_ ? data_->FindAnimation(animationName) : nullptr;
    if (!a) {
        Log::Warning("Animation not found: " + std::string(animationName));
        return nullptr;
    }
    // Tracks skipped over are filled with null: index 3 on an empty state makes tracks 0 to 2
    // empty.
    if (tracks_.size() <= static_cast<size_t>(trackIndex)) tracks_.resize(static_cast<size_t>(trackIndex) + 1);
    std::shared_ptr<TrackEntry> entry = NewEntry();
    entry->animation = a;
    entry->trackIndex = trackIndex;
    entry->loop = loop;
    // Step passes this frame to MediaSystem::FrameDelta when it asks how far to move.
    entry->setFrame_ = MediaSystem::CurrentFrame();
    auto old = tracks_[static_cast<size_t>(trackIndex)];
    // The new entry is in place before OnEnd is raised, so a handler that asks for the current
    // entry gets the new one, and a handler that sets another animation is not overwritten
    // afterwards.
    tracks_[static_cast<size_t>(trackIndex)] = entry;
    if (old && !old->ended_) {
        old->ended_ = true;
        OnEnd(*old);
    }
    // Handed over after OnEnd has returned. The local pointer held the entry until now, so a
    // handler setting an animation could not be given this same entry.
    if (old) KeepForReuse(std::move(old));
    // A handler of OnEnd or OnStart may have replaced the entry. In that case OnStart is skipped
    // or null is returned. The raw pointer belongs to the track: once replaced, the entry can be
    // wiped and serve another animation.
    if (Current(entry)) OnStart(*entry);
    return Current(entry) ? entry.get() : nullptr;
}

// A use count of 1 means the spare list is the sole owner, so wiping the entry cannot disturb an
// update further up the call stack.
std::shared_ptr<TrackEntry> SkeletonAnimationState::NewEntry() {
    for (auto it = spareEntries_.begin(); it != spareEntries_.end(); ++it) {
        // One still held elsewhere (an update running over it) is not taken.
        if (it->use_count() != 1) continue;
        std::shared_ptr<TrackEntry> entry = std::move(*it);
        spareEntries_.erase(it);
        *entry = TrackEntry();
        return entry;
    }
    return std::make_shared<TrackEntry>();
}

// With the list full at kSpareEntries, the entry is not kept and goes away with its last holder.
void SkeletonAnimationState::KeepForReuse(std::shared_ptr<TrackEntry> e) {
    if (spareEntries_.size() < kSpareEntries) spareEntries_.push_back(std::move(e));
}

TrackEntry* SkeletonAnimationState::GetCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(trackIndex)].get();
}

void SkeletonAnimationState::ClearTrack(int trackIndex) {
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= tracks_.size()) return;
    // The track is emptied before OnEnd is raised, so a handler may set a new animation on it and
    // that one stays.
    auto old = std::move(tracks_[static_cast<size_t>(trackIndex)]);
    tracks_[static_cast<size_t>(trackIndex)] = nullptr;
    if (old && !old->ended_) {
        old->ended_ = true;
        OnEnd(*old);
    }
    if (old) KeepForReuse(std::move(old));
}

// The size is read again at each step because an OnEnd handler can add tracks. The cleared tracks
// remain in the list as nulls.
void SkeletonAnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

// Compares the entry itself, not its animation: the same animation set again is a different entry,
// and work on the old one must stop.
bool SkeletonAnimationState::Current(const std::shared_ptr<TrackEntry>& e) const {
    auto i = static_cast<size_t>(e->trackIndex);
    return i < tracks_.size() && tracks_[i] == e;
}

void SkeletonAnimationState::Update(float delta) {
    // The entries of the start of the update run, each while it is still current: an entry set by an
    // event's handler waits for the next update. The few tracks of a character are copied without
    // allocating, so that a frame of many characters allocates nothing.
    if (tracks_.size() == 1) {
        // The usual character: one track, held for the update.
        if (std::shared_ptr<TrackEntry> e = tracks_.front()) UpdateEntry(e, delta);
        return;
    }
    // The copies keep the entries alive and out of NewEntry's reach while handlers change tracks_.
    // Three tracks use the first three inline places; six go to the vector.
    constexpr size_t kInlineTracks = 4;
    std::array<std::shared_ptr<TrackEntry>, kInlineTracks> inlineTracks;
    std::vector<std::shared_ptr<TrackEntry>> moreTracks;
    std::span<std::shared_ptr<TrackEntry>> tracks;
    if (tracks_.size() <= kInlineTracks) {
        std::copy(tracks_.begin(), tracks_.end(), inlineTracks.begin());
        tracks = std::span(inlineTracks.data(), tracks_.size());
    } else {
        moreTracks = tracks_;
        tracks = std::span(moreTracks);
    }
    // Checked again for each entry, since a handler called for an earlier track may have replaced
    // or cleared this one.
    for (auto& e : tracks)
        if (e && Current(e)) UpdateEntry(e, delta);
}

namespace {
// Whether any timeline of the animation has a key: one without (the usual walk, wait or damage) raises
// nothing, and the state an update keeps for raising its events serves nothing.
inline bool HasEventKeys(const SkeletonAnimationData& a) {
    for (const EventTimeline& timeline : a.eventTimelines)
        if (!timeline.keys.empty()) return true;
    return false;
}
}  // namespace

// Returns false as soon as a handler has taken the entry off its track; the caller must then leave
// at once without touching the entry's progress. Timelines are walked one after another, so time
// order holds within a timeline and not across several.
bool SkeletonAnimationState::RaiseBetween(const std::shared_ptr<TrackEntry>& e, float from, float to, bool inclusive) {
    for (auto& timeline : e->animation->eventTimelines)
        for (auto& k : timeline.keys) {
            // The upper end is always included and the lower one on request. After an update
            // stopped at 0.2, the next one to 0.5 skips a key at 0.2, which was already raised,
            // and takes one at 0.5.
            bool after = inclusive ? k.time >= from : k.time > from;
            if (!after || k.time > to) continue;
            // The event carries its own copies, so it does not depend on the key while handlers
            // run.
            SkeletonEvent ev{k.name, k.time, k.intValue, k.floatValue, k.stringValue};
            OnEvent(*e, ev);
            if (!Current(e)) return false;
        }
    return true;
}

void SkeletonAnimationState::UpdateEntry(const std::shared_ptr<TrackEntry>& e, float delta) {
    // The scales multiply: a delta of 0.1 with a state scale of 2 and an entry scale of 0.5 moves
    // the track by 0.1.
    float d = delta * timeScale * e->timeScale;
    float dur = e->animation->duration;
    float before = e->trackTime;
    e->trackTime += d;
    if (e->loop) {
        // Handled apart because the pass count below divides by the duration. Keys at time 0 are
        // raised and a completion counted at every update.
        if (dur <= 0) {
            if (!RaiseBetween(e, 0, 0, true)) return;
            ++e->completions;
            OnComplete(*e);
            return;
        }
        // Within the first pass (from a time not below zero to one below the duration, whose
        // quotient rounds below one) no pass ends: both counts are zero, or the later one lower.
        const bool firstPass = before >= 0 && e->trackTime < dur;
        float passesBefore = firstPass ? 0.0f : std::floor(before / dur);
        float passesAfter = firstPass ? 0.0f : std::floor(e->trackTime / dur);
        const bool keyed = HasEventKeys(*e->animation);
        // One turn for each pass that ended in this update. With a duration of 1, going from 0.9
        // to 1.2 raises the keys after 0.9 up to 1, completes once, and the code below then raises
        // those from 0 to 0.2.
        for (float p = passesBefore; p < passesAfter; p += 1) {
            if (keyed && !RaiseBetween(e, e->eventsFrom_, dur, e->eventsInclusive_)) return;
            // The next pass starts at 0 with its lower end included, so a key at time 0 fires
            // again in every pass.
            e->eventsFrom_ = 0;
            e->eventsInclusive_ = true;
            ++e->completions;
            OnComplete(*e);
            if (!Current(e)) return;
        }
        // (An animation without event keys has nothing to raise between its passes.)
        if (!keyed) return;
        float now = TrackEntry::LoopTime(e->trackTime, dur);
        // When time has run backwards within a pass, nothing is raised and the mark stays, so keys
        // already raised are not repeated until a new pass begins.
        if (now >= e->eventsFrom_) {
            if (!RaiseBetween(e, e->eventsFrom_, now, e->eventsInclusive_)) return;
            // Moved on only after all the handlers have run with the entry still current. From
            // here on the lower end is excluded, as its keys have been raised.
            e->eventsFrom_ = now;
            e->eventsInclusive_ = false;
        }
        return;
    }
    // trackTime has already been moved on and keeps growing; AnimationTime holds it at the
    // duration.
    if (e->completions > 0) return;  // holds its end
    // Cut to the duration so that a long step still raises the last keys: 1.0 played of 0.8 raises
    // up to 0.8 and then completes.
    float to = e->trackTime < dur ? e->trackTime : dur;
    if (to >= e->eventsFrom_) {
        if (HasEventKeys(*e->animation) && !RaiseBetween(e, e->eventsFrom_, to, e->eventsInclusive_)) return;
        e->eventsFrom_ = to;
        e->eventsInclusive_ = false;
    }
    if (e->trackTime >= dur) {
        ++e->completions;
        OnComplete(*e);
    }
}

// ---- components ----

namespace {
// Steps the listed components from the media system's skeleton step. Inactive or disabled ones
// stay in the list and are skipped, so their animations resume where they stopped. The step
// captures this service, which must therefore live as long as the step can run.
class SkeletonSystem : public Service {
public:
    explicit SkeletonSystem(Engine& e) {
        e.Get<MediaSystem>().AddStep(MediaSystem::Skeletons, [this] {
            list.ForEach([](SkeletonAnimationBase* s) {
                if (s->isActiveAndEnabled()) s->Step();
            });
        });
    }
    PlayingList<SkeletonAnimationBase> list;
};

// A renderer of any kind will do; a MeshRenderer is added only when the object has none.
void EnsureMeshRenderer(Component* c) {
    if (c->gameObject() && !c->GetComponent<Renderer>()) c->gameObject()->AddComponent<MeshRenderer>();
}
}  // namespace

// Copies the settings and shares the data, but not the skeleton, pose or render count: a clone
// builds its own skeleton when it is initialised.
SkeletonComponent::SkeletonComponent(const SkeletonComponent& other)
    : Component(other),
      skeletonDataAsset(other.skeletonDataAsset),
      initialSkinName(other.initialSkinName),
      initialFlipX(other.initialFlipX),
      initialFlipY(other.initialFlipY) {}

void SkeletonComponent::Initialize(bool overwrite) {
    if (skeleton_ && !overwrite) return;
    // Forgets which animation the name was copied from, since that pointer may lead into data
    // about to be let go. The next pose copies the name afresh.
    pose_.source = nullptr;
    if (!skeletonDataAsset) {
        skeleton_.reset();
        return;
    }
    // Built again in place: a pooled character initialised at every dispatch allocates nothing.
    if (skeleton_)
        skeleton_->Reset(skeletonDataAsset);
    else
        skeleton_ = std::make_unique<Skeleton>(skeletonDataAsset);
    // An unknown name leaves the default skin that the skeleton chose when it was built.
    if (!initialSkinName.empty()) skeleton_->SetSkin(initialSkinName);
    skeleton_->flipX = initialFlipX;
    skeleton_->flipY = initialFlipY;
    // Building has already worked out the world values without flips, so this does work only when
    // a flip is set.
    skeleton_->UpdateWorldTransform();
}

void SkeletonComponent::Awake() { Initialize(false); }

void SkeletonComponent::LateUpdate() { RenderUpdate(); }

// The world values are brought up to date first, then the virtual CurrentPose fills in what the
// concrete component shows. It runs without a skeleton too and still counts as a render.
void SkeletonComponent::RenderUpdate() {
    if (skeleton_) skeleton_->UpdateWorldTransform();
    CurrentPose(pose_);
    pose_.frame = MediaSystem::CurrentFrame();
    ++renderCount_;
}

void SkeletonRenderer::Awake() {
    EnsureMeshRenderer(this);
    SkeletonComponent::Awake();
}

// The animation state is left out, so a clone shares no tracks or handlers with its source.
SkeletonAnimationBase::SkeletonAnimationBase(const SkeletonAnimationBase& other)
    : SkeletonComponent(other),
      timeScale(other.timeScale),
      startingAnimation(other.startingAnimation),
      startingLoop(other.startingLoop) {}

void SkeletonAnimationBase::Initialize(bool overwrite) {
    // Repeats the base's test because the base returns without saying whether it built anything;
    // otherwise a plain second call would reset the running state.
    if (skeleton_ && !overwrite) return;
    SkeletonComponent::Initialize(overwrite);
    if (!skeleton_) {
        state_.reset();
        return;
    }
    // Resetting in place keeps the state's address but drops its handlers, so subscribers must add
    // themselves again after an overwrite.
    if (state_)
        state_->Reset(skeletonDataAsset);
    else
        state_ = std::make_unique<SkeletonAnimationState>(skeletonDataAsset);
    // With no current engine the component is not listed and moves only through Advance.
    if (Engine::HasCurrent()) Engine::Current().Get<SkeletonSystem>().list.Add(this);
    // Advance(0) passes the starting animation's keys at time 0 right here, inside Initialize,
    // before a later subscriber can hear them.
    if (!startingAnimation.empty() && state_->SetAnimation(0, startingAnimation, startingLoop)) Advance(0);
}

void SkeletonAnimationBase::Advance(float seconds) {
    if (!state_) return;
    state_->Update(seconds);
}

void SkeletonAnimationBase::Step() {
    if (!state_) return;
    // Track 0 alone decides the frame delta, which then moves all tracks. With no entry there, -1
    // stands for the start frame.
    TrackEntry* e = state_->GetCurrent(0);
    long long started = e ? e->setFrame_ : -1;
    float dt = MediaSystem::FrameDelta(started, UsesUnscaledTime());
    // The component's scale comes on top of the state's and the entry's: 0.02 × 2 × 1 × 0.5 moves
    // a track by 0.02.
    state_->Update(dt * timeScale);
}

void SkeletonAnimationBase::CurrentPose(Pose& pose) const {
    // Only track 0 is shown in the pose; other tracks raise their notices without appearing here.
    TrackEntry* e = state_ ? state_->GetCurrent(0) : nullptr;
    if (!e) {
        SkeletonComponent::CurrentPose(pose);
        return;
    }
    // The name is copied when the animation changes, not at every frame.
    if (pose.source != e->animation) pose.animation = e->AnimationName();
    pose.source = e->animation;
    pose.time = e->AnimationTime();
}

void SkeletonAnimation::Awake() {
    EnsureMeshRenderer(this);
    SkeletonAnimationBase::Awake();
}

Animator* SkeletonAnimator::animator() const { return GetComponent<Animator>(); }

void SkeletonAnimator::Awake() {
    EnsureMeshRenderer(this);
    SkeletonComponent::Awake();
}

// Reads layer 0 of the Animator at each call; without an Animator the set-up pose is recorded.
void SkeletonAnimator::CurrentPose(Pose& pose) const {
    Animator* a = animator();
    if (!a) {
        SkeletonComponent::CurrentPose(pose);
        return;
    }
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    pose.animation = std::move(info.name);
    // The name comes from the Animator's state and not from the skeleton's data, so there is no
    // source animation to point to.
    pose.source = nullptr;
    // Turns the fraction played into seconds: 0.5 of a state 2 long is 1. A fraction above 1 is
    // not wrapped here.
    pose.time = info.normalizedTime * info.length;
}

}  // namespace engine
