#pragma once
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "ui/MessageBox.h"

namespace game {

// A box whose frame carries a cancel button.
class MessageBoxHasCancelButton : public MessageBox {
    ENGINE_COMPONENT(MessageBoxHasCancelButton)

    // The frame's cancel button, set in the template.
    engine::Ref<engine::Button> frameCancelButton;

    // Registers the frame's cancel button: it closes the box, clicks with sound effect 2, and the box
    // is cancelable.
    void Created() override;
};

}  // namespace game
