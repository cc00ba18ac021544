/*
 * Ties a label's colour to a toggle: Start subscribes and paints once, later changes arrive
 * through the handler, and OnDestroy unsubscribes.
 */
#include "ui/ToggleTextColorChange.h"

#include "ui/NonPublicFields.h"

namespace game {

namespace {
[[maybe_unused]] const bool registered = [] {
    NonPublicFields::Register("toggle", &ToggleTextColorChange::toggle);
    NonPublicFields::Register("lbl", &ToggleTextColorChange::lbl);
    return true;
}();
}  // namespace

void ToggleTextColorChange::Start() {
    engine::Toggle* t = toggle.Get();
    if (!t) return;
    engine::Ref<ToggleTextColorChange> self(this);
    handler_ = t->onValueChanged.Add([self](bool on) {
        if (self) self->Apply(on);
    });
    subscribedToggle_ = t;
    // The handler hears only later changes, so the state at the start is painted here.
    Apply(t->isOn());
}

void ToggleTextColorChange::OnDestroy() {
    // The toggle field may point elsewhere by now; the handler belongs to the one remembered in
    // Start.
    if (subscribedToggle_) subscribedToggle_->onValueChanged.Remove(handler_);
    subscribedToggle_ = nullptr;
}

void ToggleTextColorChange::Apply(bool on) {
    if (engine::Text* label = lbl.Get()) label->color = on ? onColor : offColor;
}

}  // namespace game
