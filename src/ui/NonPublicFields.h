#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

// The object-reference fields that a component keeps to itself and that its object template wires
// up by name (a UI builder's reference options). Only fields listed here can be reached that way:
// the public fields that data files set (engine::DataFields) are not found by this lookup. A field
// is listed under the component's own type name; a derived component lists the fields it wants
// reached under its own name.
class NonPublicFields {
public:
    enum class Result {
        Set,           // the field now holds the value (none when the value was none)
        NoSuchField,   // the component's type lists no such field
        WrongType,     // the value is not of the field's component type; the field is left alone
    };

    template <class T, class R>
    static void Register(const char* fieldName, engine::Ref<R> T::*member) {
        Setters()[T::TypeName][fieldName] = [member](engine::Component& destination, engine::Component* value) {
            R* typed = value ? dynamic_cast<R*>(value) : nullptr;
            if (value && !typed) return Result::WrongType;
            static_cast<T&>(destination).*member = engine::Ref<R>(typed);
            return Result::Set;
        };
    }

    static bool Has(std::string_view typeName, std::string_view fieldName);
    // Sets the named field of `destination` to `value` (which may be none).
    static Result Set(engine::Component& destination, std::string_view fieldName, engine::Component* value);

private:
    using Setter = std::function<Result(engine::Component&, engine::Component*)>;
    static std::map<std::string, std::map<std::string, Setter, std::less<>>, std::less<>>& Setters();
};

}  // namespace game
