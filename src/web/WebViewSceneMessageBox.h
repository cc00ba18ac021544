#pragma once
#include <optional>

#include "engine/Animator.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Task.h"
#include "framework/ComponentBase.h"
#include "web/WebViewController.h"

namespace game {

// The base of the web dialogs of the web-view scene. Showing a dialog plays its opening animation and
// then opens its request in its web-view area; hiding it closes the page. A dialog keeps its request
// after it is hidden, so showing it again reopens the same page.
class WebViewSceneMessageBox : public ComponentBase {
    ENGINE_COMPONENT(WebViewSceneMessageBox)

    WebViewSceneMessageBox() = default;
    WebViewSceneMessageBox(const WebViewSceneMessageBox& other)
        : ComponentBase(other), webView(other.webView), closeBtn(other.closeBtn), animator(other.animator),
          webViewData(other.webViewData) {}

    // Seconds the page waits after the opening animation's state.
    static constexpr float OpenDelay = 0.5f;

    // Set in the scene; the web-view area and the close button are optional.
    engine::Ref<WebViewController> webView;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Animator> animator;
    // The page to open at the next showing.
    std::optional<WebViewController::WebViewData> webViewData;

    engine::Event<> WillShowCallback;
    engine::Event<> DidShowCallback;
    engine::Event<> WillDismissCallback;
    engine::Event<> DidDismissCallback;

    // Run once by the scene: the close button closes the dialog, and each showing starts the show
    // sequence (the spinner, the opening animation's length and OpenDelay, then the page).
    void Init();
    // WillShowCallback, the dialog made active, DidShowCallback.
    virtual void Show();
    // The page closed, WillDismissCallback, the dialog made inactive (a pending show sequence ends),
    // DidDismissCallback, sound effect 2.
    virtual void Hide();
    // Hides the dialog through the web-view scene.
    void Close();

private:
    engine::Task<> ShowSequence();
    engine::TaskHandle showSequence;
};

// The general web dialog.
class MessageBoxWebView : public WebViewSceneMessageBox {
    ENGINE_COMPONENT(MessageBoxWebView)

    // Stores the request that the dialog opens when it is next shown.
    void SetWebView(WebViewController::WebViewData data) { webViewData = std::move(data); }
};

// The news-topic dialog of the daily login.
class MessageBoxTopics : public WebViewSceneMessageBox {
    ENGINE_COMPONENT(MessageBoxTopics)

    // Stores the request that the dialog opens when it is next shown.
    void SetWebView(WebViewController::WebViewData data) { webViewData = std::move(data); }
};

}  // namespace game
