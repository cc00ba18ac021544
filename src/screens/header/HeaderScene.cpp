#include "screens/header/HeaderScene.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "framework/SceneBuilder.h"
#include "screens/header/HeaderSceneController.h"

namespace game {
namespace {

void BuildHeader(engine::Scene&) {
    engine::GameObject* root = SceneBuilder::CreateSceneRoot(HeaderSceneController::SceneName);
    auto* controller = root->AddComponent<HeaderSceneController>();
    engine::GameObject* title = engine::GameObject::CreateUI("SceneName", root->transform(), {0, 1}, {1, 1},
                                                             {0.5f, 1}, {0, 0}, {0, 60});
    controller->sceneNameText = SceneBuilder::AddText(title, {.fontSize = 32});
    root->SetActive(true);
}

}  // namespace

void HeaderScene::Register() {
    engine::SceneRegistry::Instance().Register(HeaderSceneController::SceneName, BuildHeader);
}

}  // namespace game
