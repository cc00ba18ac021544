/*
 * Finds a setter by component type name, then by field name, and runs it; the setter checks the
 * value's type itself.
 */
#include "ui/NonPublicFields.h"

namespace game {

std::map<std::string, std::map<std::string, NonPublicFields::Setter, std::less<>>, std::less<>>&
NonPublicFields::Setters() {
    // Created on first use, so Register calls made from static initialisers in other source files
    // find the map ready, whatever order those files are initialised in.
    static std::map<std::string, std::map<std::string, Setter, std::less<>>, std::less<>> setters;
    return setters;
}

bool NonPublicFields::Has(std::string_view typeName, std::string_view fieldName) {
    auto& all = Setters();
    auto type = all.find(typeName);
    return type != all.end() && type->second.find(fieldName) != type->second.end();
}

NonPublicFields::Result NonPublicFields::Set(engine::Component& destination, std::string_view fieldName,
                                             engine::Component* value) {
    auto& all = Setters();
    auto type = all.find(std::string_view(destination.GetTypeName()));
    if (type == all.end()) return Result::NoSuchField;
    auto field = type->second.find(fieldName);
    if (field == type->second.end()) return Result::NoSuchField;
    return field->second(destination, value);
}

}  // namespace game
