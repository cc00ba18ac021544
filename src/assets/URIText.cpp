/*
 * Plain text scanning for the URI converters, with no state and results returned as new strings.
 */
#include "assets/URIText.h"

#include <cctype>

namespace game::uri_text {

std::string SchemeOf(std::string_view uri) {
    size_t i = 0;
    while (i < uri.size() && std::isalnum(static_cast<unsigned char>(uri[i]))) ++i;
    if (i == 0 || uri.substr(i, 4) != ":///") return {};
    return std::string(uri.substr(0, i + 4));
}

std::string RemoveAll(std::string_view text, std::string_view piece) {
    // An empty piece would be found again at the same position without end.
    if (piece.empty()) return std::string(text);
    std::string out;
    size_t from = 0;
    for (size_t at = text.find(piece); at != std::string_view::npos; at = text.find(piece, from)) {
        out.append(text.substr(from, at - from));
        from = at + piece.size();
    }
    out.append(text.substr(from));
    return out;
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace game::uri_text
