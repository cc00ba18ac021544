/*
 * Forwards a tap on the button to OnSelect; a cell without one stays inert.
 */
#include "debug/DebugListCell.h"

namespace game::Debugging {

void DebugListCell::Awake() {
    if (!button) return;
    engine::Ref<DebugListCell> self(this);
    button->onClick += [self] {
        if (self) self->OnSelect();
    };
}

}  // namespace game::Debugging
