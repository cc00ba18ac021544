/*
 * Turns values into text by .NET's invariant rules and fills composite formats such as "{0,8:N2}".
 * FormatList copies the literal text, passes the argument of an item to FormatValue and pads the
 * result; FormatValue chooses a formatter by the stored type. Apart from a few direct integer
 * cases, a finite number becomes a Number, which RoundNumber cuts and either the Append helpers or
 * the custom-format walk lays out. A Number is changed in place on the way, so it serves one
 * formatting only. Malformed items and unknown standard formats throw through BadFormat.
 */
#include "engine/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

[[noreturn]] void BadFormat(const char* what) { throw std::invalid_argument(what); }

// A decimal number as .NET's formatter sees it: value = 0.d1d2d3… × 10^scale. No leading zeros;
// trailing zeros are dropped; zero has no digits and scale 0.
struct Number {
    // Holds no sign and no point: 1200 is "12" with scale 4, and 0.05 is "5" with scale -1.
    std::string digits;
    int scale = 0;
    bool negative = false;
    bool floating = false;  // float or double: keeps the sign of a zero
};

// Leading zeros lower the scale as they go, trailing zeros leave it alone: "00120" with scale 5
// becomes "12" with scale 3, still 120.
void Normalize(Number& number) {
    size_t lead = 0;
    while (lead < number.digits.size() && number.digits[lead] == '0') ++lead;
    number.digits.erase(0, lead);
    number.scale -= static_cast<int>(lead);
    while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
    if (number.digits.empty()) number.scale = 0;
}

Number FromInteger(bool negative, uint64_t magnitude) {
    Number number;
    number.negative = negative && magnitude != 0;
    number.digits = std::to_string(magnitude);
    number.scale = static_cast<int>(number.digits.size());
    Normalize(number);
    return number;
}

// Reads the text of std::to_chars ("-123.45", "1.5e+20") into digits and scale.
Number FromCharsText(std::string_view text, bool negative) {
    Number number;
    number.negative = negative;
    number.floating = true;
    if (!text.empty() && text[0] == '-') text.remove_prefix(1);
    int exponent = 0;
    size_t e = text.find('e');
    if (e != std::string_view::npos) {
        std::string_view exp = text.substr(e + 1);
        if (!exp.empty() && exp[0] == '+') exp.remove_prefix(1);
        std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
        text = text.substr(0, e);
    }
    size_t point = text.find('.');
    int integerDigits = static_cast<int>(point == std::string_view::npos ? text.size() : point);
    for (char c : text) {
        if (c != '.') number.digits += c;
    }
    // The point sits after the integer digits and the exponent moves it: "1.5e+20" has one integer
    // digit, so "15" gets scale 21.
    number.scale = integerDigits + exponent;
    Normalize(number);
    return number;
}

template <typename T>
Number FloatDigits(T value, std::chars_format form, int precision /* -1: shortest */) {
    // The largest double has 309 integer digits in fixed form, so 400 beyond the precision leaves
    // room for them, the sign and the point. Callers ask for the shortest form only in scientific
    // notation, where 64 characters are enough.
    std::string buffer(precision < 0 ? 64 : static_cast<size_t>(precision) + 400, '\0');
    std::to_chars_result result = precision < 0
                                      ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, form)
                                      : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, form,
                                                      precision);
    if (result.ec != std::errc()) BadFormat("Precision too large");
    return FromCharsText(std::string_view(buffer.data(), static_cast<size_t>(result.ptr - buffer.data())),
                         std::signbit(value));
}

// Rounds to `pos` digits (half away from zero unless the digits are already correctly rounded).
void RoundNumber(Number& number, int pos, bool correctlyRounded) {
    std::string& dig = number.digits;
    int count = static_cast<int>(dig.size());
    // A negative pos means that the value is below a tenth of the last kept place. Then i differs
    // from pos, nothing is rounded up and the digits end up empty.
    int i = pos < 0 ? 0 : (pos < count ? pos : count);
    // Nines before the cut would become trailing zeros under the carry, so they are dropped and
    // the digit before them is raised. With only nines there, the value becomes a 1 one scale
    // higher: "996" cut to 2 digits turns from scale 3 into "1" with scale 4, which is 1000.
    if (i == pos && i < count && !correctlyRounded && dig[static_cast<size_t>(i)] >= '5') {
        while (i > 0 && dig[static_cast<size_t>(i) - 1] == '9') --i;
        if (i > 0) {
            ++dig[static_cast<size_t>(i) - 1];
        } else {
            ++number.scale;
            dig[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && dig[static_cast<size_t>(i) - 1] == '0') --i;
    }
    dig.resize(static_cast<size_t>(i));
    if (i == 0) {
        // An integer that rounds away loses its minus, while a floating-point zero keeps it:
        // -0.001 in F2 prints as -0.00.
        if (!number.floating) number.negative = false;
        number.scale = 0;
    }
}

char DigitAt(const Number& number, size_t index) { return index < number.digits.size() ? number.digits[index] : '0'; }

void AppendExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
    out += expChar;
    if (value < 0) {
        out += '-';
        value = -value;
    } else if (positiveSign) {
        out += '+';
    }
    std::string digits = std::to_string(value);
    for (int i = static_cast<int>(digits.size()); i < minDigits; ++i) out += '0';
    out += digits;
}

void AppendFixed(std::string& out, const Number& number, int decimals, bool grouped) {
    int digPos = number.scale;
    size_t cur = 0;
    if (digPos > 0) {
        std::string integer;
        for (int k = 0; k < digPos; ++k) integer += DigitAt(number, cur++);
        if (grouped) {
            std::string withGroups;
            for (size_t k = 0; k < integer.size(); ++k) {
                if (k > 0 && (integer.size() - k) % 3 == 0) withGroups += ',';
                withGroups += integer[k];
            }
            integer = std::move(withGroups);
        }
        out += integer;
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        // A negative scale counts the zeros between the point and the first digit. 0.05 has scale
        // -1, so with two decimals one zero is written and one place is left for the 5.
        if (digPos < 0) {
            int zeros = std::min(-digPos, decimals);
            out.append(static_cast<size_t>(zeros), '0');
            decimals -= zeros;
        }
        for (; decimals > 0; --decimals) out += DigitAt(number, cur++);
    }
}

void AppendScientific(std::string& out, const Number& number, int digits, char expChar) {
    size_t cur = 0;
    out += DigitAt(number, cur++);
    if (digits != 1) out += '.';
    while (--digits > 0) out += DigitAt(number, cur++);
    int exponent = number.digits.empty() ? 0 : number.scale - 1;
    AppendExponent(out, exponent, expChar, 3, true);
}

void AppendGeneral(std::string& out, const Number& number, int maxDigits, char expChar) {
    int digPos = number.scale;
    bool scientific = false;
    // Plain notation holds while the integer digits fit in maxDigits and at most three zeros
    // follow the point. 0.0001 has scale -3 and stays plain; 0.00001 has scale -4 and becomes
    // 1E-05.
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    size_t cur = 0;
    if (digPos > 0) {
        do {
            out += DigitAt(number, cur++);
        } while (--digPos > 0);
    } else {
        out += '0';
    }
    if (cur < number.digits.size() || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos) out += '0';
        while (cur < number.digits.size()) out += number.digits[cur++];
    }
    if (scientific) AppendExponent(out, number.scale - 1, expChar, 2, true);
}

constexpr int MaxPrecision = 99;

// A standard format: a letter and an optional precision. Returns '\0' for a custom format.
char ParseStandard(std::string_view format, int& precision) {
    precision = -1;
    if (format.empty()) return 'G';
    char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return '\0';
    // A precision goes up to 99, as on the platform the texts are written for: a text from outside
    // asking for millions of digits would otherwise build a string of that length.
    int n = 0;
    size_t i = 1;
    for (; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i) {
        n = n * 10 + (format[i] - '0');
        if (n > MaxPrecision) BadFormat("Format precision too large");
    }
    if (i < format.size()) return '\0';
    if (format.size() > 1) precision = n;
    return c;
}

std::string NumberToString(Number& number, char format, int maxDigits) {
    // A negative maxDigits means that the format gave no precision, so the letter's own default
    // applies.
    bool exact = number.floating;  // float digits were made to the requested precision already
    std::string out;
    switch (format) {
        case 'C':
        case 'c': {
            if (maxDigits < 0) maxDigits = 2;
            RoundNumber(number, number.scale + maxDigits, exact);
            if (number.negative) out += '(';
            out += "\xC2\xA4";  // the invariant currency sign
            AppendFixed(out, number, maxDigits, true);
            if (number.negative) out += ')';
            return out;
        }
        case 'F':
        case 'f':
        case 'N':
        case 'n': {
            if (maxDigits < 0) maxDigits = 2;
            RoundNumber(number, number.scale + maxDigits, exact);
            if (number.negative) out += '-';
            AppendFixed(out, number, maxDigits, format == 'N' || format == 'n');
            return out;
        }
        case 'E':
        case 'e': {
            if (maxDigits < 0) maxDigits = 6;
            ++maxDigits;
            RoundNumber(number, maxDigits, exact);
            if (number.negative) out += '-';
            AppendScientific(out, number, maxDigits, format);
            return out;
        }
        case 'G':
        case 'g':
        case 'R':
        case 'r': {
            if ((format == 'R' || format == 'r') && !number.floating) BadFormat("R is a format for floating point only");
            if (maxDigits < 1) maxDigits = static_cast<int>(number.digits.size());
            RoundNumber(number, maxDigits, exact);
            if (number.negative) out += '-';
            AppendGeneral(out, number, maxDigits, (format == 'G' || format == 'R') ? 'E' : 'e');
            return out;
        }
        case 'P':
        case 'p': {
            if (maxDigits < 0) maxDigits = 2;
            // Raising the scale by two multiplies by 100 without arithmetic. It must come before
            // the rounding, whose position is counted from the new scale.
            number.scale += 2;
            RoundNumber(number, number.scale + maxDigits, exact);
            if (number.negative) out += '-';
            AppendFixed(out, number, maxDigits, true);
            out += " %";
            return out;
        }
        default:
            BadFormat("Unknown numeric format");
    }
}

// Start of the section of a custom format: 0 positive, 1 negative, 2 zero.
size_t FindSection(std::string_view format, int section) {
    if (section == 0) return 0;
    size_t src = 0;
    while (true) {
        // A missing or empty section falls back to the first one, at offset 0. In "0.0;(0.0);zero"
        // the negative section starts at 4 and the zero section at 10.
        if (src >= format.size()) return 0;
        char ch = format[src++];
        switch (ch) {
            case '\'':
            case '"':
                while (src < format.size() && format[src++] != ch) {
                }
                break;
            case '\\':
                if (src < format.size()) ++src;
                break;
            case ';':
                if (--section != 0) break;
                if (src < format.size() && format[src] != ';') return src;
                return 0;
            default:
                break;
        }
    }
}

// .NET's custom numeric format ("#,0.00", "0%", "0.0E+00", "pos;neg;zero").
std::string NumberToStringFormat(Number& number, std::string_view format) {
    // Works in two stages: the loop below reads the chosen section for its placeholders, point,
    // commas and percent signs and rounds the number by them, then a second walk writes the text.
    // Both must treat quotes, escapes and exponents alike, or the counts would not match the
    // output.
    int digitCount, decimalPos, firstDigit, lastDigit, thousandPos, thousandCount = 0, scaleAdjust;
    bool scientific, thousandSeps;
    size_t section = FindSection(format, number.digits.empty() ? 2 : number.negative ? 1 : 0);
    size_t src;
    // Runs a second time only when rounding leaves no digits and the format has its own zero
    // section: 0.001 in "0.00;;zero" prints zero. The digits are empty by then, so that pass
    // reaches the final break.
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scientific = false;
        thousandPos = -1;
        thousandSeps = false;
        scaleAdjust = 0;
        src = section;
        while (src < format.size()) {
            char ch = format[src++];
            if (ch == ';') break;
            switch (ch) {
                case '#':
                    ++digitCount;
                    break;
                case '0':
                    if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    // A comma counts only after a first placeholder and before the point. Commas
                    // at the same position add up; when a later one follows more placeholders, the
                    // earlier one was a group comma. So "#,0," both groups and divides by 1000,
                    // giving 1,235 for 1234567.
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%':
                    scaleAdjust += 2;
                    break;
                case '\'':
                case '"':
                    while (src < format.size() && format[src++] != ch) {
                    }
                    break;
                case '\\':
                    if (src < format.size()) ++src;
                    break;
                case 'E':
                case 'e':
                    if ((src < format.size() && format[src] == '0') ||
                        (src + 1 < format.size() && (format[src] == '+' || format[src] == '-') &&
                         format[src + 1] == '0')) {
                        while (++src < format.size() && format[src] == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default:
                    break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas right before the point divide by 1000 each: "0,," takes 6 off the scale and
            // shows 1234567 as 1.
            if (thousandPos == decimalPos) {
                scaleAdjust -= thousandCount * 3;
            } else {
                thousandSeps = true;
            }
        }
        if (!number.digits.empty()) {
            number.scale += scaleAdjust;
            // Fixed output keeps the integer digits plus one per placeholder after the point;
            // scientific output keeps one per placeholder. 12.345 in "0.00" keeps 2 + 3 - 1 = 4
            // digits and gives 12.35.
            int pos = scientific ? digitCount : number.scale + digitCount - decimalPos;
            RoundNumber(number, pos, false);
            if (number.digits.empty()) {
                size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            if (!number.floating) number.negative = false;
            number.scale = 0;
        }
        break;
    }

    // From here on both are distances from the point: the integer places that must be filled, and
    // minus the number of decimals that must be. "#,0.00#" gives 1 and -2.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos, adjust;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        // digPos is the place of the next digit, counted leftwards from the point, and adjust is
        // the surplus of integer digits over placeholders. 1234 in "0.0" starts at place 4 with a
        // surplus of 3; 5 in "000" starts at place 3 with -2, two places to fill or skip.
        digPos = number.scale > decimalPos ? number.scale : decimalPos;
        adjust = number.scale - decimalPos;
    }
    src = section;

    // Positions (counted from the decimal point) after which a group separator goes.
    std::vector<int> separatorPositions;
    if (thousandSeps) {
        // Counts the integer digits that the value really has; forced zeros replace the count when
        // there are more of them. Seven digits give separators at 3 and 6.
        int totalDigits = digPos + (adjust < 0 ? adjust : 0);
        int numDigits = firstDigit > totalDigits ? firstDigit : totalDigits;
        for (int groupEnd = 3; numDigits > groupEnd; groupEnd += 3) separatorPositions.push_back(groupEnd);
    }
    int separatorIndex = static_cast<int>(separatorPositions.size()) - 1;
    // Takes the positions from the back, and must run before digPos drops because it looks at the
    // place just written: in 1234567 the first comma follows place 7, which is 6 + 1.
    auto maybeSeparator = [&](std::string& out) {
        if (thousandSeps && digPos > 1 && separatorIndex >= 0 &&
            digPos == separatorPositions[static_cast<size_t>(separatorIndex)] + 1) {
            out += ',';
            --separatorIndex;
        }
    };

    std::string out;
    // The other sections bring their own sign, so -5 in "0;(0)" is (5). A number with scale 0
    // waits until the end, when it is known whether any text came out.
    if (number.negative && section == 0 && number.scale != 0) out += '-';
    bool decimalWritten = false;
    size_t cur = 0;
    auto hasDigit = [&] { return cur < number.digits.size(); };
    while (src < format.size()) {
        char ch = format[src++];
        if (ch == ';') break;
        // Integer digits without a placeholder go out before the first one, so none is lost: 1234
        // in "0-0" gives 123-4. The point triggers this too, for formats such as ".0" that have no
        // integer placeholder.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            while (adjust > 0) {
                out += hasDigit() ? number.digits[cur++] : '0';
                maybeSeparator(out);
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char digit;
                if (adjust < 0) {
                    ++adjust;
                    // The value has no digit this far left. Places from the leftmost '0' inwards
                    // are filled and an outer '#' stays blank, so 5 in "#00" gives 05.
                    digit = digPos <= firstDigit ? '0' : '\0';
                } else {
                    // Once the digits run out, only places up to the last '0' are filled, so 1.5
                    // in "0.0#" stays 1.5.
                    digit = hasDigit() ? number.digits[cur++] : digPos > lastDigit ? '0' : '\0';
                }
                if (digit != '\0') {
                    out += digit;
                    maybeSeparator(out);
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The point is left out when no decimal would follow it: 5 in "0.##" gives 5.
                if (lastDigit < 0 || (decimalPos < digitCount && hasDigit())) {
                    out += '.';
                    decimalWritten = true;
                }
                break;
            case '%':
                out += '%';
                break;
            case ',':
                break;
            case '\'':
            case '"':
                while (src < format.size() && format[src] != ch) out += format[src++];
                if (src < format.size()) ++src;
                break;
            case '\\':
                if (src < format.size()) out += format[src++];
                break;
            case 'E':
            case 'e': {
                bool positiveSign = false;
                int minDigits = 0;
                if (scientific) {
                    if (src < format.size() && format[src] == '0') {
                        ++minDigits;
                    } else if (src + 1 < format.size() && format[src] == '+' && format[src + 1] == '0') {
                        positiveSign = true;
                    } else if (src + 1 < format.size() && format[src] == '-' && format[src + 1] == '0') {
                    } else {
                        out += ch;
                        break;
                    }
                    while (++src < format.size() && format[src] == '0') ++minDigits;
                    if (minDigits > 10) minDigits = 10;
                    // The placeholders before the point take up part of the scale: 1500 in
                    // "0.0E+00" has scale 4 and one such placeholder, giving 1.5E+03.
                    int exponent = number.digits.empty() ? 0 : number.scale - decimalPos;
                    AppendExponent(out, exponent, ch, minDigits, positiveSign);
                    scientific = false;
                } else {
                    out += ch;
                    if (src < format.size()) {
                        if (format[src] == '+' || format[src] == '-') out += format[src++];
                        while (src < format.size() && format[src] == '0') out += format[src++];
                    }
                }
                break;
            }
            default:
                out += ch;
                break;
        }
    }
    // A double of -0.2 in "#" writes nothing and so gets no lone minus, while -0.5 in "#.0"
    // becomes -.5.
    if (number.negative && section == 0 && number.scale == 0 && !out.empty()) out.insert(0, 1, '-');
    return out;
}

std::string FormatInteger(bool negative, uint64_t magnitude, int bits, std::string_view format) {
    int precision;
    char fmt = ParseStandard(format, precision);
    char upper = static_cast<char>(fmt & ~0x20);
    // D, and G without a precision, write all digits directly, so they never round or turn to an
    // exponent. The minus is not counted in the width: -5 in D3 is -005.
    if (fmt != '\0' && (upper == 'G' ? precision < 1 : upper == 'D')) {
        std::string digits = std::to_string(magnitude);
        std::string out = negative && magnitude != 0 ? "-" : "";
        for (int i = static_cast<int>(digits.size()); i < precision; ++i) out += '0';
        return out + digits;
    }
    if (fmt != '\0' && upper == 'X') {
        // Hex shows the two's complement in the argument's own width: -1 with 8 bits is FF. The
        // mask is built only for narrower values, because shifting a 64-bit value by 64 is
        // undefined.
        uint64_t value = negative ? 0 - magnitude : magnitude;
        if (bits < 64) value &= (uint64_t{1} << bits) - 1;
        const char* hex = fmt == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
        std::string digits;
        do {
            digits.insert(digits.begin(), hex[value & 15]);
            value >>= 4;
        } while (value != 0);
        if (static_cast<int>(digits.size()) < precision) {
            digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
        }
        return digits;
    }
    Number number = FromInteger(negative, magnitude);
    if (fmt != '\0') return NumberToString(number, fmt, precision);
    return NumberToStringFormat(number, format);
}

template <typename T>
std::string FormatFloating(T value, std::string_view format) {
    constexpr bool isDouble = std::is_same_v<T, double>;
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    int precision;
    char fmt = ParseStandard(format, precision);
    if (fmt == '\0') {
        // Custom formats start from 15 significant digits for double and 7 for float, which hides
        // binary noise. So 2.675 becomes 2.68 in "0.00", whereas F2 rounds the exact binary value,
        // which is slightly lower, and gives 2.67.
        Number number = FloatDigits(value, std::chars_format::scientific, isDouble ? 14 : 6);
        return NumberToStringFormat(number, format);
    }
    Number number;
    int maxDigits = precision;
    switch (fmt) {
        case 'C':
        case 'c':
        case 'F':
        case 'f':
        case 'N':
        case 'n':
            number = FloatDigits(value, std::chars_format::fixed, precision < 0 ? 2 : precision);
            break;
        case 'P':
        case 'p':
            // Two more decimals than will be shown, because the percent shift moves two of them
            // before the point: 0.12345 in P1 is made as 0.123 and printed as 12.3 %.
            number = FloatDigits(value, std::chars_format::fixed, (precision < 0 ? 2 : precision) + 2);
            break;
        case 'E':
        case 'e':
            number = FloatDigits(value, std::chars_format::scientific, precision < 0 ? 6 : precision);
            break;
        case 'G':
        case 'g':
        case 'R':
        case 'r':
            if (precision > 0 && fmt != 'R' && fmt != 'r') {
                number = FloatDigits(value, std::chars_format::scientific, precision - 1);
            } else {
                // Shortest round trip; plain notation up to the digits a round trip may need.
                number = FloatDigits(value, std::chars_format::scientific, -1);
                // AppendGeneral uses this as its limit for plain notation, so a short number still
                // prints in full: for double, 1e16 has scale 17 and stays plain, while 1e17 has
                // scale 18 and becomes 1E+17.
                maxDigits = std::max(static_cast<int>(number.digits.size()), isDouble ? 17 : 9);
            }
            break;
        default:
            BadFormat("Unknown format for a floating-point number");
    }
    return NumberToString(number, fmt, maxDigits);
}

// Length as .NET counts it: UTF-16 code units of the UTF-8 text.
size_t Utf16Length(std::string_view text) {
    size_t length = 0;
    for (unsigned char c : text) {
        // Continuation bytes are skipped, and a lead byte from 0xF0 up starts a four-byte
        // character, which takes a surrogate pair: U+00E9 counts 1 and U+1F600 counts 2.
        if ((c & 0xC0) != 0x80) length += c >= 0xF0 ? 2 : 1;
    }
    return length;
}

}  // namespace

std::string FormatValue(const FormatArg& arg, std::string_view format) {
    const FormatArg::Value& value = arg.Get();
    // The case numbers are positions in FormatArg::Value, so they must change with the order of
    // its alternatives; on a mismatch std::get throws.
    switch (value.index()) {
        case 0: return std::get<bool>(value) ? "True" : "False";
        case 1: {
            int64_t v = std::get<int64_t>(value);
            // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude
            // 2^63 has no signed form.
            uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
            return FormatInteger(v < 0, magnitude, arg.Bits(), format);
        }
        case 2: return FormatInteger(false, std::get<uint64_t>(value), arg.Bits(), format);
        case 3: return FormatFloating(std::get<float>(value), format);
        case 4: return FormatFloating(std::get<double>(value), format);
        case 5: return std::get<std::string>(value);
        case 6: return std::get<DateTime>(value).ToString(format);
        default: return std::get<TimeSpan>(value).ToString(format);
    }
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
    // Stops the index and alignment loops once the value reaches a million, so neither can
    // overflow an int however many digits the text holds.
    constexpr int Limit = 1'000'000;
    std::string out;
    size_t pos = 0;
    const size_t len = format.size();
    while (true) {
        // Literal text up to the next item.
        while (pos < len) {
            char ch = format[pos++];
            if (ch == '}') {
                if (pos < len && format[pos] == '}') {
                    ++pos;
                } else {
                    BadFormat("Unmatched '}' in a composite format");
                }
            } else if (ch == '{') {
                if (pos < len && format[pos] == '{') {
                    ++pos;
                } else {
                    // Steps back onto the brace, so that reaching len below means the end of the
                    // text and not a trailing open brace.
                    --pos;
                    break;
                }
            }
            out += ch;
        }
        if (pos == len) break;

        // "{index[,alignment][:format]}"
        ++pos;
        if (pos == len || format[pos] < '0' || format[pos] > '9') BadFormat("Bad index in a composite format");
        int index = 0;
        do {
            index = index * 10 + (format[pos] - '0');
            ++pos;
            if (pos == len) BadFormat("Unterminated item in a composite format");
        } while (format[pos] >= '0' && format[pos] <= '9' && index < Limit);
        if (index >= static_cast<int>(args.size())) BadFormat("Index out of range in a composite format");
        while (pos < len && format[pos] == ' ') ++pos;
        if (pos == len) BadFormat("Unterminated item in a composite format");

        bool leftAlign = false;
        int width = 0;
        if (format[pos] == ',') {
            ++pos;
            while (pos < len && format[pos] == ' ') ++pos;
            if (pos == len) BadFormat("Unterminated item in a composite format");
            if (format[pos] == '-') {
                leftAlign = true;
                ++pos;
                if (pos == len) BadFormat("Unterminated item in a composite format");
            }
            if (format[pos] < '0' || format[pos] > '9') BadFormat("Bad alignment in a composite format");
            do {
                width = width * 10 + (format[pos] - '0');
                ++pos;
                if (pos == len) BadFormat("Unterminated item in a composite format");
            } while (format[pos] >= '0' && format[pos] <= '9' && width < Limit);
        }
        while (pos < len && format[pos] == ' ') ++pos;
        if (pos == len) BadFormat("Unterminated item in a composite format");

        std::string_view itemFormat;
        if (format[pos] == ':') {
            size_t start = ++pos;
            while (true) {
                if (pos == len) BadFormat("Unterminated item in a composite format");
                if (format[pos] == '}') break;
                // An item format cannot hold braces: the first '}' ends it, even between quotes.
                if (format[pos] == '{') BadFormat("Brace inside a format item");
                ++pos;
            }
            itemFormat = format.substr(start, pos - start);
        } else if (format[pos] != '}') {
            BadFormat("Bad format item");
        }
        ++pos;

        std::string text = FormatValue(args[static_cast<size_t>(index)], itemFormat);
        size_t length = Utf16Length(text);
        // Compared before subtracting, since the sizes are unsigned and a text longer than the
        // width would wrap around. With abc, "{0,6}" puts 3 spaces before the text and "{0,-6}"
        // puts them after it.
        size_t padding = static_cast<size_t>(width) > length ? static_cast<size_t>(width) - length : 0;
        if (!leftAlign) out.append(padding, ' ');
        out += text;
        if (leftAlign) out.append(padding, ' ');
    }
    return out;
}

std::string ToInvariantString(double value) { return FormatValue(FormatArg(value)); }
std::string ToInvariantString(float value) { return FormatValue(FormatArg(value)); }

}  // namespace engine
