#include "screens/title/PrologueScene.h"

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/SceneManager.h"
#include "engine/Selectable.h"
#include "framework/SceneBuilder.h"
#include "framework/SubSceneRequirement.h"
#include "screens/title/PrologueSceneController.h"

namespace game {

using engine::GameObject;

namespace {

void BuildPrologue(engine::Scene&) {
    GameObject* root = SceneBuilder::CreateSceneRoot(PrologueSceneController::SceneName);
    auto* requirement = root->AddComponent<SubSceneRequirement>();
    requirement->SetFloating(false);
    requirement->SetHeader(false);
    requirement->SetDeviceInformation(false);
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
