/*
 * Writes a record as text such as Id=7;Name="Ann", reads such text into a container, and turns a
 * container into parameterised SELECT, UPDATE and INSERT statements. Both ways of writing a record
 * go through FieldText, so they quote alike. The statement builders first check the names against
 * the registered table, since names become part of the SQL text while values are bound to ? marks.
 */
#include "data/TableValueContainer.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <map>

#include "data/DatabaseDate.h"
#include "data/DefinitionTypeInfo.h"
#include "engine/Parse.h"
#include "engine/TextFormat.h"

namespace game {

namespace {

// The description of a registered table, made once.
std::shared_ptr<const Table> RegisteredTable(std::string_view className) {
    // The transparent comparison lets a string_view be looked up without building a string.
    // Unknown names are not stored, so they are searched for again on each call.
    static std::map<std::string, std::shared_ptr<const Table>, std::less<>> tables;
    auto it = tables.find(className);
    if (it != tables.end()) return it->second;
    const RecordType* type = DefinitionTypeInfo::Find(className);
    if (!type) return nullptr;
    return tables.emplace(std::string(className), type->Describe()).first->second;
}

bool ReadsAsInt32(const std::string& text) {
    std::int32_t ignored = 0;
    return engine::TryParseInt32(text, ignored);
}

template <class N>
void IntegerText(N number, std::string& text) {
    // The longest 64-bit integer text, -9223372036854775808, has 20 characters, so the conversion
    // cannot run out of room and its error needs no handling.
    char digits[24];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
    (void)error;
    text.assign(digits, end);
}

// The value text of a field's value, into text; whether it is written between quotes. A number is
// bare when its text reads as a 32-bit signed integer.
bool FieldText(const Column& column, const Value& value, std::string& text) {
    // Null is written as empty quoted text, the same as an empty string. Reading it back,
    // ToParameter makes it null again for every column type but String.
    if (value.IsNull()) {
        text.clear();
        return true;
    }
    if (column.ColumnType() == FieldType::String) {
        const std::string* held = value.TryGet<std::string>();
        if (held) text = *held;
        else text.clear();
        return true;
    }
    // The type of the held value decides the form, not the type of the column.
    return std::visit(
        [&text](const auto& held) -> bool {
            using H = std::remove_cvref_t<decltype(held)>;
            if constexpr (std::same_as<H, bool>) {
                text.assign(held ? "1" : "0");
                return false;
            } else if constexpr (std::same_as<H, std::int32_t>) {
                IntegerText(held, text);
                return false;
            } else if constexpr (std::same_as<H, std::int64_t> || std::same_as<H, std::uint32_t>) {
                IntegerText(held, text);
                // Widening to 64 bits keeps large unsigned values positive for the range test:
                // 3000000000 lies above 2147483647 and gets quotes, while 5 stays bare.
                return !(static_cast<std::int64_t>(held) >= std::numeric_limits<std::int32_t>::min() &&
                         static_cast<std::int64_t>(held) <= std::numeric_limits<std::int32_t>::max());
            } else if constexpr (std::same_as<H, float> || std::same_as<H, double>) {
                text = engine::ToInvariantString(held);
                // A text such as 2.5 does not read as an integer and gets quotes.
                return !ReadsAsInt32(text);
            } else if constexpr (std::same_as<H, std::string>) {
                text = held;
                return true;
            } else if constexpr (std::same_as<H, engine::DateTime>) {
                text = DatabaseDate::ToText(held);
                return true;
            } else {
                // Bytes have no text form; no table of the game holds any.
                text.clear();
                return true;
            }
        },
        value.Get());
}

// The column whose value is the row's key: the declared primary key, else the first column.
const Column* KeyColumn(const Table& table) {
    if (table.PrimaryKey()) return table.PrimaryKey();
    return table.Columns().empty() ? nullptr : &table.Columns().front();
}

}  // namespace

TableValueContainer TableValueContainer::CreateFromRecord(const RecordRef& record) {
    if (!record) return {};
    return CreateFromRecord(*record.GetTable(), record.Get());
}

TableValueContainer TableValueContainer::CreateFromRecord(const Table& table, const void* record) {
    TableValueContainer container;
    container.className = table.TableName();
    container.values.reserve(table.Columns().size());
    for (const Column& column : table.Columns()) {
        // Compares addresses, which works because PrimaryKey points into the same Columns vector.
        // It runs before the push, when the size is still this column's index.
        if (&column == table.PrimaryKey()) container.keyIndex = container.values.size();
        ValueInfo info;
        info.Name = column.Name();
        info.IsQuoted = FieldText(column, column.GetValue(record), info.ValueString);
        container.values.push_back(std::move(info));
    }
    return container;
}

// Gives the same text as CreateFromRecord followed by ToValuesString, but appends straight to out
// without building a container. One text buffer serves all columns.
void TableValueContainer::AppendValuesString(const Table& table, const void* record, std::string& out) {
    std::string text;
    bool first = true;
    for (const Column& column : table.Columns()) {
        if (!first) out += ';';
        first = false;
        out += column.Name();
        out += '=';
        if (FieldText(column, column.GetValue(record), text)) {
            out += '"';
            out += text;
            out += '"';
        } else {
            out += text;
        }
    }
}

void TableValueContainer::AppendKeyValueString(const Table& table, const void* record, std::string& out) {
    const Column* key = KeyColumn(table);
    if (!key) return;
    std::string text;
    // The key is written without quotes whatever its type, so the result of FieldText is ignored.
    FieldText(*key, key->GetValue(record), text);
    out += text;
}

// Splits at semicolons, then each piece at its first equals sign. Id=7;Name="Ann" becomes Id with
// bare 7 and Name with quoted Ann. There is one entry more than there are semicolons, so an empty
// text still gives one entry, with an empty name.
TableValueContainer TableValueContainer::CreateFromValuesString(std::string_view className,
                                                                std::string_view valuesString) {
    TableValueContainer container;
    container.className = std::string(className);
    std::size_t start = 0;
    while (true) {
        std::size_t end = valuesString.find(';', start);
        std::string_view piece = valuesString.substr(start, end == std::string_view::npos ? end : end - start);
        ValueInfo info;
        std::size_t equals = piece.find('=');
        // A piece without an equals sign becomes a name as a whole, with an empty, unquoted value.
        info.Name = std::string(piece.substr(0, equals));
        if (equals != std::string_view::npos) {
            std::string_view text = piece.substr(equals + 1);
            // The length test keeps a lone quote from being taken as both the opening and the
            // closing one.
            if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
                info.IsQuoted = true;
                text = text.substr(1, text.size() - 2);
            }
            info.ValueString = std::string(text);
        }
        container.values.push_back(std::move(info));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // The first entry named like the primary key becomes the key. For an unregistered class, a
    // table without a key or a text that lacks it, keyIndex keeps its initial value, which is why
    // the query builders compare the name again.
    if (auto table = RegisteredTable(className); table && table->PrimaryKey()) {
        for (std::size_t i = 0; i < container.values.size(); ++i) {
            if (container.values[i].Name != table->PrimaryKey()->Name()) continue;
            container.keyIndex = i;
            break;
        }
    }
    return container;
}

const TableValueContainer::ValueInfo* TableValueContainer::PrimaryKeyValueInfo() const {
    // The bounds test also covers an empty container, where no index is valid.
    return keyIndex < values.size() ? &values[keyIndex] : nullptr;
}

std::string TableValueContainer::ToValuesString() const {
    std::string text;
    for (const ValueInfo& info : values) {
        if (!text.empty()) text += ';';
        text += info.Name;
        text += '=';
        if (info.IsQuoted) {
            text += '"';
            text += info.ValueString;
            text += '"';
        } else {
            text += info.ValueString;
        }
    }
    return text;
}

std::string TableValueContainer::Get(std::string_view name) const {
    for (const ValueInfo& info : values)
        if (info.Name == name) return info.ValueString;
    // A missing name gives the same empty text as an empty value, so the caller cannot tell the
    // two apart.
    return {};
}

// Returns the table only if there is at least one value and every name is one of its columns.
// ToUpdateQuery and ToInsertQuery rely on this when they dereference FindColumn without a test.
std::shared_ptr<const Table> TableValueContainer::CheckedTable() const {
    auto table = RegisteredTable(className);
    if (!table || values.empty()) return nullptr;
    for (const ValueInfo& info : values)
        if (!table->FindColumn(info.Name)) return nullptr;
    return table;
}

// Picks the bound value by column type. Numeric columns bind a parsed number, so 7 goes in as an
// integer and not as text, and text that does not parse is bound unchanged. Empty text becomes
// null except in a String column, where it stays an empty string.
Value TableValueContainer::ToParameter(const Column& column, const ValueInfo& info) {
    const std::string& text = info.ValueString;
    switch (column.ColumnType()) {
        case FieldType::String: return text;
        case FieldType::Bool:
        case FieldType::SByte:
        case FieldType::Byte:
        case FieldType::Short:
        case FieldType::UShort:
        case FieldType::Int:
        case FieldType::Enum:
        case FieldType::UInt:
        case FieldType::Long: {
            if (text.empty()) return nullptr;
            std::int64_t number = 0;
            if (engine::TryParseInt64(text, number)) return number;
            return text;
        }
        case FieldType::Float:
        case FieldType::Double: {
            if (text.empty()) return nullptr;
            double number = 0;
            if (engine::TryParseDouble(text, number)) return number;
            return text;
        }
        case FieldType::DateTime:
        case FieldType::Blob:
        // These types have no parsed form here and are bound as text.
        case FieldType::Unsupported: break;
    }
    if (text.empty()) return nullptr;
    return text;
}

std::optional<TableValueContainer::Statement> TableValueContainer::ToSelectQuery() const {
    auto table = CheckedTable();
    if (!table || !table->PrimaryKey()) return std::nullopt;
    const ValueInfo* key = PrimaryKeyValueInfo();
    // The entry at keyIndex may be another column when the values lack the key. Without this test
    // the WHERE clause would pair the key column with a foreign value.
    if (!key || key->Name != table->PrimaryKey()->Name()) return std::nullopt;
    const Column& keyColumn = *table->PrimaryKey();
    return Statement{"SELECT * FROM " + table->TableName() + " WHERE " + keyColumn.Name() + " = ?",
                     {ToParameter(keyColumn, *key)}};
}

std::optional<TableValueContainer::Statement> TableValueContainer::ToUpdateQuery() const {
    auto table = CheckedTable();
    if (!table || !table->PrimaryKey()) return std::nullopt;
    const ValueInfo* key = PrimaryKeyValueInfo();
    if (!key || key->Name != table->PrimaryKey()->Name()) return std::nullopt;
    const Column& keyColumn = *table->PrimaryKey();
    Statement statement;
    statement.Text = "UPDATE " + table->TableName() + " SET ";
    // The SET list holds every entry, the key included, so the key is bound twice. Id=7;Level=5
    // gives SET Id = ?,Level = ? WHERE Id = ? with the values 7, 5, 7. The marks and Values must
    // keep the same order.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Column& column = *table->FindColumn(values[i].Name);
        if (i > 0) statement.Text += ",";
        statement.Text += column.Name() + " = ?";
        statement.Values.push_back(ToParameter(column, values[i]));
    }
    statement.Text += " WHERE " + keyColumn.Name() + " = ?";
    statement.Values.push_back(ToParameter(keyColumn, *key));
    return statement;
}

// Needs no primary key. It inserts exactly the columns the container names, auto-increment ones
// included, unlike the fixed insert statement of Table, which leaves those out.
std::optional<TableValueContainer::Statement> TableValueContainer::ToInsertQuery() const {
    auto table = CheckedTable();
    if (!table) return std::nullopt;
    Statement statement;
    std::string names;
    std::string marks;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Column& column = *table->FindColumn(values[i].Name);
        if (i > 0) {
            names += ",";
            marks += ",";
        }
        names += column.Name();
        marks += "?";
        statement.Values.push_back(ToParameter(column, values[i]));
    }
    statement.Text = "INSERT INTO " + table->TableName() + " ( " + names + " ) VALUES ( " + marks + " )";
    return statement;
}

}  // namespace game
