/*
 * Offers a set of target-type toggles copied from one hidden template and reports which are on.
 * Created builds the toggles once, Show connects the OK and clear buttons, and the selection lives
 * only in the toggles themselves, so it is collected afresh on each query.
 */
#include "screens/roster/MessageBoxAutoEdit.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {

void MessageBoxAutoEdit::Created() {
    MessageBoxHasCancelButton::Created();
    if (!buttonTemplate) return;
    buttonTemplate->gameObject()->SetActive(false);
    for (AbilityTargetType type : {AbilityTargetType::UnattributedOnly, AbilityTargetType::GorgeousOnly,
                                   AbilityTargetType::HeraklesOnly, AbilityTargetType::HeavenOnly,
                                   AbilityTargetType::AbyssOnly, AbilityTargetType::MetalsOnly}) {
        AbilityTargetTypeButton* button = engine::Instantiate(buttonTemplate.Get(), buttonTemplate->transform()->parent());
        if (!button) continue;
        button->gameObject()->name = "Type" + std::to_string(static_cast<int>(type));
        button->transform()->localScale = {1, 1, 1};
        button->gameObject()->SetActive(true);
        button->Initialize(type);
        buttons.emplace_back(button);
    }
}

void MessageBoxAutoEdit::Show() {
    MessageBoxHasCancelButton::Show();
    // Show may run again on the same box; without this guard one press of OK would raise the event
    // several times.
    if (bound) return;
    bound = true;
    engine::Ref<MessageBoxAutoEdit> self(this);
    if (okButton)
        okButton->onClick += [self] {
            // OK neither closes the box nor passes the selection along; a listener asks
            // GetSelectedAbilityTargetTypes for it.
            if (self) self->OnOkButtonClick.Invoke();
        };
    if (clearButton)
        clearButton->onClick += [self] {
            if (self) self->OnClearButtonClick();
        };
}

// Returns an empty list when no toggle is on.
std::vector<AbilityTargetType> MessageBoxAutoEdit::GetSelectedAbilityTargetTypes() const {
    std::vector<AbilityTargetType> types;
    for (const auto& button : buttons)
        if (button && button->Selected()) types.push_back(button->Type());
    return types;
}

void MessageBoxAutoEdit::OnClearButtonClick() {
    for (const auto& button : buttons)
        if (button) button->Reset();
}

}  // namespace game
