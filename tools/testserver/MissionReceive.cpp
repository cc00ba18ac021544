// "/mission/receive": the reward of a cleared mission, answered as the game server answers it. The
// mission's completion is checked on the server from the account's rows (as the client's uploads left
// them): its UserMission row must be cleared and not yet received. A received mission, and one whose
// term is over (the row's term_end_at for daily and weekly missions, the mission's own end for a
// one-time mission with an end), fail with 1011 and give nothing. Otherwise every row of the
// mission's reward group is given with the game's holding caps (items up to 999, VIP points up to
// 9,999,999, experience up to 99,999,999, gems up to 999,999; a facility as plus of the account's
// facility or into its pool), the row is marked received, and the changed rows reach the client as
// one operation, which the same answer delivers.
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
using userrows::ChangedRows;
using userrows::DeliverChangedRows;
using userrows::PaidGemColumn;
using userrows::ReadRows;
using userrows::Text;

constexpr int kInvalidParams = 8;
constexpr int kInvalidUserData = 1001;
constexpr int kAlreadyReceived = 1011;
enum MissionType { kDaily = 2, kWeekly = 3 };

int64_t Int(const ojson& row, const char* column) {
    if (!row.contains(column)) return 0;
    if (row[column].is_number_integer()) return row[column].get<int64_t>();
    if (row[column].is_boolean()) return row[column].get<bool>() ? 1 : 0;
    return 0;
}

// "yyyy-MM-ddTHH:mm:ss" of a +09:00 date text, comparable as text.
std::string Clock(const std::string& date) { return date.substr(0, std::min<size_t>(date.size(), 19)); }

}  // namespace

Server::ApiResult Server::MissionReceive(const ApiCall& call) {
    if (!call.form.contains("mission_id") || !call.form["mission_id"].is_number_integer())
        return {kInvalidParams, {}, "mission_id is required", {}};
    const int64_t missionId = call.form["mission_id"].get<int64_t>();

    const ojson* mission = userrows::MasterRow(content_, "Mission", missionId);
    if (!mission) return {kInvalidUserData, {}, "no such mission", {}};
    std::vector<ojson> rewards;
    if (const ojson* contents = userrows::MasterRows(content_, "RewardContent"))
        for (const auto& row : *contents)
            if (Int(row, "group_id") == Int(*mission, "reward_content_group_id")) rewards.push_back(row);
    std::stable_sort(rewards.begin(), rewards.end(),
                     [](const ojson& a, const ojson& b) { return Int(a, "priority") < Int(b, "priority"); });

    auto stored = state_.Rows(call.userId);
    std::optional<ojson> userMission;
    for (const ojson& row : ReadRows(stored, "UserMission"))
        if (Int(row, "mission_id") == missionId) {
            userMission = row;
            break;
        }
    if (!userMission || Int(*userMission, "is_cleared") == 0)
        return {kInvalidUserData, {}, "the mission is not cleared", {}};
    if (Int(*userMission, "is_received") != 0) return {kAlreadyReceived, {}, "このミッションは受け取り済みです。", {}};
    const int64_t type = Int(*mission, "mission_type");
    const std::string now = Clock(GameTime());
    const bool termly = type == kDaily || type == kWeekly;
    const bool over = termly ? Clock(Text(*userMission, "term_end_at")) < now
                             : Int(*mission, "term_forever") == 0 && Clock(Text(*mission, "term_end_at")) < now;
    if (over) return {kAlreadyReceived, {}, "ミッションの期間が終了しました。", {}};

    std::vector<ojson> status = ReadRows(stored, "UserPlayingStatus");
    if (status.empty()) return {kInvalidUserData, {}, "the account has no playing status", {}};
    std::vector<ojson> items = ReadRows(stored, "UserItem");
    std::vector<ojson> facilities = ReadRows(stored, "UserFacility");
    std::vector<ojson> stock = ReadRows(stored, "UserStockContent");
    std::vector<ojson> users = ReadRows(stored, "User");
    const char* paidColumn = PaidGemColumn(users);
    ojson& player = status.front();
    ChangedRows changed;
    auto put = [&](const std::string& table, const ojson& row) { changed[table][Int(row, "record_id")] = row; };
    std::vector<ojson> followers = ReadRows(stored, "UserFollower");
    for (const ojson& reward : rewards)
        for (const userrows::Given& given : userrows::GiveContent(content_, items, player, paidColumn, followers, facilities, stock,
                                                                  Int(reward, "content_type"), Int(reward, "content_id"),
                                                                  Int(reward, "quantity")))
            put(given.table, *given.row);
    (*userMission)["is_received"] = 1;
    put("UserMission", *userMission);

    DeliverChangedRows(state_, call.userId, changed);
    return {};
}

}  // namespace testserver
