/*
 * Switches between the web dialogs and keeps the two backgrounds in step with them. Loading wires
 * the background button and indexes the dialogs by class name; after that, a link stores its
 * address in the general dialog and shows it. The button, the back key and the next showing all
 * close the current dialog through HideCurrentMessageBox, which ends in Hide.
 */
#include "web/WebViewSceneController.h"

#include "framework/SceneStacker.h"
#include "net/PathUtility.h"
#include "web/WebViewURL.h"

namespace game {

engine::Task<> WebViewSceneController::SceneDidLoad() {
    if (engine::Button* button = backgroundBtn.Get()) {
        engine::Ref<WebViewSceneController> self(this);
        button->onClick += [self] {
            if (self) self->HideCurrentMessageBox();
        };
        button->gameObject()->SetActive(false);
    }
    messageBoxDic.clear();
    for (size_t i = 0; i < messageBoxs.size(); ++i)
        if (WebViewSceneMessageBox* box = messageBoxs[i].Get()) {
            // The value is the position in messageBoxs, so unset entries are skipped without
            // shifting the others. Of two dialogs of the same class, the later one is found.
            messageBoxDic[box->GetTypeName()] = static_cast<int>(i);
            box->Init();
        }
    co_await SceneController::SceneDidLoad();
}

engine::Task<> WebViewSceneController::SceneDidAppear() {
    if (SceneStacker* stacker = SceneStacker::Instance())
        messageBoxSceneController = stacker->FindSceneController<MessageBoxSceneController>();
    co_await SceneController::SceneDidAppear();
}

engine::GameObject* WebViewSceneController::MessageBoxBackground() {
    // Looked up again here when SceneDidAppear found no message-box scene; once found, it is kept.
    if (!messageBoxSceneController)
        if (SceneStacker* stacker = SceneStacker::Instance())
            messageBoxSceneController = stacker->FindSceneController<MessageBoxSceneController>();
    MessageBoxSceneController* boxes = messageBoxSceneController.Get();
    return boxes ? boxes->Background() : nullptr;
}

void WebViewSceneController::Show(WebViewSceneMessageBox* box) {
    if (!box) return;
    // This must come before the background is read below: hiding the old dialog brings the dim
    // background back. Read earlier, it would count as hidden and would not return after the new
    // dialog.
    HideCurrentMessageBox();
    currentMessagebox = box;
    engine::GameObject* background = MessageBoxBackground();
    isMessageBoxSceneBackgroundAcitve = background && background->activeSelf();
    if (isMessageBoxSceneBackgroundAcitve) background->SetActive(false);
    if (engine::Button* button = backgroundBtn.Get()) button->gameObject()->SetActive(true);
    box->Show();
}

void WebViewSceneController::Show(const std::string& url) {
    MessageBoxWebView* box = GetMessageBox<MessageBoxWebView>();
    if (!box) return;
    WebViewController::WebViewData data;
    data.Url = url;
    // The request is stored before the dialog is shown, because the show sequence ends at once
    // when there is none.
    box->SetWebView(std::move(data));
    Show(box);
}

void WebViewSceneController::Hide(WebViewSceneMessageBox* box) {
    if (!box) return;
    if (engine::Button* button = backgroundBtn.Get()) button->gameObject()->SetActive(false);
    box->Hide();
    // A background that was already hidden before the showing stays hidden.
    if (isMessageBoxSceneBackgroundAcitve)
        if (engine::GameObject* background = MessageBoxBackground()) background->SetActive(true);
    isMessageBoxSceneBackgroundAcitve = false;
    currentMessagebox = nullptr;
}

bool WebViewSceneController::HideCurrentMessageBox() {
    WebViewSceneMessageBox* box = currentMessagebox.Get();
    if (!box) return false;
    Hide(box);
    return true;
}

void WebViewSceneController::ShowWebViewPage(const std::string& path) {
    Show(PathUtility::CombineWithSlash(WebViewURL::HostURL(), path));
}

}  // namespace game
