#pragma once
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"

namespace game {

// The download scene's progress: a slider whose maximum is the run's total and whose value is the work
// done, and a label with the slider's position in percent, two decimals ("42.50 %").
class DownloadIndicator : public ComponentBase {
    ENGINE_COMPONENT(DownloadIndicator)

    static constexpr const char* PercentFormat = "{0:f2}";
    static constexpr const char* LabelFormat = "{0} %";

    engine::Ref<engine::Slider> progressBar;
    engine::Ref<engine::Text> progressText;

    float TotalValue() const;
    void SetTotalValue(float value);
    float ProgressValue() const;
    // Sets the slider's value and writes the label.
    void SetProgressValue(float value);
};

}  // namespace game
