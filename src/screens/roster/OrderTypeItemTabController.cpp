/*
 * Selects the tab whose order equals the given one.
 */
#include "screens/roster/OrderTypeItemTabController.h"

namespace game {

void OrderTypeItemTabController::Set(OrderType type) {
    SelectWhere([type](const OrderTypeItem& item) { return item.orderType == type; });
}

}  // namespace game
