#pragma once
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "engine/DateTime.h"

namespace game {

using Blob = std::vector<std::uint8_t>;

// The readable name of a C++ type, for failure messages ("std::vector<int, std::allocator<int> >").
std::string TypeName(const std::type_info& type);
template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

// One value handed to or read from a statement: SQL NULL, a number, a text, a date-time or bytes.
// Built from any C++ value; one of a type the database cannot store is kept as Unsupported with
// the type's name, and binding it fails.
class Value {
public:
    struct Unsupported {
        std::string typeName;
        bool operator==(const Unsupported&) const = default;
    };
    using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::uint32_t, float,
                                 double, std::string, engine::DateTime, Blob, Unsupported>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(const char* text) {
        if (text) storage = std::string(text);
    }
    template <class T>
        requires(!std::same_as<std::remove_cvref_t<T>, Value> && !std::same_as<std::remove_cvref_t<T>, Storage>)
    Value(T&& value) : storage(Box(std::forward<T>(value))) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(storage); }
    bool IsUnsupported() const { return std::holds_alternative<Unsupported>(storage); }
    template <class T>
    bool Is() const {
        return std::holds_alternative<T>(storage);
    }
    // The value when it is held as exactly T, else null.
    template <class T>
    const T* TryGet() const {
        return std::get_if<T>(&storage);
    }
    const Storage& Get() const { return storage; }
    // The name of the held C++ type ("int", "std::string"), or "null".
    std::string HeldTypeName() const;

    bool operator==(const Value&) const = default;

private:
    template <class T>
    static Storage Box(T&& value) {
        using U = std::remove_cvref_t<T>;
        if constexpr (std::same_as<U, bool>) {
            return value;
        } else if constexpr (std::same_as<U, std::int32_t> || std::same_as<U, std::int16_t> ||
                             std::same_as<U, std::uint16_t> || std::same_as<U, std::int8_t> ||
                             std::same_as<U, std::uint8_t>) {
            return static_cast<std::int32_t>(value);
        } else if constexpr (std::is_enum_v<U>) {
            return static_cast<std::int32_t>(value);
        } else if constexpr (std::same_as<U, std::uint32_t>) {
            return value;
        } else if constexpr ((std::same_as<U, long> || std::same_as<U, long long>) && sizeof(U) == 8) {
            return static_cast<std::int64_t>(value);
        } else if constexpr (std::same_as<U, float> || std::same_as<U, double>) {
            return value;
        } else if constexpr (std::same_as<U, std::string>) {
            return std::forward<T>(value);
        } else if constexpr (std::same_as<U, std::string_view>) {
            return std::string(value);
        } else if constexpr (std::same_as<std::decay_t<U>, const char*> || std::same_as<std::decay_t<U>, char*>) {
            if (!value) return std::monostate{};
            return std::string(value);
        } else if constexpr (std::same_as<U, Blob> || std::same_as<U, engine::DateTime>) {
            return std::forward<T>(value);
        } else if constexpr (IsOptional<U>::value) {
            if (!value) return std::monostate{};
            return Box(*value);
        } else {
            return Unsupported{TypeName<U>()};
        }
    }
    template <class U>
    struct IsOptional : std::false_type {};
    template <class U>
    struct IsOptional<std::optional<U>> : std::true_type {};

    Storage storage;
};

}  // namespace game
