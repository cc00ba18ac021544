#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"

namespace engine {

class RectTransform;

// A scroll view: its content rectangle moves inside the viewport (the rectangle of the viewport
// object, or of the scroll view itself) as a finger drags it. After a release the content keeps
// its velocity and slows down by the deceleration rate per second (inertia); beyond the edges it
// springs back within about `elasticity` seconds (elastic), stops at them (clamped) or goes on
// (unrestricted). The motion runs in LateUpdate on unscaled time. Normalised positions are 0 at
// the left / bottom edge of the content and 1 at the right / top.
class ScrollRect : public Component, public IInitializePotentialDragHandler, public IBeginDragHandler,
                   public IDragHandler, public IEndDragHandler {
    ENGINE_COMPONENT(ScrollRect)

    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // the share of the velocity left after one second

    Event<Vector2> onValueChanged;  // the normalised position, whenever the content or bounds moved

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    // True while a finger drags the content.
    bool dragging() const { return dragging_; }

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    RectTransform* viewRect() const;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        Vector2 center() const { return (min + max) * 0.5f; }
        bool operator==(const Bounds&) const = default;
    };
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    float NormalizedOn(int axis) const;
    void UpdatePrevData();

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    Bounds viewBounds_, contentBounds_, prevViewBounds_, prevContentBounds_;
    Vector2 prevPosition_;
    bool hasPrev_ = false;
};

}  // namespace engine
