#pragma once
// Text helpers shared by the URI converters.
#include <string>
#include <string_view>

namespace game::uri_text {

// The match of "^([a-zA-Z0-9]+):///" at the start of the URI (":///" included), or the empty text.
std::string SchemeOf(std::string_view uri);
// The text with every occurrence of the piece removed.
std::string RemoveAll(std::string_view text, std::string_view piece);
// ASCII letters in lower case.
std::string ToLower(std::string_view text);

}  // namespace game::uri_text
