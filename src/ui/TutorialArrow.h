#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace game {

// The arrow that a tutorial places over a UI element on the box layer.
class TutorialArrow : public engine::Component {
    ENGINE_COMPONENT(TutorialArrow)

    // The arrow's own rectangle, looked up on first use.
    engine::Ref<engine::RectTransform> ownRect;

    // Takes the target's anchors and pivot, then its position and rotation in the world.
    void SetTarget(engine::RectTransform* target);
};

}  // namespace game
