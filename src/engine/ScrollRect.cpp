/*
 * Moves a content rectangle inside a view by dragging, inertia and edge correction, with both
 * rectangles compared as boxes in the view's local space. UpdateBounds refreshes those boxes and
 * must run before CalculateOffset, which tells how far the content has to move to cover the view
 * again. The drag handlers place the content from the positions stored at the start of the drag;
 * LateUpdate moves it after release, estimates the velocity while dragging, and reports changes
 * against the snapshot of the previous frame. Axis 0 is x and axis 1 is y, so one loop body serves
 * both.
 */
#include "engine/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/RectTransformUtility.h"
#include "engine/Transform.h"

namespace engine {
namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far the content follows a finger that pulls it `overStretching` past an edge of a view of
// `viewSize`: less and less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize == 0) return 0;
    float sign = overStretching < 0 ? -1.0f : 1.0f;
    // The result approaches viewSize but never reaches it. For a view of 100, a pull of 100 gives
    // (1 - 1 / 1.55) * 100, about 35.5.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// A critically damped spring towards target that takes about smoothTime to arrive.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The lower limit keeps omega finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // A polynomial approximation of exp(-x), the decay of the spring over this step.
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // True when the step went past the target: from 0 towards 10, a result of 10.5 is set to 10
    // and the velocity to 0, so the spring does not swing back and forth.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = dt > 0 ? (result - target) / dt : 0;
    }
    return result;
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject()->rectTransform();
}

// Without a snapshot the first LateUpdate only records the state and does not invoke
// onValueChanged.
void ScrollRect::OnEnable() { hasPrev_ = false; }

// Ends a drag in progress; OnDrag then ignores further moves until a new OnBeginDrag.
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    RectTransform* c = content.Get();
    if (!view) return;
    Rect vr = view->rect();
    viewBounds_ = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
    if (!c) {
        contentBounds_ = {};
        return;
    }
    // Going through world corners takes the content's own scale and rotation into account; the
    // result is the axis-aligned box around them.
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Vector2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 mx{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    for (auto& w : corners) {
        Vector3 l = view->InverseTransformPoint(w);
        mn = {std::min(mn.x, l.x), std::min(mn.y, l.y)};
        mx = {std::max(mx.x, l.x), std::max(mx.y, l.y)};
    }
    // Content smaller than the view keeps its place by its pivot.
    Vector2 size = mx - mn, viewSize = viewBounds_.size();
    // The box is widened to the size of the view, with the excess split by the pivot. Content 60
    // wide in a view of 100 with pivot 0.25 has an excess of 40: the low edge moves down by 10 and
    // the high edge up by 30.
    for (int axis = 0; axis < 2; ++axis) {
        float excess = At(viewSize, axis) - At(size, axis);
        if (excess > 0) {
            float p = axis == 0 ? c->pivot.x : c->pivot.y;
            At(mn, axis) -= excess * p;
            At(mx, axis) += excess * (1 - p);
        }
    }
    contentBounds_ = {mn, mx};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 mn = contentBounds_.min, mx = contentBounds_.max;
    for (int axis = 0; axis < 2; ++axis) {
        bool enabled = axis == 0 ? horizontal : vertical;
        if (!enabled) continue;
        // The gaps are measured as if the content had already moved by delta. With a view of
        // 0..100, content at 20..220 gives an offset of -20, and content at -150..50 gives +50.
        // Gaps within 0.001 count as none, so rounding does not start a correction.
        float lo = At(mn, axis) + At(delta, axis), hi = At(mx, axis) + At(delta, axis);
        float vlo = At(viewBounds_.min, axis), vhi = At(viewBounds_.max, axis);
        // Content whose low edge lies inside the view moves back down; content whose high edge lies
        // inside it moves back up.
        float lowGap = vlo - lo;
        float highGap = vhi - hi;
        if (lowGap < -0.001f)
            At(offset, axis) = lowGap;
        else if (highGap > 0.001f)
            At(offset, axis) = highGap;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    // A direction that is switched off keeps its present coordinate, whatever the caller worked
    // out.
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    if (position != c->anchoredPosition) {
        c->anchoredPosition = position;
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // A press stops content that is still coasting, before any drag begins.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
    UpdateBounds();
    pointerStartLocalCursor_ = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(),
                                                            pointerStartLocalCursor_);
    // OnDrag measures from this pair of start values instead of adding up steps, so errors do not
    // accumulate and the content stays under the pointer.
    contentStartPosition_ = content->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(), local))
        return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
    // CalculateOffset works from the present bounds, so it gets the move from the present
    // position, not the move since the drag began.
    Vector2 offset = CalculateOffset(position - content->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        Vector2 viewSize = viewBounds_.size();
        // Adding the offset has put the content at the edge; this lets it out again by the damped
        // amount. Pulled 100 past the low edge of a view of 100, the offset is -100 and the
        // content ends about 35.5 past the edge.
        for (int axis = 0; axis < 2; ++axis)
            if (At(offset, axis) != 0) At(position, axis) -= RubberDelta(At(offset, axis), At(viewSize, axis));
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    float dt = Engine::Current().unscaledDeltaTime();
    // With no extra move this is how far the content is out of place right now.
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{}) && dt > 0) {
        Vector2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(velocity_, axis);
                At(position, axis) = SmoothDamp(At(c->anchoredPosition, axis), At(c->anchoredPosition, axis) + At(offset, axis),
                                                speed, elasticity, dt);
                // Speeds below 1 unit per second are dropped, so the motion ends instead of
                // creeping on.
                if (std::fabs(speed) < 1) speed = 0;
                At(velocity_, axis) = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at
                // 0.135, two steps of half a second leave the same share as one of a full second.
                At(velocity_, axis) *= static_cast<float>(std::pow(decelerationRate, dt));
                if (std::fabs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
                At(position, axis) += At(velocity_, axis) * dt;
            } else {
                At(velocity_, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Corrects the new position before it is applied, so clamped content does not show
            // past an edge for a frame.
            offset = CalculateOffset(position - c->anchoredPosition);
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // Blends in the speed since the last snapshot, with weight 0.2 for a frame of 0.02 s, so a
        // release carries on the recent motion. It has to run before UpdatePrevData overwrites
        // prevPosition_.
        Vector2 newVelocity = (c->anchoredPosition - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
    }
    if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
        c->anchoredPosition != prevPosition_) {
        bool notify = hasPrev_;
        // Taken before the listeners run, so a move made by a listener differs from the snapshot
        // and is reported on the next frame.
        UpdatePrevData();
        if (notify) onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::UpdatePrevData() {
    if (RectTransform* c = content.Get()) prevPosition_ = c->anchoredPosition;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrev_ = true;
}

float ScrollRect::NormalizedOn(int axis) const {
    // Refreshes the boxes so that the answer fits the present layout, not that of the last
    // LateUpdate.
    const_cast<ScrollRect*>(this)->UpdateBounds();
    float contentSize = At(contentBounds_.size(), axis), viewSize = At(viewBounds_.size(), axis);
    float cmin = At(contentBounds_.min, axis), vmin = At(viewBounds_.min, axis);
    if (contentSize <= viewSize || std::fabs(contentSize - viewSize) < 0.0001f) return vmin > cmin ? 1.0f : 0.0f;
    // The hidden share below the view: with a view of 0..100 and content at -50..250 this is 50 /
    // 200 = 0.25.
    return (vmin - cmin) / (contentSize - viewSize);
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedOn(0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedOn(1); }

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
    // The inverse of NormalizedOn: 0.25 of 200 hidden units puts the content's low edge 50 below
    // that of the view.
    float wantedMin = At(viewBounds_.min, axis) - value * hidden;
    float delta = wantedMin - At(contentBounds_.min, axis);
    if (std::fabs(delta) > 0.01f) {
        Vector2 p = c->anchoredPosition;
        At(p, axis) += delta;
        c->anchoredPosition = p;
        // Stops only the axis that was set; the other one keeps coasting.
        velocity_ = axis == 0 ? Vector2{0, velocity_.y} : Vector2{velocity_.x, 0};
        UpdateBounds();
    }
}

}  // namespace engine
