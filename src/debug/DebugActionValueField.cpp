/*
 * Converts between an integer and an input field's text; a missing field or text that fails to
 * parse reads as 0.
 */
#include "debug/DebugActionValueField.h"

#include "engine/Parse.h"

namespace game::Debugging {

void DebugActionValueField::SetValue(int value) {
    if (inputField) inputField->SetText(std::to_string(value));
}

int DebugActionValueField::GetValue() const {
    if (!inputField) return 0;
    int value = 0;
    return engine::TryParseInt32(inputField->text(), value) ? value : 0;
}

}  // namespace game::Debugging
