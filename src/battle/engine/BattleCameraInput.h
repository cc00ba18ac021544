#pragma once
#include "battle/engine/BattleCamera.h"
#include "engine/Component.h"

namespace game {

// Turns touches into camera moves each frame: one finger dragged more sideways than up or down
// scrolls the field with it, two fingers pinch the zoom. Nothing before the camera's Setup.
class BattleCameraInput : public engine::Component {
    ENGINE_COMPONENT(BattleCameraInput)

    // Authored on the template: world units per screen pixel.
    float pinchInOutScale = 0.01f;
    float horizontalScrollScale = 0.01f;

    BattleCamera* Camera() const { return battleCamera.Get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<BattleCamera> battleCamera;
    float lastDistance = 0;
};

}  // namespace game
