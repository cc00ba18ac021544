#include "framework/LoadingSceneController.h"

namespace game {

namespace {

struct APIFollowing {
    // The installed source that the overlay has subscribed to (held, so that a later one is told apart).
    std::shared_ptr<APICallSource> subscribed;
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

void LoadingSceneController::SubscribeToAPI(LoadingSceneController* controller) {
    APIFollowing& following = Following();
    following.overlay = controller;
    const std::shared_ptr<APICallSource>& source = LoadingSceneServices::Installed().APICallSource;
    if (!source || following.subscribed == source) return;
    following.subscribed = source;
    source->AddBeginCallingHandler(OnOverlay([](LoadingSceneController& c) { c.Show(); }));
    source->AddEndAllCallingHandler(OnOverlay([](LoadingSceneController& c) { c.Hide(); }));
    source->AddErrorObserver(ErrorHandlerPriority, OnOverlay([](LoadingSceneController& c) { c.Hide(); }));
}

}  // namespace game
