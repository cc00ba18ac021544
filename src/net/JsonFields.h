#pragma once
// JSON of the API's records: request forms, responses and their nested records.
//
// A record is a plain struct whose public fields are its JSON keys, named as the keys. Inside the
// struct, API_FIELDS lists the fields once, in declaration order; writing and reading come from
// that list:
//
//     struct Form {
//         int gacha_id = 0;
//         bool is_multiple = false;
//
//         API_FIELDS(Form, API_FIELD(gacha_id), API_FIELD(is_multiple))
//     };
//
// Written JSON has one key per listed field, in list order: numbers as JSON numbers (64-bit values
// included), bools as true and false, enumerations as their integer values, vectors as arrays, nested
// records as objects, an empty std::optional as null. Records of the database (DB_TABLE, data/Record.h)
// travel the same way, one key per column in table order.
//
// Reading takes the keys it knows and leaves every field whose key is missing or null at its current
// value; other keys are ignored. A value of the wrong JSON type, or a number that does not fit its field,
// throws JsonFieldError, so a malformed text never fills a record halfway unnoticed.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/Table.h"

namespace game {

using ojson = nlohmann::ordered_json;

class JsonFieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class R, class M>
struct ApiField {
    const char* name;
    M R::*member;
};

template <class R, class M>
constexpr ApiField<R, M> MakeApiField(const char* name, M R::*member) {
    return {name, member};
}

#define API_FIELDS(Type, ...)                          \
    static constexpr auto ApiFields() {                \
        using ApiFieldOwner [[maybe_unused]] = Type;   \
        return std::make_tuple(__VA_ARGS__);           \
    }

#define API_FIELD(field) ::game::MakeApiField(#field, &ApiFieldOwner::field)

template <class T>
concept ApiRecord = requires { T::ApiFields(); };

namespace json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

[[noreturn]] void Fail(std::string_view what, std::string_view key);

ojson ValueToJson(const Value& value);
Value JsonToValue(const ojson& json, FieldType type, std::string_view key);

template <class I>
I ReadInteger(const ojson& json, std::string_view key) {
    if (json.is_number_unsigned()) {
        auto v = json.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) Fail("number out of range", key);
        return static_cast<I>(v);
    }
    if (json.is_number_integer()) {
        auto v = json.get<std::int64_t>();
        if constexpr (std::is_signed_v<I>) {
            if (v < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
                v > static_cast<std::int64_t>(std::numeric_limits<I>::max()))
                Fail("number out of range", key);
        } else {
            if (v < 0) Fail("number out of range", key);
        }
        return static_cast<I>(v);
    }
    Fail("not an integer", key);
}

}  // namespace json_detail

template <class T>
ojson ToJson(const T& value);
template <class T>
void FromJson(const ojson& json, T& value, std::string_view key = {});

template <class T>
ojson ToJson(const T& value) {
    using namespace json_detail;
    if constexpr (ApiRecord<T>) {
        ojson out = ojson::object();
        std::apply([&](const auto&... field) { ((out[field.name] = ToJson(value.*(field.member))), ...); },
                   T::ApiFields());
        return out;
    } else if constexpr (Record<T>) {
        ojson out = ojson::object();
        for (const Column& column : T::DbColumns()) out[column.Name()] = ValueToJson(column.GetValue(&value));
        return out;
    } else if constexpr (IsVector<T>::value) {
        ojson out = ojson::array();
        for (const auto& item : value) out.push_back(ToJson(item));
        return out;
    } else if constexpr (IsOptional<T>::value) {
        return value ? ToJson(*value) : ojson(nullptr);
    } else if constexpr (std::is_enum_v<T>) {
        return ojson(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return ojson(value);
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
}

template <class T>
void FromJson(const ojson& json, T& value, std::string_view key) {
    using namespace json_detail;
    if constexpr (ApiRecord<T>) {
        if (!json.is_object()) Fail("not an object", key);
        std::apply(
            [&](const auto&... field) {
                ((json.contains(field.name) && !json[field.name].is_null()
                      ? FromJson(json[field.name], value.*(field.member), field.name)
                      : void()),
                 ...);
            },
            T::ApiFields());
    } else if constexpr (Record<T>) {
        if (!json.is_object()) Fail("not an object", key);
        for (const Column& column : T::DbColumns()) {
            auto it = json.find(column.Name());
            if (it == json.end() || it->is_null()) continue;
            column.SetValue(&value, JsonToValue(*it, column.ColumnType(), column.Name()));
        }
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) Fail("not an array", key);
        T items;
        items.reserve(json.size());
        for (const auto& element : json) {
            typename T::value_type item{};
            if (!element.is_null()) FromJson(element, item, key);
            items.push_back(std::move(item));
        }
        value = std::move(items);
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            value.reset();
        } else {
            typename T::value_type inner{};
            FromJson(json, inner, key);
            value = std::move(inner);
        }
    } else if constexpr (std::is_enum_v<T>) {
        value = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(json, key));
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) Fail("not a bool", key);
        value = json.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        value = ReadInteger<T>(json, key);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) Fail("not a number", key);
        value = json.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) Fail("not a text", key);
        value = json.get<std::string>();
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
}

// The compact JSON text of a record, as UTF-8.
template <class T>
std::string ToJsonText(const T& value) {
    return ToJson(value).dump();
}

}  // namespace game
