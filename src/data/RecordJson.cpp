#include "data/RecordJson.h"

#include "engine/DateTime.h"

namespace game::json_detail {

ojson ValueToJson(const Value& value) {
    return std::visit(
        [](const auto& held) -> ojson {
            using H = std::remove_cvref_t<decltype(held)>;
            if constexpr (std::is_same_v<H, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<H, engine::DateTime>) {
                return held.ToIsoString();
            } else if constexpr (std::is_same_v<H, Blob> || std::is_same_v<H, Value::Unsupported>) {
                Fail("no JSON form for a column of this type", {});
            } else {
                return held;
            }
        },
        value.Get());
}

Value JsonToValue(const ojson& json, FieldType type, std::string_view key) {
    switch (type) {
        case FieldType::Bool:
            if (!json.is_boolean()) Fail("not a bool", key);
            return Value(json.get<bool>());
        case FieldType::SByte:
            return Value(ReadInteger<std::int8_t>(json, key));
        case FieldType::Byte:
            return Value(ReadInteger<std::uint8_t>(json, key));
        case FieldType::Short:
            return Value(ReadInteger<std::int16_t>(json, key));
        case FieldType::UShort:
            return Value(ReadInteger<std::uint16_t>(json, key));
        case FieldType::Int:
        case FieldType::Enum:
            return Value(ReadInteger<std::int32_t>(json, key));
        case FieldType::UInt:
            return Value(ReadInteger<std::uint32_t>(json, key));
        case FieldType::Long:
            return Value(ReadInteger<std::int64_t>(json, key));
        case FieldType::Float:
        case FieldType::Double:
            if (!json.is_number()) Fail("not a number", key);
            return Value(json.get<double>());
        case FieldType::String:
            if (!json.is_string()) Fail("not a text", key);
            return Value(json.get<std::string>());
        case FieldType::DateTime: {
            if (!json.is_string()) Fail("not a date text", key);
            auto date = engine::DateTime::ParseIso(json.get_ref<const std::string&>());
            if (!date) Fail("not a date text", key);
            return Value(*date);
        }
        case FieldType::Blob:
        case FieldType::Unsupported:
            break;
    }
    Fail("no JSON form for a column of this type", key);
}

}  // namespace game::json_detail
