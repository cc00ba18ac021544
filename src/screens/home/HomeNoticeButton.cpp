/*
 * Passes on a button's click event and keeps its badge in step with the value given, skipping
 * parts that are not assigned.
 */
#include "screens/home/HomeNoticeButton.h"

#include <cctype>
#include <cstdlib>

namespace game {

// Without a button the caller gets the unbound event, so handlers can be added without a check.
engine::Event<>& HomeNoticeButton::OnClick() { return button ? button->onClick : unbound; }

void HomeNoticeButton::SetNotice(const std::string& value) {
    if (notice) notice->SetActive(!value.empty());
    if (noticeTxt) noticeTxt->SetText(value);
}

void HomeNoticeButton::SetNotice(int value) {
    if (notice) notice->SetActive(value > 0);
    if (noticeTxt) noticeTxt->SetText(std::to_string(value));
}

void HomeNoticeButton::SetNoticeColor(const std::string& txtColorStr) {
    engine::Color color;
    if (noticeTxt && TryParseHtmlColor(txtColorStr, color)) noticeTxt->color = color;
}

// Writes color on success alone; a failed parse leaves the caller's value as it was.
bool HomeNoticeButton::TryParseHtmlColor(const std::string& text, engine::Color& color) {
    if (text.size() < 2 || text[0] != '#') return false;
    std::string digits = text.substr(1);
    for (char c : digits)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    if (digits.size() == 3 || digits.size() == 4) {
        std::string wide;
        // Doubles each digit of the short form: "#f80" becomes ff8800, read as 1.0, 0.533 and 0
        // with alpha 1.
        for (char c : digits) wide += std::string(2, c);
        digits = wide;
    }
    if (digits.size() != 6 && digits.size() != 8) return false;
    auto channel = [&](size_t at) { return static_cast<float>(std::strtol(digits.substr(at, 2).c_str(), nullptr, 16)) / 255.0f; };
    color = engine::Color(channel(0), channel(2), channel(4), digits.size() == 8 ? channel(6) : 1.0f);
    return true;
}

}  // namespace game
