/*
 * Lays the arrow's rectangle over a target by copying its anchors, pivot, world position and
 * rotation; no size is copied.
 */
#include "ui/TutorialArrow.h"

#include "engine/GameObject.h"
#include "ui/TransformRotation.h"

namespace game {

void TutorialArrow::SetTarget(engine::RectTransform* target) {
    if (!target) return;
    if (!ownRect) ownRect = gameObject()->rectTransform();
    // Tested again after the lookup, since an object without a rectangle leaves the reference
    // empty.
    engine::RectTransform* own = ownRect.Get();
    if (!own) return;
    own->anchorMax = target->anchorMax;
    own->anchorMin = target->anchorMin;
    own->pivot = target->pivot;
    own->SetPosition(target->position());
    SetWorldEulerAngles(own, WorldEulerAngles(target));
}

}  // namespace game
