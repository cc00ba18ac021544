/*
 * Turns the server's tables into insert statements and swaps a database made from them for the
 * live one. Prepare only reads its input and opens no file, so its refusal costs nothing. Replace
 * trusts the plan as given and does the file work: clear leftovers, build, close, swap, reopen.
 * Both report through a bool-like result plus an optional reason text, and exceptions thrown while
 * building or opening are turned into that result.
 */
#include "screens/title/UserDataRebuild.h"

#include <cstdio>
#include <filesystem>

#include "data/AssetBundle.h"
#include "data/Change.h"
#include "data/Database.h"
#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "data/DatabaseFile.h"
#include "data/DefinitionTypeInfo.h"
#include "engine/Configuration.h"
#include "engine/Log.h"

namespace game {

namespace {

// Both tests are needed: the prefix keeps out registered tables that are not the player's, the
// lookup keeps out a "User..." name that has no registered type.
bool IsUserTable(const std::string& className) {
    return className.starts_with("User") && DefinitionTypeInfo::Find(className) != nullptr;
}

// The error-code overloads do not throw, and a file that is not there counts as nothing to do, so
// this can be called before and after a build alike.
void RemoveFileAndJournal(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    std::filesystem::remove(path + "-journal", ignored);
}

}  // namespace

std::string UserDataRebuild::BuildPath() { return DatabaseAccess::DatabasePath() + ".rebuild"; }

std::optional<UserDataRebuild::Plan> UserDataRebuild::Prepare(const std::vector<GetUserDataAPI::Table>& tables,
                                                              std::string* failure) {
    // Refusing returns none instead of the plan gathered so far, so a caller cannot receive half
    // an answer.
    auto refuse = [&](std::string reason) -> std::optional<Plan> {
        if (failure) *failure = std::move(reason);
        return std::nullopt;
    };
    Plan plan;
    for (const GetUserDataAPI::Table& table : tables) {
        if (!IsUserTable(table.class_name)) return refuse("\"" + table.class_name + "\" is not a user table");
        for (const std::string& values : table.records) {
            TableValueContainer row = TableValueContainer::CreateFromValuesString(table.class_name, values);
            if (row.Values().empty()) return refuse("a row of " + table.class_name + " is empty");
            std::optional<TableValueContainer::Statement> insert = row.ToInsertQuery();
            if (!insert) return refuse("a row of " + table.class_name + " names a column its table does not have");
            plan.inserts.push_back(std::move(*insert));
            ++plan.rowCount;
        }
    }
    return plan;
}

bool UserDataRebuild::Replace(const Plan& plan, std::string* failure) {
    const std::string path = DatabaseAccess::DatabasePath();
    const std::string building = BuildPath();
    auto fail = [&](std::string reason) {
        // The caller's reason is optional, but the half-built file is removed in either case.
        RemoveFileAndJournal(building);
        if (failure) *failure = std::move(reason);
        return false;
    };
    // A build that was interrupted, for example by the app being killed, may have left its file
    // here; its old tables and rows must not mix with the new ones.
    RemoveFileAndJournal(building);
    try {
        DatabaseFile::MakePrivate(building);
        Database database;
        database.Open(building, engine::Configuration::Global().Require(engine::Configuration::DatabaseKey));
        // These two types are added by hand beside the registry's. Prepare accepts no rows for
        // them, so their tables start out empty.
        std::vector<RecordType> types{RecordType::Of<Change>(), RecordType::Of<AssetBundle>()};
        const std::vector<RecordType>& registry = DefinitionTypeInfo::AllTableType();
        types.insert(types.end(), registry.begin(), registry.end());
        database.CreateTables(types);
        // Raw statements: no events, so nothing of the new rows is journaled.
        database.RunInTransaction([&] {
            for (const TableValueContainer::Statement& insert : plan.inserts)
                database.ExecuteNonQuery(insert.Text, insert.Values);
        });
        // Closed before the rename, so that the finished file is moved without a connection still
        // open on it.
        database.Close();
    } catch (const std::exception& error) {
        return fail(std::string("the new database could not be built: ") + error.what());
    }

    // The old database goes now. A rollback journal left beside it belongs to the old file and would
    // be played back into the new one, so it goes with it.
    DatabaseAccess::Close();
    std::error_code error;
    std::filesystem::remove(path + "-journal", error);
    // The rename sets `error` afresh, so the test below judges the rename alone.
    std::filesystem::rename(building, path, error);
    if (error) {
        const std::string reason = "the new database could not be put in place: " + error.message();
        // After a failed rename the old file is still at `path`, so opening it brings the old data
        // back. A failure to reopen is only logged, and the caller gets the rename's reason.
        try {
            DatabaseAccess::Open();
        } catch (const std::exception& reopen) {
            engine::Log::Error(std::string("the database could not be opened again: ") + reopen.what());
        }
        return fail(reason);
    }
    try {
        DatabaseAccess::Open();
    } catch (const std::exception& reopen) {
        if (failure) *failure = std::string("the new database could not be opened: ") + reopen.what();
        return false;
    }
    return true;
}

}  // namespace game
