#include "data/SQLite3Connection.h"

#include <sqlcipher/sqlite3.h>

#include <cctype>

#include "data/DatabaseDate.h"
#include "data/DatabaseFile.h"
#include "data/DatabaseException.h"

namespace game {

namespace {

using SQLite3::Result;

Result ToResult(int code) { return static_cast<Result>(code); }

// Whether the statement changes the schema: its first word is CREATE, ALTER, DROP, ATTACH or DETACH.
bool ChangesSchema(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    char word[8] = {};
    std::size_t length = 0;
    for (std::size_t i = start; i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])); ++i) {
        if (length == sizeof word - 1) return false;
        word[length++] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
    }
    std::string_view first(word, length);
    return first == "CREATE" || first == "ALTER" || first == "DROP" || first == "ATTACH" || first == "DETACH";
}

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

SQLite3Connection::Statement::~Statement() {
    if (!handle) return;
    if (!cached) {
        sqlite3_finalize(handle);
        return;
    }
    if (cached->orphaned) {
        sqlite3_finalize(handle);
        delete cached;
        return;
    }
    sqlite3_reset(handle);
    sqlite3_clear_bindings(handle);
    cached->inUse = false;
}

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
        ClearStatements();
        sqlite3_close(database);
        database = nullptr;
        isOpen = false;
    }
}

sqlite3_stmt* SQLite3Connection::Compile(std::string_view text) {
    sqlite3_stmt* handle = nullptr;
    int result = sqlite3_prepare_v2(database, text.data(), static_cast<int>(text.size()), &handle, nullptr);
    if (result != SQLITE_OK) {
        sqlite3_finalize(handle);
        throw DatabaseException(ToResult(result),
                                "問い合わせの準備にエラーが発生しました。" + ErrorText(database) + "\n" + std::string(text));
    }
    return handle;
}

SQLite3Connection::Statement SQLite3Connection::Acquire(std::string_view text) {
    if (!isOpen) throw DatabaseException("データベースがオープンしていまん。");
    if (ChangesSchema(text)) {
        // What was compiled before may no longer fit the schema.
        ClearStatements();
        return Statement(Compile(text), nullptr);
    }
    auto it = statements.find(text);
    if (it != statements.end()) {
        CachedStatement& cached = *it->second;
        // A statement of the same text still in use (a nested call) gets one of its own.
        if (cached.inUse) return Statement(Compile(text), nullptr);
        cached.inUse = true;
        return Statement(cached.handle, &cached);
    }
    sqlite3_stmt* handle = Compile(text);
    if (statements.size() >= MaxCachedStatements) ClearStatements();
    auto cached = std::make_unique<CachedStatement>();
    cached->handle = handle;
    cached->inUse = true;
    CachedStatement* kept = cached.get();
    statements.emplace(std::string(text), std::move(cached));
    return Statement(handle, kept);
}

void SQLite3Connection::ClearStatements() {
    for (auto& [text, cached] : statements) {
        if (cached->inUse) {
            // Its user finalizes it when done.
            cached->orphaned = true;
            cached.release();
        } else {
            sqlite3_finalize(cached->handle);
        }
    }
    statements.clear();
}

SQLite3Connection::Statement SQLite3Connection::Prepare(std::string_view text, const std::vector<Value>& values) {
    Statement statement = Acquire(text);
    for (std::size_t i = 0; i < values.size(); ++i) Bind(statement.Handle(), static_cast<int>(i + 1), values[i]);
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

void SQLite3Connection::ExecuteRecordStatement(std::string_view text, const std::vector<const Column*>& columns,
                                               const void* record, const Column* key) {
    Statement statement = Acquire(text);
    sqlite3_stmt* handle = statement.Handle();
    int parameter = 0;
    for (const Column* column : columns) Bind(handle, ++parameter, column->GetValue(record));
    if (key) Bind(handle, ++parameter, key->GetValue(record));
    int result = sqlite3_step(handle);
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
    std::vector<Simple> rows;
    int result = sqlite3_step(handle);
    // The names are read once the first step has compiled the statement against the current schema.
    int count = 0;
    std::vector<std::string> names;
    if (result == SQLITE_ROW) {
        count = sqlite3_column_count(handle);
        for (int i = 0; i < count; ++i) {
            const char* name = sqlite3_column_name(handle, i);
            names.emplace_back(name ? name : "");
        }
    }
    for (; result == SQLITE_ROW; result = sqlite3_step(handle)) {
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
    if (sqlite3_step(handle) != SQLITE_ROW) return;

    // The result columns are matched to the class's columns once per statement, after the first step:
    // SQLite compiles a kept statement again by itself when another connection changed the schema.
    // Only a field that can hold null, or that no read can fill, needs to know that a value is NULL:
    // for every other field the read of NULL gives the field's zero value, as null does.
    struct Target {
        int index;
        const Column* column;
        bool checkNull;
    };
    std::vector<Target> targets;
    int count = sqlite3_column_count(handle);
    for (int i = 0; i < count; ++i) {
        const char* name = sqlite3_column_name(handle, i);
        if (const Column* column = table.FindColumn(name ? name : ""))
            targets.push_back({i, column, column->IsNullable() || column->ColumnType() == FieldType::Unsupported});
    }
    do {
        void* record = newRecord();
        for (const Target& target : targets) {
            if (target.checkNull && sqlite3_column_type(handle, target.index) == SQLITE_NULL)
                target.column->SetValue(record, Value());
            else
                target.column->SetValue(record, ReadByFieldType(handle, target.index, *target.column));
        }
    } while (sqlite3_step(handle) == SQLITE_ROW);
}

std::shared_ptr<const Table> SQLite3Connection::GetTable(const RecordType& type) {
    if (lastTable && lastTableType == type.Type()) return lastTable;
    auto it = tables.find(type.Type());
    if (it == tables.end()) it = tables.emplace(type.Type(), type.Describe()).first;
    lastTableType = type.Type();
    lastTable = it->second;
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
