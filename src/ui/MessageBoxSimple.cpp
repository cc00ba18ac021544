/*
 * Reads and writes the labels of a plain box; a missing label reads as an empty string and ignores
 * writes.
 */
#include "ui/MessageBoxSimple.h"

#include "engine/GameObject.h"

namespace game {

std::string MessageBoxSimple::Title() const { return titleText ? titleText->text : std::string(); }

void MessageBoxSimple::SetTitle(std::string value) {
    // Taken before the move below, after which the content of value can't be relied on.
    const bool empty = value.empty();
    if (titleText) titleText->SetText(std::move(value));
    if (titleRoot) titleRoot->gameObject()->SetActive(!empty);
}

std::string MessageBoxSimple::Message() const { return messageText ? messageText->text : std::string(); }

void MessageBoxSimple::SetMessage(std::string value) {
    if (messageText) messageText->SetText(std::move(value));
}

}  // namespace game
