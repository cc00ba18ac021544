#pragma once
#include <vector>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"
#include "screens/roster/SortType.h"
#include "ui/UITab.h"
#include "ui/UITabController.h"

namespace game {

// One tab of the sort box's key group: its key, its label ("SortType{0}" with the key's name) and its tab.
class SortTypeItem : public ComponentBase {
    ENGINE_COMPONENT(SortTypeItem)

    game::SortType sortType = game::SortType::Rarity;
    engine::Ref<engine::Text> label;
    engine::Ref<UITab> tab;

    bool Selected() const { return tab && tab->Selected(); }
    void SetSelected(bool value) {
        if (tab) tab->SetSelected(value);
    }

protected:
    void Awake() override;
};

// One tab of the sort box's order group, labelled "Ascending" or "Descending".
class OrderTypeItem : public ComponentBase {
    ENGINE_COMPONENT(OrderTypeItem)

    game::OrderType orderType = game::OrderType::Ascending;
    engine::Ref<engine::Text> label;
    engine::Ref<UITab> tab;

    bool Selected() const { return tab && tab->Selected(); }
    void SetSelected(bool value) {
        if (tab) tab->SetSelected(value);
    }

protected:
    void Awake() override;
};

// The tab group of the keys: the item of each of its tabs, in tab order.
class SortTypeItemTabController : public UITabController {
    ENGINE_COMPONENT(SortTypeItemTabController)

    std::vector<engine::Ref<SortTypeItem>> sortTypeTabList;

    void Initialize() override;
    void Reset();
    void Set(SortType type);
    SortTypeItem* GetSelectedItem() const;
};

// The tab group of the orders (its list keeps the name of the key group's).
class OrderTypeItemTabController : public UITabController {
    ENGINE_COMPONENT(OrderTypeItemTabController)

    std::vector<engine::Ref<OrderTypeItem>> sortTypeTabList;

    void Initialize() override;
    void Reset();
    void Set(OrderType type);
    OrderTypeItem* GetSelectedItem() const;
};

}  // namespace game
