#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DatabaseEvent.h"
#include "data/Table.h"
#include "data/Value.h"

namespace game {

// One row as text: its table (the record's class name) and its columns as ordered name / value
// texts. The values text is the row format that the change journal, the server's operations, the
// player's data and the master data share:
//
//     record_id=5;item_id=7;name="ぽむた";registered_at="2024-01-02T03:04:05.678+09:00"
//
// Pairs are joined by ";" and written "name=value" when the value is bare, "name=\"value\"" when it
// is quoted. Nothing is escaped, so a value holding ";", a double quote, a tab or a line feed cannot
// be carried (fields of free text store their text escaped).
//
// The statements a container makes (ToSelectQuery, ToUpdateQuery, ToInsertQuery) are built from the
// table registry's own table and column names, never from the text, and carry every value as a bound
// parameter; a container that does not name a registered table and its columns makes none.
class TableValueContainer {
public:
    struct ValueInfo {
        std::string Name;
        // The value text, without the quotes of a quoted value.
        std::string ValueString;
        // Written between double quotes.
        bool IsQuoted = false;
    };

    // A statement to run with DatabaseAccess::ExecuteQuerySimple or ExecuteNonQuery.
    struct Statement {
        std::string Text;
        std::vector<Value> Values;
    };

    TableValueContainer() = default;

    // The row of a record: every column in table order. A text field is always quoted; a number is
    // bare when its text reads as a 32-bit signed integer (so a long beyond that range, or a
    // fractional number, is quoted); a bool is 1 or 0, an enumeration its integer value; a date-time
    // the database's ISO-8601 text with "+09:00", quoted; an empty optional the empty quoted text.
    static TableValueContainer CreateFromRecord(const RecordRef& record);
    template <Record T>
    static TableValueContainer CreateFromRecord(const T& record) {
        static const std::shared_ptr<const Table> table = Table::Of<T>();
        return CreateFromRecord(*table, &record);
    }
    static TableValueContainer CreateFromRecord(const Table& table, const void* record);

    // What CreateFromRecord(table, record).ToValuesString() gives, appended to out, and the value text
    // of the row's key (that of PrimaryKeyValueInfo) appended to out: the journal's writing of a
    // record, without a container.
    static void AppendValuesString(const Table& table, const void* record, std::string& out);
    static void AppendKeyValueString(const Table& table, const void* record, std::string& out);

    // Reads a values text: split at ";", each piece at its first "=" (a piece without one is a name
    // with an empty value); a value between two double quotes is quoted.
    static TableValueContainer CreateFromValuesString(std::string_view className, std::string_view valuesString);

    const std::string& ClassName() const { return className; }
    const std::vector<ValueInfo>& Values() const { return values; }
    // The row's key: the pair of the table's declared primary key when the row has one, else the
    // first pair; null for a row without pairs.
    const ValueInfo* PrimaryKeyValueInfo() const;

    std::string ToValuesString() const;
    // The value text (without quotes) of the first pair with that name, or the empty text.
    std::string Get(std::string_view name) const;

    // Every column of the rows of the table whose primary key equals the row's key value. None
    // unless the table is registered, has a primary key, the row holds its pair and every pair names
    // one of its columns.
    std::optional<Statement> ToSelectQuery() const;
    // Sets every pair's column to its value, in pair order, on the rows whose primary key equals the
    // row's key value; the key value is bound once more at the end. None as for ToSelectQuery.
    std::optional<Statement> ToUpdateQuery() const;
    // One row whose columns are the pairs' names in pair order. None unless the table is registered
    // and every pair names one of its columns.
    std::optional<Statement> ToInsertQuery() const;

private:
    // The registered table of the class name, when every pair names one of its columns.
    std::shared_ptr<const Table> CheckedTable() const;
    // The value of a pair as a parameter, read by the type of the column it is written to.
    static Value ToParameter(const Column& column, const ValueInfo& info);

    std::string className;
    std::vector<ValueInfo> values;
    // Index of the key pair in values.
    std::size_t keyIndex = 0;
};

}  // namespace game
