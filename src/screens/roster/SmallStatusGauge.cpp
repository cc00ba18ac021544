/*
 * Drives the base and corrected sliders as a pair: they share one range, while value and colour
 * are set for each. Any of the sliders and images may be unset and is then skipped.
 */
#include "screens/roster/SmallStatusGauge.h"

#include "engine/GameObject.h"

namespace game {

namespace {

// Dividing by 255.0f avoids integer division, which would turn 80 into 0 instead of about 0.31.
engine::Color Rgba(int r, int g, int b, int a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

}  // namespace

void SmallStatusGauge::SetMaxValue(float max) {
    for (engine::Slider* slider : {baseSlider.Get(), correctedSlider.Get()}) {
        if (!slider) continue;
        slider->SetMinValue(0);
        slider->SetMaxValue(max);
    }
}

void SmallStatusGauge::SetValue(float value, std::optional<float> correctedValue) {
    if (baseSlider) baseSlider->SetValue(value);
    if (correctedSlider) {
        // A given 0 still counts as a value: the bar stays active but empty.
        correctedSlider->gameObject()->SetActive(correctedValue.has_value());
        correctedSlider->SetValue(correctedValue.value_or(0));
    }
}

void SmallStatusGauge::SetColor(int status) {
    static const engine::Color base[] = {Rgba(80, 160, 0, 255), Rgba(200, 0, 0, 255), Rgba(0, 110, 210, 255),
                                         Rgba(90, 90, 90, 255)};
    // Indexes 2 and 3 have zero alpha, so their corrected fill is invisible even while its bar is
    // active.
    static const engine::Color corrected[] = {Rgba(0, 100, 0, 255), Rgba(100, 0, 35, 255), Rgba(0, 0, 0, 0),
                                              Rgba(0, 0, 0, 0)};
    if (status < 0 || status > 3) return;
    if (baseFillImage) baseFillImage->color = base[status];
    if (correctedFillImage) correctedFillImage->color = corrected[status];
}

}  // namespace game
