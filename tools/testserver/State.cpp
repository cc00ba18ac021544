/*
 * Keeps accounts, tokens, row texts, operations and transfer codes behind one SQLite connection,
 * opened by the constructor and closed by the destructor. Methods prepare a short-lived Statement,
 * bind and step it; a failed prepare, step or exec becomes a std::runtime_error. Where several
 * writes must hold together, they run between BEGIN and COMMIT, and an exception rolls them back
 * and is rethrown. The users, access_tokens and transfers tables hold hashes of secrets, tokens
 * and passwords, so a lookup first hashes the value it is given. Times are whole seconds handed in
 * by the caller.
 */
#include "State.h"

#include "Crypto.h"

#include <sqlite3.h>

#include <stdexcept>

namespace testserver {

// Owns one prepared statement and finalizes it on leaving scope. Bind counts parameters from 1,
// while Int and Text count columns from 0. Both Bind overloads return the statement, so a write
// reads as Bind(...).Bind(...).Step().
class State::Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        // A throw here skips the destructor, but nothing leaks: SQLite sets stmt_ to null when
        // preparing fails.
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("sqlite prepare: ") + sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement& Bind(int index, int64_t value) {
        sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    Statement& Bind(int index, const std::string& value) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes. Callers bind temporaries such as
        // Sha256Hex(token), which can be gone before Step runs.
        sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // Readies the statement for another run with new values. sqlite3_reset keeps the old bindings,
    // hence the second call.
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    // True while a row is available.
    bool Step() {
        // A write yields no row, so it runs to completion here and returns false; a broken
        // constraint, such as a duplicate UNIQUE value, throws.
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw std::runtime_error(std::string("sqlite step: ") + sqlite3_errmsg(db_));
    }
    int64_t Int(int column) { return sqlite3_column_int64(stmt_, column); }
    std::string Text(int column) {
        // The text is fetched before its length, so that the byte count belongs to the UTF-8 form.
        // A NULL column reads as an empty string.
        const unsigned char* text = sqlite3_column_text(stmt_, column);
        return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt_, column)) : std::string();
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

namespace {
// The SQL texts in this class write these states as the literals 0, 1 and 2, so a changed value
// must be changed there too.
constexpr int64_t kPending = 0, kDelivered = 1, kAcknowledged = 2;

const char* StateName(int64_t state) {
    return state == kPending ? "pending" : state == kDelivered ? "delivered" : "acknowledged";
}
}  // namespace

State::State(const std::string& path) {
    // SQLite usually hands back a handle even when opening fails. It is closed here because the
    // destructor does not run after a throwing constructor, and the message is copied first
    // because it belongs to the handle.
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open the state database " + path + ": " + message);
    }
    // Waits up to five seconds for a lock held by another connection to the file before a
    // statement fails as busy.
    sqlite3_busy_timeout(db_, 5000);
    // IF NOT EXISTS leaves a present table as it is, so a column added to these texts does not
    // reach a database created earlier.
    Exec("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    Exec("CREATE TABLE IF NOT EXISTS users (user_id INTEGER PRIMARY KEY AUTOINCREMENT, secret_hash TEXT NOT NULL UNIQUE,"
         " user_code TEXT NOT NULL, reference_code TEXT NOT NULL, platform INTEGER NOT NULL, device_name TEXT NOT NULL,"
         " created_at TEXT NOT NULL)");
    // The schema allows several tokens per user; RenewAccessToken and FinishTransfer keep it to
    // one by deleting before they insert.
    Exec("CREATE TABLE IF NOT EXISTS access_tokens (token_hash TEXT PRIMARY KEY, user_id INTEGER NOT NULL,"
         " expires_at INTEGER NOT NULL)");
    // The three-part key is what lets PutRows replace a row instead of adding a second one.
    Exec("CREATE TABLE IF NOT EXISTS user_rows (user_id INTEGER NOT NULL, class_name TEXT NOT NULL,"
         " record_id INTEGER NOT NULL, values_text TEXT NOT NULL, PRIMARY KEY (user_id, class_name, record_id))");
    // seq records the order of pushing, which operation_id cannot do because a caller may choose
    // that id. delivered_at stays NULL until the first delivery.
    Exec("CREATE TABLE IF NOT EXISTS operations (seq INTEGER PRIMARY KEY AUTOINCREMENT, operation_id INTEGER NOT NULL UNIQUE,"
         " user_id INTEGER NOT NULL, update_records TEXT NOT NULL, state INTEGER NOT NULL, delivered_at INTEGER)");
    Exec("CREATE TABLE IF NOT EXISTS transfers (code TEXT PRIMARY KEY, user_id INTEGER NOT NULL,"
         " password_hash TEXT NOT NULL, expires_at INTEGER NOT NULL)");
    Exec("CREATE TABLE IF NOT EXISTS handed_over_tokens (token_hash TEXT PRIMARY KEY, user_id INTEGER NOT NULL)");
}

State::~State() {
    // Statements are locals of the methods, so none is left open here; sqlite3_close would refuse
    // to close the connection otherwise.
    sqlite3_close(db_);
}

// Accepts several statements separated by semicolons, as Reset uses, and stops at the first that
// fails. The error text is SQLite's allocation, so it is copied before being freed.
void State::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown";
        sqlite3_free(error);
        throw std::runtime_error("sqlite: " + message);
    }
}

// The returned struct is the one place where the plain secret and access token are available.
// deviceCode is returned too but not stored.
NewUser State::CreateUser(int platform, const std::string& deviceName, const std::string& createdAt, int64_t now) {
    NewUser user;
    user.secret = RandomHex(32);
    user.accessToken = RandomHex(32);
    user.userCode = RandomFromAlphabet(1, "123456789") + RandomFromAlphabet(8, "0123456789");
    user.referenceCode = RandomFromAlphabet(10, "ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    // Gives 1 to 2147483647, so it fits a positive int and is never zero: a draw of 2147483647
    // leaves remainder 0 and becomes 1.
    user.deviceCode = static_cast<int>(RandomUint32() % 2147483647u) + 1;
    // BEGIN stands outside the try, so ROLLBACK is issued only for a transaction that was started.
    Exec("BEGIN");
    try {
        Statement insert(db_, "INSERT INTO users (secret_hash, user_code, reference_code, platform, device_name, created_at)"
                              " VALUES (?, ?, ?, ?, ?, ?)");
        insert.Bind(1, Sha256Hex(user.secret)).Bind(2, user.userCode).Bind(3, user.referenceCode).Bind(4, platform)
            .Bind(5, deviceName).Bind(6, createdAt).Step();
        // Must be read before the token is inserted, since that insert would replace the
        // connection's last row id.
        user.userId = sqlite3_last_insert_rowid(db_);
        Statement token(db_, "INSERT INTO access_tokens (token_hash, user_id, expires_at) VALUES (?, ?, ?)");
        token.Bind(1, Sha256Hex(user.accessToken)).Bind(2, user.userId).Bind(3, now + tokenLifetimeSeconds).Step();
        Exec("COMMIT");
    } catch (...) {
        Exec("ROLLBACK");
        throw;
    }
    return user;
}

std::optional<int64_t> State::UserForAccessToken(const std::string& token, int64_t now) {
    if (token.empty()) return std::nullopt;
    // The expiry second itself no longer counts: a token issued at 1000 expires at 87400, works at
    // 87399 and is refused at 87400.
    Statement select(db_, "SELECT user_id FROM access_tokens WHERE token_hash = ? AND expires_at > ?");
    select.Bind(1, Sha256Hex(token)).Bind(2, now);
    if (!select.Step()) return std::nullopt;
    return select.Int(0);
}

// Exchanges the account's lasting secret for a fresh token and drops the earlier ones; the secret
// stays the same. An empty or unknown secret changes nothing.
std::optional<std::pair<int64_t, std::string>> State::RenewAccessToken(const std::string& secret, int64_t now) {
    if (secret.empty()) return std::nullopt;
    Statement select(db_, "SELECT user_id FROM users WHERE secret_hash = ?");
    select.Bind(1, Sha256Hex(secret));
    if (!select.Step()) return std::nullopt;
    int64_t userId = select.Int(0);
    std::string token = RandomHex(32);
    Exec("BEGIN");
    try {
        Statement remove(db_, "DELETE FROM access_tokens WHERE user_id = ?");
        remove.Bind(1, userId).Step();
        Statement insert(db_, "INSERT INTO access_tokens (token_hash, user_id, expires_at) VALUES (?, ?, ?)");
        insert.Bind(1, Sha256Hex(token)).Bind(2, userId).Bind(3, now + tokenLifetimeSeconds).Step();
        Exec("COMMIT");
    } catch (...) {
        Exec("ROLLBACK");
        throw;
    }
    return std::make_pair(userId, token);
}

void State::ExpireAccessTokens(int64_t userId) {
    // The rows stay in the table, so a later FinishTransfer can still mark these tokens as handed
    // over.
    Statement update(db_, "UPDATE access_tokens SET expires_at = 0 WHERE user_id = ?");
    update.Bind(1, userId).Step();
}

bool State::UserExists(int64_t userId) {
    Statement select(db_, "SELECT 1 FROM users WHERE user_id = ?");
    select.Bind(1, userId);
    return select.Step();
}

std::vector<UserSummary> State::Users() {
    std::vector<UserSummary> users;
    Statement select(db_, "SELECT user_id, user_code, reference_code, platform, device_name, created_at FROM users"
                          " ORDER BY user_id");
    while (select.Step()) {
        users.push_back({select.Int(0), select.Text(1), select.Text(2), static_cast<int>(select.Int(3)), select.Text(4),
                         select.Text(5)});
    }
    return users;
}

// Writes all given rows or none. Rows not named stay untouched, and if a key occurs twice in the
// list, the last one wins.
void State::PutRows(int64_t userId, const std::vector<std::tuple<std::string, int64_t, std::string>>& rows) {
    Exec("BEGIN");
    try {
        Statement upsert(db_, "INSERT OR REPLACE INTO user_rows (user_id, class_name, record_id, values_text)"
                              " VALUES (?, ?, ?, ?)");
        for (const auto& [className, recordId, values] : rows) {
            upsert.Reset();
            upsert.Bind(1, userId).Bind(2, className).Bind(3, recordId).Bind(4, values).Step();
        }
        Exec("COMMIT");
    } catch (...) {
        Exec("ROLLBACK");
        throw;
    }
}

std::map<std::string, std::vector<std::string>> State::Rows(int64_t userId) {
    std::map<std::string, std::vector<std::string>> rows;
    // Sorting by record_id puts the lowest id first in each list, which callers taking front()
    // depend on. A class without rows has no entry in the map.
    Statement select(db_, "SELECT class_name, values_text FROM user_rows WHERE user_id = ? ORDER BY class_name, record_id");
    select.Bind(1, userId);
    while (select.Step()) rows[select.Text(0)].push_back(select.Text(1));
    return rows;
}

bool State::OperationIdTaken(int64_t operationId) {
    Statement select(db_, "SELECT 1 FROM operations WHERE operation_id = ?");
    select.Bind(1, operationId);
    return select.Step();
}

// A chosen id that is already in use breaks the UNIQUE constraint and throws; OperationIdTaken
// lets a caller ask beforehand.
int64_t State::PushOperation(int64_t userId, std::optional<int64_t> operationId, const std::string& updateRecords) {
    int64_t id = 0;
    if (operationId) {
        id = *operationId;
    } else {
        // Ids are unique across users, so the maximum is taken over the whole table: after 5 and 9
        // comes 10, and an empty table gives 1.
        Statement next(db_, "SELECT COALESCE(MAX(operation_id), 0) + 1 FROM operations");
        next.Step();
        id = next.Int(0);
    }
    Statement insert(db_, "INSERT INTO operations (operation_id, user_id, update_records, state) VALUES (?, ?, ?, ?)");
    insert.Bind(1, id).Bind(2, userId).Bind(3, updateRecords).Bind(4, kPending).Step();
    return id;
}

std::vector<Operation> State::TakeOperationsForDelivery(int64_t userId, int64_t now, int64_t redeliverySeconds) {
    std::vector<Operation> operations;
    Statement select(db_, "SELECT operation_id, update_records FROM operations WHERE user_id = ? AND"
                          " (state = 0 OR (state = 1 AND delivered_at <= ?)) ORDER BY seq");
    // With now 1000 and a wait of 30, an operation delivered at 970 is due again and one delivered
    // at 971 is not.
    select.Bind(1, userId).Bind(2, now - redeliverySeconds);
    while (select.Step()) operations.push_back({select.Int(0), select.Text(1), "delivered"});
    // Marking waits until the select has finished, so the updates do not alter rows it is still
    // walking. The new delivered_at restarts the wait.
    for (const auto& operation : operations) {
        Statement update(db_, "UPDATE operations SET state = 1, delivered_at = ? WHERE operation_id = ?");
        update.Bind(1, now).Bind(2, operation.operationId).Step();
    }
    return operations;
}

FinishResult State::FinishOperation(int64_t userId, int64_t operationId) {
    Statement update(db_, "UPDATE operations SET state = 2 WHERE operation_id = ? AND user_id = ?");
    update.Bind(1, operationId).Bind(2, userId).Step();
    // SQLite counts matched rows even if their value stays the same, so acknowledging twice gives
    // Acknowledged again. Another user's operation matches nothing and gives NotFound.
    return sqlite3_changes(db_) > 0 ? FinishResult::Acknowledged : FinishResult::NotFound;
}

std::vector<Operation> State::Operations(int64_t userId) {
    std::vector<Operation> operations;
    Statement select(db_, "SELECT operation_id, update_records, state FROM operations WHERE user_id = ? ORDER BY seq");
    select.Bind(1, userId);
    while (select.Step()) operations.push_back({select.Int(0), select.Text(1), StateName(select.Int(2))});
    return operations;
}

std::string State::OpenTransfer(int64_t userId, const std::string& password, int64_t expiresAt) {
    std::string code;
    Exec("BEGIN");
    try {
        Statement withdraw(db_, "DELETE FROM transfers WHERE user_id = ?");
        withdraw.Bind(1, userId).Step();
        // Draws until a code is free. Expired codes remain in the table until withdrawn, so they
        // count as taken.
        for (;;) {
            code = RandomFromAlphabet(8, "ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
            Statement taken(db_, "SELECT 1 FROM transfers WHERE code = ?");
            taken.Bind(1, code);
            if (!taken.Step()) break;
        }
        Statement insert(db_, "INSERT INTO transfers (code, user_id, password_hash, expires_at) VALUES (?, ?, ?, ?)");
        insert.Bind(1, code).Bind(2, userId).Bind(3, Sha256Hex(password)).Bind(4, expiresAt).Step();
        Exec("COMMIT");
    } catch (...) {
        Exec("ROLLBACK");
        throw;
    }
    return code;
}

// An expired code that is still stored counts as open here and also gives true.
bool State::CancelTransfer(int64_t userId) {
    Statement withdraw(db_, "DELETE FROM transfers WHERE user_id = ?");
    withdraw.Bind(1, userId).Step();
    return sqlite3_changes(db_) > 0;
}

FinishedTransfer State::FinishTransfer(const std::string& code, const std::string& password, int platform,
                                       const std::string& deviceName, int64_t now) {
    FinishedTransfer finished;
    Statement select(db_, "SELECT user_id, password_hash, expires_at FROM transfers WHERE code = ?");
    select.Bind(1, code);
    if (!select.Step()) return finished;
    const int64_t userId = select.Int(0);
    // The password is checked before the expiry, so Expired is reported only to a caller who knows
    // the password. Neither failure writes anything.
    if (!ConstantTimeEquals(select.Text(1), Sha256Hex(password))) {
        finished.result = TransferFinishResult::WrongPassword;
        return finished;
    }
    if (select.Int(2) <= now) {
        finished.result = TransferFinishResult::Expired;
        return finished;
    }
    finished.userId = userId;
    finished.secret = RandomHex(32);
    finished.accessToken = RandomHex(32);
    Exec("BEGIN");
    try {
        Statement done(db_, "DELETE FROM transfers WHERE user_id = ?");
        done.Bind(1, userId).Step();
        // Must precede the delete below, because it copies the token hashes from the rows which
        // that delete removes.
        Statement mark(db_, "INSERT OR REPLACE INTO handed_over_tokens (token_hash, user_id)"
                            " SELECT token_hash, user_id FROM access_tokens WHERE user_id = ?");
        mark.Bind(1, userId).Step();
        Statement remove(db_, "DELETE FROM access_tokens WHERE user_id = ?");
        remove.Bind(1, userId).Step();
        Statement token(db_, "INSERT INTO access_tokens (token_hash, user_id, expires_at) VALUES (?, ?, ?)");
        token.Bind(1, Sha256Hex(finished.accessToken)).Bind(2, userId).Bind(3, now + tokenLifetimeSeconds).Step();
        // Overwriting the hash ends the old secret, so the former device can no longer renew a
        // token with it.
        Statement user(db_, "UPDATE users SET secret_hash = ?, platform = ?, device_name = ? WHERE user_id = ?");
        user.Bind(1, Sha256Hex(finished.secret)).Bind(2, platform).Bind(3, deviceName).Bind(4, userId).Step();
        // The new device receives the whole account through its rows; what the old one was still to be
        // sent is in them already.
        Statement operations(db_, "UPDATE operations SET state = 2 WHERE user_id = ? AND state <> 2");
        operations.Bind(1, userId).Step();
        Exec("COMMIT");
    } catch (...) {
        Exec("ROLLBACK");
        throw;
    }
    finished.result = TransferFinishResult::Finished;
    return finished;
}

// Tells a token lost through a transfer from one that is unknown or merely expired;
// UserForAccessToken refuses them all alike.
bool State::HandedOverToken(const std::string& token) {
    if (token.empty()) return false;
    Statement select(db_, "SELECT 1 FROM handed_over_tokens WHERE token_hash = ?");
    select.Bind(1, Sha256Hex(token));
    return select.Step();
}

// The first call stores a new secret and later calls return it. Reset leaves the settings table
// alone, so the secret outlives it.
std::string State::CookieSecret() {
    Statement select(db_, "SELECT value FROM settings WHERE key = 'cookie_secret'");
    if (select.Step()) return select.Text(0);
    std::string secret = RandomHex(32);
    Statement insert(db_, "INSERT INTO settings (key, value) VALUES ('cookie_secret', ?)");
    insert.Bind(1, secret).Step();
    return secret;
}

void State::Reset() {
    // Clearing sqlite_sequence restarts the AUTOINCREMENT counters, so the next account gets user
    // id 1 again.
    Exec("BEGIN; DELETE FROM users; DELETE FROM access_tokens; DELETE FROM user_rows; DELETE FROM operations;"
         " DELETE FROM transfers; DELETE FROM handed_over_tokens; DELETE FROM sqlite_sequence; COMMIT");
}

}  // namespace testserver
