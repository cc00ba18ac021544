#pragma once
#include <string>

#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "ui/MessageBoxHasCancelButton.h"

namespace game {

// A box with a title and a long message that scrolls. The message goes into two labels: the message
// label, whose layout height is set when the box is shown, and the scrolling label.
class MessageBoxScroll : public MessageBoxHasCancelButton {
    ENGINE_COMPONENT(MessageBoxScroll)

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Text> scrollText;
    // (preferred height, flexible height) of the message label's layout.
    engine::Vector2 layoutHeight{400, 800};

    std::string Title() const;
    // The title label's text; the title area is never hidden.
    void SetTitle(std::string value);
    std::string Message() const;
    // The same text into the message label and the scrolling label.
    void SetMessage(const std::string& value);
    engine::Vector2 LayoutHeight() const { return layoutHeight; }
    void SetLayoutHeight(engine::Vector2 value) { layoutHeight = value; }

    // The base Show; then the message label's layout takes LayoutHeight, the canvases are brought up
    // to date, and the scrolling label is moved to start at its top (y = -0.5 x its height).
    void Show() override;
};

}  // namespace game
