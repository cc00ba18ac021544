#pragma once
#include "engine/Math.h"
#include "framework/ComponentBase.h"

namespace game {

// The component on the root of every pop-up template (menu balloons and the like). Pop-ups are made
// by PopUIManager::Create, shown one at a time by PopUIManager::Show at a world position and closed by
// a tap anywhere or the back key.
class PopUI : public ComponentBase {
    ENGINE_COMPONENT(PopUI)

    // Run once, right after the pop-up has been made from its template; nothing in the base.
    virtual void Created() {}
    // Moves the pop-up to (x, y) at its parent's depth and makes it active.
    virtual void Show(engine::Vector2 position);
    // Makes it inactive and destroys it.
    virtual void Dismiss();
};

}  // namespace game
