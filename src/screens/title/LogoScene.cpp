/*
 * Builds the logo scene's object tree in code and registers the builder under the controller's
 * scene name. Each screen is a stretched button with two scale tweens, told apart by the names
 * that LogoSceneController later searches for; wiring the taps and playing the tweens are left to
 * that controller.
 */
#include "screens/title/LogoScene.h"

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/SceneManager.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "framework/SceneBuilder.h"
#include "screens/title/LogoSceneController.h"

namespace game {

using engine::Color;
using engine::GameObject;

namespace {

// A scale animation of the screen: from `from` to `to` after `delay`.
void AddAnimation(GameObject* screen, const char* name, float from, float to, float delay, float duration) {
    auto* tween = screen->AddComponent<engine::NamedTweenAnimation>();
    tween->animationName = name;
    tween->tweenType = engine::NamedTweenType::Scale;
    tween->useFrom = true;
    tween->from = {from, from, 1};
    tween->to = {to, to, 1};
    tween->delay = delay;
    tween->duration = duration;
    tween->ease = engine::Ease::OutQuad;
}

// A full-screen button with its picture, and its two animations.
engine::Button* AddScreen(GameObject* root, const char* name, Color color) {
    GameObject* screen = GameObject::CreateStretchedUI(name, root->transform());
    engine::Button* button = SceneBuilder::AddButton(screen, color);
    AddAnimation(screen, LogoSceneController::OPEN_TWEEN, 0.9f, 1.0f, 0, LogoScene::OpenSeconds);
    // The hold is the closing's delay. The closing starts when the opening ends at 1.0 s, waits
    // 1.5 s and shrinks for 0.5 s, so an untapped screen lasts 3.0 s and the two together 6.0 s.
    AddAnimation(screen, LogoSceneController::CLOSE_TWEEN, 1.0f, 0.95f, LogoScene::HoldSeconds,
                 LogoScene::CloseSeconds);
    return button;
}

void BuildLogo(engine::Scene&) {
    GameObject* root = SceneBuilder::CreateScreenRoot(LogoSceneController::SceneName, SubScenes::None());
    auto* controller = root->AddComponent<LogoSceneController>();

    engine::Button* logo = AddScreen(root, "LogoScreen", Color::white());
    // A child of the logo screen, so it scales with that screen's tweens.
    GameObject* mark = GameObject::CreateUI("LogoMark", logo->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                            {0, 0}, {600, 240});
    SceneBuilder::AddImage(mark, Color{0.80f, 0.25f, 0.20f, 1}, false);
    engine::Button* caution = AddScreen(root, "CautionScreen", Color::black());

    controller->logoObject = logo->gameObject();
    controller->logo = logo;
    controller->cautionObject = caution->gameObject();
    controller->caution = caution;
    // Comes last, so that the root is set active with the controller's four references already
    // filled in.
    root->SetActive(true);
}

}  // namespace

void LogoScene::Register() {
    engine::SceneRegistry::Instance().Register(LogoSceneController::SceneName, BuildLogo);
}

}  // namespace game
