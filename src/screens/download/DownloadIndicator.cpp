/*
 * Passes total and progress on to a slider; without one the getters return 0 and the setters do
 * nothing.
 */
#include "screens/download/DownloadIndicator.h"

#include "engine/TextFormat.h"

namespace game {

float DownloadIndicator::TotalValue() const {
    const engine::Slider* bar = progressBar.Get();
    return bar ? bar->maxValue() : 0;
}

// Leaves the label as it was until the next SetProgressValue.
void DownloadIndicator::SetTotalValue(float value) {
    if (engine::Slider* bar = progressBar.Get()) bar->SetMaxValue(value);
}

float DownloadIndicator::ProgressValue() const {
    const engine::Slider* bar = progressBar.Get();
    return bar ? bar->value() : 0;
}

void DownloadIndicator::SetProgressValue(float value) {
    engine::Slider* bar = progressBar.Get();
    if (!bar) return;
    bar->SetValue(value);
    // Read after SetValue: 30 in a range of 0 to 120 gives "25.00 %".
    if (engine::Text* label = progressText.Get())
        label->SetText(engine::Format(LabelFormat, engine::Format(PercentFormat, bar->normalizedValue() * 100)));
}

}  // namespace game
