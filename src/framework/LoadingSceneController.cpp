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
    requested = true;
    Apply();
}

void LoadingSceneController::Hide() {
    requested = false;
    Apply();
}

void LoadingSceneController::Apply() {
    engine::GameObject* r = root.Get();
    if (!r) return;
    const std::shared_ptr<APICallSource>& source = LoadingSceneServices::Installed().APICallSource;
    const bool shown = requested && !(source && source->IsWaitingDecision());
    if (r->activeSelf() != shown) r->SetActive(shown);
}

void LoadingSceneController::LateUpdate() {
    // An overlay that follows the API is withdrawn by a failure, as its error handler does; this holds
    // also when the client's error chain was set up anew after the overlay had subscribed.
    const std::shared_ptr<APICallSource>& source = LoadingSceneServices::Installed().APICallSource;
    if (autoShowDuringAPILoad && requested && source && source->IsWaitingDecision()) requested = false;
    Apply();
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
    // An overlay that the API did not show (a screen's own) yields at once: the box comes next.
    source->AddErrorObserver(ErrorHandlerPriority, [] {
        LoadingSceneController* overlay = Following().overlay.Get();
        if (!overlay) return;
        if (overlay->AutoShowDuringAPILoad()) overlay->Hide();
        else overlay->Apply();
    });
}

}  // namespace game
