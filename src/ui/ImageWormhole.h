#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

namespace game {

// The transparent hole that a tutorial cuts into the dim background of the box layer, over the UI
// element it points at. Centre and size are fractions of the image, y measured from its bottom edge.
// Only its settings are here so far; the hole's drawing and placement come with the widget kit.
class ImageWormhole : public engine::Component {
    ENGINE_COMPONENT(ImageWormhole)

    engine::Ref<engine::Image> image;
    std::shared_ptr<engine::Material> material;
    engine::Vector2 center{0.5f, 0.5f};
    engine::Vector2 size{0.5f, 0.5f};
};

}  // namespace game
