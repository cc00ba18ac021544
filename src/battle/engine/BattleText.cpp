/*
 * Builds the text of a float from its shortest round-trip digits, placing the decimal point by
 * hand so that the result does not depend on the locale.
 */
#include "battle/engine/BattleText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace game {

std::string BattleFloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // -0 compares equal to 0, so the sign bit has to tell them apart.
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    // The shortest round-trip digits in scientific form give the exponent and the digits.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    size_t e = text.find('e');
    int exponent = std::atoi(text.c_str() + e + 1);
    std::string mantissa = text.substr(0, e);
    bool negative = mantissa[0] == '-';
    if (negative) mantissa.erase(0, 1);
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits += c;
    std::string out = negative ? "-" : "";
    if (exponent >= 15 || exponent < -5) {
        out += digits.substr(0, 1);
        // 1.5e20 has the digits "15" and exponent 20, which gives "1.5E+20".
        if (digits.size() > 1) out += "." + digits.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out + exp;
    }
    // 0.025 has the digits "25" and exponent -2: one zero goes in after the point.
    if (exponent < 0) return out + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    size_t integerDigits = static_cast<size_t>(exponent) + 1;
    // 1200 has the digits "12" but four integer places, so two zeros are appended.
    if (digits.size() <= integerDigits) return out + digits + std::string(integerDigits - digits.size(), '0');
    return out + digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
}

}  // namespace game
