// "/user/stamina/charge": a stamina refill paid with gems, answered as the game server answers it. The
// gems are taken from the account's status row (the free gems first, then the paid ones of the
// account's platform), the stamina becomes the recovered value at the call's time plus the refill, its
// recovery clock restarts at that time, and the changed row goes to the client as an operation.
#include "Server.h"
#include "ValuesText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace testserver {
using ojson = nlohmann::ordered_json;

namespace {

constexpr int kInvalidUserData = 1001;
constexpr int kShortOfGem = 1004;
constexpr int64_t kGemsForCharge = 20;
constexpr int64_t kStaminaForCharge = 100;
constexpr int64_t kStaminaRecoverSeconds = 60;
constexpr int64_t kStaminaStoreMax = 9999;

std::optional<int64_t> Number(const ValuePair& pair) {
    if (pair.quoted || pair.value.empty()) return std::nullopt;
    char* end = nullptr;
    long long value = std::strtoll(pair.value.c_str(), &end, 10);
    return *end == '\0' ? std::optional<int64_t>(value) : std::nullopt;
}

}  // namespace

Server::ApiResult Server::StaminaCharge(const ApiCall& call) {
    auto rows = state_.Rows(call.userId);
    auto found = rows.find("UserPlayingStatus");
    if (found == rows.end() || found->second.empty()) return {kInvalidUserData, {}, "the account has no playing status", {}};
    auto pairs = ParseValuesText(found->second.front());
    if (!pairs) return {kInvalidUserData, {}, "the playing status cannot be read", {}};
    ojson row = ojson::object();
    for (const auto& pair : *pairs) {
        if (auto value = Number(pair)) row[pair.name] = *value;
        else row[pair.name] = pair.value;
    }
    int64_t platform = 2;
    auto user = rows.find("User");
    if (user != rows.end() && !user->second.empty())
        if (auto userPairs = ParseValuesText(user->second.front()))
            for (const auto& pair : *userPairs)
                if (pair.name == "platform" && Number(pair)) platform = *Number(pair);
    auto integer = [&](const char* column) -> int64_t {
        return row.contains(column) && row[column].is_number_integer() ? row[column].get<int64_t>() : 0;
    };

    const char* paidColumn = platform == 1 ? "ios_pay_gem" : "android_pay_gem";
    int64_t freeGem = integer("free_gem");
    int64_t paidGem = integer(paidColumn);
    if (freeGem + paidGem < kGemsForCharge) return {kShortOfGem, {}, "not enough gems to charge stamina", {}};
    int64_t fromFree = std::min(freeGem, kGemsForCharge);
    row["free_gem"] = freeGem - fromFree;
    row[paidColumn] = paidGem - (kGemsForCharge - fromFree);

    // The stamina regained since its last update, up to the maximum; a stamina above it stays.
    const std::string now = GameTime();
    int64_t stamina = integer("updated_stamina");
    const int64_t maximum = integer("max_stamina");
    if (stamina < maximum && row.contains("stamina_updated_at") && row["stamina_updated_at"].is_string()) {
        auto since = EpochSecondsOf(row["stamina_updated_at"].get<std::string>());
        auto at = EpochSecondsOf(now);
        if (since && at && *at > *since) stamina = std::min(maximum, stamina + (*at - *since) / kStaminaRecoverSeconds);
    }
    row["updated_stamina"] = std::min(kStaminaStoreMax, stamina + kStaminaForCharge);
    row["stamina_updated_at"] = now;
    if (row.contains("updated_at")) row["updated_at"] = now;

    std::string values = MakeValuesText(row);
    state_.PutRows(call.userId, {{"UserPlayingStatus", row["record_id"].get<int64_t>(), values}});
    ojson records = ojson::array();
    ojson record = ojson::object();
    record["class_name"] = "UserPlayingStatus";
    record["values"] = values;
    records.push_back(record);
    state_.PushOperation(call.userId, std::nullopt, records.dump(-1, ' ', false, ojson::error_handler_t::replace));
    return {};
}

}  // namespace testserver
