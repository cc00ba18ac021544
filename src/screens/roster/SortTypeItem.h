#pragma once
#include "engine/Object.h"
#include "screens/roster/SortTabItem.h"
#include "screens/roster/SortType.h"

namespace game {

// One tab of the sort box's key group: its key, its label ("SortType{0}" with the key's name) and its tab.
class SortTypeItem : public SortTabItem {
    ENGINE_COMPONENT(SortTypeItem)

    game::SortType sortType = game::SortType::Rarity;

protected:
    void Awake() override;
};

}  // namespace game
