#pragma once
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "data/Column.h"

namespace game {

// A record class: default-constructible, copyable, and described by DB_TABLE (data/Record.h).
template <class T>
concept Record = std::default_initializable<T> && std::copy_constructible<T> && requires {
    { T::DbTableName() } -> std::convertible_to<std::string_view>;
    { T::DbColumns() } -> std::same_as<std::vector<Column>>;
};

// The description of one record class: its table name, its columns in order and the fixed
// statements that write one record.
class Table {
public:
    Table(std::string tableName, std::type_index tableType, std::vector<Column> columns);
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    template <Record T>
    static std::shared_ptr<const Table> Of() {
        return std::make_shared<const Table>(std::string(T::DbTableName()), std::type_index(typeid(T)), T::DbColumns());
    }

    const std::string& TableName() const { return tableName; }
    std::type_index TableType() const { return tableType; }
    const std::vector<Column>& Columns() const { return columns; }
    // The primary-key column (the last one marked, when several are), or null.
    const Column* PrimaryKey() const { return primaryKey; }
    // The first column with exactly this name, or null.
    const Column* FindColumn(std::string_view name) const;

    // Every column that is not auto-increment, in order, and the statement that inserts them.
    const std::vector<const Column*>& InsertColumns() const { return insertColumns; }
    const std::string& InsertStatement() const { return insertStatement; }
    // Every column that is not the primary key, in order, and the statement that updates them by key.
    // Without a primary key the update and delete statements are empty.
    const std::vector<const Column*>& UpdateColumns() const { return updateColumns; }
    const std::string& UpdateStatement() const { return updateStatement; }
    const std::string& DeleteStatement() const { return deleteStatement; }

    // "CREATE TABLE IF NOT EXISTS ..." with every column's definition; fails for an unsupported field type.
    std::string CreateStatement() const;

private:
    std::string tableName;
    std::type_index tableType;
    std::vector<Column> columns;
    const Column* primaryKey = nullptr;
    std::vector<const Column*> insertColumns;
    std::string insertStatement;
    std::vector<const Column*> updateColumns;
    std::string updateStatement;
    std::string deleteStatement;
};

// A record class as a value, for lists of tables: its name, its C++ type and the way to describe it.
class RecordType {
public:
    template <Record T>
    static RecordType Of() {
        return RecordType(T::DbTableName(), std::type_index(typeid(T)), &Table::Of<T>);
    }

    std::string_view Name() const { return name; }
    std::type_index Type() const { return type; }
    std::shared_ptr<const Table> Describe() const { return describe(); }

    bool operator==(const RecordType& other) const { return type == other.type; }

private:
    RecordType(std::string_view name, std::type_index type, std::shared_ptr<const Table> (*describe)())
        : name(name), type(type), describe(describe) {}

    std::string_view name;
    std::type_index type;
    std::shared_ptr<const Table> (*describe)();
};

}  // namespace game
