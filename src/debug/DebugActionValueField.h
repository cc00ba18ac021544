#pragma once
#include <string>

#include "engine/Graphic.h"
#include "engine/InputField.h"
#include "engine/Object.h"
#include "framework/ComponentBase.h"

namespace game::Debugging {

// One integer field of an action form: its title and a one-line input holding the value as decimal
// text.
class DebugActionValueField : public ComponentBase {
    ENGINE_COMPONENT(DebugActionValueField)

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::InputField> inputField;

    std::string Title() const { return titleText ? titleText->text : std::string(); }
    void SetTitle(const std::string& title) {
        if (titleText) titleText->text = title;
    }
    void SetValue(int value);
    // The input as a 32-bit signed decimal integer (sign and surrounding white space allowed); 0 for
    // text that does not read as one or lies out of range.
    int GetValue() const;
};

}  // namespace game::Debugging
