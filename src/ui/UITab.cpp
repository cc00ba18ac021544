/*
 * Passes selection calls on to the toggle and republishes the toggle's changes as the tab's own
 * event, once Initialize has subscribed.
 */
#include "ui/UITab.h"

#include "ui/NonPublicFields.h"

namespace game {

namespace {
[[maybe_unused]] const bool registered = (NonPublicFields::Register("toggle", &UITab::toggle), true);
}

bool UITab::Selected() const { return toggle && toggle->isOn(); }

void UITab::SetSelected(bool selected) {
    if (toggle) toggle->SetIsOn(selected);
}

void UITab::SetInteractable(bool interactable) {
    if (toggle) toggle->SetInteractable(interactable);
}

void UITab::SetToggleGroup(engine::ToggleGroup* group) {
    if (toggle) toggle->SetGroup(group);
}

void UITab::Initialize() {
    // The toggle followed so far is remembered apart from the public field, so a repeated call
    // changes nothing, while a swapped toggle has the old handler removed first.
    if (subscribedToggle_) {
        if (subscribedToggle_ == toggle) return;
        subscribedToggle_->onValueChanged.Remove(toggleHandler_);
    }
    subscribedToggle_ = toggle;
    if (!toggle) return;
    engine::Ref<UITab> self(this);
    toggleHandler_ = toggle->onValueChanged.Add([self](bool) {
        if (self) self->OnValueChanged.Invoke(self.Get());
    });
}

}  // namespace game
