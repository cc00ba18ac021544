/*
 * Row component for the advertisement refill, holding references to a message text and a button;
 * MessageBoxUseItems clones it and fills the clone.
 */
#pragma once
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"

namespace game {

class MessageBoxContentAdvertisementItem : public ComponentBase {
    ENGINE_COMPONENT(MessageBoxContentAdvertisementItem)

    engine::Ref<engine::Text> message;
    engine::Ref<engine::Button> button;

    engine::Text* Message() const { return message.Get(); }
    engine::Button* Button() const { return button.Get(); }
};

}  // namespace game
