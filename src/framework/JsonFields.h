#pragma once
// JSON of the game's records: the API's request forms, responses and their nested records, and the
// states the client saves as JSON texts (the server configuration, the suspended battle).
//
// A record is a struct or class whose public fields are its JSON keys, named as the keys. Inside the
// class, API_FIELDS lists the fields once, in declaration order; writing and reading come from that
// list:
//
//     struct Form {
//         int gacha_id = 0;
//         bool is_multiple = false;
//
//         API_FIELDS(Form, API_FIELD(gacha_id), API_FIELD(is_multiple))
//     };
//
// Besides API_FIELD, an entry of the list can be
//   - API_BASE(Base): every field of the base record, at that place (first, by custom), so that a
//     derived record lists only its own fields;
//   - API_NULL_FIELD(field): the key is written as null and never read, for a field that the format
//     keeps a place for but that travels apart.
//
// Written JSON has one key per listed field, in list order: numbers as JSON numbers (64-bit values
// included), bools as true and false, enumerations as their integer values, vectors as arrays, nested
// records as objects, an empty std::optional as null, a std::shared_ptr as the record it points to
// (an empty pointer as a record at its defaults). Records of the database (DB_TABLE, data/Record.h)
// travel the same way, one key per column in table order, once data/RecordJson.h is included (a type
// of a library above this one joins by specializing JsonCodec, as that header does).
//
// Reading takes the keys it knows and leaves every field whose key is missing or null at its current
// value; other keys are ignored. A shared pointer read from an object points to a new record, made
// from a copy of the one it pointed to (or a default one), so that the missing keys keep their values
// and no other holder of the old record sees it change. A value of the wrong JSON type, or a number
// that does not fit its field, throws JsonFieldError, so a malformed text never fills a record
// halfway unnoticed.

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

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

// A key written as null and never read.
struct ApiNullField {
    const char* name;
};

// All the fields of a base record.
template <class Base>
struct ApiBaseFields {};

template <class R, class M>
constexpr ApiField<R, M> MakeApiField(const char* name, M R::*member) {
    return {name, member};
}

namespace json_detail {

template <class R, class M>
constexpr auto AsFieldTuple(ApiField<R, M> field) {
    return std::make_tuple(field);
}
constexpr auto AsFieldTuple(ApiNullField field) { return std::make_tuple(field); }
template <class Base>
constexpr auto AsFieldTuple(ApiBaseFields<Base>) {
    return Base::ApiFields();
}

}  // namespace json_detail

// The one tuple of a record's fields, its bases' fields spliced in at their places.
template <class... Entries>
constexpr auto ApiFieldList(Entries... entries) {
    return std::tuple_cat(json_detail::AsFieldTuple(entries)...);
}

#define API_FIELDS(Type, ...)                          \
    static constexpr auto ApiFields() {                \
        using ApiFieldOwner [[maybe_unused]] = Type;   \
        return ::game::ApiFieldList(__VA_ARGS__);      \
    }

#define API_FIELD(field) ::game::MakeApiField(#field, &ApiFieldOwner::field)
#define API_BASE(Base) ::game::ApiBaseFields<Base>{}
#define API_NULL_FIELD(field) \
    ((void)sizeof(&ApiFieldOwner::field), ::game::ApiNullField{#field})

template <class T>
concept ApiRecord = requires { T::ApiFields(); };

// The JSON of a type that has no field list of its own: a specialization gives
//     static ojson Write(const T& value);
//     static void Read(const ojson& json, T& value, std::string_view key);
// with the reading rules above (Read throws JsonFieldError on a malformed value).
template <class T>
struct JsonCodec {};

template <class T>
concept HasJsonCodec = requires(const T& value, T& out, const ojson& json, std::string_view key) {
    { JsonCodec<T>::Write(value) } -> std::same_as<ojson>;
    JsonCodec<T>::Read(json, out, key);
};

namespace json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

[[noreturn]] void Fail(std::string_view what, std::string_view key);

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

namespace json_detail {

template <class T, class R, class M>
void WriteField(ojson& out, const T& value, const ApiField<R, M>& field) {
    out[field.name] = ToJson(value.*(field.member));
}
template <class T>
void WriteField(ojson& out, const T&, const ApiNullField& field) {
    out[field.name] = nullptr;
}

template <class T, class R, class M>
void ReadField(const ojson& json, T& value, const ApiField<R, M>& field) {
    auto it = json.find(field.name);
    if (it != json.end() && !it->is_null()) FromJson(*it, value.*(field.member), field.name);
}
template <class T>
void ReadField(const ojson&, T&, const ApiNullField&) {}

}  // namespace json_detail

template <class T>
ojson ToJson(const T& value) {
    using namespace json_detail;
    if constexpr (ApiRecord<T>) {
        ojson out = ojson::object();
        std::apply([&](const auto&... field) { (WriteField(out, value, field), ...); }, T::ApiFields());
        return out;
    } else if constexpr (HasJsonCodec<T>) {
        return JsonCodec<T>::Write(value);
    } else if constexpr (IsVector<T>::value) {
        ojson out = ojson::array();
        for (const auto& item : value) out.push_back(ToJson(item));
        return out;
    } else if constexpr (IsOptional<T>::value) {
        return value ? ToJson(*value) : ojson(nullptr);
    } else if constexpr (IsSharedPtr<T>::value) {
        using Element = std::remove_const_t<typename T::element_type>;
        return value ? ToJson(static_cast<const Element&>(*value)) : ToJson(Element{});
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
        std::apply([&](const auto&... field) { (ReadField(json, value, field), ...); }, T::ApiFields());
    } else if constexpr (HasJsonCodec<T>) {
        JsonCodec<T>::Read(json, value, key);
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
    } else if constexpr (IsSharedPtr<T>::value) {
        using Element = std::remove_const_t<typename T::element_type>;
        auto fresh = value ? std::make_shared<Element>(static_cast<const Element&>(*value)) : std::make_shared<Element>();
        FromJson(json, *fresh, key);
        value = std::move(fresh);
    } else if constexpr (std::is_enum_v<T>) {
        value = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(json, key));
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) Fail("not a bool", key);
        value = json.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        value = ReadInteger<T>(json, key);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) Fail("not a number", key);
        // A number beyond the field's range would turn infinite (and could not be written back).
        const double number = json.get<double>();
        if (!(std::fabs(number) <= static_cast<double>(std::numeric_limits<T>::max()))) Fail("number out of range", key);
        value = static_cast<T>(number);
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
