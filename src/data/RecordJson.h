#pragma once
// Records of the database (DB_TABLE, data/Record.h) as JSON, by the rules of framework/JsonFields.h:
// one key per column in table order, dates as ISO-8601 texts. A record class needs no field list of
// its own; its columns are the list.

#include <string_view>

#include "data/Table.h"
#include "framework/JsonFields.h"

namespace game {

namespace json_detail {

ojson ValueToJson(const Value& value);
Value JsonToValue(const ojson& json, FieldType type, std::string_view key);

}  // namespace json_detail

template <class T>
    requires(Record<T> && !ApiRecord<T>)
struct JsonCodec<T> {
    static ojson Write(const T& value) {
        ojson out = ojson::object();
        for (const Column& column : T::DbColumns()) out[column.Name()] = json_detail::ValueToJson(column.GetValue(&value));
        return out;
    }
    static void Read(const ojson& json, T& value, std::string_view key) {
        if (!json.is_object()) json_detail::Fail("not an object", key);
        for (const Column& column : T::DbColumns()) {
            auto it = json.find(column.Name());
            if (it == json.end() || it->is_null()) continue;
            column.SetValue(&value, json_detail::JsonToValue(*it, column.ColumnType(), column.Name()));
        }
    }
};

}  // namespace game
