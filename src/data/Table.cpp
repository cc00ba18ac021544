/*
 * Composes a record class's SQL texts once at construction, together with the column lists that
 * give the order of their ? marks. Those lists and the primary key point into the object's own
 * columns vector, so that vector must not change afterwards.
 */
#include "data/Table.h"

namespace game {

Table::Table(std::string tableName, std::type_index tableType, std::vector<Column> columns)
    : tableName(std::move(tableName)), tableType(tableType), columns(std::move(columns)) {
    // The member is meant here: the parameter of the same name has been moved from.
    for (const Column& column : this->columns)
        if (column.IsPrimaryKey()) primaryKey = &column;

    std::string names;
    std::string marks;
    for (const Column& column : this->columns) {
        if (column.IsAutoIncrement()) continue;
        // Tests the columns taken so far, not the position, so a skipped first column leaves no
        // leading comma.
        if (!insertColumns.empty()) {
            names += ",";
            marks += ",";
        }
        insertColumns.push_back(&column);
        names += "\"" + column.Name() + "\"";
        marks += "?";
    }
    insertStatement = "INSERT INTO \"" + this->tableName + "\" ( " + names + " ) VALUES ( " + marks + " );";

    std::string sets;
    for (const Column& column : this->columns) {
        if (column.IsPrimaryKey()) continue;
        if (!updateColumns.empty()) sets += ",";
        updateColumns.push_back(&column);
        sets += column.Name() + " = ?";
    }
    // The key's mark comes last, so its value must be bound after those of updateColumns.
    if (primaryKey) {
        updateStatement = "UPDATE \"" + this->tableName + "\" SET " + sets + " WHERE " + primaryKey->Name() + " = ?";
        deleteStatement = "DELETE FROM \"" + this->tableName + "\" WHERE " + primaryKey->Name() + " = ?";
    }
}

const Column* Table::FindColumn(std::string_view name) const {
    for (const Column& column : columns)
        if (column.Name() == name) return &column;
    return nullptr;
}

std::string Table::CreateStatement() const {
    std::string definitions;
    for (const Column& column : columns) {
        if (!definitions.empty()) definitions += ", ";
        definitions += column.ToSQLString();
    }
    return "CREATE TABLE IF NOT EXISTS \"" + tableName + "\" ( " + definitions + " )";
}

}  // namespace game
