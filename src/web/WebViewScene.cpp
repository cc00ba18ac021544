/*
 * Builds the overlay's object tree by code and wires the controller's references as it goes.
 * Registering only hands the builder to the scene registry under the scene's name; the tree is
 * made when that builder runs. The background button is created before the dialogs, so as the
 * earlier sibling it lies beneath them. Both dialogs come from one template and differ in class,
 * name and height.
 */
#include "web/WebViewScene.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/SceneManager.h"
#include "engine/Selectable.h"
#include "engine/Transform.h"
#include "framework/SceneBuilder.h"
#include "web/WebViewLoadingIcon.h"
#include "web/WebViewSceneController.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

// A hidden dialog: its frame, the close button "CloseButton", the opening animator and the web-view
// area "WebView" with its spinner "Loading/Spinner".
template <class Box>
Box* BuildDialog(const char* name, GameObject* root, Vector2 size) {
    GameObject* dialog = GameObject::CreateUI(name, root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                              {0, 0}, size);
    // Hidden from the start; the dialog's own Show makes it active.
    dialog->SetActive(false);
    SceneBuilder::AddImage(dialog, Color{0.96f, 0.93f, 0.86f, 1});
    auto* box = dialog->AddComponent<Box>();
    box->animator = dialog->AddComponent<engine::Animator>();
    GameObject* close = GameObject::CreateUI("CloseButton", dialog->transform(), {1, 1}, {1, 1}, {1, 1}, {-20, -20},
                                             {90, 90});
    box->closeBtn = SceneBuilder::AddButton(close, Color{0.80f, 0.25f, 0.20f, 1});
    // The area stretches with the dialog. In a 980 by 1500 dialog it measures 920 by 1340, with 30
    // left free at each side, 50 at the bottom and 110 at the top, which is just where the close
    // button (20 down, 90 high) ends.
    GameObject* area = GameObject::CreateUI("WebView", dialog->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -30},
                                            {-60, -160});
    box->webView = WebViewScene::AddWebView(area);
    return box;
}

void BuildWebView(engine::Scene&) {
    GameObject* root = SceneBuilder::CreateSceneRoot(WebViewSceneController::SceneName);
    auto* controller = root->AddComponent<WebViewSceneController>();

    GameObject* background = GameObject::CreateUI("Background", root->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                                                  {0, 0}, {0, 0});
    controller->backgroundBtn = SceneBuilder::AddButton(background, Color{0, 0, 0, 0.6f});

    controller->messageBoxs.emplace_back(BuildDialog<MessageBoxWebView>("MessageBoxWebView", root, {980, 1500}));
    controller->messageBoxs.emplace_back(BuildDialog<MessageBoxTopics>("MessageBoxTopics", root, {980, 1300}));
    root->SetActive(true);
}

}  // namespace

WebViewController* WebViewScene::AddWebView(GameObject* area) {
    auto* webView = area->AddComponent<WebViewController>();
    GameObject* loading = GameObject::CreateUI("Loading", area->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                               {0.5f, 0.5f}, {0, 0}, {120, 120});
    // The icon component sits on the parent of the object it toggles, so hiding the spinner does
    // not deactivate the component itself.
    auto* icon = loading->AddComponent<WebViewLoadingIcon>();
    GameObject* spinner = GameObject::CreateStretchedUI("Spinner", loading->transform());
    SceneBuilder::AddImage(spinner, Color{0.4f, 0.4f, 0.45f, 1}, false);
    spinner->SetActive(false);
    icon->loadingIcon = spinner;
    webView->loadingIcon = icon;
    return webView;
}

void WebViewScene::Register() { engine::SceneRegistry::Instance().Register(WebViewSceneController::SceneName, BuildWebView); }

}  // namespace game
