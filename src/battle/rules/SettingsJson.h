#pragma once
// Reading and writing the battle settings records as JSON: one key per field, named and ordered as
// the fields; enums as numbers. Reading leaves a field whose key is missing (or null) as it is; a
// value of the wrong kind throws nlohmann::json::exception, which the reader of a stored text takes
// as a text that does not parse.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace game::settings_json {

using Json = nlohmann::ordered_json;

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
    if constexpr (std::is_enum_v<T>) {
        field = static_cast<T>(it->template get<int>());
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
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
