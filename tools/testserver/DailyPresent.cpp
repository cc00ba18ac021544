// "/user/daily_present/receive": the free daily present, answered as the game server answers it. An
// account receives at most 3 presents a calendar day (UTC+9), with a wait of 4 hours after each one
// that never runs past the midnight ending the day of that receipt; a watched video advertisement,
// which the advertisement network reports to the server (the admin call standing in for that
// report), ends the current wait once. The present asked for must be the one of the account's rank;
// its lottery is drawn by weight and every reward content of the drawn group is given (a follower
// already owned, or a facility, as the draws give copies: into the pool or as plus). The response
// lists those contents; the rewards and the new counters (daily_present_received_count,
// daily_present_received_at) go to the client as one operation, which the same answer delivers.
#include "Server.h"
#include "UserRows.h"
#include "ValuesText.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace testserver {
using ojson = nlohmann::ordered_json;

namespace {
using namespace userrows;

constexpr int kInvalidParams = 8;
constexpr int kInvalidUserData = 1001;
constexpr int kExceedsLimit = 10003;
constexpr int kNotYet = 10014;
constexpr int64_t kLimitPerDay = 3;
constexpr int64_t kWaitSeconds = 4 * 60 * 60;
constexpr int64_t kZoneSeconds = 9 * 60 * 60;
constexpr int64_t kDaySeconds = 24 * 60 * 60;
// The calendar day (UTC+9) of an instant, as days since the epoch.
int64_t DayOf(int64_t seconds) {
    const int64_t shifted = seconds + kZoneSeconds;
    return shifted >= 0 ? shifted / kDaySeconds : (shifted - (kDaySeconds - 1)) / kDaySeconds;
}

// The rows of a master table; an empty array for a table the content does not have.
const ojson& TableRows(const Content& content, const std::string& table) {
    static const ojson kNone = ojson::array();
    const ojson* rows = MasterRows(content, table);
    return rows ? *rows : kNone;
}

}  // namespace

void Server::ShortenDailyPresentWait(int64_t userId) { shortenedPresentWaits_.insert(userId); }

Server::ApiResult Server::DailyPresentReceive(const ApiCall& call) {
    if (!call.form.contains("daily_present_id") || !call.form["daily_present_id"].is_number_integer())
        return {kInvalidParams, {}, "daily_present_id is required", {}};
    const int64_t presentId = call.form["daily_present_id"].get<int64_t>();

    const std::string nowText = GameTime();
    const auto now = EpochSecondsOf(nowText);
    if (!now) return {kInvalidUserData, {}, "the server time cannot be read", {}};
    auto stored = state_.Rows(call.userId);
    std::vector<ojson> status = ReadRows(stored, "UserPlayingStatus");
    if (status.empty()) return {kInvalidUserData, {}, "the account has no playing status", {}};
    ojson& player = status.front();

    // The day's count starts again on a new day; the wait runs from the last receipt.
    const auto last = EpochSecondsOf(Text(player, "daily_present_received_at"));
    const bool sameDay = last && DayOf(*last) == DayOf(*now);
    const int64_t count = sameDay ? Int(player, "daily_present_received_count") : 0;
    if (count >= kLimitPerDay) return {kExceedsLimit, {}, "the day's presents are all received", {}};
    if (last) {
        int64_t next = *last + kWaitSeconds;
        if (DayOf(next) != DayOf(*last)) next = (DayOf(*last) + 1) * kDaySeconds - kZoneSeconds;
        const bool shortened = shortenedPresentWaits_.count(call.userId) > 0;
        if (*now < next && !shortened) return {kNotYet, {}, "the next present is not yet due", {}};
    }

    // The present of the account's rank.
    const int64_t rank = Int(player, "rank");
    bool covered = false;
    for (const auto& present : TableRows(content_, "DailyPresent"))
        if (Int(present, "id") == presentId)
            covered = Int(present, "lower_limit_user_rank") <= rank && rank <= Int(present, "upper_limit_user_rank");
    if (!covered) return {kInvalidParams, {}, "no such present for the account's rank", {}};

    // The lottery, drawn by weight.
    std::vector<const ojson*> lotteries;
    int64_t totalWeight = 0;
    for (const auto& lottery : TableRows(content_, "DailyPresentLottery"))
        if (Int(lottery, "daily_present_id") == presentId && Int(lottery, "weight") > 0) {
            lotteries.push_back(&lottery);
            totalWeight += Int(lottery, "weight");
        }
    if (lotteries.empty()) return {kInvalidParams, {}, "the present has no lottery", {}};
    static std::mt19937_64 random{std::random_device{}()};
    int64_t pick = std::uniform_int_distribution<int64_t>(0, totalWeight - 1)(random);
    const ojson* drawn = lotteries.back();
    for (const ojson* lottery : lotteries) {
        if (pick < Int(*lottery, "weight")) {
            drawn = lottery;
            break;
        }
        pick -= Int(*lottery, "weight");
    }
    const int64_t group = Int(*drawn, "reward_content_group_id");

    std::vector<ojson> items = ReadRows(stored, "UserItem");
    std::vector<ojson> followers = ReadRows(stored, "UserFollower");
    std::vector<ojson> facilities = ReadRows(stored, "UserFacility");
    std::vector<ojson> stock = ReadRows(stored, "UserStockContent");
    std::vector<ojson> users = ReadRows(stored, "User");
    const char* paidColumn = PaidGemColumn(users);
    ChangedRows changed;
    auto put = [&](const std::string& table, const ojson& row) { changed[table][Int(row, "record_id")] = row; };

    ojson rewards = ojson::array();
    for (const auto& content : TableRows(content_, "RewardContent")) {
        if (Int(content, "group_id") != group) continue;
        rewards.push_back(content);
        const int64_t id = Int(content, "content_id");
        const int64_t quantity = Int(content, "quantity");
        for (const Given& given : GiveContent(content_, items, player, paidColumn, followers, facilities, stock,
                                              Int(content, "content_type"), id, quantity))
            put(given.table, *given.row);
    }
    player["daily_present_received_count"] = count + 1;
    player["daily_present_received_at"] = nowText;
    if (player.contains("updated_at")) player["updated_at"] = nowText;
    put("UserPlayingStatus", player);
    shortenedPresentWaits_.erase(call.userId);

    DeliverChangedRows(state_, call.userId, changed);
    ApiResult result;
    result.data["reward_contents"] = rewards;
    return result;
}

}  // namespace testserver
