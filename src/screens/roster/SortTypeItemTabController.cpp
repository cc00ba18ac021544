/*
 * Selects the first tab holding the key; without a match nothing changes.
 */
#include "screens/roster/SortTypeItemTabController.h"

namespace game {

void SortTypeItemTabController::Set(SortType type) {
    SelectWhere([type](const SortTypeItem& item) { return item.sortType == type; });
}

}  // namespace game
