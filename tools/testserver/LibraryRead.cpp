// "/library/read": the first reading of a follower form in the library, answered as the game server
// answers it. The account's library row of the form is marked read and, the first time only, the
// reward of the form's read_library_reward_group_id (the group's row with the smallest priority) is
// granted: free gems go onto the account's status row. The changed rows reach the client as one
// operation of the answer. A form that is already read is answered without an operation; a form
// that is not in the account's library is refused.
#include "Server.h"
#include "UserRows.h"
#include "ValuesText.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace testserver {
using ojson = nlohmann::ordered_json;

namespace {
using userrows::Int;
using userrows::MasterTableRows;
using userrows::RowOf;

constexpr int kInvalidParams = 8;
constexpr int kInvalidUserData = 1001;
constexpr int64_t kFreeGemContentType = 4;


}  // namespace

Server::ApiResult Server::LibraryRead(const ApiCall& call) {
    if (!call.form.contains("follower_id") || !call.form["follower_id"].is_number_integer())
        return {kInvalidParams, {}, "follower_id is required", {}};
    const int64_t followerId = call.form["follower_id"].get<int64_t>();

    auto rows = state_.Rows(call.userId);
    std::optional<ojson> library;
    for (const std::string& values : rows["UserFollowerLibrary"]) {
        auto row = RowOf(values);
        if (row && Int(*row, "follower_id") == followerId) {
            library = row;
            break;
        }
    }
    if (!library) return {kInvalidUserData, {}, "the follower is not in the account's library", {}};
    if (Int(*library, "is_already_read") != 0) return {};

    (*library)["is_already_read"] = 1;
    std::vector<std::tuple<std::string, int64_t, std::string>> changed;
    changed.emplace_back("UserFollowerLibrary", Int(*library, "record_id"), MakeValuesText(*library));

    int64_t group = 0;
    for (const ojson& follower : MasterTableRows(content_, "Follower"))
        if (Int(follower, "id") == followerId) group = Int(follower, "read_library_reward_group_id");
    std::optional<ojson> reward;
    for (const ojson& row : MasterTableRows(content_, "RewardContent"))
        if (Int(row, "group_id") == group && (!reward || Int(row, "priority") < Int(*reward, "priority")))
            reward = row;
    if (reward && Int(*reward, "content_type") == kFreeGemContentType) {
        auto status = rows.find("UserPlayingStatus");
        std::optional<ojson> playing = status != rows.end() && !status->second.empty() ? RowOf(status->second.front())
                                                                                          : std::nullopt;
        if (!playing) return {kInvalidUserData, {}, "the account has no playing status", {}};
        (*playing)["free_gem"] = Int(*playing, "free_gem") + Int(*reward, "quantity");
        if (playing->contains("updated_at")) (*playing)["updated_at"] = GameTime();
        changed.emplace_back("UserPlayingStatus", Int(*playing, "record_id"), MakeValuesText(*playing));
    }

    state_.PutRows(call.userId, changed);
    ojson records = ojson::array();
    for (const auto& [className, recordId, values] : changed) {
        (void)recordId;
        ojson record = ojson::object();
        record["class_name"] = className;
        record["values"] = values;
        records.push_back(record);
    }
    state_.PushOperation(call.userId, std::nullopt, records.dump(-1, ' ', false, ojson::error_handler_t::replace));
    return {};
}

}  // namespace testserver
