#pragma once
#include <string>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "ui/MessageBoxHasCancelButton.h"

namespace game {

// The gems held: the total, the paid and the free ones.
class MessageBoxGemCount : public MessageBoxHasCancelButton {
    ENGINE_COMPONENT(MessageBoxGemCount)

    engine::Ref<engine::Text> currentGemCountLbl;
    engine::Ref<engine::Text> payGemCountLbl;
    engine::Ref<engine::Text> freeGemCountLbl;

    void SetCurrentGemCountLbl(const std::string& text);
    void SetPayGemCountLbl(const std::string& text);
    void SetFreeGemCountLbl(const std::string& text);
};

}  // namespace game
