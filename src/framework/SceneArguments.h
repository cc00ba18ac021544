#pragma once
#include <any>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace game {

// The small typed dictionary that the code bringing a scene up hands to the new scene's controller.
// A key holds one value: an int, a float, a bool, a string (or null) or any other object. The typed
// getters convert nothing: reading a value as another type than it was stored with is a programming
// error (SceneArguments::TypeMismatch).
class SceneArguments {
public:
    // The bool that the scene stacker sets to true for the scene the application starts with.
    static constexpr const char* IsInitialScene = "IsInitialScene";

    class TypeMismatch : public std::logic_error {
    public:
        using std::logic_error::logic_error;
    };

    // True when a value, null included, is stored under the key.
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetBool(std::string_view key, bool value);
    // nullopt stores null.
    void SetString(std::string_view key, std::optional<std::string> value);
    // Any object; an empty std::any stores null, and an int, float, bool or std::string is stored as
    // that type.
    void SetObject(std::string_view key, std::any value);

    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    // The stored string, or nullopt when null is stored.
    std::optional<std::string> GetString(std::string_view key, std::optional<std::string> defaultValue) const;
    // The stored value of whatever type (an empty std::any for null), or the default when absent.
    std::any GetObject(std::string_view key, std::any defaultValue = {}) const;
    // The stored value when it is a T (objects are matched by the exact type they were stored as);
    // T{} (null for handles and pointers) when it is something else; the default when absent.
    template <class T>
    T GetObject(std::string_view key, T defaultValue) const {
        auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        std::any boxed = Box(it->second);
        if (const T* value = std::any_cast<T>(&boxed)) return *value;
        return T{};
    }

private:
    struct Null {};
    using Value = std::variant<Null, int, float, bool, std::string, std::any>;

    static std::any Box(const Value& value);
    static const char* KindName(const Value& value);
    const Value* Find(std::string_view key) const;
    [[noreturn]] static void Mismatch(std::string_view key, const char* wanted, const Value& stored);
    void Store(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace game
