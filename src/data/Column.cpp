/*
 * Turns column descriptions into SQL definition text and supplies the type names and exceptions
 * used when a value does not fit a field. ToSQLString builds on ColumnTypeToSQLTypeName, which
 * shares its failure for unsupported types with the field assignment in the header.
 */
#include "data/Column.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "data/DatabaseException.h"

namespace game {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. If it fails, the
    // mangled name is returned instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    if (status == 0 && demangled) {
        std::string name = demangled.get();
        // The standard names spell out their allocators and traits; the short form reads better.
        if (name == "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >")
            return "std::string";
        return name;
    }
    return type.name();
}

std::string Value::HeldTypeName() const {
    return std::visit(
        [](const auto& held) -> std::string {
            using H = std::remove_cvref_t<decltype(held)>;
            if constexpr (std::same_as<H, std::monostate>) return "null";
            else if constexpr (std::same_as<H, Unsupported>) return held.typeName;
            else return TypeName<H>();
        },
        storage);
}

namespace detail {
// Null does not get here from Assign, which resets the field first. For an optional field the
// message names the inner type, because Assign calls itself on the inner value.
void ThrowCannotStore(const Value& value, const std::string& fieldType) {
    throw std::invalid_argument("a value of type " + value.HeldTypeName() + " cannot be stored in a field of type " +
                                fieldType);
}
void ThrowUnsupportedColumnType(const std::string& fieldType) {
    throw DatabaseException("サポート外のカラム型が指定されました。" + fieldType);
}
}  // namespace detail

std::string Column::ColumnTypeToSQLTypeName() const {
    switch (type) {
        case FieldType::Bool:
        case FieldType::Byte:
        case FieldType::UShort:
        case FieldType::SByte:
        case FieldType::Short:
        case FieldType::Int:
        case FieldType::Enum: return "INTEGER";
        // An unsigned 32-bit value can reach 4294967295, beyond a signed 32-bit integer, so it
        // shares the wide type.
        case FieldType::UInt:
        case FieldType::Long: return "BIGINT";
        case FieldType::Float:
        case FieldType::Double: return "FLOAT";
        case FieldType::String: return "TEXT";
        case FieldType::DateTime: return "DATETIME";
        case FieldType::Blob: return "BLOB";
        // Leaves the switch for the throw below. Without a default label, compilers can warn when
        // a new FieldType is not handled.
        case FieldType::Unsupported: break;
    }
    detail::ThrowUnsupportedColumnType(typeName);
}

// For Change's record_id this gives "record_id" INTEGER PRIMARY KEY AUTOINCREMENT DEFAULT 0, with
// a trailing space. NotNull and nullability leave no trace in the text.
std::string Column::ToSQLString() const {
    std::string text = "\"" + name + "\" " + ColumnTypeToSQLTypeName() + " ";
    if (isPrimaryKey) text += "PRIMARY KEY ";
    if (isAutoIncrement) text += "AUTOINCREMENT ";
    if (isUnique) text += "UNIQUE ";
    // Numbers, flags and enums without a default text get 0, while texts, dates and blobs get no
    // clause and so default to null. The three CURRENT_ keywords also produce no clause.
    if (defaultText.empty()) {
        switch (type) {
            case FieldType::String:
            case FieldType::DateTime:
            case FieldType::Blob: break;
            default: text += "DEFAULT 0 "; break;
        }
    } else if (defaultText != "CURRENT_TIME" && defaultText != "CURRENT_DATE" && defaultText != "CURRENT_TIMESTAMP") {
        // The text is inserted as it stands, so a string default has to bring its own SQL quotes.
        text += "DEFAULT " + defaultText + " ";
    }
    return text;
}

}  // namespace game
