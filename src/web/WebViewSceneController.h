#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Task.h"
#include "framework/SceneController.h"
#include "ui/MessageBoxSceneController.h"
#include "ui/URLSchemeController.h"
#include "web/WebViewSceneMessageBox.h"

namespace game {

// The controller of the web-view overlay scene "WebView", a required scene of the stack settings. It
// hosts the web dialogs and shows one at a time, over a full-screen button that closes it. While a
// dialog is shown the message-box scene's dim background is hidden (when it was shown) and comes back
// when the dialog is hidden.
class WebViewSceneController : public SceneController, public URLSchemeWebViewScene {
    ENGINE_COMPONENT(WebViewSceneController)

    static constexpr const char* SceneName = "WebView";

    // Set in the scene.
    engine::Ref<engine::Button> backgroundBtn;
    std::vector<engine::Ref<WebViewSceneMessageBox>> messageBoxs;

    bool SceneDidLoadEnabled() const override { return true; }
    bool SceneDidAppearEnabled() const override { return true; }
    // The background button closes the current dialog and is hidden; the dialogs are registered under
    // their class names and initialised; then the base step.
    engine::Task<> SceneDidLoad() override;
    // Finds the message-box scene's controller, then the base step.
    engine::Task<> SceneDidAppear() override;
    // Hides the current dialog; taken only when one was shown.
    bool InputAndroidBackKey() override { return HideCurrentMessageBox(); }

    // Hides the dialog shown before (even when it is this one) and shows this one.
    void Show(WebViewSceneMessageBox* box);
    // Shows the general web dialog with a request that holds only the address.
    void Show(const std::string& url);
    void Hide(WebViewSceneMessageBox* box);
    // Hides the current dialog; false when none is shown.
    bool HideCurrentMessageBox() override;
    bool IsMessageBoxShow() const { return currentMessagebox.Get() != nullptr; }
    WebViewSceneMessageBox* CurrentMessageBox() const { return currentMessagebox.Get(); }

    // The dialog registered under T's class name, or none.
    template <class T>
    T* GetMessageBox() const {
        auto found = messageBoxDic.find(T::TypeName);
        if (found == messageBoxDic.end() || found->second >= static_cast<int>(messageBoxs.size())) return nullptr;
        return dynamic_cast<T*>(messageBoxs[static_cast<size_t>(found->second)].Get());
    }

    // A "webview" link: the general web dialog on the page at the path under the web-page host
    // (WebViewURL::HostURL joined with the path by one slash).
    void ShowWebViewPage(const std::string& path) override;

private:
    engine::GameObject* MessageBoxBackground();

    std::map<std::string, int, std::less<>> messageBoxDic;
    engine::Ref<WebViewSceneMessageBox> currentMessagebox;
    engine::Ref<MessageBoxSceneController> messageBoxSceneController;
    bool isMessageBoxSceneBackgroundAcitve = false;
};

}  // namespace game
