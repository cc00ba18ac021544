// The account transfer of the game API: "/transfer/entry" issues a code for the caller's account,
// "/transfer/cancel" withdraws it, "/transfer/finish" hands the account over to the device that presents
// the code and its password.
#include "Server.h"

#include "ValuesText.h"

#include <chrono>
#include <ctime>

namespace testserver {
using ojson = nlohmann::ordered_json;

namespace {

constexpr int kInvalidParams = 8;
constexpr int kInvalidPlatform = 10002;
// This code answers a password of unsuitable length when a code is requested;
// kInvalidTransferPassword answers a wrong one when the code is redeemed.
constexpr int kInvalidTransferEntryPassword = 1007;
constexpr int kNotExistTransfer = 1008;
constexpr int kInvalidTransferPassword = 1009;
constexpr int kInvalidTransfer = 1010;

// TransferEntry derives the expiry from this clock and TransferFinish compares against it, so both
// must use the same unit.
int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A moment as the envelopes write it: UTC+9 with its offset.
std::string GameTimeAt(int64_t seconds) {
    // Shifts by nine hours and then formats as UTC, which keeps the host's time zone out of the
    // result: 0 gives 1970-01-01T09:00:00+09:00.
    std::time_t t = static_cast<std::time_t>(seconds + 9 * 60 * 60);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[40];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S+09:00", &tm);
    return buffer;
}

// Leaves out untouched when the key is missing or not a string; an empty string passes.
bool ReadField(const ojson& form, const char* key, std::string& out) {
    if (!form.contains(key) || !form[key].is_string()) return false;
    out = form[key].get<std::string>();
    return true;
}

// The number of characters of a UTF-8 text.
size_t CharacterCount(const std::string& text) {
    // Counts the bytes that do not continue a character (10xxxxxx): "aあ" has the bytes 61 E3 81 82
    // and counts as 2.
    size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

Server::ApiResult Server::TransferEntry(const ApiCall& call) {
    std::string password;
    if (!ReadField(call.form, "transfer_password", password)) return {kInvalidParams, {}, "transfer_password is required", {}};
    const size_t length = CharacterCount(password);
    // A refused password returns before OpenTransfer, so an earlier code of the account stays
    // valid.
    if (length < kTransferPasswordMin || length > kTransferPasswordMax)
        return {kInvalidTransferEntryPassword, {}, "the password takes 8 to 20 characters", {}};
    // Computed once, so the stored expiry and the one told to the client are the same moment.
    const int64_t expiresAt = NowSeconds() + transferLifetimeSeconds_;
    ApiResult result;
    result.data["transfer_code"] = state_.OpenTransfer(call.userId, password, expiresAt);
    result.data["expiration_at"] = GameTimeAt(expiresAt);
    return result;
}

Server::ApiResult Server::TransferCancel(const ApiCall& call) {
    // Nothing to withdraw is no failure: the account is still this device's.
    state_.CancelTransfer(call.userId);
    return {};
}

// Finds the account by the code, not by call.userId. The form is checked in full before
// FinishTransfer, which uses up the code when it succeeds.
Server::ApiResult Server::TransferFinish(const ApiCall& call) {
    std::string code, password, deviceName;
    if (!ReadField(call.form, "transfer_code", code) || !ReadField(call.form, "transfer_password", password) ||
        !ReadField(call.form, "device_name", deviceName) || !call.form.contains("platform") ||
        !call.form["platform"].is_number_integer()) {
        return {kInvalidParams, {}, "transfer_code, transfer_password, platform and device_name are required", {}};
    }
    const int64_t platform = call.form["platform"].get<int64_t>();
    // Checked on the 64-bit value, so the narrowing cast below only ever sees 1 or 2.
    if (platform != 1 && platform != 2) return {kInvalidPlatform, {}, "invalid platform", {}};
    FinishedTransfer finished = state_.FinishTransfer(code, password, static_cast<int>(platform), deviceName, NowSeconds());
    // The id, token and secret in finished are filled in only for Finished; the other results
    // return before they are read.
    switch (finished.result) {
        case TransferFinishResult::NoSuchCode: return {kNotExistTransfer, {}, "no such transfer code", {}};
        case TransferFinishResult::WrongPassword: return {kInvalidTransferPassword, {}, "wrong code or password", {}};
        case TransferFinishResult::Expired: return {kInvalidTransfer, {}, "the transfer code has expired", {}};
        case TransferFinishResult::Finished: break;
    }
    // The account's User row carries the renewed secret from now on.
    auto rows = state_.Rows(finished.userId);
    std::vector<std::tuple<std::string, int64_t, std::string>> changed;
    // The state's users table has just the secret's hash, while this row text carries the secret
    // itself, so it is rebuilt pair by pair in its old order. An account without User rows gives
    // an empty list.
    for (const std::string& values : rows["User"]) {
        auto pairs = ParseValuesText(values);
        if (!pairs) continue;
        std::string text;
        std::optional<int64_t> recordId;
        for (const ValuePair& pair : *pairs) {
            std::string value = pair.value;
            if (pair.name == "secret") value = finished.secret;
            // Rows returns the texts without their keys, so the id for writing back comes from the
            // text. A row without record_id is left as it was.
            if (pair.name == "record_id") recordId = std::strtoll(pair.value.c_str(), nullptr, 10);
            if (!text.empty()) text += ';';
            // Other quoted fields keep their quotes even if the value looks like a number; the
            // secret and unquoted fields go through MakePair.
            text += pair.quoted && pair.name != "secret" ? pair.name + "=\"" + value + "\"" : MakePair(pair.name, value);
        }
        if (recordId) changed.emplace_back("User", *recordId, text);
    }
    // The same record_id makes PutRows replace the old row instead of adding one.
    if (!changed.empty()) state_.PutRows(finished.userId, changed);
    ApiResult result;
    result.data["access_token"] = finished.accessToken;
    // The account came from the code, so the result has to name it.
    result.userId = finished.userId;
    return result;
}

}  // namespace testserver
