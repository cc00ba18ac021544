#pragma once
#include <optional>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"

namespace game {

// Two overlaid bars under a follower cell: the base value and, behind it, a corrected value.
class SmallStatusGauge : public ComponentBase {
    ENGINE_COMPONENT(SmallStatusGauge)

    engine::Ref<engine::Slider> baseSlider;
    engine::Ref<engine::Image> baseFillImage;
    engine::Ref<engine::Slider> correctedSlider;
    engine::Ref<engine::Image> correctedFillImage;

    void SetMaxValue(float max);
    // The corrected bar shows only when a corrected value is given.
    void SetValue(float value, std::optional<float> correctedValue = std::nullopt);
    // The bar colours of index 0 (hit points) to 3 (dispatch cooldown); another index changes nothing.
    void SetColor(int status);
};

}  // namespace game
