/*
 * Builds four overlay scenes in code and enters their builders in the scene registry. Each builder
 * makes a scene root, adds the controller, creates the child objects and hands the controller the
 * references it works with. The root is activated last, so that whatever runs on activation finds
 * those references set. The transition builder also copies its rules and animator names from a
 * settings resource.
 */
#include "framework/OverlayScenes.h"

#include <string>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/AnimatorStateWatchBehaviour.h"
#include "framework/DeviceInformationSceneController.h"
#include "framework/FloatingSceneController.h"
#include "framework/LoadingSceneController.h"
#include "framework/SceneBuilder.h"
#include "framework/TransitionSceneController.h"
#include "framework/TransitionSettings.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

void BuildTransition(engine::Scene&) {
    AnimatorStateWatchBehaviour::Register();
    GameObject* root = SceneBuilder::CreateSceneRoot(TransitionSceneController::SceneName);
    auto* controller = root->AddComponent<TransitionSceneController>();
    GameObject* cover = GameObject::CreateStretchedUI("Cover", root->transform());
    // Alpha 1 makes the cover fully opaque, whereas the loading indicator's 0.4 leaves the scene
    // below visible.
    SceneBuilder::AddImage(cover, Color{0, 0, 0, 1});
    auto* animator = cover->AddComponent<engine::Animator>();
    controller->root = cover;
    controller->animator = animator;

    auto* settings = engine::Engine::Current().Get<engine::Resources>().Load<TransitionSettings>(
        TransitionSettings::ResourcePath);
    // A failed load does not stop the build: the controller keeps its own defaults for the rules
    // and names, and the animator is left without a controller.
    if (settings) {
        controller->rules = settings->rules;
        controller->startInTransitionTriggerName = settings->startInTransitionTriggerName;
        controller->outTransitionStateName = settings->outTransitionStateName;
        controller->inTransitionStateName = settings->inTransitionStateName;
        animator->SetRuntimeAnimatorController(settings->animatorController);
    } else {
        engine::Log::Error(std::string("the transition settings \"") + TransitionSettings::ResourcePath +
                           "\" could not be loaded: screens change without the animation");
    }
    root->SetActive(true);
}

void BuildLoading(engine::Scene&) {
    GameObject* root = SceneBuilder::CreateSceneRoot(LoadingSceneController::SceneName);
    auto* controller = root->AddComponent<LoadingSceneController>();
    GameObject* indicator = GameObject::CreateStretchedUI("Indicator", root->transform());
    SceneBuilder::AddImage(indicator, Color{0, 0, 0, 0.4f});
    // Anchors and pivot are all the lower right corner, so the offset places the spinner's own
    // corner: it spans 40 to 160 units from the right edge and from the bottom.
    GameObject* spinner = GameObject::CreateUI("Spinner", indicator->transform(), {1, 0}, {1, 0}, {1, 0}, {-40, 40},
                                               {120, 120});
    SceneBuilder::AddImage(spinner, Color::white(), false);
    controller->root = indicator;
    root->SetActive(true);
}

void BuildFloating(engine::Scene&) {
    GameObject* root = SceneBuilder::CreateSceneRoot(FloatingSceneController::SceneName);
    auto* controller = root->AddComponent<FloatingSceneController>();
    // Anchored and pivoted at the lower left corner, the button spans 24 to 184 units from both
    // edges.
    GameObject* buttonObject = GameObject::CreateUI("BackButton", root->transform(), {0, 0}, {0, 0}, {0, 0}, {24, 24},
                                                    {160, 160});
    controller->button = SceneBuilder::AddButton(buttonObject, Color{0.2f, 0.2f, 0.2f, 0.8f});
    root->SetActive(true);
}

void BuildDeviceInformation(engine::Scene&) {
    GameObject* root = SceneBuilder::CreateSceneRoot(DeviceInformationSceneController::SceneName);
    auto* controller = root->AddComponent<DeviceInformationSceneController>();
    // The anchors stretch along the parent's top edge, so a width of 0 means the full width; the
    // bar hangs 40 units down from there.
    GameObject* bar = GameObject::CreateUI("Bar", root->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40});
    GameObject* time = GameObject::CreateUI("Time", bar->transform(), {0, 0}, {0, 1}, {0, 0.5f}, {16, 0}, {120, 0});
    engine::Text* label = SceneBuilder::AddText(time, {.fontSize = 28});
    // Here x places the mark's right edge relative to the bar's right edge, negative being inward.
    // At -16 the 32-unit battery covers 16 to 48 units from the edge, and at -60 the charging mark
    // covers 60 to 92.
    auto mark = [&](const char* name, float x) {
        GameObject* g = GameObject::CreateUI(name, bar->transform(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {x, 0}, {32, 32});
        SceneBuilder::AddImage(g, Color::white(), false);
        return g;
    };
    // The three network marks lie at the same place, so they overlap if more than one is active.
    GameObject* career = mark("Career", -120);
    GameObject* wifi = mark("Wifi", -120);
    GameObject* notConnection = mark("NotConnection", -120);
    GameObject* battery = mark("Battery", -16);
    GameObject* level = GameObject::CreateStretchedUI("Level", battery->transform());
    engine::Image* gauge = SceneBuilder::AddImage(level, Color{0.3f, 0.9f, 0.3f, 1}, false);
    // A filled image is cut off by its fill amount, so the gauge can shrink without a change to
    // its rectangle.
    gauge->type = engine::Image::Type::Filled;
    gauge->fillMethod = engine::Image::FillMethod::Horizontal;
    GameObject* charging = mark("Charging", -60);

    controller->timeLbl = label;
    controller->careerIcon = career;
    controller->wifiIcon = wifi;
    controller->notConnectionIcon = notConnection;
    controller->batteryLevel = gauge;
    controller->chargingIcon = charging;
    root->SetActive(true);
}

}  // namespace

// Passes the builders on without calling them. Each name is the same SceneName constant that its
// builder gives to the root.
void OverlayScenes::Register() {
    auto& scenes = engine::SceneRegistry::Instance();
    scenes.Register(TransitionSceneController::SceneName, BuildTransition);
    scenes.Register(LoadingSceneController::SceneName, BuildLoading);
    scenes.Register(FloatingSceneController::SceneName, BuildFloating);
    scenes.Register(DeviceInformationSceneController::SceneName, BuildDeviceInformation);
}

}  // namespace game
