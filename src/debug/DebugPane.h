#pragma once
#include "engine/Transform.h"
#include "framework/ComponentBase.h"

namespace game::Debugging {

// The base of the menu's three pane kinds. A pane is cloned from its template when a column opens
// and initialised there, before its caller fills it.
class DebugPane : public ComponentBase {
public:
    // The pane's rectangle.
    engine::RectTransform* RectTransform() const;
    // Runs once, inside DebugMenu::SetPane. Nothing in the base.
    virtual void Initialize() {}
};

}  // namespace game::Debugging
