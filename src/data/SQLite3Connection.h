#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "data/Simple.h"
#include "data/Table.h"
#include "data/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace game {

// The connection to the encrypted database file. Every statement is compiled, bound, stepped and
// finalized inside one call; every failure of the native interface is a DatabaseException with
// the SQLite result code.
class SQLite3Connection {
public:
    // A compiled statement with its values bound; finalized when it goes.
    class Statement {
    public:
        explicit Statement(sqlite3_stmt* handle) : handle(handle) {}
        Statement(Statement&& other) noexcept : handle(other.handle) { other.handle = nullptr; }
        Statement& operator=(Statement&&) = delete;
        ~Statement();
        sqlite3_stmt* Handle() const { return handle; }

    private:
        sqlite3_stmt* handle;
    };

    SQLite3Connection() = default;
    SQLite3Connection(const SQLite3Connection&) = delete;
    SQLite3Connection& operator=(const SQLite3Connection&) = delete;
    ~SQLite3Connection();

    // Opens the file (creating it when absent) and applies the key unless it is empty.
    void Open(const std::string& path, std::string_view key);
    void Close();
    bool IsOpen() const { return isOpen; }

    // Compiles the text and binds the values to its parameters in order.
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

private:
    std::vector<Simple> QuerySimple(std::string_view text, const std::vector<Value>& values, bool checked);
    [[noreturn]] void ThrowExecutionError(int result);

    sqlite3* database = nullptr;
    bool isOpen = false;
    std::map<std::type_index, std::shared_ptr<const Table>> tables;
};

}  // namespace game
