#pragma once
// The shop's data of one visit, made at scene load: the merchandise rows of every tabbed shop (the
// Basic shops, ascending by sort order; Lottery and other shops get no tab), each shop's type and
// the tab strip's data. The shown list of a shop holds its rows that still appear (limited rows
// while purchases remain), at most the first 999; its rows are the stored ones, shared. The rows'
// detail texts and counts are filled from the player's tables by SyncListAt. The rows and the tab of
// a lottery shop are made by InitLotteryData, which the build does not call.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "data/Enumerations.h"
#include "screens/shop/ShopMerchandisesScrollerData.h"
#include "screens/shop/ShopTabsArea.h"

namespace game {

class ShopSceneDataModel {
public:
    static constexpr size_t MaxListCount = 999;
    static constexpr const char* FollowerTitle = "現在のレベル";
    static constexpr const char* FollowerLevel = "<size=24>Lv</size>{0}";
    static constexpr const char* FollowerLevelPlus = "<size=24>Lv</size>{0}+{1}";
    static constexpr const char* FollowerNotOwned = "未取得";
    static constexpr const char* ItemTitle = "所持数";
    static constexpr const char* ItemHeld = "{0}個";

    using Row = std::shared_ptr<ShopMerchandisesScrollerData>;

    // Reads the master tables; a table that cannot be read counts as empty.
    void Build();
    // Adds a lottery shop (once): one row per ShopLottery slot of the shop, in table order, from the
    // first ShopLotteryMerchandise of the slot's group (a slot whose group has none has no row), its
    // type and its tab, whose cost item is that of the first lottery merchandise that costs one.
    void InitLotteryData(const game::Shop& shop);

    std::vector<Row> GetListAt(int shopId) const;
    void SyncListAt(int shopId);
    void Sync();
    game::ShopType GetShopType(int shopId) const;
    void SetOnSelectedCallback(const std::function<void(int)>& callback, int shopId);
    void ClearOnSelectedCallback(int shopId);
    const ShopTabsArea::DataModel& TabsAreaData() const { return tabsAreaData; }

    std::map<int, std::vector<Row>> merchandisesData;
    std::map<int, game::ShopType> shopTypes;

private:
    ShopTabsArea::DataModel tabsAreaData;
};

}  // namespace game
