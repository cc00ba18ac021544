#pragma once
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "screens/roster/AbilityTargetTypeButton.h"
#include "ui/MessageBoxHasCancelButton.h"

namespace game {

// The auto-edit box: six target types to choose (UnattributedOnly first, then the five attributes in
// ascending order), a clear button that switches them all off and OK, which raises OnOkButtonClick.
// Its cancel button closes it without effect.
class MessageBoxAutoEdit : public MessageBoxHasCancelButton {
    ENGINE_COMPONENT(MessageBoxAutoEdit)

    static constexpr const char* TemplatePath = "resources:///MessageBox/Roster/MessageBoxAutoEdit";

    engine::Ref<AbilityTargetTypeButton> buttonTemplate;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Button> clearButton;
    std::vector<engine::Ref<AbilityTargetTypeButton>> buttons;
    engine::Event<> OnOkButtonClick;

    void Created() override;
    void Show() override;
    // The types whose toggle is on, in the order of the buttons.
    std::vector<AbilityTargetType> GetSelectedAbilityTargetTypes() const;
    void OnClearButtonClick();

private:
    bool bound = false;
};

}  // namespace game
