#pragma once
#include <string>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "ui/MessageBoxHasCancelButton.h"

namespace game {

// A box with a title and a message.
class MessageBoxSimple : public MessageBoxHasCancelButton {
    ENGINE_COMPONENT(MessageBoxSimple)

    engine::Ref<engine::Text> titleText;
    // The title area; may be absent.
    engine::Ref<engine::RectTransform> titleRoot;
    engine::Ref<engine::Text> messageText;

    std::string Title() const;
    // Sets the title label; the title area, when there is one, shows exactly when the text is not empty.
    void SetTitle(std::string value);
    std::string Message() const;
    void SetMessage(std::string value);
};

}  // namespace game
