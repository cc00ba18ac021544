/*
 * Stores named values for a scene, each tagged with its kind, and reads them back by type. The
 * setters go through Store, and the typed getters look a key up with Find, return the default when
 * it is absent and throw when the kind differs. A stored null is an entry of its own, distinct
 * from an absent key.
 */
#include "framework/SceneArguments.h"

namespace game {

// True for a key that holds null as well.
bool SceneArguments::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SceneArguments::Store(std::string_view key, Value value) {
    // An existing entry is replaced even by a value of another kind; the key string is built only
    // for a new entry.
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

void SceneArguments::SetInt(std::string_view key, int value) { Store(key, value); }
void SceneArguments::SetFloat(std::string_view key, float value) { Store(key, value); }
void SceneArguments::SetBool(std::string_view key, bool value) { Store(key, value); }

void SceneArguments::SetString(std::string_view key, std::optional<std::string> value) {
    if (value)
        Store(key, std::move(*value));
    else
        Store(key, Null{});
}

// Unpacks the four basic types so that the typed getters can read them: an int passed here is
// found by GetInt. The casts match exact types only, so a double or a const char* stays an object
// and GetFloat or GetString throws on it.
void SceneArguments::SetObject(std::string_view key, std::any value) {
    if (!value.has_value())
        Store(key, Null{});
    else if (const int* i = std::any_cast<int>(&value))
        Store(key, *i);
    else if (const float* f = std::any_cast<float>(&value))
        Store(key, *f);
    else if (const bool* b = std::any_cast<bool>(&value))
        Store(key, *b);
    else if (std::string* s = std::any_cast<std::string>(&value))
        Store(key, std::move(*s));
    else
        Store(key, std::move(value));
}

const SceneArguments::Value* SceneArguments::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

const char* SceneArguments::KindName(const Value& value) {
    // The numbers follow the order of the alternatives in Value and must change along with it.
    switch (value.index()) {
        case 0: return "null";
        case 1: return "int";
        case 2: return "float";
        case 3: return "bool";
        case 4: return "string";
        default: return "object";
    }
}

// Always throws; the typed getters rely on this, as they have no return after the call.
void SceneArguments::Mismatch(std::string_view key, const char* wanted, const Value& stored) {
    throw TypeMismatch("scene argument \"" + std::string(key) + "\" holds " + KindName(stored) + ", read as " +
                       wanted);
}

// Nothing is converted: a stored float, or a stored null, throws instead of giving a number or the
// default.
int SceneArguments::GetInt(std::string_view key, int defaultValue) const {
    const Value* v = Find(key);
    if (!v) return defaultValue;
    if (const int* i = std::get_if<int>(v)) return *i;
    Mismatch(key, "int", *v);
}

float SceneArguments::GetFloat(std::string_view key, float defaultValue) const {
    const Value* v = Find(key);
    if (!v) return defaultValue;
    if (const float* f = std::get_if<float>(v)) return *f;
    Mismatch(key, "float", *v);
}

bool SceneArguments::GetBool(std::string_view key, bool defaultValue) const {
    const Value* v = Find(key);
    if (!v) return defaultValue;
    if (const bool* b = std::get_if<bool>(v)) return *b;
    Mismatch(key, "bool", *v);
}

std::optional<std::string> SceneArguments::GetString(std::string_view key,
                                                     std::optional<std::string> defaultValue) const {
    const Value* v = Find(key);
    if (!v) return defaultValue;
    if (const std::string* s = std::get_if<std::string>(v)) return *s;
    // A stored null comes back as no string, not as defaultValue, which is for absent keys.
    if (std::holds_alternative<Null>(*v)) return std::nullopt;
    Mismatch(key, "string", *v);
}

// Null becomes an empty any. A stored any is copied as it is, not wrapped in a second one.
std::any SceneArguments::Box(const Value& value) {
    return std::visit(
        [](const auto& v) -> std::any {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, Null>)
                return {};
            else
                return v;
        },
        value);
}

std::any SceneArguments::GetObject(std::string_view key, std::any defaultValue) const {
    const Value* v = Find(key);
    if (!v) return defaultValue;
    return Box(*v);
}

}  // namespace game
