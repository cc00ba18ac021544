#include "screens/home/HomeBannerInput.h"

#include <cmath>

#include "engine/Canvas.h"
#include "engine/RectTransformUtility.h"

namespace game {

engine::Vector2 HomeBannerInput::LocalPoint(const engine::PointerEventData& e) {
    if (!rectTransform_) rectTransform_ = gameObject()->rectTransform();
    if (!cameraLookedUp) {
        cameraLookedUp = true;
        engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
        if (canvas && canvas->rootCanvas()) canvas = canvas->rootCanvas();
        // An overlay canvas's units are screen pixels: no camera.
        if (canvas && canvas->renderMode != engine::RenderMode::ScreenSpaceOverlay) uiCamera = canvas->worldCamera.Get();
    }
    engine::Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform_.Get(), e.position, uiCamera.Get(), local);
    return local;
}

void HomeBannerInput::OnPointerDown(engine::PointerEventData& e) {
    if (!inputEnabled) return;
    startPosition = LocalPoint(e);
    isPointerDowning = true;
    pressAccepted = true;
}

void HomeBannerInput::OnPointerExit(engine::PointerEventData&) { isPointerDowning = false; }

void HomeBannerInput::OnPointerUp(engine::PointerEventData& e) {
    isPointerDowning = false;
    // The release of a press refused during a turn is no gesture: measured from the start of an
    // earlier press, a tap on one slot would read as a swipe or as a tap elsewhere.
    if (!pressAccepted) return;
    pressAccepted = false;
    const engine::Vector2 end = LocalPoint(e);
    const engine::Vector2 d{startPosition.x - end.x, startPosition.y - end.y};
    if (std::abs(d.x) < clickThreshold.x && std::abs(d.y) < clickThreshold.y) {
        OnClick(end.x >= 0 ? 1 : 0);
    } else if (std::abs(d.x) >= slideConditionXDistance && std::abs(d.y) < slideYThreshold) {
        OnSlide(d.x >= 0);
    }
}

}  // namespace game
