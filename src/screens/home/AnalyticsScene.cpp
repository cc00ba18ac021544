/*
 * Registers a builder that creates the scene root, adds the controller to it and then activates
 * it.
 */
#include "screens/home/AnalyticsScene.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "framework/SceneBuilder.h"
#include "screens/home/AnalyticsSceneController.h"

namespace game {

void AnalyticsScene::Register() {
    engine::SceneRegistry::Instance().Register(SceneName, [](engine::Scene&) {
        engine::GameObject* root = SceneBuilder::CreateSceneRoot(SceneName, false);
        root->AddComponent<AnalyticsSceneController>();
        // Comes last, so the controller is already attached when the root is activated.
        root->SetActive(true);
    });
}

}  // namespace game
