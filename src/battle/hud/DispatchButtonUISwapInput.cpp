/*
 * Turns the first touch into at most one group swap per drag, keeping the start point and a flag
 * between frames.
 */
#include "battle/hud/DispatchButtonUISwapInput.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"

namespace game {

void DispatchButtonUISwapInput::Awake() { dispatchButtonUI = gameObject()->GetComponent<DispatchButtonUI>(); }

void DispatchButtonUISwapInput::Update() {
    const engine::Input& input = engine::Engine::Current().Get<engine::Input>();
    if (input.touchCount() == 0) return;
    const engine::Touch& touch = input.GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        dragStartPosition = touch.position;
        isDragging = true;
    } else if (touch.phase == engine::TouchPhase::Moved && isDragging) {
        // With the default 80, a drag from y 300 swaps at 380 (up is true) or 220 (false), but not
        // at 379; sideways movement is ignored.
        if (std::fabs(touch.position.y - dragStartPosition.y) >= swapThreshold) {
            if (dispatchButtonUI) dispatchButtonUI->SwapGroups(dragStartPosition.y < touch.position.y);
            isDragging = false;
        }
    }
}

}  // namespace game
