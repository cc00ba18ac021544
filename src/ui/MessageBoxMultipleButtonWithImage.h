#pragma once
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "ui/MessageBoxButtonData.h"
#include "ui/MessageBoxSimpleWithImage.h"

namespace game {

// An image box with any number of buttons. Its buttons never take the back key.
class MessageBoxMultipleButtonWithImage : public MessageBoxSimpleWithImage {
    ENGINE_COMPONENT(MessageBoxMultipleButtonWithImage)

    // The template button, set in the template; hidden once the box is created.
    engine::Ref<engine::Button> originalButton;

    void Created() override;
    void Dismiss() override { MessageBoxSimpleWithImage::Dismiss(); }

    // One more button after the others; the back-key action is never set by it, whatever the label.
    void AddButton(const MessageBoxButtonData& data);
};

}  // namespace game
