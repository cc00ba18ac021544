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

    GameObject* background = GameObject::CreateUI("Background", root->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                                                  {0, 0}, {0, 0});
    controller->backgroundBtn = AddButton(background, Color{0, 0, 0, 0.6f});

    GameObject* dialog = GameObject::CreateUI("MessageBoxWebView", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                              {0.5f, 0.5f}, {0, 0}, {980, 1500});
    dialog->SetActive(false);
    dialog->AddComponent<engine::Image>()->color = Color{0.96f, 0.93f, 0.86f, 1};
    auto* box = dialog->AddComponent<MessageBoxWebView>();
    box->animator = dialog->AddComponent<engine::Animator>();
    GameObject* close = GameObject::CreateUI("CloseButton", dialog->transform(), {1, 1}, {1, 1}, {1, 1}, {-20, -20},
                                             {90, 90});
    box->closeBtn = AddButton(close, Color{0.80f, 0.25f, 0.20f, 1});
    GameObject* area = GameObject::CreateUI("WebView", dialog->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -30},
                                            {-60, -160});
    box->webView = area->AddComponent<WebViewController>();
    controller->messageBoxs.emplace_back(box);
    root->SetActive(true);
}

}  // namespace

void WebViewScene::Register() { engine::SceneRegistry::Instance().Register(WebViewSceneController::SceneName, BuildWebView); }

}  // namespace game
