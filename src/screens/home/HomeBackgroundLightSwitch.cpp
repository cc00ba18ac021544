/*
 * Turns a drag on the cord's handle into one OnSwitchLight event per completed pull. OnBeginDrag
 * records the resting place in world and screen space, OnDrag turns and moves the cord, and
 * EndDrag puts it back. Drag events count only while isHolding is set, between a begin and the
 * first end.
 */
#include "screens/home/HomeBackgroundLightSwitch.h"

#include <cmath>

#include "engine/Canvas.h"
#include "engine/RectTransformUtility.h"

namespace game {

void HomeBackgroundLightSwitch::OnBeginDrag(engine::PointerEventData& e) {
    if (!positionTarget) return;
    defaultPosition = positionTarget->position();
    engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    if (canvas && canvas->rootCanvas()) canvas = canvas->rootCanvas();
    // An overlay canvas's units are screen pixels: no camera.
    const engine::Camera* camera =
        canvas && canvas->renderMode != engine::RenderMode::ScreenSpaceOverlay ? canvas->worldCamera.Get() : nullptr;
    engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, defaultPosition);
    defaultScreenPosition = {screen.x, screen.y, 0};
    lastPointer = e.position;
    isHolding = true;
}

void HomeBackgroundLightSwitch::OnDrag(engine::PointerEventData& e) {
    if (!isHolding || !positionTarget) return;
    // The angle is taken around the resting point, and the 90 makes straight down zero: a pointer
    // directly below gives -90 + 90 = 0, one directly to the right 0 + 90 = 90.
    const float angle =
        std::atan2(e.position.y - defaultScreenPosition.y, e.position.x - defaultScreenPosition.x) * 57.29578f + 90;
    if (rotationTarget) rotationTarget->localEulerAngles = {0, 0, angle};
    const float moved = e.position.y - lastPointer.y;
    lastPointer = e.position;
    positionTarget->anchoredPosition.y += moved;
    if (positionTarget->anchoredPosition.y < -switchYThreshold) {
        // EndDrag clears isHolding, so the rest of the gesture is ignored and one pull switches
        // once; listeners also find the cord already back in place.
        EndDrag();
        OnSwitchLight();
    }
}

void HomeBackgroundLightSwitch::OnEndDrag(engine::PointerEventData&) { EndDrag(); }

void HomeBackgroundLightSwitch::EndDrag() {
    if (rotationTarget) rotationTarget->localEulerAngles = {0, 0, 0};
    // After a completed pull the later OnEndDrag finds isHolding false and leaves the position
    // alone.
    if (positionTarget && isHolding) positionTarget->SetPosition(defaultPosition);
    isHolding = false;
}

}  // namespace game
