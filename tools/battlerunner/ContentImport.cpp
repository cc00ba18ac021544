/*
 * Reads JSON content files and writes their rows into the application database, which must already
 * be open. Each import runs its whole loop inside one InTransaction call, so an exception from a
 * file or row undoes what that call had written. A table goes through TableHasRows first, which
 * checks its name and lets filled tables be skipped; InsertRows then turns each JSON object into a
 * values string, and from that into an insert statement.
 */
#include "ContentImport.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "data/DatabaseAccess.h"
#include "data/DefinitionTypeInfo.h"
#include "data/TableValueContainer.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Parsing runs with exceptions off, so broken text comes back as a discarded value and is reported
// here with the path. The ordered JSON type keeps the columns in the order of the file.
Json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    Json json = Json::parse(in, nullptr, false);
    if (json.is_discarded()) throw std::runtime_error(path.string() + " is not JSON");
    return json;
}

// The value text of one column: bools 1 and 0, integers in decimal, floats in their shortest
// single-precision form, texts as they are, null as the empty text.
std::string ValueText(const Json& value) {
    if (value.is_null()) return "";
    if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
    if (value.is_number_integer()) return value.dump();
    if (value.is_number_float()) {
        char buffer[32];
        // The value is narrowed to float before printing, so 0.1 gives "0.1" and not the longer
        // digits of the nearest double.
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value.get<float>());
        return std::string(buffer, result.ptr);
    }
    if (value.is_string()) return value.get<std::string>();
    throw std::invalid_argument("a column holds an array or an object");
}

// Whether a table of the client has rows; a name that is no table of the client is refused before it
// reaches a statement.
bool TableHasRows(const std::string& className) {
    const RecordType* table = DefinitionTypeInfo::Find(className);
    if (!table) throw std::runtime_error(className + " is not a table of the client");
    auto rows = DatabaseAccess::ExecuteQuerySimple("SELECT 1 AS one FROM \"" + std::string(table->Name()) + "\" LIMIT 1");
    return rows && !rows->empty();
}

// Inserts the rows of one table; the class must be a registered table and every key one of its
// columns.
int InsertRows(const std::string& className, const Json& rows, const std::string& source) {
    if (!rows.is_array()) throw std::runtime_error(source + ": the rows are not an array");
    int written = 0;
    for (const Json& row : rows) {
        if (!row.is_object()) throw std::runtime_error(source + ": a row is not an object");
        std::string values;
        for (auto it = row.begin(); it != row.end(); ++it) {
            std::string text = ValueText(it.value());
            // A semicolon separates the columns and double quotes enclose texts in the values
            // string, so a text holding either would be split wrongly. A row {"id": 3, "name":
            // "a"} becomes id=3;name="a".
            if (text.find_first_of(";\"") != std::string::npos)
                throw std::runtime_error(source + ": column " + it.key() + " holds ; or \"");
            if (!values.empty()) values += ';';
            values += it.key() + "=";
            // Only JSON strings are quoted: an empty string becomes "" while a null leaves nothing
            // after the equals sign.
            values += it.value().is_string() ? "\"" + text + "\"" : text;
        }
        auto statement = TableValueContainer::CreateFromValuesString(className, values).ToInsertQuery();
        if (!statement) throw std::runtime_error(source + ": " + className + " is not a table of the client");
        if (!DatabaseAccess::ExecuteNonQuery(statement->Text, statement->Values))
            throw std::runtime_error(source + ": a row of " + className + " was refused");
        ++written;
    }
    return written;
}

// Commit sits inside the try block, so a commit that throws is rolled back too. The exception is
// then passed on unchanged, and the count is returned only after a successful commit.
template <class F>
int InTransaction(F&& body) {
    int written = 0;
    DatabaseAccess::BeginTransaction();
    try {
        written = body();
        DatabaseAccess::Commit();
    } catch (...) {
        DatabaseAccess::Rollback();
        throw;
    }
    return written;
}

}  // namespace

int ContentImport::ImportMasterTables(const std::string& contentFolder) {
    fs::path folder = fs::path(contentFolder) / "master";
    // The set sorts the paths, because a directory is listed in no particular order; the tables
    // are thus imported in the same order on each run.
    std::set<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".json") files.insert(entry.path());
    if (files.empty()) throw std::runtime_error("no master tables in " + folder.string());
    return InTransaction([&] {
        int written = 0;
        for (const fs::path& file : files) {
            std::string className = file.stem().string();
            if (TableHasRows(className)) continue;
            written += InsertRows(className, ReadJson(file), file.string());
        }
        return written;
    });
}

int ContentImport::ImportNewUserRows(const std::string& contentFolder, const std::string& now) {
    static const std::set<std::string> tables = {"UserPlayingStatus", "UserFollower", "UserFollowerLibrary",
                                                 "UserParty", "UserPartyFollower", "UserFacility", "UserItem"};
    fs::path file = fs::path(contentFolder) / "new_user.json";
    Json json = ReadJson(file);
    return InTransaction([&] {
        int written = 0;
        for (const Json& table : json.value("tables", Json::array())) {
            std::string className = table.value("class_name", "");
            // Tables outside the list are skipped, which is how the account row stays out; an
            // entry without a class name counts as one of them.
            if (!tables.contains(className) || TableHasRows(className)) continue;
            Json rows = table.value("rows", Json::array());
            for (Json& row : rows)
                for (auto it = row.begin(); it != row.end(); ++it)
                    if (it.value() == "{now}") it.value() = now;
            written += InsertRows(className, rows, file.string());
        }
        return written;
    });
}

}  // namespace game
