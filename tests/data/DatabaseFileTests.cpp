#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>

#include "DatabaseTestSupport.h"
#include "SampleRecords.h"

namespace game::testing {
namespace {

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 07777;
    return st.st_mode & 0777;
}

// A umask that would let others read new files, for the length of a test.
class OpenUmask {
public:
    OpenUmask() : saved(::umask(022)) {}
    ~OpenUmask() { ::umask(saved); }

private:
    mode_t saved;
};

// A file with one SampleMaster row, written through the database layer.
void WriteSampleFile(const std::string& path) {
    Database database;
    database.Open(path, DatabaseKey());
    database.CreateTable<SampleMaster>();
    SampleMaster row;
    row.id = 5;
    row.name = "猫又";
    database.Insert(row);
}

// A native connection that sets exactly the given statements after the key and reads the file.
// SQLITE_OK when the sample row could be read.
int ReadWithNativeConnection(const std::string& path, const std::vector<std::string>& settings) {
    sqlite3* handle = nullptr;
    int result = sqlite3_open(path.c_str(), &handle);
    if (result == SQLITE_OK) result = sqlite3_key(handle, DatabaseKey().data(), static_cast<int>(DatabaseKey().size()));
    for (const std::string& setting : settings)
        if (result == SQLITE_OK) result = sqlite3_exec(handle, setting.c_str(), nullptr, nullptr, nullptr);
    std::string name;
    if (result == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        result = sqlite3_prepare_v2(handle, "SELECT name FROM SampleMaster WHERE id = 5", -1, &statement, nullptr);
        if (result == SQLITE_OK) {
            result = sqlite3_step(statement);
            if (result == SQLITE_ROW) {
                name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                result = name == "猫又" ? SQLITE_OK : SQLITE_MISMATCH;
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(handle);
    return result;
}

// The settings every database file has had so far, written out here by hand: a change of the
// code's settings must show up as a failing test, not be copied into it.
const std::vector<std::string>& FileSettings() {
    static const std::vector<std::string> settings = {
        "PRAGMA cipher_page_size = 1024",
        "PRAGMA kdf_iter = 64000",
        "PRAGMA cipher_use_hmac = ON",
    };
    return settings;
}

std::string PragmaValue(SQLite3Connection& connection, const std::string& name) {
    auto rows = connection.ExecuteQuerySimple("PRAGMA " + name);
    if (rows.size() != 1) return "<" + std::to_string(rows.size()) + " rows>";
    const Value& value = rows[0][name]->Value;
    if (const std::string* text = value.TryGet<std::string>()) return *text;
    if (const std::int32_t* number = value.TryGet<std::int32_t>()) return std::to_string(*number);
    return "<no text>";
}

void ExpectFileSettings(SQLite3Connection& connection) {
    EXPECT_EQ(PragmaValue(connection, "cipher_page_size"), "1024");
    EXPECT_EQ(PragmaValue(connection, "kdf_iter"), "64000");
    EXPECT_EQ(PragmaValue(connection, "cipher_use_hmac"), "1");
}

// Sets the library's process-wide defaults to other values, as a newer library has them, and
// puts the library's own back afterwards.
class OtherLibraryDefaults {
public:
    OtherLibraryDefaults() {
        for (const auto& [name, value] : Others()) {
            saved.emplace_back(name, Run("PRAGMA " + name));
            Run("PRAGMA " + name + " = " + value);
        }
    }
    ~OtherLibraryDefaults() {
        for (const auto& [name, value] : saved) Run("PRAGMA " + name + " = " + value);
    }

private:
    static const std::vector<std::pair<std::string, std::string>>& Others() {
        static const std::vector<std::pair<std::string, std::string>> others = {
            {"cipher_default_page_size", "4096"},
            {"cipher_default_kdf_iter", "256000"},
            {"cipher_default_use_hmac", "0"},
        };
        return others;
    }
    // Runs the statement on a keyed connection of its own; the text of the first result column.
    static std::string Run(const std::string& statement) {
        sqlite3* handle = nullptr;
        sqlite3_open(":memory:", &handle);
        sqlite3_key(handle, "k", 1);
        std::string value;
        sqlite3_stmt* prepared = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(handle, statement.c_str(), -1, &prepared, nullptr), SQLITE_OK) << statement;
        if (sqlite3_step(prepared) == SQLITE_ROW && sqlite3_column_text(prepared, 0))
            value = reinterpret_cast<const char*>(sqlite3_column_text(prepared, 0));
        sqlite3_finalize(prepared);
        sqlite3_close(handle);
        return value;
    }

    std::vector<std::pair<std::string, std::string>> saved;
};

TEST(DatabaseFileMode, ANewFileAndItsJournalArePrivate) {
    OpenUmask umask;
    TempFolder folder;
    std::string path = folder.File("A");
    Database database;
    database.Open(path, DatabaseKey());
    EXPECT_EQ(ModeOf(path), 0600u);
    database.CreateTable<SampleMaster>();
    EXPECT_EQ(ModeOf(path), 0600u);

    database.BeginTransaction();
    SampleMaster row;
    row.id = 1;
    database.Insert(row);
    EXPECT_EQ(ModeOf(path + "-journal"), 0600u) << "the journal of an open transaction";
    database.Commit();
}

TEST(DatabaseFileMode, AnExistingFileThatOthersCouldReadIsMadePrivate) {
    TempFolder folder;
    std::string path = folder.File("A");
    WriteSampleFile(path);
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    Database database;
    database.Open(path, DatabaseKey());
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(database.SelectFrom<SampleMaster>().Count(), 1);
}

TEST(DatabaseCipher, ANewFileHasTheFixedSettings) {
    TempFolder folder;
    std::string path = folder.File("A");
    WriteSampleFile(path);

    SQLite3Connection connection;
    connection.Open(path, DatabaseKey());
    ExpectFileSettings(connection);

    // A fresh native connection with only these settings reads the file; a change of any one of
    // them does not, so each is a property of the file.
    EXPECT_EQ(ReadWithNativeConnection(path, FileSettings()), SQLITE_OK);
    for (std::size_t changed = 0; changed < FileSettings().size(); ++changed) {
        std::vector<std::string> other = FileSettings();
        other[changed] = std::vector<std::string>{"PRAGMA cipher_page_size = 4096", "PRAGMA kdf_iter = 256000",
                                                  "PRAGMA cipher_use_hmac = OFF"}[changed];
        EXPECT_EQ(ReadWithNativeConnection(path, other), SQLITE_NOTADB) << other[changed];
    }
}

TEST(DatabaseCipher, ALibraryWithOtherDefaultsReadsTheFilesThatExist) {
    TempFolder folder;
    std::string existing = folder.File("A");
    WriteSampleFile(existing);

    OtherLibraryDefaults defaults;
    // With the library's defaults alone the file is unreadable...
    ASSERT_EQ(ReadWithNativeConnection(existing, {}), SQLITE_NOTADB);
    // ...through the database layer it is read as before.
    {
        Database database;
        database.Open(existing, DatabaseKey());
        auto rows = database.SelectFrom<SampleMaster>().ToList();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].name, "猫又");
    }
    // And a file made now has the same settings as the files before it.
    std::string made = folder.File("B");
    WriteSampleFile(made);
    SQLite3Connection connection;
    connection.Open(made, DatabaseKey());
    ExpectFileSettings(connection);
    EXPECT_EQ(ReadWithNativeConnection(made, FileSettings()), SQLITE_OK);
}

}  // namespace
}  // namespace game::testing
