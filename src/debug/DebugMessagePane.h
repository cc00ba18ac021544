#pragma once
#include <string>

#include "debug/DebugPane.h"
#include "engine/Graphic.h"
#include "engine/Selectable.h"

namespace game::Debugging {

// A text with a copy button that puts the text on the system clipboard.
class DebugMessagePane : public DebugPane {
    ENGINE_COMPONENT(DebugMessagePane)

    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Button> copyButton;

    std::string Message() const { return messageText ? messageText->text : std::string(); }
    void SetMessage(const std::string& message) {
        if (messageText) messageText->text = message;
    }

    void Initialize() override;
    void CopyMessage();
};

}  // namespace game::Debugging
