/*
 * Turns the shop master tables into per-shop lists of shared rows plus the tab strip's data, then
 * overlays the player's own numbers on those rows. Build must run first, since the lookups go by
 * the shop ids it stores. GetListAt is the filter that syncing and callback wiring both go
 * through, so they touch just the rows that appear at that moment. Its lists hand out the stored
 * pointers, so a text, count or callback written here is seen by whoever holds the row.
 */
#include "screens/shop/ShopSceneDataModel.h"

#include <algorithm>
#include <string>

#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "data/MasterGacha.h"
#include "data/UserTables.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"

namespace game {
namespace {

// Callers cannot tell an unreadable table from an empty one: both yield no rows, so a failed read
// leaves a shop without merchandise, or the screen without shops.
template <class T>
std::vector<T> Rows() {
    return DatabaseAccess::SelectAllOrEmpty<T>("ShopSceneDataModel");
}

// Leaves CostItemId alone: the callers take it from the merchandise rows.
ShopTab::DataModel TabOf(const game::Shop& shop) {
    ShopTab::DataModel tab;
    tab.ShopId = shop.id;
    tab.ShopType = shop.shop_type;
    tab.IsDisplayForever = shop.display_forever;
    tab.TabName = shop.name;
    tab.DisplayStartAt = shop.display_start_at;
    tab.DisplayEndAt = shop.display_end_at;
    return tab;
}

}  // namespace

void ShopSceneDataModel::Build() {
    merchandisesData.clear();
    shopTypes.clear();
    tabsAreaData.TabDataList.clear();
    std::vector<game::Shop> shops = Rows<game::Shop>();
    // This sort decides the order of the tabs. Being stable, it keeps shops of equal sort_order in
    // table order: orders 2, 1, 1 come out as second, third, first.
    std::stable_sort(shops.begin(), shops.end(),
                     [](const game::Shop& a, const game::Shop& b) { return a.sort_order < b.sort_order; });
    std::vector<ShopBasicMerchandise> merchandises = Rows<ShopBasicMerchandise>();
    const std::vector<ShopMerchandiseContent> contents = Rows<ShopMerchandiseContent>();
    for (const game::Shop& shop : shops) {
        if (shop.shop_type != game::ShopType::Basic) continue;
        ShopTab::DataModel tab = TabOf(shop);
        // Holds pointers into merchandises, so that vector must not grow or be reordered until the
        // rows below are made.
        std::vector<const ShopBasicMerchandise*> ofShop;
        for (const ShopBasicMerchandise& merchandise : merchandises) {
            if (merchandise.shop_id != shop.id) continue;
            ofShop.push_back(&merchandise);
            // Picked before the sort below, so table order decides and not sort_order: cost items
            // 0, 7, 9 in the table give the tab item 7.
            if (tab.CostItemId == 0 && merchandise.cost_item_id > 0) tab.CostItemId = merchandise.cost_item_id;
        }
        std::stable_sort(ofShop.begin(), ofShop.end(), [](const ShopBasicMerchandise* a, const ShopBasicMerchandise* b) {
            return a->sort_order < b->sort_order;
        });
        // The lookup creates the entry, so a shop without merchandise still gets an empty list, a
        // type and a tab.
        std::vector<Row>& list = merchandisesData[shop.id];
        for (const ShopBasicMerchandise* merchandise : ofShop)
            list.push_back(std::make_shared<ShopMerchandisesScrollerData>(
                ShopMerchandisesScrollerData::FromBasic(*merchandise, contents)));
        shopTypes[shop.id] = shop.shop_type;
        tabsAreaData.TabDataList.push_back(tab);
    }
}

void ShopSceneDataModel::InitLotteryData(const game::Shop& shop) {
    const std::vector<ShopLottery> lotteries = Rows<ShopLottery>();
    const std::vector<ShopLotteryMerchandise> merchandises = Rows<ShopLotteryMerchandise>();
    const std::vector<ShopMerchandiseContent> contents = Rows<ShopMerchandiseContent>();
    ShopTab::DataModel tab = TabOf(shop);
    auto costing = std::find_if(merchandises.begin(), merchandises.end(),
                                [](const ShopLotteryMerchandise& merchandise) { return merchandise.cost_item_id > 0; });
    if (costing != merchandises.end()) tab.CostItemId = costing->cost_item_id;
    std::vector<Row>& list = merchandisesData[shop.id];
    // Emptying the list keeps a repeated call from doubling the rows, but the tab below is
    // appended on each call, hence one call per shop.
    list.clear();
    for (const ShopLottery& lottery : lotteries) {
        if (lottery.shop_id != shop.id) continue;
        auto first = std::find_if(merchandises.begin(), merchandises.end(), [&](const ShopLotteryMerchandise& merchandise) {
            return merchandise.group_id == lottery.shop_lottery_merchandise_group_id;
        });
        if (first == merchandises.end()) continue;
        list.push_back(std::make_shared<ShopMerchandisesScrollerData>(
            ShopMerchandisesScrollerData::FromLottery(lottery, *first, contents)));
    }
    shopTypes[shop.id] = game::ShopType::Lottery;
    tabsAreaData.TabDataList.push_back(tab);
}

std::vector<ShopSceneDataModel::Row> ShopSceneDataModel::GetListAt(int shopId) const {
    std::vector<Row> shown;
    auto found = merchandisesData.find(shopId);
    if (found == merchandisesData.end()) return shown;
    for (const Row& row : found->second) {
        // The cap counts rows that passed the filter, not rows examined: of 1000 stored rows with
        // two hidden, the other 998 are all listed.
        if (shown.size() >= MaxListCount) break;
        if (row->IsAppear()) shown.push_back(row);
    }
    return shown;
}

void ShopSceneDataModel::SyncListAt(int shopId) {
    // Taken before the counts change, so a limited row used up by this sync still gets its texts
    // and drops out at the next GetListAt.
    const std::vector<Row> shown = GetListAt(shopId);
    if (shown.empty()) return;
    const std::vector<UserShopBasicMerchandiseCount> counts = Rows<UserShopBasicMerchandiseCount>();
    const std::vector<UserItem> items = Rows<UserItem>();
    for (const Row& row : shown) {
        const int contentId = row->ContentId();
        switch (row->ContentType()) {
            case ContentType::Follower: {
                row->SimpleDetailTitle = FollowerTitle;
                std::optional<UserFollower> owned = UserFollower::GetFromFollowerId(contentId);
                // Level 12 with plus 0 shows 12 alone; with plus 3 it shows 12+3.
                if (!owned) row->SimpleDetailParam = FollowerNotOwned;
                else if (owned->plus < 1) row->SimpleDetailParam = engine::Format(FollowerLevel, owned->level);
                else row->SimpleDetailParam = engine::Format(FollowerLevelPlus, owned->level, owned->plus);
                break;
            }
            case ContentType::Item: {
                row->SimpleDetailTitle = ItemTitle;
                auto held = std::find_if(items.begin(), items.end(), [&](const UserItem& item) { return item.item_id == contentId; });
                row->SimpleDetailParam = engine::Format(ItemHeld, held == items.end() ? 0 : held->quantity);
                break;
            }
            default: break;  // no detail texts
        }
        // Every row takes the server's count, whatever it sells: a limited row leaves the list once
        // its purchases are used up.
        auto count = std::find_if(counts.begin(), counts.end(), [&](const UserShopBasicMerchandiseCount& c) {
            return c.shop_basic_merchandise_id == row->MerchandiseId;
        });
        // Without a count record the row keeps the BuyCount it already had.
        if (count != counts.end()) row->BuyCount = count->buy_count;
    }
}

void ShopSceneDataModel::Sync() {
    for (const auto& [shopId, rows] : merchandisesData) SyncListAt(shopId);
}

// An unknown shop id gives the enum's zero value, which is not Basic.
game::ShopType ShopSceneDataModel::GetShopType(int shopId) const {
    auto found = shopTypes.find(shopId);
    return found == shopTypes.end() ? game::ShopType{} : found->second;
}

void ShopSceneDataModel::SetOnSelectedCallback(const std::function<void(int)>& callback, int shopId) {
    // Wires the rows that appear now; a row that starts to appear later has no callback from this
    // call and needs another one.
    for (const Row& row : GetListAt(shopId)) row->OnSelected = callback;
}

void ShopSceneDataModel::ClearOnSelectedCallback(int shopId) {
    for (const Row& row : GetListAt(shopId)) row->OnSelected = nullptr;
}

}  // namespace game
