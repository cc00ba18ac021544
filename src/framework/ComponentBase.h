#pragma once
#include "engine/Component.h"

namespace game {

// The common base of the game's components (scene controllers, boxes, views, widgets, players).
// It adds nothing to the engine's component.
class ComponentBase : public engine::Component {};

}  // namespace game
