#pragma once
#include <functional>

#include "engine/EventSystem.h"
#include "framework/ComponentBase.h"

namespace game {

// Tells a short click from a long press: a press held for longPressThreshold seconds of unscaled
// time calls OnLongPressEvent once; a click released before that calls OnClickEvent, and a click
// after a long press calls nothing.
class LongPressControl : public ComponentBase,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerClickHandler {
    ENGINE_COMPONENT(LongPressControl)

    using OnLongPressDelegate = std::function<void()>;
    using OnClickDelegate = std::function<void()>;

    LongPressControl() = default;
    // A copy keeps the threshold; its callbacks are its new owner's to assign.
    LongPressControl(const LongPressControl& other) : ComponentBase(other), longPressThreshold(other.longPressThreshold) {}

    float longPressThreshold = 1;
    float pressTimer = 0;
    bool isPressed = false;
    OnLongPressDelegate OnLongPressEvent;
    OnClickDelegate OnClickEvent;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;

protected:
    void LateUpdate() override;
};

}  // namespace game
