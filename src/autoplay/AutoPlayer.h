#pragma once
#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/UITestDriver.h"

namespace engine {
class GameObject;
}

namespace game::autoplay {

class AutoPlayer;

// One step of a session: its name as the report prints it and what the player does there.
struct SessionStep {
    std::string name;
    std::function<void(AutoPlayer&)> play;
};

// A step that cannot go on: the screen it stood on and what it was waiting for.
class StepFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Plays the running client as a person would: taps, drags and the back key go through the engine's
// input (engine::UITestDriver), frames are stepped one after the other, and every wait is on a
// condition under a cap of frames. Each screen reached (the top of the full-screen stack) and each box
// put up is reported as it appears, with what the player did there.
class AutoPlayer {
public:
    // Frames of a wait when the step names no cap: a wait that needs more is stuck.
    static constexpr int DefaultFrameCap = 20000;

    AutoPlayer(engine::Engine& engine, std::FILE* out);

    engine::Engine& Engine() { return engine_; }
    engine::UITestDriver& Driver() { return driver_; }

    // Plays the steps in order, reporting each; stops at the first that fails. True when all passed.
    bool Play(std::string_view session, const std::vector<SessionStep>& steps);

    // ---- frames and waits
    // One frame: the answers on their way over the network are given up to 10 ms to arrive, then the
    // engine steps 1/30 s and the report notes what came up.
    void Frame();
    void Frames(int count);
    // Steps frames until the condition holds; after `cap` frames the step fails, expecting `what`.
    void WaitFor(const std::function<bool()>& condition, const std::string& what, int cap = DefaultFrameCap);
    // Steps frames until the condition holds or `cap` frames have run; whether it held.
    bool WaitUntil(const std::function<bool()>& condition, int cap);
    // Fails the step expecting `what` on the screen in front.
    [[noreturn]] void Fail(const std::string& what) const;
    void Expect(bool condition, const std::string& what) const {
        if (!condition) Fail(what);
    }

    // ---- what the player sees
    // The screens of stack 2, bottom first.
    std::vector<std::string> Screens(int stackNumber = 2) const;
    // The screen in front: the top of stack 2, or "(none)".
    std::string Screen() const;
    // No stack is changing and the screen-change cover is idle.
    bool Settled() const;
    // Stack 2 shows exactly these screens and nothing changes.
    bool ScreensAre(const std::vector<std::string>& names) const { return Settled() && Screens() == names; }
    // The message of the forefront box; empty when no box is open.
    std::string FrontBoxMessage() const;
    int OpenBoxCount() const;
    static bool Shown(const engine::GameObject* object);
    // No request is queued or on the wire.
    static bool NetworkIdle();
    // The address of the web dialog in front; empty when none is open.
    static std::string WebDialogURL();
    static bool WebDialogOpen();
    // The first shown object of that name in the loaded scenes, looked for depth first; null when none.
    engine::GameObject* FindNamed(std::string_view name) const;
    // The shown buttons of the forefront box, in order.
    std::vector<engine::GameObject*> FrontBoxButtons() const;

    // ---- what the player does (each reported)
    // Taps the centre of the object; fails the step when the touch does not reach it.
    void Tap(const engine::GameObject* target, const std::string& what);
    // Taps the active button with that label (or at that path) once it is shown, interactable and a
    // touch at its centre reaches it.
    void Press(const std::string& label, const std::string& what = "");
    bool HasButton(const std::string& label) const;
    // The button with that label (or at that path) is shown, interactable and a touch at its centre
    // reaches it.
    bool CanPress(const std::string& label) const;
    void BackKey(const std::string& what);
    // Leaves the screen in front as a player does: the floating back button when it is shown, else the
    // back key.
    void Back(const std::string& what);
    void TapPoint(engine::Vector2 point, const std::string& what);
    void Drag(engine::Vector2 from, engine::Vector2 to, const std::string& what, int frames = 10);

    // A line of the report, indented under the step.
    void Note(const std::string& text);

private:
    void ReportChanges();

    engine::Engine& engine_;
    engine::UITestDriver driver_;
    std::FILE* out_;
    std::string lastScreen_;
    std::string lastBox_;
    long long frames_ = 0;
};

}  // namespace game::autoplay
