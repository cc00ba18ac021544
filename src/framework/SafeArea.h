#pragma once
#include "engine/Object.h"
#include "engine/Transform.h"
#include "framework/ComponentBase.h"

namespace game {

// Keeps a 16:9 design area of 1920 x 1080 units centred and scaled on screens wider than 16:9. It acts
// once, when it starts; a later change of the screen size is not followed. The persistent system
// object carries one under its letter-box object; scenes may carry more.
class SafeArea : public ComponentBase {
    ENGINE_COMPONENT(SafeArea)

    static constexpr float FixedWidth = 1920;
    static constexpr float FixedHeight = 1080;
    static constexpr float FixedAspectRate = 16.0f / 9.0f;  // 1.7777778

    // The component's own rectangle, taken when it starts.
    engine::Ref<engine::RectTransform> ownRect;

    // On a canvas (the nearest one on the object or above it) wider than 16:9: the own rectangle
    // becomes 1920 x 1080 at the canvas's centre, scaled by canvas height / 1080. Otherwise it is left
    // untouched.
    void FixResolutionSize();
    // Fits the rectangle to the device's safe area: on a safe area wider than 16:9 the design area is
    // centred on it and scaled to its height; otherwise the anchors are clamped into the safe area's
    // fractions of the screen. The application does not call it itself.
    void ApplySafeAreaToAnchor();

protected:
    void Start() override;
};

}  // namespace game
