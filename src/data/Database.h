#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/DatabaseEvent.h"
#include "data/DatabaseEventSender.h"
#include "data/DatabaseException.h"
#include "data/Query.h"
#include "data/SQLite3Connection.h"
#include "data/Simple.h"
#include "data/Table.h"
#include "data/Value.h"

namespace game {

// The object-relational database: one connection, the descriptions of the record classes and the
// event sender. Creates tables, writes single records, runs raw statements and transactions, and
// announces every write as a DatabaseEvent.
class Database {
public:
    Database();
    // Closes the connection; queries still held then raise as on a closed database.
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void Open(const std::string& path, std::string_view key);
    // Opens only a file that exists.
    void OpenIfExists(const std::string& path, std::string_view key);
    void Close();
    bool IsOpen() const { return connection->IsOpen(); }

    SQLite3Connection& Connection() { return *connection; }
    DatabaseEventSender& EventSender() { return eventSender; }
    bool IsInTransaction() const { return isInTransaction; }

    // Creates the table of a record class, or adds the columns the file lacks.
    void CreateTable(const RecordType& type);
    template <Record T>
    void CreateTable() {
        CreateTable(RecordType::Of<T>());
    }
    // CreateTable for each, in order, all in one transaction (or in the open one): a new file gets
    // its tables in one commit. A failure rolls back what the call did and passes on.
    void CreateTables(std::span<const RecordType> types);
    template <Record... T>
    void CreateTables() {
        const RecordType types[] = {RecordType::Of<T>()...};
        CreateTables(types);
    }

    // Record writes: while the event sender's EventCommitting hook has a handler, a record written
    // outside a transaction is written in a transaction of its own, so that the handler's writes
    // and the record's stand or fall together; a failure then rolls both back and passes on.

    // Inserts the record; an auto-increment key takes the new row id.
    template <Record T>
    void Insert(T& record) {
        if (WritesInOwnTransaction()) return RunInTransaction([&] { Insert(record); });
        auto table = connection->GetTable<T>();
        InsertRow(*table, &record);
        Announce(DatabaseEventType::InsertRecord, table, record);
    }
    // Updates the row with the record's key.
    template <Record T>
    void Update(const T& record) {
        if (WritesInOwnTransaction()) return RunInTransaction([&] { Update(record); });
        auto table = connection->GetTable<T>();
        UpdateRow(*table, &record);
        Announce(DatabaseEventType::UpdateRecord, table, record);
    }
    // Deletes the row with the record's key.
    template <Record T>
    void Delete(const T& record) {
        if (WritesInOwnTransaction()) return RunInTransaction([&] { Delete(record); });
        auto table = connection->GetTable<T>();
        DeleteRow(*table, table->PrimaryKey() ? table->PrimaryKey()->GetValue(&record) : Value());
        Announce(DatabaseEventType::DeleteRecord, table, record);
    }
    // Deletes the row of table T with that key; a null key does nothing.
    template <Record T>
    void Delete(const Value& key) {
        if (key.IsNull()) return;
        auto table = connection->GetTable<T>();
        DeleteRow(*table, key);
        eventSender.EnqueueEvent({DatabaseEventType::DeleteRecord, {}, {}});
    }
    // Inserts a row of defaults and returns it as read back (the table's last row).
    template <Record T>
    std::optional<T> InsertDefault() {
        if (WritesInOwnTransaction()) {
            std::optional<T> row;
            RunInTransaction([&] { row = InsertDefault<T>(); });
            return row;
        }
        auto table = connection->GetTable<T>();
        connection->ExecuteNonQuery("INSERT INTO \"" + table->TableName() + "\" DEFAULT VALUES");
        std::vector<T> rows = SelectFrom<T>().ToList();
        if (rows.empty()) return std::nullopt;
        Announce(DatabaseEventType::InsertRecord, table, rows.back());
        return std::move(rows.back());
    }

    template <Record T>
    Query<T> SelectFrom() {
        return Query<T>(connection);
    }

    // A raw statement. One that begins "UPDATE {table} ", "INSERT INTO {table} " or
    // "DELETE FROM {table} " announces a write of that table, without a record.
    void ExecuteNonQuery(std::string_view text, const std::vector<Value>& values = {});
    std::vector<Simple> ExecuteQuerySimple(std::string_view text, const std::vector<Value>& values = {}) {
        return connection->ExecuteQuerySimple(text, values);
    }
    template <Record T>
    std::vector<T> ExecuteQuery(std::string_view text, const std::vector<Value>& values = {}) {
        return connection->ExecuteQuery<T>(text, values);
    }

    // Transactions do not nest. Events of a transaction are delivered as one batch at the commit
    // and dropped at the rollback. Commit first gives the event sender's EventCommitting hook the
    // transaction's events; when a handler fails, the commit fails with its failure and the
    // transaction stays open, as when the COMMIT statement fails.
    void BeginTransaction();
    void Commit();
    void Rollback();
    // Begins, runs the action and commits; when the action or the commit fails, rolls back and
    // passes the failure on.
    void RunInTransaction(const std::function<void()>& action);

private:
    bool WritesInOwnTransaction() const { return !isInTransaction && eventSender.EventCommitting().Count() > 0; }
    void InsertRow(const Table& table, void* record);
    void UpdateRow(const Table& table, const void* record);
    void DeleteRow(const Table& table, const Value& key);
    template <Record T>
    void Announce(DatabaseEventType type, const std::shared_ptr<const Table>& table, const T& record) {
        eventSender.EnqueueEvent({type, RecordRef::Copy(table, record), table->TableName()});
    }

    std::shared_ptr<SQLite3Connection> connection;
    bool isInTransaction = false;
    DatabaseEventSender eventSender;
};

}  // namespace game
