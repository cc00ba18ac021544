#include "web/WebViewScene.h"

#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/SceneManager.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/SceneUISettings.h"
#include "web/WebViewSceneController.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

GameObject* Place(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                  Vector2 position, Vector2 size) {
    GameObject* g = GameObject::CreateUI(name, parent);
    engine::RectTransform* rect = g->rectTransform();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = pivot;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return g;
}

engine::Button* AddButton(GameObject* g, Color color) {
    auto* image = g->AddComponent<engine::Image>();
    image->color = color;
    auto* button = g->AddComponent<engine::Button>();
    button->targetGraphic = image;
    return button;
}

void BuildWebView(engine::Scene&) {
    GameObject* root = GameObject::CreateUI(WebViewSceneController::SceneName);
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    root->AddComponent<SceneUISettings>()->canvases.emplace_back(canvas);
    auto* controller = root->AddComponent<WebViewSceneController>();

    GameObject* background = Place("Background", root->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    controller->backgroundBtn = AddButton(background, Color{0, 0, 0, 0.6f});

    GameObject* dialog = Place("MessageBoxWebView", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                               {0, 0}, {980, 1500});
    dialog->SetActive(false);
    dialog->AddComponent<engine::Image>()->color = Color{0.96f, 0.93f, 0.86f, 1};
    auto* box = dialog->AddComponent<MessageBoxWebView>();
    box->animator = dialog->AddComponent<engine::Animator>();
    GameObject* close = Place("CloseButton", dialog->transform(), {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {90, 90});
    box->closeBtn = AddButton(close, Color{0.80f, 0.25f, 0.20f, 1});
    GameObject* area = Place("WebView", dialog->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -30}, {-60, -160});
    box->webView = area->AddComponent<WebViewController>();
    controller->messageBoxs.emplace_back(box);
    root->SetActive(true);
}

}  // namespace

void WebViewScene::Register() { engine::SceneRegistry::Instance().Register(WebViewSceneController::SceneName, BuildWebView); }

}  // namespace game
