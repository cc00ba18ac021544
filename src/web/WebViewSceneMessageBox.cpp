/*
 * Runs one dialog from showing to hiding. Showing activates the object and starts a delayed
 * sequence that ends by opening the page; hiding closes the page and cancels a sequence still
 * waiting. Init must run first, since it connects the sequence to DidShowCallback.
 */
#include "web/WebViewSceneMessageBox.h"

#include "engine/GameObject.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "framework/SceneStacker.h"
#include "web/WebViewSceneController.h"

namespace game {

void WebViewSceneMessageBox::Init() {
    engine::Ref<WebViewSceneMessageBox> self(this);
    if (engine::Button* button = closeBtn.Get())
        button->onClick += [self] {
            if (self) self->Close();
        };
    DidShowCallback += [self] {
        if (self) self->showSequence = self->StartCoroutine(self->ShowSequence());
    };
}

void WebViewSceneMessageBox::Show() {
    WillShowCallback.Invoke();
    gameObject()->SetActive(true);
    DidShowCallback.Invoke();
}

engine::Task<> WebViewSceneMessageBox::ShowSequence() {
    if (!webViewData) co_return;
    if (WebViewController* area = webView.Get()) area->PlayLoadingAnimation();
    // Without an animator the length is 0 and the page opens after 0.5 s; a 0.3 s state makes it
    // 0.8 s.
    const float length = animator ? animator->GetCurrentAnimatorStateInfo(0).length : 0.0f;
    co_await engine::WaitForSeconds(length + OpenDelay);
    if (WebViewController* area = webView.Get()) area->Open(*webViewData);
}

void WebViewSceneMessageBox::Hide() {
    if (WebViewController* area = webView.Get()) area->Close();
    WillDismissCallback.Invoke();
    // Without this, a dialog hidden during the wait could still open its page.
    StopCoroutine(showSequence);
    gameObject()->SetActive(false);
    DidDismissCallback.Invoke();
    if (AudioPlayer* player = AudioPlayer::Instance()) player->Play(AudioRequestNames::SE(2));
}

void WebViewSceneMessageBox::Close() {
    // Going through the scene also hides the background button and clears the current dialog,
    // which Hide alone would not do.
    if (SceneStacker* stacker = SceneStacker::Instance())
        if (auto* scene = stacker->FindSceneController<WebViewSceneController>()) scene->Hide(this);
}

}  // namespace game
