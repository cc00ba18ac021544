// "/gacha/draw": one single or multiple draw of a gacha, answered as the game server answers it. The
// cost is checked and taken here: the cost item when the gacha takes it and the account holds enough,
// otherwise gems (the free ones first, then the paid ones of the account's platform), at the discount
// price while the account's discount flag of the draw kind and the gacha's are both on (the flag is
// then used up). Each lottery picks a group by the gacha's lottery weights and a content of that group
// at random, with the server's own random source. A follower copy goes into the account's follower pool
// (the pool row of that follower, or a new one), a facility copy raises the facility's plus (or goes
// into the pool when the account has no such facility), an item adds one to the account's item row.
// The gacha's lottery reward (its reward group, once per lottery) is given with the prizes, and the
// gacha-ticket pieces held after a draw that gained some are turned into tickets, five a ticket. The
// prizes, the item gains (pieces gained, tickets made) and every changed row come back in the same
// answer, the rows as one operation. The draw is counted in the account's draw count of the gacha's
// schedule and kind; a gacha off its schedule, or whose schedule allows no further draw, is refused as
// closed.
#include "Server.h"
#include "UserRows.h"
#include "ValuesText.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testserver {
using ojson = nlohmann::ordered_json;

namespace {
using userrows::ItemRow;
using userrows::ReadRows;
using userrows::Int;
using userrows::MasterTableRows;
using userrows::RowOf;

constexpr int kInvalidParams = 8;
constexpr int kInvalidUserData = 1001;
constexpr int kShortOfGem = 1004;
constexpr int kClosed = 1005;
constexpr int64_t kFollower = 1;
constexpr int64_t kItem = 2;
constexpr int64_t kFacility = 6;
constexpr int64_t kGemAndItem = 1;
constexpr int64_t kItemOnly = 2;
constexpr int64_t kGachaTicketPiece = 12;  // item type
constexpr int64_t kPiecesPerTicket = 5;

// The schedule that puts a gacha on sale: the first of its rows by id, as the lobby takes it.
std::optional<ojson> ScheduleOf(const ojson* schedules, int64_t gachaId) {
    std::optional<ojson> first;
    if (!schedules) return first;
    for (const ojson& row : *schedules)
        if (Int(row, "gacha_id") == gachaId && (!first || Int(row, "id") < Int(*first, "id"))) first = row;
    return first;
}

// Whether the schedule is on at the time: from its start for ever, or from its start until its end.
bool ScheduleOpen(const ojson& schedule, const std::string& now) {
    const auto at = EpochSecondsOf(now);
    const auto start = EpochSecondsOf(userrows::Text(schedule, "display_start_at"));
    const auto end = EpochSecondsOf(userrows::Text(schedule, "display_end_at"));
    if (!at || !start || *at < *start) return false;
    return userrows::Flag(schedule, "display_forever") || (end && *at < *end);
}

}  // namespace

Server::ApiResult Server::GachaDraw(const ApiCall& call) {
    if (!call.form.contains("gacha_id") || !call.form["gacha_id"].is_number_integer())
        return {kInvalidParams, {}, "gacha_id is required", {}};
    const int64_t gachaId = call.form["gacha_id"].get<int64_t>();
    const bool isMultiple = call.form.contains("is_multiple") && call.form["is_multiple"].is_boolean() &&
                            call.form["is_multiple"].get<bool>();

    std::optional<ojson> gacha;
    for (const ojson& row : MasterTableRows(content_, "Gacha"))
        if (Int(row, "id") == gachaId) gacha = row;
    if (!gacha) return {kInvalidParams, {}, "no such gacha", {}};
    if (Int(*gacha, isMultiple ? "multiple_enabled" : "single_enabled") == 0)
        return {kInvalidParams, {}, "the gacha has no such draw", {}};

    const std::optional<ojson> schedule = ScheduleOf(userrows::MasterRows(content_, "GachaSchedule"), gachaId);
    const std::string now = GameTime();
    if (!schedule || !ScheduleOpen(*schedule, now)) return {kClosed, {}, "the gacha is not on sale", {}};
    const int64_t scheduleId = Int(*schedule, "id");

    auto rows = state_.Rows(call.userId);
    std::vector<ojson> counts = ReadRows(rows, "UserGachaCount");
    int64_t drawsMade = 0;
    for (const ojson& row : counts)
        if (Int(row, "gacha_id") == gachaId && Int(row, "gacha_schedule_id") == scheduleId) drawsMade += Int(row, "draw_count");
    const int64_t limit = Int(*schedule, "limit_draw_count");
    if (limit > 0 && drawsMade >= limit) return {kClosed, {}, "the gacha allows no further draw", {}};
    std::vector<ojson> statusRows = ReadRows(rows, "UserPlayingStatus");
    if (statusRows.empty()) return {kInvalidUserData, {}, "the account has no playing status", {}};
    ojson status = statusRows.front();
    std::vector<ojson> items = ReadRows(rows, "UserItem");
    std::vector<ojson> facilities = ReadRows(rows, "UserFacility");
    std::vector<ojson> stock = ReadRows(rows, "UserStockContent");
    int64_t platform = 2;
    for (const ojson& user : ReadRows(rows, "User")) platform = Int(user, "platform");

    // Changed rows by table and record id, in the order of their first change.
    std::vector<std::pair<std::string, int64_t>> order;
    std::map<std::pair<std::string, int64_t>, ojson> changed;
    auto change = [&](const std::string& className, const ojson& row) {
        auto key = std::make_pair(className, Int(row, "record_id"));
        if (!changed.count(key)) order.push_back(key);
        changed[key] = row;
    };

    // The cost, by the same rules the lobby shows it with.
    const int64_t lotteries = Int(*gacha, "multiple_lottery_count");
    const int64_t costItemId = Int(*gacha, "cost_item_id");
    int64_t held = 0;
    for (const ojson& row : items)
        if (Int(row, "item_id") == costItemId) held = Int(row, "quantity");
    const bool asPossible = Int(*gacha, "draw_as_possible") != 0;
    int64_t itemCost = 0;
    int64_t gemCost = 0;
    int64_t count = isMultiple ? lotteries : 1;
    const int64_t costType = Int(*gacha, "cost_type");
    const bool substitute = Int(*gacha, isMultiple ? "multiple_can_substitute_item_for_cost"
                                                        : "single_can_substitute_item_for_cost") != 0;
    const bool itemPays = costType == kItemOnly ||
                          (costType == kGemAndItem && substitute && held >= (isMultiple && !asPossible ? lotteries : 1));
    bool discounted = false;
    if (itemPays) {
        itemCost = count;
        if (isMultiple && asPossible && held >= 2 && held < lotteries) itemCost = count = held;
        if (held < itemCost) return {kInvalidUserData, {}, "not enough items for the draw", {}};
    } else if (costType == kGemAndItem) {
        const char* flag = isMultiple ? "multiple_gacha_discount_enabled" : "single_gacha_discount_enabled";
        discounted = Int(status, flag) != 0 &&
                     Int(*gacha, isMultiple ? "multiple_discount_enabled" : "single_discount_enabled") != 0;
        gemCost = Int(*gacha, discounted ? (isMultiple ? "discount_multiple_gem" : "discount_single_gem")
                                             : (isMultiple ? "multiple_gem" : "single_gem"));
        const char* paidColumn = platform == 1 ? "ios_pay_gem" : "android_pay_gem";
        const int64_t freeGem = Int(status, "free_gem");
        const int64_t paidGem = Int(status, paidColumn);
        if (freeGem + paidGem < gemCost) return {kShortOfGem, {}, "not enough gems for the draw", {}};
        const int64_t fromFree = std::min(freeGem, gemCost);
        status["free_gem"] = freeGem - fromFree;
        status[paidColumn] = paidGem - (gemCost - fromFree);
        if (discounted) status[flag] = 0;
        if (status.contains("updated_at")) status["updated_at"] = GameTime();
        change("UserPlayingStatus", status);
    } else {
        return {kInvalidParams, {}, "the gacha's cost type is unknown", {}};
    }
    std::map<int64_t, int64_t> itemGains;  // item id -> quantity gained (negative for the cost)
    std::vector<int64_t> itemOrder;
    auto gain = [&](int64_t itemId, int64_t quantity) {
        if (!itemGains.count(itemId)) itemOrder.push_back(itemId);
        itemGains[itemId] += quantity;
        ojson& row = ItemRow(items, itemId);
        row["quantity"] = Int(row, "quantity") + quantity;
        change("UserItem", row);
    };
    if (itemCost > 0) {
        ojson& row = ItemRow(items, costItemId);
        row["quantity"] = Int(row, "quantity") - itemCost;
        change("UserItem", row);
    }

    // The lotteries of the gacha and the contents of their groups.
    std::vector<ojson> weights;
    int64_t total = 0;
    for (const ojson& row : MasterTableRows(content_, "GachaLottery"))
        if (Int(row, "gacha_id") == gachaId && Int(row, "weight") > 0) {
            weights.push_back(row);
            total += Int(row, "weight");
        }
    std::vector<ojson> contents = MasterTableRows(content_, "GachaLotteryContent");
    if (total <= 0) return {kInvalidParams, {}, "the gacha has no lottery", {}};

    ojson prizes = ojson::array();
    for (int64_t i = 0; i < count; ++i) {
        int64_t roll = std::uniform_int_distribution<int64_t>(0, total - 1)(random_);
        int64_t group = 0;
        for (const ojson& row : weights) {
            roll -= Int(row, "weight");
            if (roll < 0) {
                group = Int(row, "gacha_lottery_content_group_id");
                break;
            }
        }
        std::vector<const ojson*> candidates;
        for (const ojson& row : contents)
            if (Int(row, "group_id") == group) candidates.push_back(&row);
        if (candidates.empty()) return {kInvalidParams, {}, "a lottery group of the gacha is empty", {}};
        const ojson& content =
            *candidates[std::uniform_int_distribution<size_t>(0, candidates.size() - 1)(random_)];
        const int64_t type = Int(content, "content_type");
        const int64_t id = Int(content, "content_id");
        ojson prize = ojson::object();
        prize["content_type"] = type;
        prize["content_id"] = id;
        prize["user_stock_content_record_id"] = 0;

        if (type == kItem) {
            gain(id, 1);
        } else if (type == kFacility) {
            const userrows::Given given = userrows::GiveFacility(facilities, stock, id, 1);
            if (given.table == std::string("UserStockContent")) prize["user_stock_content_record_id"] = Int(*given.row, "record_id");
            change(given.table, *given.row);
        } else if (type == kFollower) {
            ojson& pool = userrows::PoolRow(stock, type, id);
            pool["quantity"] = Int(pool, "quantity") + 1;
            prize["user_stock_content_record_id"] = Int(pool, "record_id");
            change("UserStockContent", pool);
        }
        prizes.push_back(prize);
    }

    // The gacha's reward for every lottery drawn (its lottery reward group): items count among the
    // draw's item gains, other contents are given as every reward is.
    if (const int64_t rewardGroup = Int(*gacha, "lottery_reward_content_group_id"); rewardGroup != 0) {
        std::vector<ojson> followers = ReadRows(rows, "UserFollower");
        const char* paidColumn = userrows::PaidGemColumn(ReadRows(rows, "User"));
        static const ojson kNone = ojson::array();
        const ojson* rewards = userrows::MasterRows(content_, "RewardContent");
        for (const ojson& reward : rewards ? *rewards : kNone) {
            if (Int(reward, "group_id") != rewardGroup) continue;
            const int64_t type = Int(reward, "content_type");
            const int64_t quantity = Int(reward, "quantity") * count;
            if (type == kItem) {
                gain(Int(reward, "content_id"), quantity);
                continue;
            }
            for (const userrows::Given& given : userrows::GiveContent(content_, items, status, paidColumn, followers,
                                                                      facilities, stock, type, Int(reward, "content_id"),
                                                                      quantity))
                change(given.table, *given.row);
        }
    }

    // Gacha-ticket pieces gained by the draw: every full set of the pieces held becomes a ticket (the
    // piece item's value_1). The gains keep the pieces gained; the ticket counts among them.
    const ojson* piece = nullptr;
    static const ojson kNoItems = ojson::array();
    const ojson* itemMaster = userrows::MasterRows(content_, "Item");
    for (const ojson& row : itemMaster ? *itemMaster : kNoItems)
        if (!piece && Int(row, "item_type") == kGachaTicketPiece) piece = &row;
    const auto piecesGained = piece ? itemGains.find(Int(*piece, "id")) : itemGains.end();
    if (piece && Int(*piece, "value_1") > 0 && piecesGained != itemGains.end() && piecesGained->second > 0) {
        ojson& pieces = ItemRow(items, Int(*piece, "id"));
        const int64_t tickets = Int(pieces, "quantity") / kPiecesPerTicket;
        if (tickets > 0) {
            pieces["quantity"] = Int(pieces, "quantity") - tickets * kPiecesPerTicket;
            change("UserItem", pieces);
            gain(Int(*piece, "value_1"), tickets);
        }
    }

    // The draw counted in the account's row of the schedule and draw kind.
    ojson* drawCount = nullptr;
    for (ojson& row : counts)
        if (Int(row, "gacha_id") == gachaId && Int(row, "gacha_schedule_id") == scheduleId &&
            Int(row, "is_multiple") == (isMultiple ? 1 : 0))
            drawCount = &row;
    if (!drawCount) {
        ojson row = ojson::object();
        row["record_id"] = userrows::NextRecordId(counts);
        row["gacha_schedule_id"] = scheduleId;
        row["gacha_id"] = gachaId;
        row["is_multiple"] = isMultiple ? 1 : 0;
        row["draw_count"] = 0;
        counts.push_back(row);
        drawCount = &counts.back();
    }
    (*drawCount)["draw_count"] = Int(*drawCount, "draw_count") + 1;
    (*drawCount)["drawn_at"] = now;
    change("UserGachaCount", *drawCount);

    std::vector<std::tuple<std::string, int64_t, std::string>> stored;
    ojson records = ojson::array();
    for (const auto& key : order) {
        std::string values = MakeValuesText(changed[key]);
        stored.emplace_back(key.first, key.second, values);
        ojson record = ojson::object();
        record["class_name"] = key.first;
        record["values"] = values;
        records.push_back(record);
    }
    state_.PutRows(call.userId, stored);
    state_.PushOperation(call.userId, std::nullopt, records.dump(-1, ' ', false, ojson::error_handler_t::replace));

    ApiResult result;
    result.data["prizes"] = prizes;
    result.data["reward_contents"] = ojson::array();
    ojson changedItems = ojson::array();
    for (int64_t itemId : itemOrder) changedItems.push_back(ojson{{"item_id", itemId}, {"quantity", itemGains[itemId]}});
    result.data["changed_items"] = changedItems;
    return result;
}

}  // namespace testserver
