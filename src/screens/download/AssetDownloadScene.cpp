/*
 * Builds the download screen in code: a controller on the root, a background, and an indicator
 * made of a bar and a label. The controller holds the indicator and passes it total and progress,
 * and the indicator holds the slider and the text to show them on. The root is activated after
 * these references are set.
 */
#include "screens/download/AssetDownloadScene.h"

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/SceneManager.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/SceneBuilder.h"
#include "screens/download/AssetDownloadSceneController.h"
#include "screens/download/DownloadIndicator.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

void BuildAssetDownload(engine::Scene&) {
    GameObject* root = SceneBuilder::CreateScreenRoot(AssetDownloadSceneController::SceneName,
                                                      {.floating = false, .header = false, .deviceInformation = true});
    auto* controller = root->AddComponent<AssetDownloadSceneController>();

    // Anchors from {0, 0} to {1, 1} without a size offset stretch the background over the whole
    // root. It is created before the indicator so that it lies behind it.
    GameObject* background = GameObject::CreateUI("Background", root->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                                                  {0, 0}, {0, 0});
    SceneBuilder::AddImage(background, Color{0.10f, 0.08f, 0.14f, 1});

    GameObject* indicatorObject = GameObject::CreateUI("DownloadIndicator", root->transform(), {0.5f, 0.2f},
                                                       {0.5f, 0.2f}, {0.5f, 0.5f}, {0, 0}, {900, 120});
    auto* indicator = indicatorObject->AddComponent<DownloadIndicator>();

    GameObject* bar = GameObject::CreateUI("ProgressBar", indicatorObject->transform(), {0, 0}, {1, 0}, {0.5f, 0.5f},
                                           {0, 30}, {0, 40});
    SceneBuilder::AddImage(bar, Color{0.25f, 0.22f, 0.30f, 1});
    GameObject* fill = GameObject::CreateUI("Fill", bar->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    SceneBuilder::AddImage(fill, Color{0.95f, 0.75f, 0.30f, 1});
    auto* slider = bar->AddComponent<engine::Slider>();
    // The fill spans the whole bar at first; the slider takes it over through fillRect and sizes
    // it by its value.
    slider->fillRect = fill->rectTransform();
    // The bar only displays progress, so the player must not be able to drag it.
    slider->SetInteractable(false);
    // The range is a fraction and not the controller's count of units, so it need not change with
    // the size of the download.
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    indicator->progressBar = slider;

    GameObject* label = GameObject::CreateUI("ProgressText", indicatorObject->transform(), {0, 1}, {1, 1},
                                             {0.5f, 0.5f}, {0, -30}, {0, 50});
    indicator->progressText = SceneBuilder::AddText(
        label, {.fontSize = 36, .alignment = engine::TextAnchor::MiddleCenter, .raycastTarget = true});

    controller->downloadIndicator = indicator;
    root->SetActive(true);
}

}  // namespace

void AssetDownloadScene::Register() {
    engine::SceneRegistry::Instance().Register(AssetDownloadSceneController::SceneName, BuildAssetDownload);
}

}  // namespace game
