/*
 * Decides from the player's rows and the game clock whether a gacha is on sale and what a draw of
 * it costs. CheckGachaCost is the centre: it weighs the cost type, the owned pieces of the cost
 * item and the discount flags into one GachaCost, from which the text functions build button
 * labels and prices. Nothing is kept between calls, so an answer holds for the moment it was
 * asked.
 */
#include "screens/gacha/GachaCellData.h"

#include <optional>

#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "data/UserTables.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "framework/RealTime.h"
#include "ui/TextHelper.h"
#include "ui/TextPictograph.h"

namespace game {
namespace {

template <class T>
std::vector<T> Rows() {
    return DatabaseAccess::SelectAllOrEmpty<T>("GachaCellData");
}

// Returns the first row of the item; a row with quantity 0 still counts as found, so callers check
// the quantity too.
std::optional<UserItem> OwnedItem(int itemID) {
    for (UserItem& row : Rows<UserItem>())
        if (row.item_id == itemID) return row;
    return std::nullopt;
}

}  // namespace

bool GachaCellData::CheckGachaSchedule(const GachaSchedule* schedule) {
    if (!schedule) return false;
    if (schedule->display_forever) return RealTime::Now() >= schedule->display_start_at;
    return RealTime::Contains(schedule->display_start_at, schedule->display_end_at);
}

bool GachaCellData::CheckGachaDisplayCondition(const game::Gacha* gacha) {
    if (!gacha) return false;
    const int value = gacha->gacha_display_condition_value;
    // Tested before the type, so a value of 0 passes even for a type the switch does not know.
    // From 1 up, such a type fails.
    if (value < 1) return true;
    switch (gacha->gacha_display_condition_type) {
        case GachaDisplayConditionType::CreateUserPassageOfTime: {
            std::shared_ptr<User> user = User::Shared();
            if (!user) return false;
            // The value is in hours here: 72 offers the gacha for three days after registration.
            return RealTime::Contains(user->registered_at, user->registered_at.AddHours(value));
        }
        case GachaDisplayConditionType::UserRank: {
            std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared();
            return status && status->Rank() >= value;
        }
        // The value is an item id here, not an amount; one piece is enough.
        case GachaDisplayConditionType::HadItem:
            for (const UserItem& row : Rows<UserItem>())
                if (row.item_id == value && row.quantity > 0) return true;
            return false;
    }
    return false;
}

int GachaCellData::GetLimitDrawCount(const GachaSchedule* schedule, const game::Gacha* gacha) {
    if (!schedule || !gacha) return 0;
    // Summed in a wider type, so many rows cannot overflow before the comparison. With a limit of
    // 10 and rows of 3 and 4, 3 draws remain.
    long long made = 0;
    for (const UserGachaCount& row : Rows<UserGachaCount>())
        if (row.gacha_id == gacha->id && row.gacha_schedule_id == schedule->id) made += row.draw_count;
    if (made >= schedule->limit_draw_count) return 0;
    return static_cast<int>(schedule->limit_draw_count - made);
}

bool GachaCellData::IsDiscountEnabled(const game::Gacha* gacha, bool isMultiple) {
    if (!gacha) return false;
    std::shared_ptr<UserPlayingStatus> status = UserPlayingStatus::Shared();
    if (!status) return false;
    if (isMultiple) return status->multiple_gacha_discount_enabled && gacha->multiple_discount_enabled;
    return status->single_gacha_discount_enabled && gacha->single_discount_enabled;
}

GachaCost GachaCellData::CheckGachaCost(const game::Gacha* gacha, bool isMultiple, GachaCost start) {
    if (!gacha) return start;
    GachaCost cost = start;
    cost.isGemMode = true;
    const bool discount = IsDiscountEnabled(gacha, isMultiple);
    const int n = gacha->multiple_lottery_count;
    const std::optional<UserItem> owned = OwnedItem(gacha->cost_item_id);
    const int quantity = owned ? owned->quantity : 0;
    // Switches the result to item payment. The calls below pass the same number twice: one piece
    // pays for one lottery.
    auto items = [&](int pieces, int lotteries) {
        cost.isGemMode = false;
        cost.costItemID = gacha->cost_item_id;
        cost.cost = pieces;
        cost.lotteryCount = lotteries;
    };
    // Shrinks a multiple draw to the pieces in hand: with n = 10 and 7 owned, cost and
    // lotteryCount both become 7. It must follow items(), which would overwrite them with n.
    auto asPossible = [&] {
        if (owned && gacha->draw_as_possible && quantity >= 2 && quantity < n) cost.cost = cost.lotteryCount = quantity;
    };
    switch (gacha->cost_type) {
        case GachaCostType::GemAndItem:
            if (!isMultiple) {
                if (owned && gacha->single_can_substitute_item_for_cost && quantity >= 1) {
                    items(1, 1);
                } else {
                    cost.costItemID = 0;
                    cost.cost = discount ? gacha->discount_single_gem : gacha->single_gem;
                    cost.lotteryCount = 1;
                }
            } else {
                // With n = 10 and 7 pieces owned, a draw_as_possible gacha is paid with items,
                // while another one falls back to gems.
                const int needed = gacha->draw_as_possible ? 1 : n;
                if (owned && gacha->multiple_can_substitute_item_for_cost && quantity >= needed) {
                    items(n, n);
                    asPossible();
                } else {
                    cost.costItemID = 0;
                    cost.cost = discount ? gacha->discount_multiple_gem : gacha->multiple_gem;
                    cost.lotteryCount = n;
                }
            }
            return cost;
        // There is no gem fallback here: the item cost is returned even if the player owns none,
        // and comparing it with the balance is left to the caller.
        case GachaCostType::ItemOnly:
            if (!isMultiple) {
                items(1, 1);
            } else {
                items(n, n);
                asPossible();
            }
            return cost;
    }
    return cost;
}

std::string GachaCellData::CostTag(const GachaCost& cost) {
    return cost.isGemMode ? TextPictographExtensions::ToPictographTag(TextPictograph::Gem)
                          : TextHelper::GetTagFromItemID(cost.costItemID);
}

std::string GachaCellData::GetTextGacha(const game::Gacha* gacha, bool isMultiple) {
    const GachaCost cost = CheckGachaCost(gacha, isMultiple, GachaCost{});
    return engine::Format(GachaTextFormat, cost.lotteryCount);
}

std::string GachaCellData::GetTextGachaCost(const game::Gacha* gacha, bool isMultiple, bool* isGemMode) {
    const GachaCost cost = CheckGachaCost(gacha, isMultiple, GachaCost{});
    if (isGemMode) *isGemMode = cost.isGemMode;
    return engine::Format("{0}{1}", CostTag(cost), cost.cost);
}

}  // namespace game
