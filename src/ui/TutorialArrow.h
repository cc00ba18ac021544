#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace game {

// The arrow that a tutorial places over a UI element on the box layer. Only its object is here so
// far; its placement comes with the widget kit.
class TutorialArrow : public engine::Component {
    ENGINE_COMPONENT(TutorialArrow)

    // The arrow's own rectangle, looked up on first use.
    engine::Ref<engine::RectTransform> ownRect;
};

}  // namespace game
