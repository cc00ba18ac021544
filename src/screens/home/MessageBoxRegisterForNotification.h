#pragma once
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "ui/MessageBox.h"

namespace game {

// Asks the player to allow notifications; its button dismisses it.
class MessageBoxRegisterForNotification : public MessageBox {
    ENGINE_COMPONENT(MessageBoxRegisterForNotification)

    engine::Ref<engine::Button> okButton;

    void Created() override;
};

}  // namespace game
