#pragma once
#include "engine/Math.h"
#include "engine/Transform.h"

namespace game {

// Sets the position of a transform relative to its parent. A rectangle keeps its anchors and takes
// the change in its anchored position, so that its place in the parent becomes the point.
inline void SetLocalPosition(engine::Transform& t, engine::Vector3 local) {
    if (t.IsRect()) {
        auto* rt = static_cast<engine::RectTransform*>(&t);
        engine::Vector3 now = rt->EffectiveLocalPosition();
        rt->anchoredPosition += engine::Vector2(local.x - now.x, local.y - now.y);
        rt->localPosition.z = local.z;
    } else {
        t.localPosition = local;
    }
}

}  // namespace game
