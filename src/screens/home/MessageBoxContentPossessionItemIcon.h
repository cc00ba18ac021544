#pragma once
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"

namespace game {

// One icon: the item's picture and its count.
class MessageBoxContentPossessionItemIcon : public ComponentBase {
    ENGINE_COMPONENT(MessageBoxContentPossessionItemIcon)

    engine::Ref<engine::Image> itemIcon;
    engine::Ref<engine::Text> itemNumber;

    engine::Image* ItemIcon() const { return itemIcon.Get(); }
    engine::Text* ItemNumber() const { return itemNumber.Get(); }
};

}  // namespace game
