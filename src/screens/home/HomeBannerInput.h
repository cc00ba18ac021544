#pragma once
#include "engine/Camera.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "framework/ComponentBase.h"

namespace game {

// Taps and swipes on the banner strip, in the strip rectangle's local units: a release within the
// click threshold of the press is a tap on the left (x < 0) or right slot; a release at least
// slideConditionXDistance away horizontally and less than slideYThreshold vertically is a swipe. A
// press while input is disabled (during a page turn) is ignored, and so is its release.
class HomeBannerInput : public ComponentBase,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerExitHandler {
    ENGINE_COMPONENT(HomeBannerInput)

    HomeBannerInput() = default;
    HomeBannerInput(const HomeBannerInput& other)
        : ComponentBase(other), clickThreshold(other.clickThreshold),
          slideConditionXDistance(other.slideConditionXDistance), slideYThreshold(other.slideYThreshold) {}

    engine::Vector2 clickThreshold{20, 20};
    float slideConditionXDistance = 50;
    float slideYThreshold = 20;

    // A swipe: true when the finger moved left.
    engine::Event<bool> OnSlide;
    // A tap on the slot of that index.
    engine::Event<int> OnClick;

    bool IsPointerDowning() const { return isPointerDowning; }
    bool InputEnabled() const { return inputEnabled; }
    void SetInputEnabled(bool value) { inputEnabled = value; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

private:
    engine::Vector2 LocalPoint(const engine::PointerEventData& e);

    bool isPointerDowning = false;
    // The press being followed was taken (input was enabled when it went down).
    bool pressAccepted = false;
    bool inputEnabled = true;
    engine::Vector2 startPosition;
    engine::Ref<engine::RectTransform> rectTransform_;
    engine::Ref<engine::Camera> uiCamera;
    bool cameraLookedUp = false;
};

}  // namespace game
