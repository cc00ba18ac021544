#pragma once
#include <memory>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "ui/MessageBoxSimple.h"

namespace game {

// A box with a title, a message and an image, hidden until an image is added.
class MessageBoxSimpleWithImage : public MessageBoxSimple {
    ENGINE_COMPONENT(MessageBoxSimpleWithImage)

    // The object holding the image.
    engine::Ref<engine::GameObject> imageGroup;
    engine::Ref<engine::Image> imageMain;
    // The rectangle whose layout is rebuilt when an image is added.
    engine::Ref<engine::RectTransform> layout;

    void Created() override;
    void Dismiss() override { MessageBoxSimple::Dismiss(); }

    // Shows the image area with the sprite (drawn only when there is one) at the size (width,
    // height); a given child is put under the image, keeping its local placement.
    void AddImage(std::shared_ptr<engine::Sprite> sprite, engine::Vector2 sizeDelta, engine::GameObject* child = nullptr);
    void SetImageColor(engine::Color color);
    // Switches the drawing of the image on or off.
    void SetImageVisible(bool visible);
};

}  // namespace game
