#include "data/SQLite3Connection.h"

#include <sqlcipher/sqlite3.h>

#include "data/DatabaseDate.h"
#include "data/DatabaseFile.h"
#include "data/DatabaseException.h"

namespace game {

namespace {

using SQLite3::Result;

Result ToResult(int code) { return static_cast<Result>(code); }

std::string ErrorText(sqlite3* database) {
    const char* text = sqlite3_errmsg(database);
    return text ? text : "";
}

std::string ColumnText(sqlite3_stmt* statement, int index) {
    const unsigned char* text = sqlite3_column_text(statement, index);
    int bytes = sqlite3_column_bytes(statement, index);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

Blob ColumnBlob(sqlite3_stmt* statement, int index) {
    int bytes = sqlite3_column_bytes(statement, index);
    const void* data = sqlite3_column_blob(statement, index);
    if (bytes <= 0 || !data) return {};
    const auto* begin = static_cast<const std::uint8_t*>(data);
    return Blob(begin, begin + bytes);
}

void Bind(sqlite3_stmt* statement, int parameter, const Value& value) {
    // The result codes of the bind calls are not checked: a value without a parameter is ignored.
    std::visit(
        [&](const auto& held) {
            using H = std::remove_cvref_t<decltype(held)>;
            if constexpr (std::same_as<H, std::monostate>) {
                sqlite3_bind_null(statement, parameter);
            } else if constexpr (std::same_as<H, bool>) {
                sqlite3_bind_int(statement, parameter, held ? 1 : 0);
            } else if constexpr (std::same_as<H, std::int32_t>) {
                sqlite3_bind_int(statement, parameter, held);
            } else if constexpr (std::same_as<H, std::uint32_t> || std::same_as<H, std::int64_t>) {
                sqlite3_bind_int64(statement, parameter, static_cast<sqlite3_int64>(held));
            } else if constexpr (std::same_as<H, float> || std::same_as<H, double>) {
                sqlite3_bind_double(statement, parameter, static_cast<double>(held));
            } else if constexpr (std::same_as<H, std::string>) {
                sqlite3_bind_text(statement, parameter, held.data(), static_cast<int>(held.size()), SQLITE_TRANSIENT);
            } else if constexpr (std::same_as<H, engine::DateTime>) {
                std::string text = DatabaseDate::ToText(held);
                sqlite3_bind_text(statement, parameter, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            } else if constexpr (std::same_as<H, Blob>) {
                // A null pointer would bind NULL; an empty array stays an empty blob.
                static const std::uint8_t none = 0;
                const void* data = held.empty() ? &none : held.data();
                sqlite3_bind_blob(statement, parameter, data, static_cast<int>(held.size()), SQLITE_TRANSIENT);
            } else {
                static_assert(std::same_as<H, Value::Unsupported>);
                throw DatabaseException("変換できないパラメータがバインドされました。" + held.typeName);
            }
        },
        value.Get());
}

// Reads one result column by the type of the field it goes to.
Value ReadByFieldType(sqlite3_stmt* statement, int index, const Column& column) {
    switch (column.ColumnType()) {
        case FieldType::String: return ColumnText(statement, index);
        case FieldType::Int:
        case FieldType::Enum:
        case FieldType::SByte:
        case FieldType::Byte:
        case FieldType::Short:
        case FieldType::UShort: return static_cast<std::int32_t>(sqlite3_column_int(statement, index));
        case FieldType::Bool: return sqlite3_column_int(statement, index) == 1;
        case FieldType::Float:
        case FieldType::Double: return sqlite3_column_double(statement, index);
        case FieldType::Long: return static_cast<std::int64_t>(sqlite3_column_int64(statement, index));
        case FieldType::UInt: return static_cast<std::uint32_t>(sqlite3_column_int64(statement, index));
        case FieldType::DateTime: return DatabaseDate::FromText(ColumnText(statement, index));
        case FieldType::Blob: return ColumnBlob(statement, index);
        case FieldType::Unsupported: break;
    }
    throw DatabaseException("サポート外のカラム型が指定されました。" + column.ColumnTypeName());
}

// The file's fixed encryption settings (DatabaseFile), run after the key; they only configure the
// connection and read nothing from the file.
void ApplyCipherSettings(sqlite3* handle, const std::string& path) {
    for (const std::string& pragma : DatabaseFile::CipherStatements()) {
        sqlite3_stmt* statement = nullptr;
        int result = sqlite3_prepare_v2(handle, pragma.c_str(), static_cast<int>(pragma.size()), &statement, nullptr);
        if (result == SQLITE_OK)
            while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
            }
        sqlite3_finalize(statement);
        if (result != SQLITE_OK && result != SQLITE_DONE) {
            sqlite3_close(handle);
            throw DatabaseException(ToResult(result), "暗号化されたデータベース ( \"" + path + "\" ) が開けませんでした。");
        }
    }
}

}  // namespace

SQLite3Connection::Statement::~Statement() { sqlite3_finalize(handle); }

SQLite3Connection::~SQLite3Connection() { Close(); }

void SQLite3Connection::Open(const std::string& path, std::string_view key) {
    // A connection opened again lets go of its earlier file first.
    Close();
    DatabaseFile::MakePrivate(path);
    sqlite3* handle = nullptr;
    int result = sqlite3_open(path.c_str(), &handle);
    if (result != SQLITE_OK) {
        sqlite3_close(handle);
        throw DatabaseException(ToResult(result), "データベース ( \"" + path + "\" ) が開けませんでした。");
    }
    if (!key.empty()) {
        result = sqlite3_key(handle, key.data(), static_cast<int>(key.size()));
        if (result != SQLITE_OK) {
            sqlite3_close(handle);
            throw DatabaseException(ToResult(result), "暗号化されたデータベース ( \"" + path + "\" ) が開けませんでした。");
        }
        ApplyCipherSettings(handle, path);
    }
    sqlite3_busy_timeout(handle, 100);
    database = handle;
    isOpen = true;
}

void SQLite3Connection::Close() {
    if (isOpen && database) {
        sqlite3_close(database);
        database = nullptr;
        isOpen = false;
    }
}

SQLite3Connection::Statement SQLite3Connection::Prepare(std::string_view text, const std::vector<Value>& values) {
    if (!isOpen) throw DatabaseException("データベースがオープンしていまん。");
    sqlite3_stmt* handle = nullptr;
    int result = sqlite3_prepare_v2(database, text.data(), static_cast<int>(text.size()), &handle, nullptr);
    if (result != SQLITE_OK) {
        sqlite3_finalize(handle);
        throw DatabaseException(ToResult(result),
                                "問い合わせの準備にエラーが発生しました。" + ErrorText(database) + "\n" + std::string(text));
    }
    Statement statement(handle);
    for (std::size_t i = 0; i < values.size(); ++i) Bind(handle, static_cast<int>(i + 1), values[i]);
    return statement;
}

void SQLite3Connection::ThrowExecutionError(int result) {
    throw DatabaseException(ToResult(result), "問い合わせの実行にエラーが発生しました。" + ErrorText(database));
}

void SQLite3Connection::ExecuteNonQuery(std::string_view text, const std::vector<Value>& values) {
    Statement statement = Prepare(text, values);
    int result = sqlite3_step(statement.Handle());
    if (result != SQLITE_DONE) ThrowExecutionError(result);
}

std::vector<Simple> SQLite3Connection::ExecuteQuerySimple(std::string_view text, const std::vector<Value>& values) {
    return QuerySimple(text, values, false);
}

std::vector<Simple> SQLite3Connection::ExecuteQuerySimpleChecked(std::string_view text,
                                                                 const std::vector<Value>& values) {
    return QuerySimple(text, values, true);
}

std::vector<Simple> SQLite3Connection::QuerySimple(std::string_view text, const std::vector<Value>& values,
                                                   bool checked) {
    Statement statement = Prepare(text, values);
    sqlite3_stmt* handle = statement.Handle();
    int count = sqlite3_column_count(handle);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        const char* name = sqlite3_column_name(handle, i);
        names.emplace_back(name ? name : "");
    }
    std::vector<Simple> rows;
    int result;
    while ((result = sqlite3_step(handle)) == SQLITE_ROW) {
        Simple row;
        for (int i = 0; i < count; ++i) {
            Value value;
            switch (sqlite3_column_type(handle, i)) {
                case SQLITE_INTEGER: value = static_cast<std::int32_t>(sqlite3_column_int(handle, i)); break;
                case SQLITE_FLOAT: value = sqlite3_column_double(handle, i); break;
                case SQLITE_TEXT: value = ColumnText(handle, i); break;
                case SQLITE_BLOB: value = ColumnBlob(handle, i); break;
                default: break;
            }
            row.AddValue(names[static_cast<std::size_t>(i)], std::move(value));
        }
        rows.push_back(std::move(row));
    }
    if (checked && result != SQLITE_DONE) ThrowExecutionError(result);
    return rows;
}

void SQLite3Connection::ReadRecords(const Table& table, std::string_view text, const std::vector<Value>& values,
                                    const std::function<void*()>& newRecord) {
    Statement statement = Prepare(text, values);
    sqlite3_stmt* handle = statement.Handle();
    int count = sqlite3_column_count(handle);
    std::vector<std::pair<int, const Column*>> mapped;
    for (int i = 0; i < count; ++i) {
        const char* name = sqlite3_column_name(handle, i);
        if (const Column* column = table.FindColumn(name ? name : "")) mapped.emplace_back(i, column);
    }
    while (sqlite3_step(handle) == SQLITE_ROW) {
        void* record = newRecord();
        for (const auto& [index, column] : mapped) {
            if (sqlite3_column_type(handle, index) == SQLITE_NULL)
                column->SetValue(record, Value());
            else
                column->SetValue(record, ReadByFieldType(handle, index, *column));
        }
    }
}

std::shared_ptr<const Table> SQLite3Connection::GetTable(const RecordType& type) {
    auto it = tables.find(type.Type());
    if (it == tables.end()) it = tables.emplace(type.Type(), type.Describe()).first;
    return it->second;
}

int SQLite3Connection::GetLastInsertRowId() const {
    if (!database) return 0;
    return static_cast<int>(sqlite3_last_insert_rowid(database));
}

bool SQLite3Connection::IsInNativeTransaction() const {
    return isOpen && database && sqlite3_get_autocommit(database) == 0;
}

}  // namespace game
