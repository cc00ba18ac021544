/*
 * Passes a tooltip's title, message and icon through to its widgets, which hold the only copy; a
 * widget that is not set reads as empty and ignores writes.
 */
#include "framework/Tooltip.h"

#include "engine/GameObject.h"

namespace game {

std::string Tooltip::Title() const { return titleText ? titleText->text : std::string(); }

void Tooltip::SetTitle(const std::string& value) {
    if (!titleText) return;
    titleText->SetText(value);
    titleText->gameObject()->SetActive(!value.empty());
}

std::string Tooltip::Message() const { return messageText ? messageText->text : std::string(); }

void Tooltip::SetMessage(const std::string& value) {
    if (messageText) messageText->SetText(value);
}

std::shared_ptr<engine::Sprite> Tooltip::IconSprite() const { return iconImage ? iconImage->sprite : nullptr; }

void Tooltip::SetIconSprite(std::shared_ptr<engine::Sprite> value) {
    if (!iconImage) return;
    // Read before the move, which leaves the parameter null and would hide every icon.
    const bool shown = value != nullptr;
    iconImage->sprite = std::move(value);
    iconImage->gameObject()->SetActive(shown);
}

}  // namespace game
