/*
 * Fills the gaps in the scene registry: each listed name that is still free gets a builder making
 * a UI root with an empty controller and the scene settings. It has to run after the real scenes
 * are registered, because a taken name is skipped.
 */
#include "app/Placeholders.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "framework/SceneController.h"
#include "framework/SceneUISettings.h"

namespace game::app {
namespace {

class PlaceholderSceneController : public SceneController {
    ENGINE_COMPONENT(PlaceholderSceneController)
};

}  // namespace

void RegisterPlaceholderScenes() {
    auto& registry = engine::SceneRegistry::Instance();
    for (const char* name : {"Transition", "Loading", "WebView", "PopUI",
                             "Tooltip", "BluredScreenCapturer"}) {
        if (registry.Contains(name)) continue;
        // The builder captures its own string, as it outlives this pass of the loop.
        std::string sceneName = name;
        registry.Register(sceneName, [sceneName](engine::Scene&) {
            engine::GameObject* root = engine::GameObject::CreateUI(sceneName);
            root->AddComponent<PlaceholderSceneController>();
            root->AddComponent<SceneUISettings>();
        });
    }
}

}  // namespace game::app
