#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"

namespace game {

// One bar gauge of the status panel: a bar filled to the value's share of `maxValue` (at least 1 %),
// a shadow bar behind it for a corrected value, and the value written in the bar's colour, followed
// by the corrected value in the shadow's colour when there is one.
class StatusGaugeView : public ComponentBase {
    ENGINE_COMPONENT(StatusGaugeView)

    // What one gauge shows; built by the caller.
    struct ViewData {
        bool Visible = true;
        float Value = 0;
        bool CorrectedValueVisible = false;
        float CorrectedValue = 0;

        ViewData Clone() const { return *this; }
    };

    // All set in the layout.
    engine::Ref<engine::GameObject> viewRoot;
    // The value that fills the bar.
    float maxValue = 100;
    engine::Ref<engine::Image> barImage;
    engine::Ref<engine::Image> barShadowImage;
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Text> unitText;

    void Reload(const ViewData& data);

    // The share of the gauge a value fills: value / maxValue within [0.01, 1].
    float RatioOf(float value) const;
    // A number as the panel writes it: up to seven significant digits, no trailing zeros.
    static std::string FormatNumber(float value);
    // A colour as six upper-case hexadecimal digits, red, green and blue.
    static std::string ToHtmlStringRGB(const engine::Color& color);

private:
    static void PlaceBar(engine::Image* bar, float ratio);
};

}  // namespace game
