/*
 * Ties the two rooms and the cord together around one flag, isLigthing. SceneDidLoad prepares both
 * rooms and subscribes to the events, SceneUpdate runs the lit room only while the flag is set,
 * and a pull flips the flag and refreshes which room's object is active.
 */
#include "screens/home/HomeBackgroundSceneController.h"

#include "framework/SceneStacker.h"
#include "screens/home/HomeSceneController.h"

namespace game {

engine::Task<> HomeBackgroundSceneController::SceneDidLoad() {
    if (bgLight) {
        bgLight->Initialize();
        engine::Task<> banners = bgLight->PrepareBanner();
        co_await banners;
    }
    if (bgDark) bgDark->Initialize();
    engine::Ref<HomeBackgroundSceneController> self(this);
    if (bgDark) bgDark->OnReceiveGiftFollower += [self] {
        if (self) self->OnReceiveGiftFollower();
    };
    // Bound only after the banners are ready, so a pull made while they load switches nothing.
    if (lightSwitch) lightSwitch->OnSwitchLight += [self] {
        if (self) self->OnSwitchLight();
    };
    isLigthing = true;
    RefreshBackgroundForLighting();
    engine::Task<> base = SceneController::SceneDidLoad();
    co_await base;
}

engine::Task<> HomeBackgroundSceneController::SceneDidDisappear() {
    if (bgLight) bgLight->ReleaseBanner();
    engine::Task<> base = SceneController::SceneDidDisappear();
    co_await base;
}

void HomeBackgroundSceneController::SceneUpdate(float deltaTime) {
    // While dark, the comment timer, the banner turns and the television all stand still.
    if (isLigthing && bgLight) {
        bgLight->UpdateComment(deltaTime);
        bgLight->UpdateTV();
    }
    SceneController::SceneUpdate(deltaTime);
}

void HomeBackgroundSceneController::OnSwitchLight() {
    isLigthing = !isLigthing;
    RefreshBackgroundForLighting();
}

// The rooms react to their own activation: the lit one refills its comment timer in OnDisable, the
// dark one chooses a decoration in OnEnable.
void HomeBackgroundSceneController::RefreshBackgroundForLighting() {
    if (bgLight) bgLight->gameObject()->SetActive(isLigthing);
    if (bgDark) bgDark->gameObject()->SetActive(!isLigthing);
}

void HomeBackgroundSceneController::OnReceiveGiftFollower() {
    SceneStacker* stacker = SceneStacker::Instance();
    HomeSceneController* home = stacker ? stacker->FindSceneController<HomeSceneController>() : nullptr;
    if (!home) return;
    home->SyncData();
    home->UpdateHUD();
}

}  // namespace game
