// The server's own record of accounts, their data and their pending operations, in a plain SQLite file.
// Not thread-safe: the server calls it under its one lock.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

struct sqlite3;

namespace testserver {

struct NewUser {
    int64_t userId = 0;
    std::string secret;
    std::string accessToken;
    std::string userCode;
    std::string referenceCode;
    int deviceCode = 0;
};

struct UserSummary {
    int64_t userId = 0;
    std::string userCode;
    std::string referenceCode;
    int platform = 0;
    std::string deviceName;
    std::string createdAt;
};

struct Operation {
    int64_t operationId = 0;
    std::string updateRecords;  // JSON array text
    std::string state;          // "pending", "delivered" or "acknowledged"
};

enum class FinishResult { Acknowledged, NotFound };

// How a take-over of an account by its transfer code ended.
enum class TransferFinishResult { Finished, NoSuchCode, WrongPassword, Expired };

struct FinishedTransfer {
    TransferFinishResult result = TransferFinishResult::NoSuchCode;
    int64_t userId = 0;
    std::string accessToken;
    std::string secret;
};

class State {
public:
    explicit State(const std::string& path);
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Accounts and access tokens. A token lives until it is renewed or expired, at most tokenLifetimeSeconds.
    NewUser CreateUser(int platform, const std::string& deviceName, const std::string& createdAt, int64_t now);
    std::optional<int64_t> UserForAccessToken(const std::string& token, int64_t now);
    std::optional<std::pair<int64_t, std::string>> RenewAccessToken(const std::string& secret, int64_t now);
    void ExpireAccessTokens(int64_t userId);
    bool UserExists(int64_t userId);
    std::vector<UserSummary> Users();

    // The server's copy of the user's rows, keyed by table and record_id.
    void PutRows(int64_t userId, const std::vector<std::tuple<std::string, int64_t, std::string>>& rows);
    std::map<std::string, std::vector<std::string>> Rows(int64_t userId);

    // Operations the server pushes: delivered in the next successful answer to the user, again when they stay
    // unacknowledged for redeliverySeconds.
    int64_t PushOperation(int64_t userId, std::optional<int64_t> operationId, const std::string& updateRecords);
    bool OperationIdTaken(int64_t operationId);
    std::vector<Operation> TakeOperationsForDelivery(int64_t userId, int64_t now, int64_t redeliverySeconds);
    FinishResult FinishOperation(int64_t userId, int64_t operationId);
    std::vector<Operation> Operations(int64_t userId);

    // Account transfer. An entry issues an 8-character code for the account, valid until expiresAt, with the
    // password kept as its hash; an earlier open code of the account is withdrawn. A cancel withdraws the open
    // code (false when there was none). A finish with the right code and password hands the account over: the
    // secret is renewed, every token of the account is marked as handed over (HandedOverToken) and a new one
    // is issued.
    std::string OpenTransfer(int64_t userId, const std::string& password, int64_t expiresAt);
    bool CancelTransfer(int64_t userId);
    FinishedTransfer FinishTransfer(const std::string& code, const std::string& password, int platform,
                                    const std::string& deviceName, int64_t now);
    // Whether the token was one of an account that has since been handed over to another device.
    bool HandedOverToken(const std::string& token);

    // The secret that signs content cookies; made once per database.
    std::string CookieSecret();

    // Forgets every account, row, token and operation.
    void Reset();

    static constexpr int64_t tokenLifetimeSeconds = 24 * 60 * 60;

private:
    class Statement;
    void Exec(const char* sql);
    sqlite3* db_ = nullptr;
};

}  // namespace testserver
