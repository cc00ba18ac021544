/*
 * Draws one gauge from a ViewData: Reload sizes the bars first, then colours the texts after the
 * bar images, so tinting an image in the layout recolours its number too. The layout references
 * may be null and are tested before use. A gauge that is not visible is only switched off and
 * keeps its old content until the next visible Reload.
 */
#include "screens/roster/StatusGaugeView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/TextFormat.h"
#include "engine/Transform.h"

namespace game {

float StatusGaugeView::RatioOf(float value) const {
    // A gauge without a maximum counts as full rather than dividing by zero.
    const float ratio = maxValue > 0 ? value / maxValue : 1.0f;
    // Must come before the clamp: comparisons with NaN are false, so std::clamp would pass it on
    // to the bar's anchor.
    if (std::isnan(ratio)) return 0.01f;
    return std::clamp(ratio, 0.01f, 1.0f);
}

std::string StatusGaugeView::FormatNumber(float value) { return engine::FormatValue(value, "G7"); }

std::string StatusGaugeView::ToHtmlStringRGB(const engine::Color& color) {
    // Clamping keeps each channel to two digits, so six digits and the terminator fit in the
    // buffer; 0.5 gives 127.5, rounds to 128 and is written 80.
    auto channel = [](float c) { return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b));
    return text;
}

void StatusGaugeView::PlaceBar(engine::Image* bar, float ratio) {
    if (!bar) return;
    engine::RectTransform* rect = bar->gameObject()->rectTransform();
    if (!rect) return;
    rect->anchorMin.x = 0;
    rect->anchorMax.x = ratio;
    // With a right offset of zero the bar ends exactly on its anchor: 30 of 100 ends at 0.3 of the
    // parent's width.
    rect->SetOffsetMax({0, rect->offsetMax().y});
}

void StatusGaugeView::Reload(const ViewData& data) {
    if (!data.Visible) {
        if (viewRoot) viewRoot->SetActive(false);
        return;
    }
    PlaceBar(barImage.Get(), RatioOf(data.Value));
    if (barShadowImage) {
        barShadowImage->gameObject()->SetActive(data.CorrectedValueVisible);
        if (data.CorrectedValueVisible) PlaceBar(barShadowImage.Get(), RatioOf(data.CorrectedValue));
    }
    const engine::Color barColor = barImage ? barImage->color : engine::Color::white();
    if (unitText) unitText->color = barColor;
    if (valueText) {
        valueText->color = barColor;
        std::string text = FormatNumber(data.Value);
        if (data.CorrectedValueVisible) {
            const engine::Color shadowColor = barShadowImage ? barShadowImage->color : engine::Color::white();
            text += engine::Format("<color=#{0}>({1})</color>", ToHtmlStringRGB(shadowColor),
                                   FormatNumber(data.CorrectedValue));
        }
        valueText->SetText(std::move(text));
    }
    if (viewRoot) viewRoot->SetActive(true);
}

}  // namespace game
