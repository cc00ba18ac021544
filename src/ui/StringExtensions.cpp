/*
 * Builds repeated and indented text; Indent takes its prefix from Repeat and then walks the target
 * line by line.
 */
#include "ui/StringExtensions.h"

namespace game {

std::string StringExtensions::Repeat(std::string_view target, int repeatCount) {
    std::string out;
    if (repeatCount <= 0) return out;
    out.reserve(target.size() * static_cast<size_t>(repeatCount));
    for (int i = 0; i < repeatCount; ++i) out += target;
    return out;
}

std::string StringExtensions::Indent(std::string_view target, int indentLevel) {
    const std::string prefix = Repeat("    ", indentLevel);
    std::string out;
    size_t start = 0;
    while (true) {
        size_t end = target.find('\n', start);
        // After the first line start is at least 1, even if that line was empty. At level 1 "a\n"
        // gives "    a\n    ", so an empty last line still gets its prefix.
        if (start > 0) out += NewLine;
        out += prefix;
        out += target.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

}  // namespace game
