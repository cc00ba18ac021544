#include "ui/LongPressControl.h"

#include "engine/Engine.h"

namespace game {

void LongPressControl::OnPointerDown(engine::PointerEventData&) {
    isPressed = true;
    pressTimer = 0;
}

// The timer keeps its value until the next press, so that the click that ends a long press is
// recognised as such.
void LongPressControl::OnPointerUp(engine::PointerEventData&) { isPressed = false; }

void LongPressControl::OnPointerClick(engine::PointerEventData&) {
    if (pressTimer < longPressThreshold && OnClickEvent) OnClickEvent();
}

// Runs after the frame's updates; the timer stops at the threshold, so the long press fires once.
void LongPressControl::LateUpdate() {
    if (!isPressed || pressTimer >= longPressThreshold) return;
    pressTimer += engine::Time::unscaledDeltaTime();
    if (pressTimer >= longPressThreshold && OnLongPressEvent) OnLongPressEvent();
}

}  // namespace game
