#pragma once
// The shop's tab strip: one tab per tabbed shop, cloned on the first appearance from the detail
// template (with the cost item's owned count) when the shop's merchandise costs an item, else from
// the normal one. Every appearance switches on the first tab that shows (a shop outside its display
// window has a hidden tab and is passed over); a tab that turns on reports its index.
#include <functional>
#include <vector>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "framework/ComponentBase.h"
#include "screens/shop/ShopTab.h"
#include "screens/shop/ShopTabController.h"

namespace game {

class ShopTabsArea : public ComponentBase {
    ENGINE_COMPONENT(ShopTabsArea)

public:
    struct DataModel {
        std::vector<ShopTab::DataModel> TabDataList;
    };

    // The two templates and the row the tabs are put in.
    engine::Ref<ShopTab> normalTab;
    engine::Ref<ShopTab> detailTab;
    engine::Ref<engine::Transform> tabsParent;
    engine::Ref<ShopTabController> tabController;

    void Init();
    void SetModel(const DataModel& model);
    // Clones the tab of one shop at the end of the strip (off) and draws it; null without a template.
    ShopTab* AddTab(const ShopTab::DataModel& data);
    void AddOnTabSelected(std::function<void(int)> onSelected);
    ShopTabController* TabController() const { return tabController.Get(); }
    // The index of the first tab that shows; -1 when none does.
    int FirstVisibleTab() const;
};

}  // namespace game
