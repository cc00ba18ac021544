#pragma once
// The spinner shown while a page loads: the spinning object turns clockwise at rotateSpeed degrees per
// second of frame time while it plays, and is hidden and set upright when it stops.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"

namespace game {

class WebViewLoadingIcon : public ComponentBase {
    ENGINE_COMPONENT(WebViewLoadingIcon)

    engine::Ref<engine::GameObject> loadingIcon;
    // Degrees per second.
    float rotateSpeed = 150;

    bool IsPlay() const { return isPlay; }

    void AnimationPlay();
    void AnimationStop();
    void AnimationReset();

protected:
    void Update() override;

private:
    bool isPlay = false;
};

}  // namespace game
