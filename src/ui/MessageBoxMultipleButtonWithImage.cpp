/*
 * Adds buttons to an image box from a template button that Created hides, without comparing their
 * labels with any back-key list.
 */
#include "ui/MessageBoxMultipleButtonWithImage.h"

#include "engine/GameObject.h"
#include "ui/MessageBoxButtonPart.h"

namespace game {

void MessageBoxMultipleButtonWithImage::Created() {
    MessageBoxSimpleWithImage::Created();
    if (originalButton) originalButton->gameObject()->SetActive(false);
}

void MessageBoxMultipleButtonWithImage::AddButton(const MessageBoxButtonData& data) {
    MessageBoxButtonPart::AddFromTemplate(originalButton.Get(), data);
}

}  // namespace game
