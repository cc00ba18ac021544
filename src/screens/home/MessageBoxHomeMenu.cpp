/*
 * Wires the home menu's buttons and carries out their clicks, which lead to another box, the web
 * view, another scene or an external address. Further boxes are created and shown through the
 * MessageBoxManager, while the handlers that change the scene also dismiss the open boxes.
 * External addresses are put together from the configuration at the moment of the click. The scene
 * stacker, the box manager and the player's record may each be absent, and the handlers then leave
 * out the part that needs them.
 */
#include "screens/home/MessageBoxHomeMenu.h"

#include <memory>

#include "data/DatabaseAccess.h"
#include "data/UserTables.h"
#include "engine/Configuration.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Uri.h"
#include "framework/SceneStacker.h"
#include "screens/home/MessageBoxGemCount.h"
#include "screens/home/MessageBoxOption.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"
#include "web/WebViewSceneController.h"
#include "web/WebViewURL.h"

namespace game {

namespace {

// A key that is not configured gives an empty string, so an address built on it consists of its
// remaining parts only.
std::string Configured(const char* key) { return engine::Configuration::Global().Get(key).value_or(std::string()); }

void OpenExternal(const std::string& url) { engine::Engine::Current().Get<engine::Device>().OpenURL(url); }

// A new box of that class from the manager of the running scenes; none without one.
template <class T>
T* CreateBox() {
    MessageBoxManager* manager = MessageBoxManager::Instance();
    return manager ? manager->template Create<T>() : nullptr;
}

void DismissAllBoxes() {
    if (MessageBoxManager* manager = MessageBoxManager::Instance()) manager->DismissAll();
}

}  // namespace

std::string MessageBoxHomeMenu::FACEBOOK_URL() { return Configured(FacebookUrlKey); }
std::string MessageBoxHomeMenu::TWITTER_URL() { return Configured(TwitterUrlKey); }
std::string MessageBoxHomeMenu::LINE_SCHEME_MESSAGE_URL() { return Configured(LineShareHostKey) + LineShareMessagePath; }

std::string MessageBoxHomeMenu::LineShareURL() {
    // Message and page address are escaped one by one because they are text inside the link; the
    // prefix stays unescaped, as escaping would destroy its own separators.
    return LINE_SCHEME_MESSAGE_URL() + engine::FormEscape(LocalizedText::GetText(LineInvitationMessageKey)) +
           engine::FormEscape(Configured(GameWebHostKey) + StoreLandingPagePath);
}

void MessageBoxHomeMenu::Show() {
    MessageBoxHasCancelButton::Show();
    AddEvent();
}

void MessageBoxHomeMenu::AddEvent() {
    // Show can run more than once on the same box. Without this flag a second Show would add every
    // handler again, and one click would then run it twice.
    if (eventsAdded) return;
    eventsAdded = true;
    // Buttons not set in the scene enter the table as null and are passed over by the loop below.
    const std::pair<engine::Button*, void (MessageBoxHomeMenu::*)()> wiring[] = {
        {helpBtn.Get(), &MessageBoxHomeMenu::OnHelpClick},
        {optionBtn.Get(), &MessageBoxHomeMenu::OnOptionClick},
        {movieBtn.Get(), &MessageBoxHomeMenu::OnMovieClick},
        {gemCountBtn.Get(), &MessageBoxHomeMenu::OnGemCountClick},
        {lineBtn.Get(), &MessageBoxHomeMenu::OnLineClick},
        {faceBookBtn.Get(), &MessageBoxHomeMenu::OnFaceBookClick},
        {twitterBtn.Get(), &MessageBoxHomeMenu::OnTwitterClick},
        {creditBtn.Get(), &MessageBoxHomeMenu::OnCreditClick},
        {userPolicyBtn.Get(), &MessageBoxHomeMenu::OnUserPolicyClick},
        {titleBtn.Get(), &MessageBoxHomeMenu::OnTitle},
    };
    // The handler is copied into the closure by name because a structured binding could not be
    // captured directly before C++20.
    for (const auto& [button, handler] : wiring)
        if (button) button->onClick.Add([this, handler = handler] { (this->*handler)(); });
}

void MessageBoxHomeMenu::OnHelpClick() {
    SceneStacker* stacker = SceneStacker::Instance();
    // Looks for an existing web view controller and does not create one; if none is found the
    // click has no effect.
    WebViewSceneController* webView = stacker ? stacker->FindSceneController<WebViewSceneController>() : nullptr;
    if (webView) webView->Show(WebViewURL::Help());
}

void MessageBoxHomeMenu::OnOptionClick() {
    // A box that is not null proves there is a manager, so Instance() is used here without a test.
    if (auto* box = CreateBox<MessageBoxOption>()) MessageBoxManager::Instance()->Show(box);
}

void MessageBoxHomeMenu::OnMovieClick() {
    if (SceneStacker* stacker = SceneStacker::Instance()) stacker->Push("Theater");
    // Runs even when there is no stacker. It comes last, as this menu is itself one of the boxes
    // and no member is used afterwards.
    DismissAllBoxes();
}

void MessageBoxHomeMenu::OnGemCountClick() {
    auto* box = CreateBox<MessageBoxGemCount>();
    if (!box) return;
    // The record is asked for only while the database is open. Without it the box still shows,
    // with the labels' own text.
    std::shared_ptr<UserPlayingStatus> status = DatabaseAccess::IsOpen() ? UserPlayingStatus::Shared() : nullptr;
    if (status) {
        box->SetCurrentGemCountLbl(std::to_string(status->TotalGem()));
        box->SetFreeGemCountLbl(std::to_string(status->free_gem));
        box->SetPayGemCountLbl(std::to_string(status->android_pay_gem));
    }
    MessageBoxManager::Instance()->Show(box);
}

void MessageBoxHomeMenu::OnLineClick() { OpenExternal(LineShareURL()); }
void MessageBoxHomeMenu::OnFaceBookClick() { OpenExternal(FACEBOOK_URL()); }
void MessageBoxHomeMenu::OnTwitterClick() { OpenExternal(TWITTER_URL()); }

void MessageBoxHomeMenu::OnCreditClick() {
    if (SceneStacker* stacker = SceneStacker::Instance()) stacker->Push("Credit");
    DismissAllBoxes();
}

void MessageBoxHomeMenu::OnUserPolicyClick() {
    // With no hook installed the click does nothing.
    if (const auto& show = HomeMenuServices::Installed().ShowTermsOfUse) show();
}

void MessageBoxHomeMenu::OnTitle() {
    // Clears the stacked scenes first, unlike the plain Push for the theater and the credits, so
    // no earlier scene remains beneath the title.
    if (SceneStacker* stacker = SceneStacker::Instance()) stacker->ClearAndPush("Title");
    DismissAllBoxes();
}

}  // namespace game
