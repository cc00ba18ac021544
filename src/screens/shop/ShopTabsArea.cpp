/*
 * Fills the strip from the shops' data while the controller has no tabs, then selects the first
 * active one. Later calls of SetModel keep the tabs already built and just choose the selection
 * again.
 */
#include "screens/shop/ShopTabsArea.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {

void ShopTabsArea::Init() {
    if (tabController) tabController->Initialize();
}

void ShopTabsArea::AddOnTabSelected(std::function<void(int)> onSelected) {
    if (tabController) tabController->OnSelected += std::move(onSelected);
}

void ShopTabsArea::SetModel(const DataModel& model) {
    if (!tabController) return;
    if (tabController->TabList().empty())
        for (const ShopTab::DataModel& data : model.TabDataList) AddTab(data);
    const int first = FirstVisibleTab();
    if (first >= 0) tabController->TabList()[static_cast<size_t>(first)]->SetSelected(true);
}

ShopTab* ShopTabsArea::AddTab(const ShopTab::DataModel& data) {
    ShopTab* source = data.CostItemId > 0 ? detailTab.Get() : normalTab.Get();
    if (!tabController || !source) return nullptr;
    ShopTab* tab = engine::Instantiate(source, tabsParent.Get());
    tab->gameObject()->name = "Tab" + std::to_string(data.ShopId);
    // Switched on before SetModel, so that a tab the model hides stays hidden.
    tab->gameObject()->SetActive(true);
    tabController->AddTab(tab->button.Get());
    tab->SetModel(data);
    // InitShopTabs reads tabList, so it has to run after the controller has taken the new tab.
    tabController->InitShopTabs();
    return tab;
}

int ShopTabsArea::FirstVisibleTab() const {
    if (!tabController) return -1;
    const auto& tabs = tabController->TabList();
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i] && tabs[i]->gameObject()->activeSelf()) return static_cast<int>(i);
    return -1;
}

}  // namespace game
