#pragma once
#include <functional>
#include <string>

#include "engine/Graphic.h"
#include "engine/Selectable.h"

namespace engine {

// A one-line text entry. A tap focuses it; typed text goes through the content type's rules, the
// optional per-character check and the character limit, one character at a time; EndEdit (or a
// tap elsewhere) ends the editing and raises onEndEdit with the text.
//
// Characters are checked as UTF-16 code units, as a platform keyboard delivers them: a character
// outside the basic multilingual plane reaches the check as its two surrogate halves, and it is
// entered only when both halves are accepted. The character limit counts UTF-16 code units; 0 is
// no limit.
class InputField : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(InputField)

    enum class ContentType {
        Standard, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin,
    };

    Ref<Text> textComponent;  // shows the text (masked for passwords and pins)
    Ref<Graphic> placeholder;  // shown while the text is empty
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;
    bool readOnly = false;
    // The per-character check: given the text so far, the insertion index and the typed UTF-16
    // unit, returns the unit to insert, or 0 to refuse it.
    std::function<char16_t(const std::string& text, int charIndex, char16_t addedChar)> onValidateInput;

    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text (cut to the character limit); raises onValueChanged when it changed.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Types text at the end, as a keyboard would; ignored unless focused and not read-only.
    void TypeText(const std::string& utf8);
    // Removes the last character.
    void Backspace();
    // Ends editing: loses focus and raises onEndEdit.
    void EndEdit();

    void OnPointerClick(PointerEventData& e) override;
    void OnDeselect() override;

private:
    bool AllowedByContentType(char16_t c, int index) const;
    void Apply(std::string value, bool notify);
    void UpdateLabel();

    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
