#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/Simple.h"
#include "data/Table.h"
#include "data/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace game {

// The connection to the encrypted database file. Statements are compiled once and kept, per
// connection, by their text: a later call with the same text resets the kept statement and binds
// its new values. Statements that change the schema (CREATE, ALTER, DROP, ATTACH, DETACH) are
// never kept, and running one lets go of every kept statement, as closing or reopening the
// connection does. Every failure of the native interface is a DatabaseException with the SQLite
// result code.
class SQLite3Connection {
    struct CachedStatement;

public:
    // A statement in use, its values bound. When it goes, a kept statement is reset (also after a
    // failure or a read stopped halfway) and its values unbound, ready for its next use; any other
    // is finalized.
    class Statement {
    public:
        Statement(Statement&& other) noexcept : handle(other.handle), cached(other.cached) {
            other.handle = nullptr;
            other.cached = nullptr;
        }
        Statement& operator=(Statement&&) = delete;
        ~Statement();
        sqlite3_stmt* Handle() const { return handle; }

    private:
        friend class SQLite3Connection;
        Statement(sqlite3_stmt* handle, CachedStatement* cached) : handle(handle), cached(cached) {}

        sqlite3_stmt* handle;
        CachedStatement* cached;
    };

    // At most this many statements are kept; a new one past it lets go of the others first.
    static constexpr std::size_t MaxCachedStatements = 256;

    SQLite3Connection() = default;
    SQLite3Connection(const SQLite3Connection&) = delete;
    SQLite3Connection& operator=(const SQLite3Connection&) = delete;
    ~SQLite3Connection();

    // Opens the file (creating it when absent) and applies the key unless it is empty.
    void Open(const std::string& path, std::string_view key);
    void Close();
    bool IsOpen() const { return isOpen; }

    // The statement of the text, compiled or kept from an earlier call, with the values bound to its
    // parameters in order. A statement of the same text still in use is compiled anew.
    Statement Prepare(std::string_view text, const std::vector<Value>& values = {});
    // Runs a statement that returns no rows; a statement that yields a row fails with Row.
    void ExecuteNonQuery(std::string_view text, const std::vector<Value>& values = {});
    // Every row as column names and values. Integers read as 32-bit ints.
    std::vector<Simple> ExecuteQuerySimple(std::string_view text, const std::vector<Value>& values = {});
    // Every row as a new record of T, result columns matched to T's columns by name.
    template <Record T>
    std::vector<T> ExecuteQuery(std::string_view text, const std::vector<Value>& values = {}) {
        std::vector<T> rows;
        ReadRecords(*GetTable<T>(), text, values, [&rows]() -> void* { return &rows.emplace_back(); });
        return rows;
    }

    // The description of a record class, made once per connection.
    std::shared_ptr<const Table> GetTable(const RecordType& type);
    template <Record T>
    std::shared_ptr<const Table> GetTable() {
        return GetTable(RecordType::Of<T>());
    }

    int GetLastInsertRowId() const;
    // Whether the file has a transaction open right now (SQLite ends one by itself after some failures).
    bool IsInNativeTransaction() const;

    // Runs a query and stores each row into a record described by the table; newRecord makes a
    // default record and gives its address.
    void ReadRecords(const Table& table, std::string_view text, const std::vector<Value>& values,
                     const std::function<void*()>& newRecord);
    // ExecuteQuerySimple that fails when stepping meets an error instead of ending the rows early.
    std::vector<Simple> ExecuteQuerySimpleChecked(std::string_view text, const std::vector<Value>& values = {});
    // Runs a statement that returns no rows, binding the record's fields of the columns in order and,
    // when given, the key column's field after them: the writes of one record, without a list of values.
    void ExecuteRecordStatement(std::string_view text, const std::vector<const Column*>& columns, const void* record,
                                const Column* key = nullptr);

    // How many statements are kept right now.
    std::size_t CachedStatementCount() const { return statements.size(); }

private:
    // A kept statement. While in use it is not handed out again; one let go of while in use is
    // orphaned and finalized by its user.
    struct CachedStatement {
        sqlite3_stmt* handle = nullptr;
        bool inUse = false;
        bool orphaned = false;
    };
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    // The statement of the text, unbound.
    Statement Acquire(std::string_view text);
    sqlite3_stmt* Compile(std::string_view text);
    // Lets go of every kept statement.
    void ClearStatements();
    std::vector<Simple> QuerySimple(std::string_view text, const std::vector<Value>& values, bool checked);
    [[noreturn]] void ThrowExecutionError(int result);

    sqlite3* database = nullptr;
    bool isOpen = false;
    std::map<std::type_index, std::shared_ptr<const Table>> tables;
    // The last description handed out, for runs of writes of one class.
    std::type_index lastTableType = std::type_index(typeid(void));
    std::shared_ptr<const Table> lastTable;
    std::unordered_map<std::string, std::unique_ptr<CachedStatement>, TextHash, std::equal_to<>> statements;
};

}  // namespace game
