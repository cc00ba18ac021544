#pragma once
#include <optional>
#include <string>

#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Task.h"
#include "framework/SceneController.h"

namespace game {

// The scene "Floating" on stack 3: a back button that floats over the full screens and pops the
// full-screen stack, stack 2. It is visible while stack 2 holds more than one screen, and it also
// serves the device's back key.
//
// A press counts only while no stack is changing. That is asked of the stacker at the moment of the
// press: a screen that comes up brings its layers (header, device bar, this scene) up inside the
// change of stack 2, so the end of such a nested change says nothing about stack 2 itself.
class FloatingSceneController : public SceneController {
    ENGINE_COMPONENT(FloatingSceneController)

    static constexpr const char* SceneName = "Floating";
    static constexpr int MainStackNumber = 2;

    // The floating back button, set in the scene.
    engine::Ref<engine::Button> button;

    bool SceneDidLoadEnabled() const override { return true; }
    bool SceneWillUnloadEnabled() const override { return true; }

    // Shows the button by stack 2's count, follows the ends of the stacks' changes and takes the
    // button's clicks; ends within the same frame.
    engine::Task<> SceneDidLoad() override;
    // Stops following the stacker.
    engine::Task<> SceneWillUnload() override;
    // Pops stack 2 when the button is visible and a press counts now; otherwise passes the key on.
    bool InputAndroidBackKey() override;

    // Whether the button's own object is active.
    bool GetBackButtonVisible() const;
    // Shows or hides the button until the next end of a change of stack 2 sets it by the rule again.
    void SetBackButtonVisible(bool visible);
    // The rule: visible exactly when stack 2 holds more than one scene.
    void SetBackButtonVisibleFromMainStackCount();

    // Whether a press acts now: no stack is between the begin and the end of a change.
    bool Clickable() const;

    void OnEndStackChanging(int stackNumber);
    void OnClickButton();

private:
    int endHandler_ = 0;
    int clickHandler_ = 0;
};

}  // namespace game
