/*
 * Keeps a list of ShopTab components index for index with tabList; a null tab leaves a null entry
 * instead of being skipped.
 */
#include "screens/shop/ShopTabController.h"

#include "engine/GameObject.h"

namespace game {

void ShopTabController::Initialize() {
    UITabController::Initialize();
    InitShopTabs();
}

void ShopTabController::InitShopTabs() {
    shopTabList.clear();
    for (const auto& tab : tabList)
        shopTabList.emplace_back(tab ? tab->gameObject()->GetComponent<ShopTab>() : nullptr);
}

ShopTab* ShopTabController::GetShopTab(int index) {
    // Only an empty list is refilled here, so InitShopTabs must follow a later change of tabList.
    if (shopTabList.empty()) InitShopTabs();
    if (index < 0 || index >= static_cast<int>(shopTabList.size())) return nullptr;
    return shopTabList[static_cast<size_t>(index)].Get();
}

void ShopTabController::UpdateShopTabs() {
    for (const auto& tab : shopTabList)
        if (tab) tab->UpdateHUD();
}

}  // namespace game
