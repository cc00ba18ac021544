#pragma once
#include "engine/Object.h"
#include "screens/roster/SortTabController.h"
#include "screens/roster/SortType.h"
#include "screens/roster/SortTypeItem.h"

namespace game {

// The tab group of the keys.
class SortTypeItemTabController : public SortTabController<SortTypeItem> {
    ENGINE_COMPONENT(SortTypeItemTabController)

    void Set(SortType type);
};

}  // namespace game
