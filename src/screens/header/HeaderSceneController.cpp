#include "screens/header/HeaderSceneController.h"

#include "engine/Graphic.h"

namespace game {

std::map<std::string, std::string>& HeaderSceneController::SceneNameTexts() {
    static std::map<std::string, std::string> texts;
    return texts;
}

void HeaderSceneController::SetSceneNameAtKey(const std::string& key) {
    auto text = SceneNameTexts().find(key);
    if (text == SceneNameTexts().end() || !sceneNameText) return;
    sceneNameText->SetText(text->second);
}

void HeaderSceneController::ChangeState(States value) {
    requestedState = value;
    hasRequest = true;
}

void HeaderSceneController::SceneUpdate(float) {
    if (!hasRequest) return;
    hasRequest = false;
    state = requestedState;
    OnStateChanged.Invoke(state);
}

}  // namespace game
