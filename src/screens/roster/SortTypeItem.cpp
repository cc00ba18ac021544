#include "screens/roster/SortTypeItem.h"

#include "engine/GameObject.h"
#include "ui/LocalizedText.h"

namespace game {

namespace {

// The tabs under the group's object, also while the box that holds them is still hidden.
template <class Item>
std::vector<engine::Ref<Item>> CollectItems(UITabController& controller) {
    if (controller.tabList.empty() && controller.toggleGroup)
        for (UITab* tab : controller.toggleGroup->template GetComponentsInChildren<UITab>(true)) controller.AddTab(tab);
    std::vector<engine::Ref<Item>> items;
    for (const auto& tab : controller.tabList)
        if (tab)
            if (Item* item = tab->template GetComponent<Item>()) items.emplace_back(item);
    return items;
}

template <class Item>
Item* FirstSelected(const std::vector<engine::Ref<Item>>& items) {
    for (const auto& item : items)
        if (item && item->Selected()) return item.Get();
    return nullptr;
}

}  // namespace

void SortTypeItem::Awake() {
    if (label) label->SetText(LocalizedText::GetText("SortType" + SortTypeExtention::Name(sortType)));
}

void OrderTypeItem::Awake() {
    if (label) label->SetText(LocalizedText::GetText(SortTypeExtention::Name(orderType)));
}

void SortTypeItemTabController::Initialize() {
    UITabController::Initialize();
    sortTypeTabList = CollectItems<SortTypeItem>(*this);
}

void SortTypeItemTabController::Reset() {
    if (!sortTypeTabList.empty() && sortTypeTabList.front()) sortTypeTabList.front()->SetSelected(true);
}

void SortTypeItemTabController::Set(SortType type) {
    for (const auto& item : sortTypeTabList)
        if (item && item->sortType == type) {
            item->SetSelected(true);
            return;
        }
}

SortTypeItem* SortTypeItemTabController::GetSelectedItem() const { return FirstSelected(sortTypeTabList); }

void OrderTypeItemTabController::Initialize() {
    UITabController::Initialize();
    sortTypeTabList = CollectItems<OrderTypeItem>(*this);
}

void OrderTypeItemTabController::Reset() {
    if (!sortTypeTabList.empty() && sortTypeTabList.front()) sortTypeTabList.front()->SetSelected(true);
}

void OrderTypeItemTabController::Set(OrderType type) {
    for (const auto& item : sortTypeTabList)
        if (item && item->orderType == type) {
            item->SetSelected(true);
            return;
        }
}

OrderTypeItem* OrderTypeItemTabController::GetSelectedItem() const { return FirstSelected(sortTypeTabList); }

}  // namespace game
