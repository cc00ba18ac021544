/*
 * Keeps the current sort key and order and lets the player change them through a message box. A
 * click opens the box on the current pair, its OK event comes back to OnConfirmed, and a real
 * change is passed on to the listeners.
 */
#include "screens/roster/SortButtonController.h"

#include "screens/roster/MessageBoxSort.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"

namespace game {

void SortButtonController::initialize() {
    // The flag keeps a repeated initialize from binding a second handler, which would open two
    // boxes per click; key and order are still reset.
    if (button && !clickBound) {
        clickBound = true;
        engine::Ref<SortButtonController> self(this);
        button->onClick += [self] {
            if (self) self->OnClick();
        };
    }
    sortType = game::SortType::Rarity;
    orderType = game::OrderType::Ascending;
    SetButtonText();
}

void SortButtonController::Reset() {
    sortType = game::SortType::Rarity;
    orderType = game::OrderType::Ascending;
    SetButtonText();
}

// Hp with Descending gives the "UpwardArrow" text followed by the "SortTypeHp" text.
std::string SortButtonController::ButtonText(game::SortType key, game::OrderType order) {
    return LocalizedText::GetText(order == game::OrderType::Descending ? UpwardArrowTextKey : DownwardArrowTextKey) +
           LocalizedText::GetText("SortType" + SortTypeExtention::Name(key));
}

void SortButtonController::SetButtonText() {
    if (label) label->SetText(ButtonText(sortType, orderType));
}

void SortButtonController::OnClick() {
    MessageBoxManager* manager = MessageBoxManager::Instance();
    auto* box = manager ? manager->Create<MessageBoxSort>() : nullptr;
    if (!box) return;
    box->Reset(sortType, orderType);
    engine::Ref<SortButtonController> self(this);
    box->onOkButtonClicked += [self](game::SortType key, game::OrderType order) {
        if (self) self->OnConfirmed(key, order);
    };
    manager->Show(box);
}

void SortButtonController::OnConfirmed(game::SortType newSortType, game::OrderType newOrderType) {
    if (newSortType == sortType && newOrderType == orderType) return;
    sortType = newSortType;
    orderType = newOrderType;
    // Both fields are stored first, so a listener that reads SortType() or OrderType() gets the
    // new values.
    onSortOrderChanged.Invoke(sortType, orderType);
    SetButtonText();
}

}  // namespace game
