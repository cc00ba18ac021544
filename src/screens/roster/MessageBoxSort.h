#pragma once
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "screens/roster/OrderTypeItemTabController.h"
#include "screens/roster/SortType.h"
#include "screens/roster/SortTypeItemTabController.h"
#include "ui/MessageBoxHasCancelButton.h"

namespace game {

// The sort box: a tab group of keys and one of orders, a reset button (the first tab of each group)
// and OK, which raises onOkButtonClicked with the chosen key and order (Rarity and Ascending for a
// group with no tab on) and closes the box. Its cancel button closes it without a word.
class MessageBoxSort : public MessageBoxHasCancelButton {
    ENGINE_COMPONENT(MessageBoxSort)

    static constexpr const char* TemplatePath = "resources:///MessageBox/Roster/MessageBoxSort";

    engine::Ref<engine::Button> resetButton;
    engine::Ref<engine::Button> okButton;
    engine::Ref<SortTypeItemTabController> sortTypeItemTabController;
    engine::Ref<OrderTypeItemTabController> orderTypeItemTabController;
    engine::Event<SortType, OrderType> onOkButtonClicked;

    void Created() override;
    void Reset();
    void Reset(SortType sortType, OrderType orderType);
    void Confirm();
};

}  // namespace game
