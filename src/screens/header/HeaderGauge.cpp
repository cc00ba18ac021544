/*
 * Keeps a slider and its two texts in step with the numbers given to it, doing without whichever
 * of the three is not set.
 */
#include "screens/header/HeaderGauge.h"

#include "engine/TextFormat.h"

namespace game {

float HeaderGauge::MinValue() const { return slider ? slider->minValue() : 0; }

void HeaderGauge::SetMinValue(float value) {
    if (slider) slider->SetMinValue(value);
}

float HeaderGauge::MaxValue() const { return slider ? slider->maxValue() : 0; }

void HeaderGauge::SetMaxValue(float value) {
    if (slider) slider->SetMaxValue(value);
    if (maxText) maxText->SetText(engine::Format("/{0}", value));
}

void HeaderGauge::SetValue(float value) {
    // Kept apart from the slider so that Value() returns what was set: 120 against a maximum of
    // 100 still reads 120.
    currentValue = value;
    if (currentText) currentText->SetText(engine::Format("{0:F0}", value));
    if (slider) slider->SetValueWithoutNotify(value);
}

void HeaderGauge::Start() {
    if (slider) slider->SetInteractable(false);
}

}  // namespace game
