/*
 * Builds shop rows from the two merchandise tables and answers whether a row is to be listed and
 * whether the player meets its conditions. Both builders go through FromColumns and then add what
 * only their own table has. The questions about time, rank and stage are worked out anew at each
 * call, so their answers can change while the row stays the same.
 */
#include "screens/shop/ShopMerchandisesScrollerData.h"

#include <algorithm>
#include <string>

#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "data/UserTables.h"
#include "engine/Log.h"
#include "framework/RealTime.h"

namespace game {
namespace {

// The contents of a group, ascending by priority (ties in table order).
std::vector<ShopMerchandiseContent> ContentsOf(int groupId, const std::vector<ShopMerchandiseContent>& contents) {
    std::vector<ShopMerchandiseContent> group;
    for (const ShopMerchandiseContent& content : contents)
        if (content.group_id == groupId) group.push_back(content);
    // The order matters beyond display, because ContentType and ContentId read the first entry.
    // Priorities 2, 1, 1 become the two 1s in table order, then the 2.
    std::stable_sort(group.begin(), group.end(),
                     [](const ShopMerchandiseContent& a, const ShopMerchandiseContent& b) { return a.priority < b.priority; });
    return group;
}

// A row from the columns both merchandise tables have, purchasable for ever.
template <class Merchandise>
ShopMerchandisesScrollerData FromColumns(const Merchandise& merchandise, const std::vector<ShopMerchandiseContent>& contents,
                                         game::ShopType type) {
    ShopMerchandisesScrollerData row;
    row.MerchandiseId = merchandise.id;
    row.MerchandiseImageId = merchandise.merchandise_resource_id;
    row.MerchandiseName = merchandise.name;
    row.MerchandiseNumber = merchandise.display_merchandise_quantity;
    row.MerchandiseDescription = merchandise.description;
    row.BadgeImageId = merchandise.display_badge_resource_id;
    row.CostType = merchandise.cost_type;
    row.Cost = merchandise.cost_quantity;
    row.ContentList = ContentsOf(merchandise.shop_merchandise_content_group_id, contents);
    // Makes IsDiaplay true without a look at the purchase window, whose two dates stay at their
    // defaults here.
    row.IsPurchasableForever = true;
    row.BuyConditionStageId = merchandise.buy_condition_stage_id;
    row.BuyConditionStageName = merchandise.buy_condition_stage_name;
    row.BuyConditionUserRank = merchandise.buy_condition_user_rank;
    row.ShopType = type;
    return row;
}

}  // namespace

ShopMerchandisesScrollerData ShopMerchandisesScrollerData::FromBasic(const ShopBasicMerchandise& merchandise,
                                                                     const std::vector<ShopMerchandiseContent>& contents) {
    ShopMerchandisesScrollerData row = FromColumns(merchandise, contents, game::ShopType::Basic);
    row.IsSale = merchandise.is_discount;
    row.LimitBuyCount = merchandise.limit_buy_count;
    row.CostItemId = merchandise.cost_item_id;
    return row;
}

ShopMerchandisesScrollerData ShopMerchandisesScrollerData::FromLottery(const ShopLottery& lottery,
                                                                       const ShopLotteryMerchandise& merchandise,
                                                                       const std::vector<ShopMerchandiseContent>& contents) {
    // The limit stays 0, so IsAppear falls through to IsDiaplay, which is true for this row.
    ShopMerchandisesScrollerData row = FromColumns(merchandise, contents, game::ShopType::Lottery);
    row.ShopLotteryId = lottery.id;
    return row;
}

game::ContentType ShopMerchandisesScrollerData::ContentType() const {
    return ContentList.empty() ? game::ContentType{} : ContentList.front().content_type;
}

int ShopMerchandisesScrollerData::ContentId() const { return ContentList.empty() ? 0 : ContentList.front().content_id; }

engine::TimeSpan ShopMerchandisesScrollerData::RemainingDate() const {
    return RealTime::GetRemainingTimeUntil(PurchasableEndAt);
}

bool ShopMerchandisesScrollerData::IsDiaplay() const {
    return IsPurchasableForever || RealTime::Contains(PurchasableStartAt, PurchasableEndAt);
}

// A limited row is judged by its remaining count alone: limit 3 with 3 bought disappears, with 2
// bought it stays. Without a limit the purchase window decides.
bool ShopMerchandisesScrollerData::IsAppear() const { return LimitBuyCount > 0 ? RemainingNumber() > 0 : IsDiaplay(); }

bool ShopMerchandisesScrollerData::IsFulfilledUserRank() const {
    // Zero or less means that the row has no rank condition.
    if (BuyConditionUserRank <= 0) return true;
    std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared();
    // Without a player status the condition counts as not met.
    return status && status->rank >= BuyConditionUserRank;
}

bool ShopMerchandisesScrollerData::IsFulfilledStage() const {
    // As with the rank, zero or less means no condition, and the table is not read.
    if (BuyConditionStageId <= 0) return true;
    // A failed read is logged and leaves the condition unmet, so the caller gets false and not an
    // exception.
    try {
        for (const UserStage& stage : DatabaseAccess::SelectFrom<UserStage>().ToList())
            if (stage.stage_id == BuyConditionStageId && stage.is_cleared) return true;
    } catch (const DatabaseException& e) {
        engine::Log::Warning(std::string("ShopMerchandisesScrollerData: ") + e.what());
    }
    return false;
}

}  // namespace game
