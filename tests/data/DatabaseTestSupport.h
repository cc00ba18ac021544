#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/Database.h"
#include "engine/Configuration.h"
#include "data/Record.h"
#include "support/TempFolder.h"

namespace game::SQLite3 {
inline void PrintTo(Result result, std::ostream* out) { *out << ResultName(result); }
}  // namespace game::SQLite3

namespace game::testing {

// The development database key, from the configuration named by CLIENT_CONFIG (the repository's
// development file when the test binary runs on its own).
inline const std::string& DatabaseKey() {
    static const std::string key = [] {
        engine::Configuration configuration;
        std::string error;
        bool loaded = std::getenv("CLIENT_CONFIG")
                          ? configuration.Load(0, nullptr, &error)
                          : configuration.LoadFile(CLIENT_SOURCE_DIR "/config/development.json", &error);
        if (!loaded) throw std::runtime_error(error);
        return configuration.Require(engine::Configuration::DatabaseKey);
    }();
    return key;
}

// A folder of its own, removed with everything in it.
using ::test_support::TempFolder;

// A database file in a temporary folder, opened with the development key.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { database.Open(Path(), DatabaseKey()); }
    std::string Path() const { return folder.File("A"); }

    TempFolder folder;
    Database database;
};

// The names of the columns the file holds for a table, in order.
inline std::vector<std::string> FileColumns(Database& database, const std::string& table) {
    std::vector<std::string> names;
    for (const Simple& row : database.ExecuteQuerySimple("PRAGMA TABLE_INFO ( \"" + table + "\" )"))
        names.push_back(*row.FindValue("name")->Value.TryGet<std::string>());
    return names;
}

// Runs the call and gives the DatabaseException it raises; fails the test when it raises none.
template <class F>
DatabaseException Raised(F&& call) {
    try {
        call();
    } catch (const DatabaseException& e) {
        return e;
    }
    ADD_FAILURE() << "no DatabaseException raised";
    return DatabaseException("none");
}

}  // namespace game::testing
