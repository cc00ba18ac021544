#pragma once
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"

namespace game {

// A gauge of the header: a bar with the current value and "/maximum" beside it. The bar stops at its
// maximum; the number shows the true value.
class HeaderGauge : public ComponentBase {
    ENGINE_COMPONENT(HeaderGauge)

    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> currentText;
    engine::Ref<engine::Text> maxText;
    float currentValue = 0;

    float MinValue() const;
    void SetMinValue(float value);
    float MaxValue() const;
    // Also writes "/{0}" with the value.
    void SetMaxValue(float value);
    float Value() const { return currentValue; }
    // Stores the value, writes it without decimals and moves the bar.
    void SetValue(float value);

protected:
    // The bar only shows: it takes no drags.
    void Start() override;
};

}  // namespace game
