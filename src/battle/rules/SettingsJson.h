#pragma once
// Reading and writing the battle settings records as JSON: one key per field, named and ordered as
// the fields; enums as numbers. Reading leaves a field whose key is missing (or null) as it is; a
// value of the wrong kind, or a number that its field cannot hold, throws nlohmann::json::exception,
// which the reader of a stored text takes as a text that does not parse.
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace game::settings_json {

using Json = nlohmann::ordered_json;

// A field read from a JSON number: an integer, a floating-point number or an enumeration.
template <class T>
concept NumberField = std::is_enum_v<T> || (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);

// The JSON number as the field's type; an integer field takes a fraction cut towards zero, an
// enumeration reads as an int. Anything but a number throws type_error, a number beyond what the type
// holds throws out_of_range (a conversion of it would be undefined).
template <NumberField T>
T Number(const Json& value, const char* key) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(Number<int>(value, key));
    } else {
        if (!value.is_number()) throw Json::type_error::create(302, std::string(key) + " is a number", &value);
        if constexpr (std::is_integral_v<T>) {
            using Limits = std::numeric_limits<T>;
            if (value.is_number_unsigned()) {
                const auto v = value.template get<std::uint64_t>();
                if (std::in_range<T>(v)) return static_cast<T>(v);
            } else if (value.is_number_integer()) {
                const auto v = value.template get<std::int64_t>();
                if (std::in_range<T>(v)) return static_cast<T>(v);
            } else {
                const double v = value.template get<double>();
                if (v > static_cast<double>(Limits::min()) - 1 && v < static_cast<double>(Limits::max()) + 1)
                    return static_cast<T>(v);
            }
        } else {
            const double v = value.template get<double>();
            if (std::fabs(v) <= static_cast<double>(std::numeric_limits<T>::max())) return static_cast<T>(v);
        }
        throw Json::out_of_range::create(406, std::string(key) + " is out of range", &value);
    }
}

template <class T>
void Put(Json& j, const char* key, const T& field) {
    if constexpr (std::is_enum_v<T>) {
        j[key] = static_cast<int>(field);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        j[key] = field;
    } else {
        Json value = Json::object();
        to_json(value, field);
        j[key] = std::move(value);
    }
}

template <class T>
void Take(const Json& j, const char* key, T& field) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if constexpr (NumberField<T>) {
        field = Number<T>(*it, key);
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        field = it->template get<T>();
    } else {
        if (!it->is_object()) throw Json::type_error::create(302, std::string(key) + " is an object", &*it);
        from_json(*it, field);
    }
}

// A list of records held by shared pointers: an array of objects; reading makes new records.
template <class T>
void PutList(Json& j, const char* key, const std::vector<std::shared_ptr<T>>& list) {
    Json array = Json::array();
    for (const auto& item : list) {
        Json entry = Json::object();
        if (item) to_json(entry, *item);
        array.push_back(std::move(entry));
    }
    j[key] = std::move(array);
}

template <class T>
void TakeList(const Json& j, const char* key, std::vector<std::shared_ptr<T>>& list) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_array()) throw Json::type_error::create(302, std::string(key) + " is an array", &*it);
    list.clear();
    for (const auto& entry : *it) {
        auto item = std::make_shared<T>();
        if (!entry.is_object()) throw Json::type_error::create(302, std::string(key) + " holds objects", &entry);
        from_json(entry, *item);
        list.push_back(std::move(item));
    }
}

// A list of plain records: an array of objects.
template <class T>
void PutValues(Json& j, const char* key, const std::vector<T>& list) {
    Json array = Json::array();
    for (const auto& item : list) {
        Json entry = Json::object();
        to_json(entry, item);
        array.push_back(std::move(entry));
    }
    j[key] = std::move(array);
}

template <class T>
void TakeValues(const Json& j, const char* key, std::vector<T>& list) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_array()) throw Json::type_error::create(302, std::string(key) + " is an array", &*it);
    list.clear();
    for (const auto& entry : *it) {
        T item{};
        if (!entry.is_object()) throw Json::type_error::create(302, std::string(key) + " holds objects", &entry);
        from_json(entry, item);
        list.push_back(std::move(item));
    }
}

}  // namespace game::settings_json
