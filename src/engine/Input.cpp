/*
 * Turns injected touches and keys into a per-frame state and passes it on to the UI. The injection
 * methods only queue changes; the frame hook runs Update, which applies what fits into this frame
 * and leaves the rest queued in order. The queries read the state left by the last update, so
 * their answers hold for the whole frame. After applying, Update hands control either to a playing
 * full-screen movie or to the current event system.
 */
#include "engine/Input.h"

#include <algorithm>
#include <map>

#include "engine/EventSystem.h"
#include "engine/Log.h"
#include "engine/VideoPlayer.h"

namespace engine {

Input::Input(Engine& engine) : engine_(engine), hook_(engine.AddFrameHook(FramePhase::Input, [this] { Update(); })) {}

// The hook's lambda holds this object's address, so it must be gone before the object is.
Input::~Input() { engine_.RemoveFrameHook(hook_); }

void Input::BeginTouch(int fingerId, Vector2 position) { pending_.push_back({Change::Begin, fingerId, KeyCode::None, position, true}); }
void Input::MoveTouch(int fingerId, Vector2 position) { pending_.push_back({Change::Move, fingerId, KeyCode::None, position, true}); }
// With no position given, the touch ends where it last was.
void Input::EndTouch(int fingerId) { pending_.push_back({Change::End, fingerId, KeyCode::None, {}, false}); }
void Input::EndTouch(int fingerId, Vector2 position) { pending_.push_back({Change::End, fingerId, KeyCode::None, position, true}); }
void Input::CancelTouch(int fingerId) { pending_.push_back({Change::Cancel, fingerId, KeyCode::None, {}, false}); }
void Input::PressKey(KeyCode key) { pending_.push_back({Change::KeyDown, 0, key, {}, false}); }
void Input::ReleaseKey(KeyCode key) { pending_.push_back({Change::KeyUp, 0, key, {}, false}); }
void Input::TapKey(KeyCode key) {
    PressKey(key);
    ReleaseKey(key);
}

// The pointer leads into touches_ and is good only until that vector grows or shrinks.
Touch* Input::Find(int fingerId) {
    for (auto& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// Only button 0 exists, played by finger 0. In the frame where the finger lifts this is already
// false while GetMouseButtonUp is true; in the frame where it lands, this and GetMouseButtonDown
// are both true.
bool Input::GetMouseButton(int button) const {
    if (button != 0) return false;
    for (auto& t : touches_)
        if (t.fingerId == 0) return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    return false;
}

bool Input::GetMouseButtonDown(int button) const {
    if (button != 0) return false;
    for (auto& t : touches_)
        if (t.fingerId == 0) return t.phase == TouchPhase::Began;
    return false;
}

bool Input::GetMouseButtonUp(int button) const {
    if (button != 0) return false;
    for (auto& t : touches_)
        if (t.fingerId == 0) return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    return false;
}

void Input::ApplyPending() {
    float now = engine_.unscaledTime();
    // A finished touch stays in the list for the frame in which it ended, so that readers can see
    // the phase, and leaves at the start of the next.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    std::map<int, float> lastChange;
    for (size_t i = 0; i < touches_.size() && i < lastChange_.size(); ++i) lastChange[touches_[i].fingerId] = lastChange_[i];
    // A touch counts as resting until a change below says otherwise.
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        t.deltaTime = now - lastChange[t.fingerId];
    }
    down_.clear();
    up_.clear();

    // What each finger and key did this frame, and which ones must wait for the next frame.
    std::set<int> pressedOrReleased, moved, touchWaits;
    std::set<KeyCode> keyChanged, keyWaits;
    std::deque<Change> later;
    for (const Change& c : pending_) {
        if (c.kind == Change::KeyDown || c.kind == Change::KeyUp) {
            // Once one change of a key waits, its later ones wait too, or they would overtake it.
            // TapKey thus shows the press in this frame and the release in the next.
            if (keyWaits.count(c.key) || keyChanged.count(c.key)) {
                keyWaits.insert(c.key);
                later.push_back(c);
                continue;
            }
            keyChanged.insert(c.key);
            // Pressing a key that is already held, or releasing one that is not, raises no down or
            // up, yet it still uses up the key's change for this frame.
            if (c.kind == Change::KeyDown && !held_.count(c.key)) {
                held_.insert(c.key);
                down_.insert(c.key);
            } else if (c.kind == Change::KeyUp && held_.count(c.key)) {
                held_.erase(c.key);
                up_.insert(c.key);
            }
            continue;
        }
        // Moves may join earlier moves, but a press or release needs a frame without one. Begin,
        // Move, Move, End given together take three frames: the press, both moves merged, then the
        // release.
        bool fits = !touchWaits.count(c.id) && !pressedOrReleased.count(c.id) &&
                    (c.kind == Change::Move || !moved.count(c.id));
        if (!fits) {
            touchWaits.insert(c.id);
            later.push_back(c);
            continue;
        }
        Touch* t = Find(c.id);
        switch (c.kind) {
            case Change::Begin:
                if (t) {
                    Log::Warning("input: finger " + std::to_string(c.id) + " is already down");
                    break;
                }
                // With multi-touch off a second finger is not seen; its later changes find no touch.
                if (!multiTouchEnabled_ && !touches_.empty()) break;
                // This may reallocate touches_, so t must not be used after it.
                touches_.push_back({c.id, c.position, {}, 0, TouchPhase::Began, 1});
                lastChange[c.id] = now;
                pressedOrReleased.insert(c.id);
                break;
            case Change::Move:
                if (!t) break;
                // Noted even when the position turns out to be the same, so a release queued
                // behind it still waits.
                moved.insert(c.id);
                if (c.position == t->position) break;
                // Merged moves add up: from x = 0 to 3 and then to 5 gives 3 + 2 = 5.
                t->deltaPosition += c.position - t->position;
                t->position = c.position;
                t->phase = TouchPhase::Moved;
                lastChange[c.id] = now;
                break;
            case Change::End:
            case Change::Cancel:
                if (!t) break;
                if (c.hasPosition) {
                    t->deltaPosition += c.position - t->position;
                    t->position = c.position;
                }
                // The touch is not erased here, so that this frame's event dispatch still finds
                // it.
                t->phase = c.kind == Change::End ? TouchPhase::Ended : TouchPhase::Canceled;
                lastChange[c.id] = now;
                pressedOrReleased.insert(c.id);
                break;
            default:
                break;
        }
    }
    pending_ = std::move(later);
    lastChange_.clear();
    for (auto& t : touches_) lastChange_.push_back(lastChange[t.fingerId]);
    // When finger 0 is gone the mouse stays at its last position; other fingers never move it.
    if (Touch* t0 = Find(0)) mousePosition_ = t0->position;
}

// Changes are applied first, so that the movie check and the event system both see this frame's
// touches.
void Input::Update() {
    ApplyPending();
    // The device's full-screen movie covers the screen: a finger that goes down meanwhile is the movie's
    // (it may cancel it) and reaches no UI.
    Video& video = engine_.Get<Video>();
    if (video.IsFullScreenMoviePlaying()) {
        for (const Touch& t : touches_)
            if (t.phase == TouchPhase::Began) video.TapFullScreenMovie();
        return;
    }
    if (EventSystem* es = currentEventSystem()) es->Process();
}

void Input::AddEventSystem(EventSystem* system) {
    // A system added twice keeps its first place, which matters because the order decides which
    // one is current.
    for (auto& r : eventSystems_)
        if (r.Get() == system) return;
    eventSystems_.emplace_back(system);
}

void Input::RemoveEventSystem(EventSystem* system) {
    // Empty references are cleared out along the way.
    std::erase_if(eventSystems_, [system](const Ref<EventSystem>& r) { return !r || r.Get() == system; });
}

// The choice is made anew on each call: when the first system is disabled the next enabled one
// takes over, and it yields again when the first comes back. Null means that nothing is
// dispatched.
EventSystem* Input::currentEventSystem() const {
    for (auto& r : eventSystems_)
        if (r && r->isActiveAndEnabled()) return r.Get();
    return nullptr;
}

}  // namespace engine
