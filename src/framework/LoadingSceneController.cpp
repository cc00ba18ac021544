#include "framework/LoadingSceneController.h"

namespace game {

namespace {

struct APIFollowing {
    std::shared_ptr<APICallSource> source;
    bool subscribed = false;
    // The overlay that the subscriptions act on: the one that appeared last.
    engine::Ref<LoadingSceneController> overlay;
};

APIFollowing& Following() {
    static APIFollowing following;
    return following;
}

template <class F>
std::function<void()> OnOverlay(F action) {
    return [action] {
        LoadingSceneController* overlay = Following().overlay.Get();
        if (overlay && overlay->AutoShowDuringAPILoad()) action(*overlay);
    };
}

}  // namespace

void LoadingSceneController::Show() {
    if (engine::GameObject* r = root.Get()) r->SetActive(true);
}

void LoadingSceneController::Hide() {
    if (engine::GameObject* r = root.Get()) r->SetActive(false);
}

engine::Task<> LoadingSceneController::SceneDidLoad() {
    Hide();
    co_return;
}

engine::Task<> LoadingSceneController::SceneWillAppear() {
    SubscribeToAPI(this);
    co_return;
}

bool LoadingSceneController::InputAndroidBackKey() {
    engine::GameObject* r = root.Get();
    return r && r->activeInHierarchy();
}

void LoadingSceneController::SetAPICallSource(std::shared_ptr<APICallSource> source) {
    APIFollowing& following = Following();
    following.source = std::move(source);
    following.subscribed = false;
}

bool LoadingSceneController::HasAPICallSource() { return Following().source != nullptr; }

void LoadingSceneController::SubscribeToAPI(LoadingSceneController* controller) {
    APIFollowing& following = Following();
    following.overlay = controller;
    if (following.subscribed || !following.source) return;
    following.subscribed = true;
    following.source->AddBeginCallingHandler(OnOverlay([](LoadingSceneController& c) { c.Show(); }));
    following.source->AddEndAllCallingHandler(OnOverlay([](LoadingSceneController& c) { c.Hide(); }));
    following.source->AddErrorObserver(ErrorHandlerPriority, OnOverlay([](LoadingSceneController& c) { c.Hide(); }));
}

}  // namespace game
