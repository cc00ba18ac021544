// The inbox, answered as the game server answers it. Tests put presents into an account's inbox
// through the admin interface ("POST /__admin/inbox_presents", with "replace": true in place of what
// waits there); each gets a present code of its own.
//   - "/user/inbox_present/list": the account's presents, oldest code first.
//   - "/user/inbox_present/receive": takes the presents of the codes sent. A code that is not in the
//     account's inbox (received before, or never given) fails the whole call with 1011 and gives
//     nothing. Otherwise every present is given, up to its holding cap (items 999, VIP points
//     9,999,999, gems 999,999 each, experience 99,999,999), and leaves the inbox; the answer lists them
//     and the changed rows go to the client as one operation, which the same answer delivers. Followers
//     and facilities are given as every reward is: a follower not yet owned joins with its first copy and
//     further copies go into the pool; a facility adds its copies as plus, or goes into the pool.
#include "Server.h"
#include "UserRows.h"
#include "ValuesText.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace testserver {
using ojson = nlohmann::ordered_json;

namespace {
using namespace userrows;

constexpr int kInvalidUserData = 1001;
constexpr int kAlreadyReceived = 1011;

}  // namespace

std::optional<std::string> Server::AddInboxPresents(int64_t userId, const ojson& body, ojson& out) {
    if (!body.contains("presents") || !body["presents"].is_array()) return "presents is an array";
    ojson codes = ojson::array();
    auto& inbox = inboxPresents_[userId];
    if (body.value("replace", false)) inbox.clear();
    for (const auto& given : body["presents"]) {
        if (!given.is_object()) return "each present is an object";
        ojson present = ojson::object();
        present["present_code"] = nextPresentCode_++;
        present["message"] = given.value("message", std::string());
        present["content_type"] = given.value("content_type", int64_t{kItem});
        present["content_id"] = given.value("content_id", int64_t{0});
        present["quantity"] = given.value("quantity", int64_t{1});
        present["presented_at"] = given.value("presented_at", GameTime());
        codes.push_back(present["present_code"]);
        inbox.push_back(present);
    }
    out["present_codes"] = codes;
    return std::nullopt;
}

Server::ApiResult Server::InboxPresentList(const ApiCall& call) {
    ApiResult result;
    result.data["inbox_presents"] = ojson::array();
    for (const auto& present : inboxPresents_[call.userId]) result.data["inbox_presents"].push_back(present);
    return result;
}

Server::ApiResult Server::InboxPresentReceive(const ApiCall& call) {
    if (!call.form.contains("present_codes") || !call.form["present_codes"].is_array())
        return {kInvalidUserData, {}, "present_codes is an array of codes", {}};
    auto& inbox = inboxPresents_[call.userId];
    std::vector<size_t> taken;
    for (const auto& code : call.form["present_codes"]) {
        if (!code.is_number_integer()) return {kInvalidUserData, {}, "present_codes is an array of codes", {}};
        auto found = std::find_if(inbox.begin(), inbox.end(),
                                  [&](const ojson& present) { return present["present_code"] == code; });
        const auto index = static_cast<size_t>(found - inbox.begin());
        if (found == inbox.end() || std::find(taken.begin(), taken.end(), index) != taken.end())
            return {kAlreadyReceived, {}, "このプレゼントは受け取り済みです。", {}};
        taken.push_back(index);
    }

    auto stored = state_.Rows(call.userId);
    std::vector<ojson> status = ReadRows(stored, "UserPlayingStatus");
    if (status.empty()) return {kInvalidUserData, {}, "the account has no playing status", {}};
    std::vector<ojson> items = ReadRows(stored, "UserItem");
    std::vector<ojson> followers = ReadRows(stored, "UserFollower");
    std::vector<ojson> facilities = ReadRows(stored, "UserFacility");
    std::vector<ojson> stock = ReadRows(stored, "UserStockContent");
    std::vector<ojson> users = ReadRows(stored, "User");
    const char* paidColumn = PaidGemColumn(users);
    ojson& player = status.front();
    ChangedRows changed;
    auto put = [&](const std::string& table, const ojson& row) { changed[table][Int(row, "record_id")] = row; };

    ojson received = ojson::array();
    for (size_t index : taken) {
        const ojson& present = inbox[index];
        const int64_t id = Int(present, "content_id");
        const int64_t quantity = Int(present, "quantity");
        const int64_t type = Int(present, "content_type");
        for (const Given& given :
             GiveContent(content_, items, player, paidColumn, followers, facilities, stock, type, id, quantity))
            put(given.table, *given.row);
        ojson entry = ojson::object();
        entry["content_type"] = present["content_type"];
        entry["content_id"] = present["content_id"];
        entry["quantity"] = present["quantity"];
        received.push_back(entry);
    }

    std::sort(taken.begin(), taken.end());
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) inbox.erase(inbox.begin() + static_cast<std::ptrdiff_t>(*it));

    if (!changed.empty()) {
        DeliverChangedRows(state_, call.userId, changed);
    }
    ApiResult result;
    result.data["presents"] = received;
    return result;
}

}  // namespace testserver
