/*
 * Keeps the application's one open database, journals writes of user records and turns database
 * failures into a lock or a result for the caller. Open builds the database, hooks the journal
 * into its commits and publishes it only once its tables exist. The guarded writes of the header
 * and the raw statements here pass their failures to CheckLock, whose lock holds until the next
 * Open. The offline guard works through two stored callbacks, one that closes its box and one that
 * waits for the closing.
 */
#include "data/DatabaseAccess.h"

#include "data/MasterCharacters.h"
#include "ui/TextHelper.h"

#include <filesystem>

#include "data/AssetBundle.h"
#include "data/Change.h"
#include "data/DefinitionTypeInfo.h"
#include "engine/Configuration.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/RealTime.h"

namespace game {

Database& DatabaseAccess::RequireDatabase() {
    // Not a DatabaseException, so SelectAllOrEmpty lets it through: reading before Open is not
    // treated as an unreadable table.
    if (!database) throw std::logic_error("the database is not open");
    return *database;
}

void DatabaseAccess::WarnUnread(std::string_view reader, const DatabaseException& failure) {
    engine::Log::Warning(std::string(reader) + ": " + failure.what());
}

void DatabaseAccess::Open() {
    // The old database goes first, so a failure further down leaves none open, and guarded writes
    // then return false.
    Close();
    isLocked = false;
    std::string key = engine::Configuration::Global().Require(engine::Configuration::DatabaseKey);
    auto opened = std::make_unique<Database>();
    opened->Open(DatabasePath(), key);
    // The journal row of a write or a transaction is inserted before its COMMIT, so that the data
    // and the journal stand or fall together.
    Database* journaled = opened.get();
    // The raw pointer stays valid because the handler lives in that database's own event sender,
    // and moving the unique_ptr below does not move the object.
    opened->EventSender().EventCommitting().Add(
        [journaled](const std::vector<DatabaseEvent>& events) { OnSendDatabaseEvent(*journaled, events); });

    // Every table in one transaction: a new file is made in one commit, not one per table.
    std::vector<RecordType> types{RecordType::Of<Change>(), RecordType::Of<AssetBundle>()};
    const std::vector<RecordType>& registry = DefinitionTypeInfo::AllTableType();
    types.insert(types.end(), registry.begin(), registry.end());
    opened->CreateTables(types);
    std::set<std::type_index> writable;
    // Built from the same list as the tables, so a guarded write cannot reach a class whose table
    // was not created here.
    for (const RecordType& type : types) writable.insert(type.Type());
    database = std::move(opened);
    writableTypes = std::move(writable);
    ++openingCount;
    InstallItemTableOfTexts();
}

// The rich-text item tags of the widget kit read the Item master table through this.
void DatabaseAccess::InstallItemTableOfTexts() {
    TextHelperServices& texts = TextHelperServices::Installed();
    // Captures no database: each call reads the one open at that time, so the function still works
    // after a reopen. The first matching row wins.
    texts.ResourceOfItem = [](int itemID) -> std::optional<int> {
            for (const Item& item : SelectFrom<Item>())
                if (item.id == itemID) return item.item_resource_id;
            return std::nullopt;
        };
    texts.ResourceOfType = [](ItemType itemType) -> std::optional<int> {
            for (const Item& item : SelectFrom<Item>())
                if (item.item_type == itemType) return item.item_resource_id;
            return std::nullopt;
        };
}

void DatabaseAccess::Close() {
    if (!database) return;
    // Closed explicitly, since queries still held may share the connection. The lock is left as it
    // is; only Open clears it.
    database->Close();
    database.reset();
    writableTypes.clear();
}

std::string DatabaseAccess::DatabasePath() {
    std::string folder = engine::Engine::Current().Get<engine::DataFolder>().CanonicalPath();
    // "/data/" and "/data" both give "/data/A".
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder + "/" + DatabaseName;
}

bool DatabaseAccess::IsExistJornalFile() {
    std::error_code error;
    // SQLite names its rollback journal after the database file with this suffix. A check that
    // fails counts as no journal, and so does not lock.
    return std::filesystem::exists(DatabasePath() + "-journal", error);
}

bool DatabaseAccess::ExecuteNonQuery(std::string_view text, const std::vector<Value>& values) {
    bool ran = false;
    GuardedRaw([&](Database& db) {
        db.ExecuteNonQuery(text, values);
        // Reached only when the statement did not throw; a refusal or a dropped failure leaves it
        // false.
        ran = true;
    });
    return ran;
}

std::optional<std::vector<Simple>> DatabaseAccess::ExecuteQuerySimple(std::string_view text,
                                                                      const std::vector<Value>& values) {
    std::optional<std::vector<Simple>> rows;
    // An empty list means the query ran and found nothing; none means it was refused or failed.
    GuardedRaw([&](Database& db) { rows = db.ExecuteQuerySimple(text, values); });
    return rows;
}

DatabaseAccess::TransactionOutcome DatabaseAccess::TryInTransaction(const std::function<bool()>& writes) {
    // Thrown through RunInTransaction to roll back writes that reported a write not done.
    struct NotWritten {};
    TransactionOutcome outcome;
    if (!database) {
        outcome.Failure = "the database is not open";
        return outcome;
    }
    // Has to precede the try: BeginTransaction would throw, and the extra rollback at the end
    // would then undo the transaction of another owner.
    if (database->IsInTransaction()) {
        outcome.Failure = "a transaction is already open";
        return outcome;
    }
    try {
        database->RunInTransaction([&] {
            // Caught below without setting Failure, so an empty text tells the caller that the
            // writes themselves returned false.
            if (!writes()) throw NotWritten{};
        });
        outcome.Committed = true;
    } catch (const NotWritten&) {
    } catch (const std::exception& failure) {
        outcome.Failure = failure.what();
    }
    // RunInTransaction drops a failed rollback in favour of the failure that caused it; the
    // transaction it leaves open is rolled back once more here, or reported.
    if (!outcome.Committed && database && database->IsInTransaction()) {
        try {
            database->Rollback();
        } catch (const std::exception& failure) {
            engine::Log::Error(std::string("rollback failed: ") + failure.what());
        }
    }
    return outcome;
}

void DatabaseAccess::CheckLock(const DatabaseException& failure) {
    // The file is looked up last, only for a busy result while unlocked. Busy without a journal is
    // dropped as a passing failure and does not lock.
    if (failure.Result() != SQLite3::Result::Busy || isLocked || !IsExistJornalFile()) return;
    const DatabaseAccessServices& services = DatabaseAccessServices::Installed();
    if (services.ShowOneButtonBox) {
        OneButtonBox box;
        box.Message = LockedMessage;
        box.ButtonText = LockedButton;
        box.OnButton = [] {
            if (const auto& returnToTitle = DatabaseAccessServices::Installed().ReturnToTitle) returnToTitle();
        };
        services.ShowOneButtonBox(box);
    }
    // Set even when no box can be shown. It also keeps later failures from showing a second box.
    isLocked = true;
}

void DatabaseAccess::OnSendDatabaseEvent(Database& db, const std::vector<DatabaseEvent>& events) {
    Change change;
    bool journaled = false;
    for (const DatabaseEvent& event : events) {
        if (!event.Record) continue;
        const std::string& className = event.Record.ClassName();
        // For events of classes UserA, Item and UserB, the one journal row holds UserA and UserB,
        // in that order.
        if (className == Change::DbTableName() || !className.starts_with("User")) continue;
        change.AddChangedRecord(event.Record);
        journaled = true;
    }
    // A commit without user records leaves no empty journal row.
    if (!journaled) return;
    change.change_at = RealTime::Now();
    // The commit's transaction is still open, so Insert joins it and does not start one of its
    // own, which would commit and call this handler again.
    db.Insert(change);
}

void DatabaseAccess::UpdateUserData() {
    if (isLocked) return;
    if (const auto& upload = DatabaseAccessServices::Installed().UpdateUserData) upload();
}

void DatabaseAccess::CheckMaxChangeCountAndShowWarningMessage(std::function<void()> onCheckPassed) {
    const DatabaseAccessServices& services = DatabaseAccessServices::Installed();
    bool reachable = !services.IsReachable || services.IsReachable();
    // The rows are counted only when offline: 99 let the action run, 100 stop it.
    if (!reachable && SelectFrom<Change>().Count() >= MaxChangeCount) {
        // Replaces an action still waiting from an earlier check, which then never runs.
        onMaxChangeCountCheckPassedCallback = onCheckPassed ? std::move(onCheckPassed) : [] {};
        // A box shown by an earlier check would otherwise stay on screen with nothing to close it.
        if (dismissMaxChangeCountBox) std::exchange(dismissMaxChangeCountBox, nullptr)();
        OneButtonBox box;
        box.Message = MaxChangeCountMessage;
        box.ButtonText = MaxChangeCountButton;
        // The button only asks for another upload; the box stays until
        // DismissMaxChangeCountWarningMessageBox is called.
        box.OnButton = [] { UpdateUserData(); };
        std::function<void()> dismiss = services.ShowOneButtonBox ? services.ShowOneButtonBox(box) : nullptr;
        // The empty action stands for a box without a dismisser. Without it the warning would
        // count as not shown, and the waiting action could not be released.
        dismissMaxChangeCountBox = dismiss ? std::move(dismiss) : [] {};
        return;
    }
    if (onCheckPassed) onCheckPassed();
}

void DatabaseAccess::DismissMaxChangeCountWarningMessageBox() {
    if (!dismissMaxChangeCountBox) return;
    std::exchange(dismissMaxChangeCountBox, nullptr)();
    // Both callbacks are taken out before the action runs, because it may call the check again and
    // store new ones.
    std::function<void()> waiting = std::exchange(onMaxChangeCountCheckPassedCallback, nullptr);
    if (waiting) waiting();
}

}  // namespace game
