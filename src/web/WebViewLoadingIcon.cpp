/*
 * Shows, turns and hides the page-load spinner; one play flag gates the turn made in each frame,
 * and an unset spinner object is tolerated throughout.
 */
#include "web/WebViewLoadingIcon.h"

#include "engine/Engine.h"
#include "engine/Transform.h"

namespace game {

void WebViewLoadingIcon::AnimationPlay() {
    if (engine::GameObject* icon = loadingIcon.Get()) icon->SetActive(true);
    isPlay = true;
}

void WebViewLoadingIcon::AnimationStop() {
    isPlay = false;
    if (engine::GameObject* icon = loadingIcon.Get()) icon->SetActive(false);
    AnimationReset();
}

void WebViewLoadingIcon::AnimationReset() {
    if (engine::GameObject* icon = loadingIcon.Get()) icon->transform()->localEulerAngles = engine::Vector3{0, 0, 0};
}

void WebViewLoadingIcon::Update() {
    if (!isPlay) return;
    engine::GameObject* icon = loadingIcon.Get();
    if (!icon) return;
    // Lowering z turns it clockwise: at 150 degrees per second, a 0.02 s frame turns it by 3
    // degrees.
    icon->transform()->localEulerAngles.z -= engine::Engine::Current().deltaTime() * rotateSpeed;
}

}  // namespace game
