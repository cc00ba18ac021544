/*
 * Row component for one recovery means, with references to four texts and a button that
 * MessageBoxUseItems fills on a clone.
 */
#pragma once
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "framework/ComponentBase.h"

namespace game {

class MessageBoxContentUseItem : public ComponentBase {
    ENGINE_COMPONENT(MessageBoxContentUseItem)

    engine::Ref<engine::Text> itemName;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Text> itemNumber;
    engine::Ref<engine::Button> button;
    // The caption on the button, set from the row's ButtonData.Text.
    engine::Ref<engine::Text> buttonText;

    // AddItem tests the result of each accessor for null before it writes to it.
    engine::Text* ItemName() const { return itemName.Get(); }
    engine::Text* Description() const { return description.Get(); }
    engine::Text* ItemNumber() const { return itemNumber.Get(); }
    engine::Button* Button() const { return button.Get(); }
    engine::Text* ButtonText() const { return buttonText.Get(); }
};

}  // namespace game
