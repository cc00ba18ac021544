#pragma once
#include <memory>
#include <string>
#include <utility>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "ui/MessageBox.h"
#include "ui/UIBuilder.h"

namespace game {

// A one-off login bonus: its message and the reward's icon, with a cancel button made by its builder.
class MessageBoxSingleLoginBonus : public MessageBox {
    ENGINE_COMPONENT(MessageBoxSingleLoginBonus)

    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Image> rewardIconImage;
    engine::Ref<UIBuilder> cancelButtonBuilder;

    std::string Message() const { return messageText ? messageText->text : std::string(); }
    void SetMessage(const std::string& value) {
        if (messageText) messageText->SetText(value);
    }
    void SetRewardIconSprite(std::shared_ptr<engine::Sprite> sprite) {
        if (rewardIconImage) rewardIconImage->sprite = std::move(sprite);
    }

    // Builds the cancel button and makes it the box's cancel button.
    void Created() override;
};

}  // namespace game
