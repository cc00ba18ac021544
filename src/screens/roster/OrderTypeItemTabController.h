#pragma once
#include "engine/Object.h"
#include "screens/roster/OrderTypeItem.h"
#include "screens/roster/SortTabController.h"
#include "screens/roster/SortType.h"

namespace game {

// The tab group of the orders.
class OrderTypeItemTabController : public SortTabController<OrderTypeItem> {
    ENGINE_COMPONENT(OrderTypeItemTabController)

    void Set(OrderType type);
};

}  // namespace game
