#pragma once
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "ui/MessageBoxHasCancelButton.h"

namespace game {

// The contact box: the title of the player's code, the code, a memo under it and the button that opens
// the contact mail; its frame's cancel button closes it.
class MessageBoxContactUs : public MessageBoxHasCancelButton {
    ENGINE_COMPONENT(MessageBoxContactUs)

    static constexpr const char* TemplatePath = "resources:///MessageBox/MessageBoxContactUs";

    // Set in the template.
    engine::Ref<engine::Text> referenseCodeTitle;
    engine::Ref<engine::Text> referenseCode;
    engine::Ref<engine::Text> referenceCodeMemo;
    engine::Ref<engine::Button> sendMailButton;

    engine::Text* ReferenseCodeTitle() const { return referenseCodeTitle.Get(); }
    engine::Text* ReferenceCode() const { return referenseCode.Get(); }
    engine::Text* ReferenceCodeMemo() const { return referenceCodeMemo.Get(); }
    engine::Button* SendMailButton() const { return sendMailButton.Get(); }
};

}  // namespace game
