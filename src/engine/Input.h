#pragma once
#include <deque>
#include <set>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen in the current frame. Positions are screen pixels from the bottom-left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // movement since the previous frame
    float deltaTime = 0;    // time since the touch last changed
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

enum class KeyCode {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,  // the device's back key
    Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    UpArrow = 273, DownArrow, RightArrow, LeftArrow,
};

class EventSystem;

// The touches and keys of the current frame. Tests and the executable inject changes; each is
// applied at the start of a later frame, in the Input phase, and then the current event system
// dispatches the pointer events. One finger or key changes at most once a frame: a press and a
// release given in the same frame take two frames, and a move given after a press waits for the
// next frame (moves given together are merged into one). The mouse is touch 0: mouse queries read
// finger 0, and mouse injections move it. While the device's full-screen movie plays (Video), touches
// are applied but not dispatched: a finger going down is handed to the movie instead.
class Input : public Service {
public:
    explicit Input(Engine& engine);
    ~Input() override;

    // Injection.
    void BeginTouch(int fingerId, Vector2 position);
    void MoveTouch(int fingerId, Vector2 position);
    void EndTouch(int fingerId);
    void EndTouch(int fingerId, Vector2 position);
    void CancelTouch(int fingerId);
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    // A press in the next frame and the release in the one after.
    void TapKey(KeyCode key);
    void MouseDown(Vector2 position) { BeginTouch(0, position); }
    void MouseDrag(Vector2 position) { MoveTouch(0, position); }
    void MouseUp(Vector2 position) { EndTouch(0, position); }
    // Changes given but not applied yet.
    bool HasPending() const { return !pending_.empty(); }

    // Whether more than one finger is seen at a time (on by default). While it is off, a finger that
    // goes down while another is down is ignored until it lifts.
    bool multiTouchEnabled() const { return multiTouchEnabled_; }
    void SetMultiTouchEnabled(bool value) { multiTouchEnabled_ = value; }

    // Touches of this frame, in the order they began.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }

    bool GetKey(KeyCode key) const { return held_.count(key) > 0; }
    bool GetKeyDown(KeyCode key) const { return down_.count(key) > 0; }
    bool GetKeyUp(KeyCode key) const { return up_.count(key) > 0; }
    bool anyKey() const { return !held_.empty(); }
    bool anyKeyDown() const { return !down_.empty(); }

    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector3 mousePosition() const { return {mousePosition_.x, mousePosition_.y, 0}; }

    // Applies the pending changes for a new frame and dispatches pointer events (run by the engine
    // in the Input phase).
    void Update();

    // The event systems that dispatch pointer events; the first enabled one is the current one.
    void AddEventSystem(EventSystem* system);
    void RemoveEventSystem(EventSystem* system);
    EventSystem* currentEventSystem() const;

private:
    struct Change {
        enum Kind { Begin, Move, End, Cancel, KeyDown, KeyUp } kind;
        int id = 0;
        KeyCode key = KeyCode::None;
        Vector2 position;
        bool hasPosition = false;
    };
    Touch* Find(int fingerId);
    void ApplyPending();

    Engine& engine_;
    int hook_;
    std::deque<Change> pending_;
    std::vector<Touch> touches_;
    std::vector<float> lastChange_;  // time of the last change of each touch
    std::set<KeyCode> held_, down_, up_;
    Vector2 mousePosition_;
    std::vector<Ref<EventSystem>> eventSystems_;
    bool multiTouchEnabled_ = true;
};

}  // namespace engine
