#include "screens/title/PrologueScene.h"

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/SceneManager.h"
#include "engine/Selectable.h"
#include "framework/SceneBuilder.h"
#include "screens/title/PrologueSceneController.h"

namespace game {

using engine::GameObject;

namespace {

void BuildPrologue(engine::Scene&) {
    GameObject* root = SceneBuilder::CreateScreenRoot(PrologueSceneController::SceneName, SubScenes::None());
    auto* controller = root->AddComponent<PrologueSceneController>();
    GameObject* button = GameObject::CreateStretchedUI("Button", root->transform());
    controller->button = SceneBuilder::AddButton(button, engine::Color::black());
    root->SetActive(true);
}

}  // namespace

void PrologueScene::Register() {
    engine::SceneRegistry::Instance().Register(PrologueSceneController::SceneName, BuildPrologue);
}

}  // namespace game
