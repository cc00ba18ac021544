#pragma once
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "data/Value.h"

namespace game {

// The C++ types a record field may have, as the database sees them.
enum class FieldType {
    Bool,
    SByte,   // std::int8_t
    Byte,    // std::uint8_t
    Short,   // std::int16_t
    UShort,  // std::uint16_t
    Int,     // std::int32_t
    Enum,    // any enumeration, stored as its integer value
    UInt,    // std::uint32_t
    Long,    // std::int64_t
    Float,
    Double,
    String,
    DateTime,
    Blob,
    Unsupported,
};

namespace detail {
template <class M>
struct Nullable {
    using type = M;
    static constexpr bool value = false;
};
template <class M>
struct Nullable<std::optional<M>> {
    using type = M;
    static constexpr bool value = true;
};

template <class M>
constexpr FieldType FieldTypeOf() {
    using U = typename Nullable<M>::type;
    if constexpr (std::same_as<U, bool>) return FieldType::Bool;
    else if constexpr (std::same_as<U, std::int8_t>) return FieldType::SByte;
    else if constexpr (std::same_as<U, std::uint8_t>) return FieldType::Byte;
    else if constexpr (std::same_as<U, std::int16_t>) return FieldType::Short;
    else if constexpr (std::same_as<U, std::uint16_t>) return FieldType::UShort;
    else if constexpr (std::same_as<U, std::int32_t>) return FieldType::Int;
    else if constexpr (std::is_enum_v<U>) return FieldType::Enum;
    else if constexpr (std::same_as<U, std::uint32_t>) return FieldType::UInt;
    else if constexpr ((std::same_as<U, long> || std::same_as<U, long long>) && sizeof(U) == 8) return FieldType::Long;
    else if constexpr (std::same_as<U, float>) return FieldType::Float;
    else if constexpr (std::same_as<U, double>) return FieldType::Double;
    else if constexpr (std::same_as<U, std::string>) return FieldType::String;
    else if constexpr (std::same_as<U, engine::DateTime>) return FieldType::DateTime;
    else if constexpr (std::same_as<U, Blob>) return FieldType::Blob;
    else return FieldType::Unsupported;
}

template <class T>
struct MemberPointer;
template <class R, class M>
struct MemberPointer<M R::*> {
    using Record = R;
    using Member = M;
};

// Stores a value into a field of type M; throws when the value cannot be held by it.
[[noreturn]] void ThrowCannotStore(const Value& value, const std::string& fieldType);
[[noreturn]] void ThrowUnsupportedColumnType(const std::string& fieldType);

template <class M>
void Assign(M& field, const Value& value) {
    if (value.IsNull()) {
        field = M{};
        return;
    }
    if constexpr (Nullable<M>::value) {
        typename Nullable<M>::type inner{};
        Assign(inner, value);
        field = std::move(inner);
    } else if constexpr (FieldTypeOf<M>() == FieldType::Unsupported) {
        ThrowUnsupportedColumnType(TypeName<M>());
    } else if constexpr (std::is_arithmetic_v<M> || std::is_enum_v<M>) {
        bool stored = std::visit(
            [&field](const auto& held) {
                using H = std::remove_cvref_t<decltype(held)>;
                if constexpr (std::is_arithmetic_v<H>) {
                    if constexpr (std::is_enum_v<M>)
                        field = static_cast<M>(static_cast<std::underlying_type_t<M>>(held));
                    else
                        field = static_cast<M>(held);
                    return true;
                } else {
                    return false;
                }
            },
            value.Get());
        if (!stored) ThrowCannotStore(value, TypeName<M>());
    } else {
        if (const M* held = value.TryGet<M>()) field = *held;
        else ThrowCannotStore(value, TypeName<M>());
    }
}
}  // namespace detail

// One column of a record class: a public field of the record, its name, its type and its
// attributes. Made by DB_COLUMN inside DB_TABLE (see data/Record.h); the attribute calls
// return the column with the attribute added, so they chain:
//     DB_COLUMN(record_id).PrimaryKey().AutoIncrement().NotNull()
class Column {
public:
    template <auto Member>
    static Column Of(std::string_view name);

    // Attributes.
    Column PrimaryKey() const { return With([](Column& c) { c.isPrimaryKey = true; }); }
    Column AutoIncrement() const { return With([](Column& c) { c.isAutoIncrement = true; }); }
    Column Unique() const { return With([](Column& c) { c.isUnique = true; }); }
    // Marks the field as never empty; adds nothing to the column definition.
    Column NotNull() const { return With([](Column& c) { c.isNotNull = true; }); }
    Column Default(std::string_view text) const {
        return With([text](Column& c) { c.defaultText = std::string(text); });
    }

    const std::string& Name() const { return name; }
    // The field's type; for an optional field, the type it holds.
    FieldType ColumnType() const { return type; }
    const std::string& ColumnTypeName() const { return typeName; }
    // The default text of the field, or the empty text.
    const std::string& Default() const { return defaultText; }
    bool IsPrimaryKey() const { return isPrimaryKey; }
    bool IsAutoIncrement() const { return isAutoIncrement; }
    bool IsUnique() const { return isUnique; }
    bool IsNotNull() const { return isNotNull; }
    bool IsNullable() const { return isNullable; }
    const std::type_info& RecordType() const { return *recordType; }

    // Reads the field of a record of this column's class.
    Value GetValue(const void* record) const { return get(record); }
    // Writes the field; null gives the field its zero value. Numbers convert to the field's type.
    void SetValue(void* record, const Value& value) const { set(record, value); }

    // "INTEGER", "BIGINT", "FLOAT", "TEXT", "DATETIME" or "BLOB"; fails for an unsupported type.
    std::string ColumnTypeToSQLTypeName() const;
    // The column definition of the CREATE TABLE and ALTER TABLE statements.
    std::string ToSQLString() const;

private:
    Column() = default;
    template <class F>
    Column With(F&& change) const {
        Column c = *this;
        change(c);
        return c;
    }

    std::string name;
    FieldType type = FieldType::Unsupported;
    std::string typeName;
    std::string defaultText;
    bool isPrimaryKey = false;
    bool isAutoIncrement = false;
    bool isUnique = false;
    bool isNotNull = false;
    bool isNullable = false;
    const std::type_info* recordType = nullptr;
    Value (*get)(const void*) = nullptr;
    void (*set)(void*, const Value&) = nullptr;
};

template <auto Member>
Column Column::Of(std::string_view name) {
    using Traits = detail::MemberPointer<decltype(Member)>;
    using R = typename Traits::Record;
    using M = typename Traits::Member;
    Column c;
    c.name = std::string(name);
    c.type = detail::FieldTypeOf<M>();
    c.typeName = TypeName<typename detail::Nullable<M>::type>();
    c.isNullable = detail::Nullable<M>::value;
    c.recordType = &typeid(R);
    c.get = [](const void* record) { return Value(static_cast<const R*>(record)->*Member); };
    c.set = [](void* record, const Value& value) { detail::Assign(static_cast<R*>(record)->*Member, value); };
    return c;
}

}  // namespace game
