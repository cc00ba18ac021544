// "/shop/basic/merchandise/buy" and "/shop/lottery/merchandise/buy": shop purchases, answered as the game
// server answers them. The merchandise must exist, its shop must be in its display window, a limited
// merchandise must have purchases left, its rank and stage conditions must be met (a stage counts as
// cleared when any of its rows is cleared) and the price must be covered; the price is then taken
// (an item's pieces, experience, or gems: the free ones first, then the paid ones of the account's
// platform), the contents are given up to their holding caps (items, experience, gems; followers go
// to the follower pool) and the purchase is counted. Every changed row goes to the client as one
// operation of the same answer.
// A lottery purchase needs the account's offer of that merchandise in that lottery, not bought yet,
// and marks it bought.
#include "Server.h"
#include "UserRows.h"
#include "ValuesText.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace testserver {
using ojson = nlohmann::ordered_json;

namespace {
using userrows::DeliverChangedRows;
using userrows::Flag;
using userrows::GiveAmount;
using userrows::kFollower;
using userrows::MasterRow;
using userrows::MasterRows;
using userrows::NextRecordId;
using userrows::ReadRows;
using userrows::Text;

constexpr int kInvalidUserData = 1001;
constexpr int kShortOfItem = 1002;
constexpr int kShortOfExperience = 1003;
constexpr int kShortOfGem = 1004;
constexpr int kClosed = 1005;
constexpr int kAlreadyReceived = 1011;
constexpr int kInvalidParams = 8;
constexpr int kExceedsLimit = 10003;
constexpr int kNotSatisfied = 10004;
constexpr int kNotFound = 10007;
enum CostType { kCostItem = 1, kCostExperience = 2, kCostGem = 3 };

int64_t Int(const ojson& row, const char* column) {
    if (!row.contains(column)) return 0;
    const ojson& value = row[column];
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    return 0;
}


std::optional<int64_t> FormInt(const ojson& form, const char* name) {
    if (!form.contains(name)) return std::nullopt;
    const ojson& value = form[name];
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        char* end = nullptr;
        long long number = std::strtoll(text.c_str(), &end, 10);
        if (!text.empty() && *end == '\0') return number;
    }
    return std::nullopt;
}

// The account's rows that a purchase reads and changes, and the rows changed so far.
struct Purchase {
    std::vector<ojson> status, items, stock, stages, users, counts, lotteries;
    userrows::ChangedRows changed;
    const char* paidColumn = "android_pay_gem";

    void Put(const std::string& table, const ojson& row) { changed[table][Int(row, "record_id")] = row; }
    ojson& Player() { return status.front(); }

    ojson* HeldItem(int64_t itemId) {
        for (auto& row : items)
            if (Int(row, "item_id") == itemId) return &row;
        return nullptr;
    }
    ojson& ItemRow(int64_t itemId) { return userrows::ItemRow(items, itemId); }
};

}  // namespace

// The checks and the exchange shared by both shops: conditions, price, contents. Returns the failed
// result, none when the purchase went through (its rows are in purchase.changed).
static std::optional<std::tuple<int, std::string>> Exchange(const Content& content, Purchase& purchase,
                                                            const ojson& merchandise) {
    // Conditions.
    const int64_t rank = Int(merchandise, "buy_condition_user_rank");
    if (rank > 0 && Int(purchase.Player(), "rank") < rank) return std::make_tuple(kNotSatisfied, std::string("the rank is too low"));
    const int64_t stage = Int(merchandise, "buy_condition_stage_id");
    if (stage > 0) {
        const bool cleared = std::any_of(purchase.stages.begin(), purchase.stages.end(), [&](const ojson& row) {
            return Int(row, "stage_id") == stage && Flag(row, "is_cleared");
        });
        if (!cleared) return std::make_tuple(kNotSatisfied, std::string("the stage is not cleared"));
    }

    // The price.
    ojson& player = purchase.Player();
    const int64_t cost = std::max<int64_t>(0, Int(merchandise, "cost_quantity"));
    switch (Int(merchandise, "cost_type")) {
        case kCostItem: {
            const int64_t itemId = Int(merchandise, "cost_item_id");
            ojson* held = purchase.HeldItem(itemId);
            if (!held || Int(*held, "quantity") < cost) return std::make_tuple(kShortOfItem, std::string("not enough items"));
            (*held)["quantity"] = Int(*held, "quantity") - cost;
            purchase.Put("UserItem", *held);
            break;
        }
        case kCostExperience:
            if (Int(player, "exp") < cost) return std::make_tuple(kShortOfExperience, std::string("not enough experience"));
            player["exp"] = Int(player, "exp") - cost;
            purchase.Put("UserPlayingStatus", player);
            break;
        case kCostGem: {
            const int64_t freeGem = Int(player, "free_gem");
            const int64_t paidGem = Int(player, purchase.paidColumn);
            if (freeGem + paidGem < cost) return std::make_tuple(kShortOfGem, std::string("not enough gems"));
            const int64_t fromFree = std::min(freeGem, cost);
            player["free_gem"] = freeGem - fromFree;
            player[purchase.paidColumn] = paidGem - (cost - fromFree);
            purchase.Put("UserPlayingStatus", player);
            break;
        }
        default: return std::make_tuple(kInvalidParams, std::string("the merchandise has no known price"));
    }

    // The contents.
    static const ojson kNone = ojson::array();
    const ojson* contents = MasterRows(content, "ShopMerchandiseContent");
    const int64_t group = Int(merchandise, "shop_merchandise_content_group_id");
    for (const auto& row : contents ? *contents : kNone) {
        if (Int(row, "group_id") != group) continue;
        const int64_t id = Int(row, "content_id");
        const int64_t quantity = Int(row, "quantity");
        const int64_t type = Int(row, "content_type");
        if (auto given = GiveAmount(purchase.items, player, purchase.paidColumn, type, id, quantity,
                                    userrows::HoldingCapsOf(content, type, id))) {
            purchase.Put(given->table, *given->row);
            continue;
        }
        switch (type) {
            case kFollower: {
                if (!MasterRow(content, "Follower", id)) break;
                ojson& pooled = userrows::PoolRow(purchase.stock, kFollower, id);
                pooled["quantity"] = Int(pooled, "quantity") + quantity;
                purchase.Put("UserStockContent", pooled);
                break;
            }
            default: break;
        }
    }
    return std::nullopt;
}

static Purchase ReadPurchase(State& state, int64_t userId) {
    auto stored = state.Rows(userId);
    Purchase purchase;
    purchase.status = ReadRows(stored, "UserPlayingStatus");
    purchase.items = ReadRows(stored, "UserItem");
    purchase.stock = ReadRows(stored, "UserStockContent");
    purchase.stages = ReadRows(stored, "UserStage");
    purchase.users = ReadRows(stored, "User");
    purchase.counts = ReadRows(stored, "UserShopBasicMerchandiseCount");
    purchase.lotteries = ReadRows(stored, "UserShopLotteryMerchandise");
    purchase.paidColumn = userrows::PaidGemColumn(purchase.users);
    return purchase;
}

static void Deliver(State& state, int64_t userId, const Purchase& purchase) {
    DeliverChangedRows(state, userId, purchase.changed);
}

// Whether the shop of the row shows at the time (start <= now < end, or for ever).
static bool ShopOpen(const Content& content, int64_t shopId, const std::string& now) {
    const ojson* shop = MasterRow(content, "Shop", shopId);
    if (!shop) return false;
    if (Flag(*shop, "display_forever")) return true;
    auto at = EpochSecondsOf(now);
    auto start = EpochSecondsOf(Text(*shop, "display_start_at"));
    auto end = EpochSecondsOf(Text(*shop, "display_end_at"));
    return at && (!start || *at >= *start) && (!end || *at < *end);
}

Server::ApiResult Server::ShopBasicMerchandiseBuy(const ApiCall& call) {
    const auto id = FormInt(call.form, "shop_basic_merchandise_id");
    if (!id) return {kInvalidParams, {}, "shop_basic_merchandise_id is missing", {}};
    const ojson* merchandise = MasterRow(content_, "ShopBasicMerchandise", *id);
    if (!merchandise) return {kNotFound, {}, "no such merchandise", {}};
    if (!ShopOpen(content_, Int(*merchandise, "shop_id"), GameTime())) return {kClosed, {}, "the shop is closed", {}};

    Purchase purchase = ReadPurchase(state_, call.userId);
    if (purchase.status.empty()) return {kInvalidUserData, {}, "the account has no playing status", {}};
    ojson* count = nullptr;
    for (auto& row : purchase.counts)
        if (Int(row, "shop_basic_merchandise_id") == *id) count = &row;
    const int64_t limit = Int(*merchandise, "limit_buy_count");
    if (limit > 0 && count && Int(*count, "buy_count") >= limit) return {kExceedsLimit, {}, "no purchase left", {}};

    if (auto failed = Exchange(content_, purchase, *merchandise))
        return {std::get<0>(*failed), {}, std::get<1>(*failed), {}};
    if (!count) {
        ojson row = ojson::object();
        row["record_id"] = NextRecordId(purchase.counts);
        row["shop_basic_merchandise_id"] = *id;
        row["buy_count"] = 0;
        purchase.counts.push_back(row);
        count = &purchase.counts.back();
    }
    (*count)["buy_count"] = Int(*count, "buy_count") + 1;
    purchase.Put("UserShopBasicMerchandiseCount", *count);
    Deliver(state_, call.userId, purchase);
    return {};
}

Server::ApiResult Server::ShopLotteryMerchandiseBuy(const ApiCall& call) {
    const auto lotteryId = FormInt(call.form, "shop_lottery_id");
    const auto merchandiseId = FormInt(call.form, "shop_lottery_merchandise_id");
    if (!lotteryId || !merchandiseId) return {kInvalidParams, {}, "the lottery or its merchandise is missing", {}};
    const ojson* lottery = MasterRow(content_, "ShopLottery", *lotteryId);
    const ojson* merchandise = MasterRow(content_, "ShopLotteryMerchandise", *merchandiseId);
    if (!lottery || !merchandise) return {kNotFound, {}, "no such lottery merchandise", {}};
    if (!ShopOpen(content_, Int(*lottery, "shop_id"), GameTime())) return {kClosed, {}, "the shop is closed", {}};

    Purchase purchase = ReadPurchase(state_, call.userId);
    if (purchase.status.empty()) return {kInvalidUserData, {}, "the account has no playing status", {}};
    ojson* offer = nullptr;
    for (auto& row : purchase.lotteries)
        if (Int(row, "shop_lottery_id") == *lotteryId && Int(row, "shop_lottery_merchandise_id") == *merchandiseId)
            offer = &row;
    if (!offer) return {kNotFound, {}, "the merchandise is not offered to the account", {}};
    if (Flag(*offer, "is_bought")) return {kAlreadyReceived, {}, "the merchandise is bought already", {}};

    if (auto failed = Exchange(content_, purchase, *merchandise))
        return {std::get<0>(*failed), {}, std::get<1>(*failed), {}};
    (*offer)["is_bought"] = 1;
    purchase.Put("UserShopLotteryMerchandise", *offer);
    Deliver(state_, call.userId, purchase);
    return {};
}

}  // namespace testserver
