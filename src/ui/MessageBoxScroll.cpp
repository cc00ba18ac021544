/*
 * Writes one message into two labels and prepares the scrolling one when the box is shown. Set the
 * message before Show, because the starting offset is worked out from the label's height at that
 * moment.
 */
#include "ui/MessageBoxScroll.h"

#include "engine/Canvas.h"
#include "engine/LayoutGroup.h"
#include "engine/Transform.h"

namespace game {

std::string MessageBoxScroll::Title() const { return titleText ? titleText->text : std::string(); }

void MessageBoxScroll::SetTitle(std::string value) {
    if (titleText) titleText->SetText(std::move(value));
}

std::string MessageBoxScroll::Message() const { return messageText ? messageText->text : std::string(); }

void MessageBoxScroll::SetMessage(const std::string& value) {
    if (messageText) messageText->SetText(value);
    if (scrollText) scrollText->SetText(value);
}

void MessageBoxScroll::Show() {
    MessageBoxHasCancelButton::Show();
    if (messageText)
        if (auto* element = messageText->GetComponent<engine::LayoutElement>()) {
            element->SetPreferredHeight(layoutHeight.x);
            element->SetFlexibleHeight(layoutHeight.y);
        }
    // Has to run between the new layout heights and the height read below, which would otherwise
    // be the old one. A label 1000 high then starts at y = -500.
    engine::Canvas::ForceUpdateCanvases();
    if (scrollText)
        if (engine::RectTransform* rect = scrollText->rectTransform())
            rect->anchoredPosition = {rect->anchoredPosition.x, -0.5f * rect->rect().height};
}

}  // namespace game
