/*
 * Turns record writes, raw statements and transactions into SQL on one shared connection and
 * queues events about them. The header's record templates call the row methods here and then
 * announce the record; a raw statement has its table read from its text. One flag, set by
 * BeginTransaction and cleared by Commit and Rollback, tells the templates whether a write may
 * need its own transaction.
 */
#include "data/Database.h"

#include <filesystem>
#include <set>

namespace game {

Database::Database() : connection(std::make_shared<SQLite3Connection>()) {}

Database::~Database() { connection->Close(); }

void Database::Open(const std::string& path, std::string_view key) { connection->Open(path, key); }

void Database::OpenIfExists(const std::string& path, std::string_view key) {
    std::error_code error;
    // A check that fails counts as a missing file, so the caller gets a DatabaseException and not
    // a filesystem error.
    if (!std::filesystem::exists(path, error))
        throw DatabaseException("データベース ( \"" + path + "\" ) は存在しません。");
    Open(path, key);
}

void Database::Close() { connection->Close(); }

void Database::CreateTable(const RecordType& type) {
    auto table = connection->GetTable(type);
    connection->ExecuteNonQuery(table->CreateStatement());
    std::set<std::string, std::less<>> existing;
    // Read after the create statement, so that the table is there to describe. If it has id and
    // name and the class also has level, only level is added; columns the class lacks stay.
    for (const Simple& row : connection->ExecuteQuerySimple("PRAGMA TABLE_INFO ( \"" + table->TableName() + "\" )")) {
        const Simple::ValueInfo* name = row.FindValue("name");
        if (name)
            if (const std::string* text = name->Value.TryGet<std::string>()) existing.insert(*text);
    }
    for (const Column& column : table->Columns()) {
        if (existing.contains(column.Name())) continue;
        connection->ExecuteNonQuery("ALTER TABLE \"" + table->TableName() + "\" ADD COLUMN " + column.ToSQLString());
    }
}

void Database::CreateTables(std::span<const RecordType> types) {
    // At the connection's level: the transaction of the tables raises no events.
    bool own = !isInTransaction && !connection->IsInNativeTransaction();
    // Skipped inside an open transaction, whose owner then commits or rolls back: SQLite refuses a
    // nested BEGIN.
    if (own) connection->ExecuteNonQuery("BEGIN TRANSACTION");
    try {
        for (const RecordType& type : types) CreateTable(type);
        if (own) connection->ExecuteNonQuery("COMMIT");
    } catch (...) {
        // SQLite may have ended the transaction by itself after the failure, and a ROLLBACK would
        // then find none.
        if (own && connection->IsInNativeTransaction()) {
            try {
                connection->ExecuteNonQuery("ROLLBACK");
            } catch (const DatabaseException&) {
                // The failure of the tables is the one the caller needs to see.
            }
        }
        throw;
    }
}

void Database::InsertRow(const Table& table, void* record) {
    connection->ExecuteRecordStatement(table.InsertStatement(), table.InsertColumns(), record);
    const Column* key = table.PrimaryKey();
    // The connection remembers only its latest insert, so the id is taken before a commit handler
    // can insert rows.
    if (key && key->IsAutoIncrement()) key->SetValue(record, connection->GetLastInsertRowId());
}

namespace {
void RequirePrimaryKey(const Table& table) {
    if (!table.PrimaryKey()) throw DatabaseException(table.TableName() + "テーブルにプライマリーキーの定義がありません。");
}
}  // namespace

void Database::UpdateRow(const Table& table, const void* record) {
    RequirePrimaryKey(table);
    connection->ExecuteRecordStatement(table.UpdateStatement(), table.UpdateColumns(), record, table.PrimaryKey());
}

void Database::DeleteRow(const Table& table, const Value& key) {
    // Must come first: for a table without a key, Delete passes a null value that must not reach
    // the statement.
    RequirePrimaryKey(table);
    connection->ExecuteNonQuery(table.DeleteStatement(), {key});
}

void Database::ExecuteNonQuery(std::string_view text, const std::vector<Value>& values) {
    connection->ExecuteNonQuery(text, values);
    std::vector<std::string_view> words;
    std::size_t start = 0;
    // Even an empty text yields one word, so words[0] exists. "DELETE FROM Item WHERE id = 5"
    // gives DELETE, FROM and Item: the table is word 2. In "UPDATE Item SET ..." it is word 1.
    while (words.size() < 3) {
        std::size_t space = text.find(' ', start);
        words.push_back(text.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    DatabaseEventType type = DatabaseEventType::None;
    std::size_t tableWord = 0;
    if (words[0] == "UPDATE") {
        type = DatabaseEventType::UpdateRecord;
        tableWord = 1;
    } else if (words[0] == "INSERT") {
        type = DatabaseEventType::InsertRecord;
        tableWord = 2;
    } else if (words[0] == "DELETE") {
        type = DatabaseEventType::DeleteRecord;
        tableWord = 2;
    }
    if (type == DatabaseEventType::None || tableWord >= words.size()) return;
    eventSender.EnqueueEvent({type, {}, std::string(words[tableWord])});
}

void Database::BeginTransaction() {
    if (isInTransaction) throw DatabaseException("既にトランザクションが開始されています。");
    connection->ExecuteNonQuery("BEGIN TRANSACTION");
    isInTransaction = true;
    eventSender.EnqueueEvent({DatabaseEventType::BeginTransaction, {}, {}});
}

void Database::Commit() {
    if (!isInTransaction) throw DatabaseException("トランザクションが開始されていません。");
    // Handlers still write inside the transaction here. If one throws, or the COMMIT fails, the
    // flag stays set and the caller has to roll back.
    eventSender.PrepareCommit();
    connection->ExecuteNonQuery("COMMIT");
    isInTransaction = false;
    eventSender.EnqueueEvent({DatabaseEventType::Commit, {}, {}});
}

void Database::Rollback() {
    if (!isInTransaction) throw DatabaseException("トランザクションが開始されていません。");
    try {
        connection->ExecuteNonQuery("ROLLBACK");
    } catch (const DatabaseException&) {
        // SQLite ends a transaction by itself after some failures (a full disk, an I/O error);
        // the ROLLBACK then finds none open, and the transaction is over all the same.
        if (connection->IsInNativeTransaction()) throw;
    }
    // Not reached while the transaction is still open, so a later Rollback can try again.
    isInTransaction = false;
    eventSender.EnqueueEvent({DatabaseEventType::Rollback, {}, {}});
}

void Database::RunInTransaction(const std::function<void()>& action) {
    // Stays outside the try: it throws when a transaction is already open, and the rollback below
    // would end that one.
    BeginTransaction();
    try {
        action();
        Commit();
    } catch (...) {
        try {
            Rollback();
        } catch (const DatabaseException&) {
            // The failure of the action is the one the caller needs to see.
        }
        throw;
    }
}

}  // namespace game
