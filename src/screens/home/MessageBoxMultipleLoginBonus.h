#pragma once
#include <vector>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "screens/home/MessageBoxContentMultipleLoginBonus.h"
#include "ui/MessageBoxHasCancelButton.h"

namespace game {

// The calendar of a multi-day login bonus: one cell per reward day over the bonus's background, and
// the mark of a completed loop.
class MessageBoxMultipleLoginBonus : public MessageBoxHasCancelButton {
    ENGINE_COMPONENT(MessageBoxMultipleLoginBonus)

    engine::Ref<MessageBoxContentMultipleLoginBonus> contentTemplate;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::GameObject> completeObject;

    // Fills the calendar; the caller then shows the box.
    void SetData(const MessageBoxMultipleLoginBonusData& data);
    void AddIcon(const MessageBoxMultipleLoginBonusData::IconData& data);

    // The day cells made by SetData, in order.
    std::vector<MessageBoxContentMultipleLoginBonus*> Cells() const;
};

}  // namespace game
