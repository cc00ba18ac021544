#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Text elements of a party name: one user-perceived character is a base character with the marks,
// joiners, variation selectors and emoji modifiers that follow it (a flag is two regional
// indicators). Text is UTF-8; invalid bytes count as one element each.
class PartyNameText {
public:
    PartyNameText() = delete;
    // The text split into its text elements, in order.
    static std::vector<std::string_view> TextElements(std::string_view text);
    // White space (Unicode blanks, the ideographic space included) cut at both ends.
    static std::string Trim(std::string_view text);
    // The first `count` text elements.
    static std::string Left(std::string_view text, std::size_t count);
};

}  // namespace game
