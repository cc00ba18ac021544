/*
 * Gives DebugPaneHolder the rectangle that it moves and stretches.
 */
#include "debug/DebugPane.h"

#include "engine/GameObject.h"

namespace game::Debugging {

engine::RectTransform* DebugPane::RectTransform() const { return gameObject()->rectTransform(); }

}  // namespace game::Debugging
