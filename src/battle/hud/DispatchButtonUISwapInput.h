#pragma once
#include "battle/hud/DispatchButtonUI.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"

namespace game {

// The vertical drag anywhere on the screen that swaps the dispatch-button groups: the first touch's
// start is remembered, and once it has moved at least swapThreshold pixels up or down the groups swap
// in that direction. One drag swaps at most once. The director enables it while the battle clock
// runs.
class DispatchButtonUISwapInput : public ComponentBase {
    ENGINE_COMPONENT(DispatchButtonUISwapInput)

    float swapThreshold = 80;  // screen pixels, set in the template

    bool IsDragging() const { return isDragging; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Vector2 dragStartPosition;
    bool isDragging = false;
    engine::Ref<DispatchButtonUI> dispatchButtonUI;
};

}  // namespace game
