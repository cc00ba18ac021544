/*
 * Adds an image area to the simple box: Created hides it, and AddImage reveals, fills and sizes
 * it.
 */
#include "ui/MessageBoxSimpleWithImage.h"

#include "engine/Layout.h"
#include "engine/LayoutGroup.h"

namespace game {

void MessageBoxSimpleWithImage::Created() {
    MessageBoxSimple::Created();
    if (imageGroup) imageGroup->SetActive(false);
}

void MessageBoxSimpleWithImage::AddImage(std::shared_ptr<engine::Sprite> sprite, engine::Vector2 sizeDelta,
                                         engine::GameObject* child) {
    if (imageGroup) imageGroup->SetActive(true);
    engine::Image* image = imageMain.Get();
    if (image) {
        image->gameObject()->SetActive(true);
        // Tested before the move on the next line, which leaves sprite null.
        image->SetEnabled(sprite != nullptr);
        image->sprite = std::move(sprite);
        if (engine::RectTransform* rect = image->rectTransform()) rect->sizeDelta = sizeDelta;
        // The layout element gets the same size as the rectangle, so that a layout pass does not
        // work from a different one.
        if (auto* element = image->GetComponent<engine::LayoutElement>()) {
            element->SetPreferredWidth(sizeDelta.x);
            element->SetPreferredHeight(sizeDelta.y);
        }
        if (child) child->transform()->SetParent(image->transform(), false);
    }
    if (layout) engine::LayoutRebuilder::MarkLayoutForRebuild(layout.Get());
}

void MessageBoxSimpleWithImage::SetImageColor(engine::Color color) {
    if (imageMain) imageMain->color = color;
}

// Switches the image component and leaves its object active; a later AddImage sets this state
// again from its sprite.
void MessageBoxSimpleWithImage::SetImageVisible(bool visible) {
    if (imageMain) imageMain->SetEnabled(visible);
}

}  // namespace game
