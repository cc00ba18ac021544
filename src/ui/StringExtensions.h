#pragma once
#include <string>
#include <string_view>

namespace game {

struct StringExtensions {
    // The line terminator of the platform.
    static constexpr const char* NewLine = "\n";

    // The target repeated repeatCount times; the empty text for 0 or less.
    static std::string Repeat(std::string_view target, int repeatCount);
    // Every line of the target (split at "\n") prefixed with four spaces per level, the lines joined
    // with the platform's line terminator, none at the end.
    static std::string Indent(std::string_view target, int indentLevel);
};

}  // namespace game
