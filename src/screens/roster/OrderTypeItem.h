#pragma once
#include "engine/Object.h"
#include "screens/roster/SortTabItem.h"
#include "screens/roster/SortType.h"

namespace game {

// One tab of the sort box's order group, labelled "Ascending" or "Descending".
class OrderTypeItem : public SortTabItem {
    ENGINE_COMPONENT(OrderTypeItem)

    game::OrderType orderType = game::OrderType::Ascending;

protected:
    void Awake() override;
};

}  // namespace game
