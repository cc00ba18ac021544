#pragma once
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Task.h"
#include "ui/MainSceneController.h"

namespace game {

// The full screen "Prologue": one button that puts the title in its place (PopAndPush "Title"). No
// screen opens it; it is reached only as a scene of the stack settings (a first scene by name).
class PrologueSceneController : public MainSceneController {
    ENGINE_COMPONENT(PrologueSceneController)

    static constexpr const char* SceneName = "Prologue";
    static constexpr const char* TitleSceneName = "Title";

    // Set in the scene.
    engine::Ref<engine::Button> button;

    bool SceneDidLoadEnabled() const override { return true; }
    engine::Task<> SceneDidLoad() override;
};

}  // namespace game
