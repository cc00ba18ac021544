#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

namespace game {

// One icon of the row of items used in the battle.
class ItemIcon : public engine::Component {
    ENGINE_COMPONENT(ItemIcon)

    engine::Ref<engine::Image> iconImage;  // set in the template

    void SetIconSprite(std::shared_ptr<engine::Sprite> sprite) {
        if (iconImage) iconImage->sprite = std::move(sprite);
    }
};

}  // namespace game
