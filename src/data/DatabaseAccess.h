#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "data/Database.h"

namespace game {

// A not-cancelable box with an empty title, one message and one button: the box kind
// MessageBoxOneButton of the box system.
struct OneButtonBox {
    std::string Message;
    std::string ButtonText;
    std::function<void()> OnButton;
};

// What the database access needs from the layers above it. Each provider fills its part in its
// Install() (DatabaseAccessServices::Installed().IsReachable = ...): the framework the box and title
// services, the API client the reachability, the journal upload its upload. Until then (and for a part
// left empty) no box is shown, the network counts as reachable and the upload does nothing.
struct DatabaseAccessServices {
    // Shows the box at once through the box manager and gives the action that dismisses it.
    std::function<std::function<void()>(const OneButtonBox& box)> ShowOneButtonBox;
    // The lock box's button: dismisses every box (MessageBoxManager.DismissAll) and clears the
    // scene stacks to the scene "Title" without arguments (SceneStacker.ClearAndPush).
    std::function<void()> ReturnToTitle;
    // Whether the API client sees the network (API.IsReachable).
    std::function<bool()> IsReachable;
    // Queues the upload of the change journal; installed by the journal upload (ChangeUpload in net).
    std::function<void()> UpdateUserData;

    // The services in force.
    static DatabaseAccessServices& Installed() {
        static DatabaseAccessServices services;
        return services;
    }
};

// The one local database of the application, as a static facade. Opens the encrypted file "A" in
// the application's data folder and creates every registered table; reads whole tables as
// queries; writes records and runs raw statements only for the tables it created, dropping their
// database failures. A write that finds the file busy while the journal file of an interrupted
// transaction lies beside it locks the database until the next Open: the player is told once and
// sent to the title, and writes and raw statements do nothing meanwhile. Reads and transactions
// are never refused. Main thread only.
class DatabaseAccess {
public:
    static constexpr const char* DatabaseName = "A";
    // Journal rows waiting for upload at which the offline guard stops the player.
    static constexpr int MaxChangeCount = 100;

    // The lock box.
    static constexpr const char* LockedMessage = "データが破損した可能性があります\nデータ修復をお試しください";
    static constexpr const char* LockedButton = "タイトルへ";
    // The offline warning box.
    static constexpr const char* MaxChangeCountMessage = "データをバックアップするため、\nネットワークに接続してください。";
    static constexpr const char* MaxChangeCountButton = "リトライ";

    // Opens (or reopens) the file with the configured database key ("database_key"), unlocks, and
    // creates or extends the journal table, the asset-bundle table and every table of the
    // registry, in that order. Failures pass to the caller as DatabaseException.
    static void Open();
    // Closes the open database, if any, and forgets it.
    static void Close();
    static bool IsOpen() { return database != nullptr; }
    // The open database, or null (for the change journal, which writes past the guard).
    static Database* GetDatabase() { return database.get(); }
    // How many times Open has succeeded in this process; tells caches that the database they follow
    // was replaced.
    static unsigned OpeningCount() { return openingCount; }

    // The database file: "A" in the application's data folder.
    static std::string DatabasePath();
    static bool IsLocked() { return isLocked; }
    // Whether the rollback journal "A-journal" lies beside the database file.
    static bool IsExistJornalFile();

    // The whole table as a query; works while locked.
    template <Record T>
    static Query<T> SelectFrom() {
        return RequireDatabase().SelectFrom<T>();
    }
    // Every row of the table, or none when the database refuses the read, which is logged as a
    // warning with the reader's name ("<reader>: <reason>"): a screen shows what it can rather than
    // stop.
    template <Record T>
    static std::vector<T> SelectAllOrEmpty(std::string_view reader) {
        try {
            return SelectFrom<T>().ToList();
        } catch (const DatabaseException& failure) {
            WarnUnread(reader, failure);
            return {};
        }
    }

    // Guarded writes: nothing while locked or for a class whose table the last Open did not create;
    // database failures go to the lock check and are dropped. Each tells whether the row was
    // written: false while locked, for a class without its table, and for any failure, a busy file
    // without a journal file beside it included. A caller that goes on as if the row were written
    // checks it; one whose write may be lost can ignore it.
    template <Record T>
    static bool Insert(T& record) {
        return Guarded<T>([&](Database& db) { db.Insert(record); });
    }
    template <Record T>
    static bool Update(const T& record) {
        return Guarded<T>([&](Database& db) { db.Update(record); });
    }
    template <Record T>
    static bool Delete(const T& record) {
        return Guarded<T>([&](Database& db) { db.Delete(record); });
    }
    // Deletes the records' rows in one transaction: all of them, or none when one fails (the failure
    // goes to the lock check and is dropped, as for Delete). Tells whether they were deleted; false
    // also when refused. Inside an open transaction the deletes join it and its owner decides.
    template <Record T>
    static bool DeleteAll(const std::vector<T>& records) {
        bool deleted = false;
        Guarded<T>([&](Database& db) {
            auto deleteEach = [&] {
                for (const T& record : records) db.Delete(record);
            };
            if (db.IsInTransaction())
                deleteEach();
            else
                db.RunInTransaction(deleteEach);
            deleted = true;
        });
        return deleted;
    }
    // The inserted row of defaults as read back; none when refused or failed.
    template <Record T>
    static std::optional<T> InsertDefault() {
        std::optional<T> row;
        Guarded<T>([&](Database& db) { row = db.InsertDefault<T>(); });
        return row;
    }

    // Guarded raw statements: nothing (none) while locked; database failures go to the lock check
    // and are dropped (none). ExecuteNonQuery tells whether the statement ran, so that a caller
    // writing several rows in one transaction (server operations, take-over, data repair, the
    // master-data load) can roll back when one of them did not. Their events carry no record and
    // are never journaled.
    static bool ExecuteNonQuery(std::string_view text, const std::vector<Value>& values = {});
    static std::optional<std::vector<Simple>> ExecuteQuerySimple(std::string_view text,
                                                                 const std::vector<Value>& values = {});
    template <Record T>
    static std::optional<std::vector<T>> ExecuteQuery(std::string_view text, const std::vector<Value>& values = {}) {
        std::optional<std::vector<T>> rows;
        GuardedRaw([&](Database& db) { rows = db.ExecuteQuery<T>(text, values); });
        return rows;
    }

    // Transactions, straight to the database: not refused while locked; failures pass to the caller.
    static bool IsInTransaction() { return RequireDatabase().IsInTransaction(); }
    static void BeginTransaction() { RequireDatabase().BeginTransaction(); }
    static void Commit() { RequireDatabase().Commit(); }
    static void Rollback() { RequireDatabase().Rollback(); }
    static void RunInTransaction(const std::function<void()>& action) { RequireDatabase().RunInTransaction(action); }

    // What TryInTransaction did: whether it committed, and otherwise the failure that rolled it back
    // (empty when the writes themselves reported that one of them did not run).
    struct TransactionOutcome {
        bool Committed = false;
        std::string Failure;
        explicit operator bool() const { return Committed; }
    };
    // Runs writes that must stand or fall together in one transaction of RunInTransaction: committed
    // (with the journal row of its user records, inserted before the COMMIT) when the writes return
    // true; rolled back when they return false, raise, or the commit fails. Never raises: no open
    // database, a transaction already open (which is left as it is) and every failure come back in
    // the outcome. A rollback that fails too is logged. The caller restores the copies it cached of
    // the rows written when the outcome is not committed.
    static TransactionOutcome TryInTransaction(const std::function<bool()>& writes);

    // Table receivers of the open database's events; they go with the database at the next Open.
    using ReceiverId = DatabaseEventSender::ReceiverId;
    static ReceiverId AddEventReceiver(const RecordType& type, DatabaseEventSender::Callback callback) {
        return RequireDatabase().EventSender().AddReceiver(type, std::move(callback));
    }
    static void RemoveEventReceiver(const RecordType& type, ReceiverId id) {
        if (database) database->EventSender().RemoveReceiver(type, id);
    }
    template <Record T>
    static ReceiverId AddEventReceiver(DatabaseEventSender::Callback callback) {
        return AddEventReceiver(RecordType::Of<T>(), std::move(callback));
    }
    template <Record T>
    static void RemoveEventReceiver(ReceiverId id) {
        RemoveEventReceiver(RecordType::Of<T>(), id);
    }

    // Uploads the change journal through the upload hook; nothing while locked.
    static void UpdateUserData();

    // The change journal: of the events given before a commit, every record of a user table (a
    // class name beginning with "User") becomes one line of one new Change row, in event order,
    // inserted into the same transaction. Events without a record (raw statements) and the journal's
    // own rows are not journaled. A failure of the insert fails the commit. Installed on every
    // database that Open opens.
    static void OnSendDatabaseEvent(Database& database, const std::vector<DatabaseEvent>& events);

    // The offline guard: while the network is unreachable and at least MaxChangeCount journal rows
    // wait, shows the offline warning box and keeps the action until an upload finds the journal
    // empty; otherwise runs the action at once.
    static void CheckMaxChangeCountAndShowWarningMessage(std::function<void()> onCheckPassed = {});
    // Closes the offline warning box, when shown, and runs the action that waited for it.
    static void DismissMaxChangeCountWarningMessageBox();
    static bool IsMaxChangeCountWarningShown() { return static_cast<bool>(dismissMaxChangeCountBox); }

private:
    static void InstallItemTableOfTexts();
    // The open database; throws std::logic_error when none is open.
    static Database& RequireDatabase();
    static void WarnUnread(std::string_view reader, const DatabaseException& failure);
    static bool IsWritable(const std::type_index& type) { return writableTypes.contains(type); }
    // The failure of a guarded operation: locks on a busy file with a journal file beside it.
    static void CheckLock(const DatabaseException& failure);

    // Whether the operation ran.
    template <Record T, class F>
    static bool Guarded(F&& operation) {
        if (isLocked || !database || !IsWritable(std::type_index(typeid(T)))) return false;
        try {
            operation(*database);
            return true;
        } catch (const DatabaseException& failure) {
            CheckLock(failure);
            return false;
        }
    }
    template <class F>
    static void GuardedRaw(F&& operation) {
        if (isLocked || !database) return;
        try {
            operation(*database);
        } catch (const DatabaseException& failure) {
            CheckLock(failure);
        }
    }

    static inline std::unique_ptr<Database> database;
    static inline std::set<std::type_index> writableTypes;
    static inline bool isLocked = false;
    static inline unsigned openingCount = 0;
    static inline std::function<void()> dismissMaxChangeCountBox;
    static inline std::function<void()> onMaxChangeCountCheckPassedCallback;
};

}  // namespace game
