// "/login_bonus/receive": the login bonuses of the day, answered as the game server answers them. Each
// multi-day bonus whose giving window holds the call's time moves on by one day once per calendar day
// (UTC+9) of the account's logins: day 1 at the first receipt, then the next day on each later day; a
// looping bonus starts again at day 1 after its last day, another one stops there. Each one-off bonus
// in its window is given once per account. The response lists the bonuses given by this call (the
// multi-day ones first, by id, then the one-off ones, by id); a second call on the same day lists
// none. The first call of a calendar day also records the day's login on the account's status row
// (logged_in_at, total_login_count), as the client does. The rewards are given with the game's holding
// caps (a follower not yet owned joins with its first copy, further copies and those of an owned
// follower go into the pool; a facility raises the owned one's plus or goes into the pool), and they
// and the bonus records go to the client as one operation, which the same answer delivers.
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
using namespace userrows;

constexpr int kInvalidUserData = 1001;
constexpr int64_t kZoneSeconds = 9 * 60 * 60;

// The calendar day (UTC+9) of a date-time text, as days since the epoch; none for other text.
std::optional<int64_t> Day(const std::string& text) {
    auto seconds = EpochSecondsOf(text);
    if (!seconds) return std::nullopt;
    const int64_t shifted = *seconds + kZoneSeconds;
    return shifted >= 0 ? shifted / 86400 : (shifted - 86399) / 86400;
}

// start <= now < end; an end that is not a date counts as no end.
bool InWindow(const ojson& row, const char* startColumn, const char* endColumn, int64_t now) {
    auto start = EpochSecondsOf(Text(row, startColumn));
    auto end = EpochSecondsOf(Text(row, endColumn));
    if (start && now < *start) return false;
    if (end && now >= *end && !(row.contains("gives_forever") && row["gives_forever"] == true)) return false;
    return true;
}

}  // namespace

Server::ApiResult Server::LoginBonusReceive(const ApiCall& call) {
    const std::string nowText = GameTime();
    const auto nowSeconds = EpochSecondsOf(nowText);
    const auto today = Day(nowText);
    if (!nowSeconds || !today) return {kInvalidUserData, {}, "the server time cannot be read", {}};

    auto stored = state_.Rows(call.userId);
    std::vector<ojson> status = ReadRows(stored, "UserPlayingStatus");
    if (status.empty()) return {kInvalidUserData, {}, "the account has no playing status", {}};
    std::vector<ojson> multiples = ReadRows(stored, "UserMultipleLoginBonus");
    std::vector<ojson> singles = ReadRows(stored, "UserSingleLoginBonus");
    std::vector<ojson> items = ReadRows(stored, "UserItem");
    std::vector<ojson> followers = ReadRows(stored, "UserFollower");
    std::vector<ojson> facilities = ReadRows(stored, "UserFacility");
    std::vector<ojson> stock = ReadRows(stored, "UserStockContent");
    std::vector<ojson> users = ReadRows(stored, "User");
    const char* paidColumn = PaidGemColumn(users);

    ojson received = ojson::array();
    std::vector<int64_t> rewardGroups;
    ChangedRows changed;
    auto put = [&](const std::string& table, const ojson& row) { changed[table][Int(row, "record_id")] = row; };

    // The call is the day's login: the first one of a calendar day records it on the status row.
    ojson& player = status.front();
    if (Day(Text(player, "logged_in_at")) != today) {
        player["logged_in_at"] = nowText;
        player["total_login_count"] = Int(player, "total_login_count") + 1;
        put("UserPlayingStatus", player);
    }

    // The multi-day bonuses: one day further on a new day.
    static const ojson kNone = ojson::array();
    const ojson* multipleMaster = MasterRows(content_, "MultipleLoginBonus");
    const ojson* dayMaster = MasterRows(content_, "MultipleLoginBonusReward");
    for (const auto& bonus : multipleMaster ? *multipleMaster : kNone) {
        if (!InWindow(bonus, "gives_start_at", "gives_end_at", *nowSeconds)) continue;
        const int64_t bonusId = Int(bonus, "id");
        std::vector<ojson> days;
        for (const auto& day : dayMaster ? *dayMaster : kNone)
            if (Int(day, "group_id") == Int(bonus, "multiple_login_bonus_reward_group_id")) days.push_back(day);
        if (days.empty()) continue;
        std::stable_sort(days.begin(), days.end(),
                         [](const ojson& a, const ojson& b) { return Int(a, "login_count") < Int(b, "login_count"); });
        ojson* record = nullptr;
        for (auto& row : multiples)
            if (Int(row, "multiple_login_bonus_id") == bonusId) record = &row;
        int64_t next = 1;
        if (record) {
            if (Day(Text(*record, "got_at")) == today) continue;
            next = Int(*record, "login_count") + 1;
            if (next > Int(days.back(), "login_count")) {
                if (!(bonus.contains("is_loop") && bonus["is_loop"] == true)) continue;
                next = 1;
            }
        } else {
            ojson row = ojson::object();
            row["record_id"] = NextRecordId(multiples);
            row["multiple_login_bonus_id"] = bonusId;
            row["login_count"] = 0;
            row["got_at"] = nowText;
            multiples.push_back(row);
            record = &multiples.back();
        }
        (*record)["login_count"] = next;
        (*record)["got_at"] = nowText;
        put("UserMultipleLoginBonus", *record);
        for (const auto& day : days)
            if (Int(day, "login_count") == next) rewardGroups.push_back(Int(day, "reward_content_group_id"));
        ojson entry = ojson::object();
        entry["is_multiple"] = true;
        entry["login_bonus_id"] = bonusId;
        entry["login_count"] = next;
        received.push_back(entry);
    }

    // The one-off bonuses: once per account.
    const ojson* singleMaster = MasterRows(content_, "SingleLoginBonus");
    for (const auto& bonus : singleMaster ? *singleMaster : kNone) {
        if (!InWindow(bonus, "gives_start_at", "gives_end_at", *nowSeconds)) continue;
        const int64_t bonusId = Int(bonus, "id");
        bool got = false;
        for (const auto& row : singles) got = got || Int(row, "single_login_bonus_id") == bonusId;
        if (got) continue;
        ojson row = ojson::object();
        row["record_id"] = NextRecordId(singles);
        row["single_login_bonus_id"] = bonusId;
        row["got_at"] = nowText;
        singles.push_back(row);
        put("UserSingleLoginBonus", row);
        rewardGroups.push_back(Int(bonus, "reward_content_group_id"));
        ojson entry = ojson::object();
        entry["is_multiple"] = false;
        entry["login_bonus_id"] = bonusId;
        entry["login_count"] = 0;
        received.push_back(entry);
    }

    // The rewards: every content of the groups given.
    const ojson* contents = MasterRows(content_, "RewardContent");
    for (int64_t group : rewardGroups)
        for (const auto& content : contents ? *contents : kNone) {
            if (Int(content, "group_id") != group) continue;
            for (const Given& given : GiveContent(content_, items, player, paidColumn, followers, facilities, stock,
                                                  Int(content, "content_type"), Int(content, "content_id"),
                                                  Int(content, "quantity")))
                put(given.table, *given.row);
        }

    if (!changed.empty()) {
        DeliverChangedRows(state_, call.userId, changed);
    }
    ApiResult result;
    result.data["received_login_bonuses"] = received;
    return result;
}

}  // namespace testserver
