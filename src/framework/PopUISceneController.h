#pragma once
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Task.h"
#include "framework/PopUIManager.h"
#include "framework/SceneController.h"

namespace game {

// The controller of the overlay scene "PopUI", pushed once after the title. While a pop-up is shown a
// full-screen button beneath it catches every tap outside the pop-up and dismisses it, and the back
// key dismisses it too.
class PopUISceneController : public SceneController {
    ENGINE_COMPONENT(PopUISceneController)

    static constexpr const char* SceneName = "PopUI";

    // Set in the scene.
    engine::Ref<PopUIManager> manager;
    engine::Ref<engine::Button> clickCheck;

    bool SceneDidLoadEnabled() const override { return true; }
    // Initialises the manager, shows the click catcher while a pop-up is shown, makes a tap on it
    // dismiss the pop-up and hides it; ends within the frame, without the base step.
    engine::Task<> SceneDidLoad() override;

    // A shown pop-up is dismissed and the key is taken; otherwise it goes on.
    bool InputAndroidBackKey() override;
};

}  // namespace game
