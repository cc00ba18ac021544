#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {

class Button;

// Drives the UI of a running engine the way a player would, for tests: finds objects by path or
// buttons by their label, and injects taps, drags, flicks, pinches and the back key through the
// Input service, stepping real frames of `frameTime` seconds.
class UITestDriver {
public:
    explicit UITestDriver(Engine& engine, float frameTime = 1.0f / 30);

    float frameTime;

    void Step(int frames = 1);
    Input& input() { return engine_.Get<Input>(); }

    // An active object by a path of names, "Root/Child/Leaf", starting at the roots of the loaded
    // scenes (in load order); null when there is none.
    GameObject* Find(std::string_view path) const;
    // The button at that path, or else the active button whose label reads the text: a label on the
    // button's object or under it, compared with its text as written or without its rich-text tags.
    Button* FindButton(std::string_view labelOrPath) const;

    // The centre of an object's rectangle on the screen, seen through its canvas's camera.
    std::optional<Vector2> ScreenPointOf(const GameObject* g) const;
    // The UI objects under a screen point, topmost first, as the current event system sees them
    // (empty without an event system).
    std::vector<GameObject*> HitsAt(Vector2 screenPoint) const;

    // A finger goes down in one frame and comes up in the next.
    void Tap(Vector2 point, int finger = 0);
    // Taps the centre of the object; true when the press reached it (the topmost hit there is the
    // object or lies under it).
    bool Press(const GameObject* target);
    // Finds the button (FindButton) and taps it; false when there is none or the press did not
    // reach it.
    bool PressButton(std::string_view labelOrPath);
    // Presses at `from`, moves evenly to `to` over `frames` frames, rests one frame and releases.
    void Drag(Vector2 from, Vector2 to, int frames = 10, int finger = 0);
    // Like Drag, released in the frame after the last move, without resting.
    void Flick(Vector2 from, Vector2 to, int frames = 3, int finger = 0);
    // Fingers 0 and 1 go down on a horizontal line through `center`, `fromDistance` apart, move
    // apart (or together) evenly to `toDistance` over `frames` frames, and lift.
    void Pinch(Vector2 center, float fromDistance, float toDistance, int frames = 10);
    // The back key goes down in one frame and up in the next.
    void PressBackKey();

private:
    void Move(Vector2 from, Vector2 to, int frames, int finger, bool rest);
    Engine& engine_;
};

}  // namespace engine
