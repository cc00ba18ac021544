/*
 * Sizes the component's rectangle as a fixed design area and scales it by height on wide screens.
 * At start it fits the canvas; a separate method fits the device's safe area instead. Both measure
 * the canvas and place the design area through the same two helpers, then set the scale.
 */
#include "framework/SafeArea.h"

#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace game {

using engine::Vector2;

namespace {

// The size of the nearest canvas on the object or above it, laid out for the current screen; none
// when there is no canvas.
bool CanvasSize(const engine::GameObject* g, Vector2& size) {
    // Brings the layout up to date first, as the canvas rectangle could otherwise still hold an
    // old size.
    engine::Canvas::ForceUpdateCanvases();
    engine::Canvas* canvas = engine::Canvas::Of(g);
    if (!canvas || !canvas->rectTransform()) return false;
    const engine::Rect rect = canvas->rectTransform()->rect();
    size = {rect.width, rect.height};
    return true;
}

// Centre anchors, zero offsets, then the design size.
void PlaceDesignArea(engine::RectTransform& rect) {
    rect.anchorMin = {0.5f, 0.5f};
    rect.anchorMax = {0.5f, 0.5f};
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    // With both anchors at one point, sizeDelta is the actual size.
    rect.sizeDelta = {SafeArea::FixedWidth, SafeArea::FixedHeight};
}

}  // namespace

void SafeArea::Start() {
    ownRect = gameObject()->rectTransform();
    FixResolutionSize();
}

void SafeArea::FixResolutionSize() {
    engine::RectTransform* rect = ownRect.Get();
    Vector2 canvas;
    if (!rect || !CanvasSize(gameObject(), canvas)) return;
    const float w = canvas.x, h = canvas.y;
    // Negated so that a 0 x 0 canvas, whose ratio is NaN, also returns here.
    if (!(w / h > FixedAspectRate)) return;
    PlaceDesignArea(*rect);
    // A canvas of 2340 x 1170 gives 1170 / 1080 = 1.083, so the area is 2080 wide and leaves 130
    // units on each side.
    const float scale = h / FixedHeight;
    rect->localScale = engine::Vector3{scale, scale, 1};
}

void SafeArea::ApplySafeAreaToAnchor() {
    // Before Start has run, ownRect is empty and the rectangle is looked up directly.
    engine::RectTransform* rect = ownRect ? ownRect.Get() : gameObject()->rectTransform();
    if (!rect) return;
    const engine::Device& device = engine::Engine::Current().Get<engine::Device>();
    const engine::Rect safe = device.safeArea;
    const float screenWidth = static_cast<float>(device.screenWidth);
    const float screenHeight = static_cast<float>(device.screenHeight);

    if (safe.width / safe.height > FixedAspectRate) {
        Vector2 c;
        if (!CanvasSize(gameObject(), c)) return;
        const float k = c.y / screenHeight;
        PlaceDesignArea(*rect);
        const Vector2 centre = safe.center();
        // k turns screen pixels into canvas units, and half the canvas is subtracted because the
        // anchors sit at its centre. With k = 1, a 2400-wide screen and a safe area from 100 to
        // 2400, x is 1250 - 1200 = 50.
        rect->anchoredPosition = {k * centre.x - 0.5f * c.x, k * centre.y - 0.5f * c.y};
        const float scale = k * safe.height / FixedHeight;
        rect->localScale = engine::Vector3{scale, scale, 1};
        return;
    }

    const float xMin = safe.xMin() / screenWidth, xMax = safe.xMax() / screenWidth;
    const float yMin = safe.yMin() / screenHeight, yMax = safe.yMax() / screenHeight;
    auto clamp = [&](Vector2 anchor) {
        return Vector2{engine::Mathf::Clamp(anchor.x, xMin, xMax), engine::Mathf::Clamp(anchor.y, yMin, yMax)};
    };
    // Anchors already inside stay as they are. With yMin = 96 / 1920 = 0.05, an anchor at 0 moves
    // to 0.05.
    rect->anchorMin = clamp(rect->anchorMin);
    rect->anchorMax = clamp(rect->anchorMax);
}

}  // namespace game
