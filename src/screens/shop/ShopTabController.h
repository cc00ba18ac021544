#pragma once
// The shop's tab controller: the tab list of its toggle group and, beside it, the ShopTab of each
// tab in the same order (rebuilt from the tab list when it is asked for a tab before it has any).
#include <vector>

#include "engine/Object.h"
#include "screens/shop/ShopTab.h"
#include "ui/UITabController.h"

namespace game {

class ShopTabController : public UITabController {
    ENGINE_COMPONENT(ShopTabController)

public:
    ShopTabController() = default;
    ShopTabController(const ShopTabController& other) : UITabController(other) {}

    std::vector<engine::Ref<ShopTab>> shopTabList;

    void Initialize() override;
    void InitShopTabs();
    // The tab at that index; null outside the list.
    ShopTab* GetShopTab(int index);
    void UpdateShopTabs();
    const std::vector<engine::Ref<UITab>>& TabList() const { return tabList; }
};

}  // namespace game
