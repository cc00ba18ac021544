/*
 * Connects the two buttons and the two tab groups of the sort box. Created prepares the groups,
 * after which the caller can preselect tabs with the two-argument Reset; Confirm reads the
 * selection back from the groups, as the box keeps no copy of it.
 */
#include "screens/roster/MessageBoxSort.h"

#include "ui/MessageBoxManager.h"

namespace game {

void MessageBoxSort::Created() {
    MessageBoxHasCancelButton::Created();
    engine::Ref<MessageBoxSort> self(this);
    if (resetButton)
        resetButton->onClick += [self] {
            if (self) self->Reset();
        };
    if (okButton)
        okButton->onClick += [self] {
            if (self) self->Confirm();
        };
    if (sortTypeItemTabController) {
        // The group is initialized right here, so its own initialization at start is turned off
        // first; a later one could undo a selection already made through Reset.
        sortTypeItemTabController->SetInitializeOnStart(false);
        sortTypeItemTabController->Initialize();
    }
    if (orderTypeItemTabController) {
        orderTypeItemTabController->SetInitializeOnStart(false);
        orderTypeItemTabController->Initialize();
    }
}

void MessageBoxSort::Reset() {
    if (sortTypeItemTabController) sortTypeItemTabController->Reset();
    if (orderTypeItemTabController) orderTypeItemTabController->Reset();
}

void MessageBoxSort::Reset(SortType sortType, OrderType orderType) {
    if (sortTypeItemTabController) sortTypeItemTabController->Set(sortType);
    if (orderTypeItemTabController) orderTypeItemTabController->Set(orderType);
}

void MessageBoxSort::Confirm() {
    SortTypeItem* key = sortTypeItemTabController ? sortTypeItemTabController->GetSelectedItem() : nullptr;
    OrderTypeItem* order = orderTypeItemTabController ? orderTypeItemTabController->GetSelectedItem() : nullptr;
    // Listeners run before the box is dismissed.
    onOkButtonClicked.Invoke(key ? key->sortType : SortType::Rarity, order ? order->orderType : OrderType::Ascending);
    if (MessageBoxManager* manager = MessageBoxManager::Instance()) manager->Dismiss(this);
}

}  // namespace game
