/*
 * Holds the text of an entry field and edits it only at its end. Text is stored as UTF-8, but
 * limits, checks and deletion work on UTF-16 units, so the helpers here convert both ways. Typing,
 * deleting and setting all end in Apply, which enforces the limit, refreshes the label and raises
 * the change event. Focus gates typing and deleting, and EndEdit closes an editing session at most
 * once.
 */
#include "engine/InputField.h"

#include <vector>

namespace engine {
namespace {
std::u16string ToUtf16(const std::string& s) {
    std::u16string out;
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= s.size())) {
            ++i;  // a malformed byte is dropped
            continue;
        }
        char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
        i += static_cast<size_t>(extra) + 1;
        // Code points past 0xFFFF become a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which
        // splits into D83D and DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

// The lead byte tells the length and each further byte carries six bits: 0x3042 is written as E3
// 81 82.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string ToUtf8(const std::u16string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            // The reverse of the split in ToUtf16: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            continue;  // a lone half cannot be written
        }
        AppendUtf8(out, c);
    }
    return out;
}

bool IsAsciiLetter(char16_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char16_t c) { return c >= '0' && c <= '9'; }
}  // namespace

// Looks for an earlier sign or point in text_, so the stored text must be up to date before each
// typed unit; TypeText sees to that by applying every character. Only typed text comes through
// here, and SetText is not held to these rules.
bool InputField::AllowedByContentType(char16_t c, int index) const {
    switch (contentType) {
        case ContentType::IntegerNumber:
            return IsDigit(c) || (c == '-' && index == 0 && text_.find('-') == std::string::npos);
        case ContentType::DecimalNumber:
            return IsDigit(c) || (c == '-' && index == 0 && text_.find('-') == std::string::npos) ||
                   (c == '.' && text_.find('.') == std::string::npos);
        case ContentType::Pin:
            return IsDigit(c);
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsAsciiLetter(c);
        case ContentType::Name:
            // Everything outside ASCII is allowed, which includes both halves of a surrogate pair.
            return IsAsciiLetter(c) || c == ' ' || c == '\'' || c >= 0x80;
        case ContentType::EmailAddress:
            return IsDigit(c) || IsAsciiLetter(c) || std::u16string_view(u"!#$%&'*+-/=?^_`{|}~.@").find(c) != std::u16string_view::npos;
        default:
            // Passwords take this branch as well: anything but a line break.
            return c != '\n' && c != '\r';
    }
}

void InputField::Apply(std::string value, bool notify) {
    if (characterLimit > 0) {
        std::u16string u = ToUtf16(value);
        if (static_cast<int>(u.size()) > characterLimit) {
            // The cut may split a surrogate pair, and ToUtf8 then drops the lone half. With a
            // limit of 3, "ab" followed by U+1F600 is four units and ends up as "ab".
            u.resize(static_cast<size_t>(characterLimit));
            value = ToUtf8(u);
        }
    }
    // Compared after the cut, so text that differs only beyond the limit raises no event.
    if (value == text_) return;
    text_ = std::move(value);
    // The label is refreshed before the event, so handlers find it in step with the text.
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string value) { Apply(std::move(value), true); }
void InputField::SetTextWithoutNotify(std::string value) { Apply(std::move(value), false); }

void InputField::UpdateLabel() {
    if (Text* label = textComponent.Get()) {
        // One star stands for each UTF-16 unit, so a character made of two halves shows two.
        if (contentType == ContentType::Password || contentType == ContentType::Pin)
            label->text = std::string(ToUtf16(text_).size(), '*');
        else
            label->text = text_;
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable()) return;
    focused_ = true;
}

// Drops the focus without raising onEndEdit, unlike EndEdit; a later EndEdit then does nothing.
void InputField::DeactivateInputField() { focused_ = false; }

void InputField::TypeText(const std::string& utf8) {
    if (!focused_ || readOnly) return;
    std::u16string current = ToUtf16(text_);
    // An accepted first half waits here until its second half is accepted, so that text_ never
    // receives half a character.
    char16_t pendingHigh = 0;
    for (char16_t unit : ToUtf16(utf8)) {
        bool high = unit >= 0xD800 && unit < 0xDC00;
        bool low = unit >= 0xDC00 && unit < 0xE000;
        // The waiting half counts towards the limit. With "ab" and a limit of 3, the first half of
        // a pair is held, the second finds 2 + 1 >= 3 and typing stops with neither entered.
        if (characterLimit > 0 && static_cast<int>(current.size()) + (pendingHigh ? 1 : 0) >= characterLimit) break;
        int index = static_cast<int>(current.size()) + (pendingHigh ? 1 : 0);
        char16_t accepted = AllowedByContentType(unit, index) ? unit : 0;
        // The check sees the text without the waiting half, though the index already counts it. It
        // runs only on units the content type allows, and may return a different unit.
        if (accepted && onValidateInput) accepted = onValidateInput(ToUtf8(current), index, unit);
        if (accepted == 0) {
            // Refusing a second half discards the first one with it.
            pendingHigh = 0;
            continue;
        }
        if (high) {
            pendingHigh = accepted;
            continue;
        }
        if (low) {
            if (!pendingHigh) continue;  // the first half was refused: the character is not entered
            current += pendingHigh;
        }
        pendingHigh = 0;
        current += accepted;
        // Each character entered is one change.
        Apply(ToUtf8(current), true);
    }
}

void InputField::Backspace() {
    if (!focused_ || readOnly) return;
    std::u16string u = ToUtf16(text_);
    if (u.empty()) return;
    u.pop_back();
    // If a first half is now at the end, the unit just removed was its partner, so both go in one
    // press.
    if (!u.empty() && u.back() >= 0xD800 && u.back() < 0xDC00) u.pop_back();
    Apply(ToUtf8(u), true);
}

void InputField::EndEdit() {
    if (!focused_) return;
    // Cleared before the event, so a handler that ends the editing again does not raise it twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

// Nothing is raised here if the editing was already ended.
void InputField::OnDeselect() { EndEdit(); }

}  // namespace engine
