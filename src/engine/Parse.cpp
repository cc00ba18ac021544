/*
 * Turns text into integers and floating-point values. The integer types share ParseInteger, which
 * yields a sign and a range-checked magnitude; the floating types share ParseFloating, which
 * checks the syntax itself and leaves the conversion to std::from_chars. The TryParse functions
 * report failure by returning false, and the Parse functions wrap them and throw through Fail.
 */
#include "engine/Parse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Strips the white space around the number; .NET also lets trailing NUL characters through.
std::string_view TrimWhite(std::string_view text) {
    while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    // NULs were removed before the spaces, so a number followed by a space and then a NUL parses,
    // while a NUL followed by a space stays and is rejected later.
    return text;
}

// Writes magnitude only on success, so callers must not read it after false. limitPositive is the
// largest value of the target type.
bool ParseInteger(std::string_view text, uint64_t limitPositive, bool& negative, uint64_t& magnitude) {
    text = TrimWhite(text);
    negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    uint64_t limit = negative ? limitPositive + 1 : limitPositive;
    uint64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c)) return false;
        uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tests before multiplying, so value cannot overflow. For Int32 with value 214748364 and
        // digit 8, the positive bound is (2147483647 - 8) / 10 = 214748363 and the digit is
        // refused; the negative limit is one higher, its bound is 214748364 and the digit passes.
        if (value > (limit - digit) / 10) return false;
        value = value * 10 + digit;
    }
    magnitude = value;
    return true;
}

// Folds only the letters A to Z, so the outcome does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

template <typename T>
bool ParseFloating(std::string_view text, T& result) {
    result = 0;
    text = TrimWhite(text);
    std::string_view body = text;
    bool negative = false;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    if (EqualsIgnoreCase(body, "infinity")) {
        result = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return true;
    }
    if (EqualsIgnoreCase(body, "nan")) {
        result = std::numeric_limits<T>::quiet_NaN();
        return true;
    }

    // Rebuild the number without group separators for std::from_chars.
    std::string clean = negative ? "-" : "";
    size_t i = 0;
    int digitCount = 0;
    int magnitude = 0;  // position of the first significant digit relative to the decimal point
    bool seenSignificant = false;
    for (; i < body.size(); ++i) {
        char c = body[i];
        if (IsDigit(c)) {
            clean += c;
            ++digitCount;
            if (c != '0') seenSignificant = true;
            if (seenSignificant) ++magnitude;
        } else if (c == ',' && digitCount > 0) {
            // Separators are dropped wherever they stand after the first digit, so "1,,2" reads as
            // 12, while ",1" fails for want of a digit.
            continue;
        } else {
            break;
        }
    }
    if (i < body.size() && body[i] == '.') {
        clean += '.';
        for (++i; i < body.size() && IsDigit(body[i]); ++i) {
            clean += body[i];
            ++digitCount;
            if (!seenSignificant) {
                if (body[i] != '0') {
                    seenSignificant = true;
                } else {
                    // Each zero between the point and the first significant digit lowers the
                    // position: 0.001 gives -2, while 123 gives 3.
                    --magnitude;
                }
            }
        }
    }
    if (digitCount == 0) return false;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        size_t j = i + 1;
        bool negativeExponent = false;
        if (j < body.size() && (body[j] == '+' || body[j] == '-')) {
            negativeExponent = body[j] == '-';
            ++j;
        }
        // Without a digit here, i stays on the e and the full-length test below rejects text such
        // as "1e+".
        if (j < body.size() && IsDigit(body[j])) {
            int exponent = 0;
            for (; j < body.size() && IsDigit(body[j]); ++j) {
                // Further digits are consumed but not added, which holds exponent below 10,000,000
                // and avoids int overflow.
                if (exponent < 1'000'000) exponent = exponent * 10 + (body[j] - '0');
            }
            if (negativeExponent) exponent = -exponent;
            clean += 'e';
            clean += std::to_string(exponent);
            magnitude += exponent;
            i = j;
        }
    }
    if (i != body.size()) return false;

    T value = 0;
    auto [ptr, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    // The same error code covers both directions and value is left unset by it, so magnitude
    // decides: "1e999" gives 1 + 999 = 1000 and becomes infinity, "1e-999" gives -998 and becomes
    // zero.
    if (ec == std::errc::result_out_of_range) {
        // Too large becomes infinity, too small becomes zero (both keep the sign).
        T big = seenSignificant && magnitude > 0 ? std::numeric_limits<T>::infinity() : T(0);
        value = negative ? -big : big;
    } else if (ec != std::errc() || ptr != clean.data() + clean.size()) {
        return false;
    }
    result = value;
    return true;
}

[[noreturn]] void Fail(std::string_view text, const char* type) {
    throw std::invalid_argument(std::string("Input string was not in a correct format for ") + type + ": \"" +
                                std::string(text) + "\"");
}

}  // namespace

bool TryParseInt32(std::string_view text, int32_t& result) {
    bool negative;
    uint64_t magnitude;
    result = 0;
    if (!ParseInteger(text, static_cast<uint64_t>(std::numeric_limits<int32_t>::max()), negative, magnitude)) {
        return false;
    }
    // Negating in unsigned arithmetic also covers the minimum, whose magnitude 2147483648 has no
    // positive int32_t.
    result = negative ? static_cast<int32_t>(0 - magnitude) : static_cast<int32_t>(magnitude);
    return true;
}

bool TryParseInt64(std::string_view text, int64_t& result) {
    bool negative;
    uint64_t magnitude;
    result = 0;
    if (!ParseInteger(text, static_cast<uint64_t>(std::numeric_limits<int64_t>::max()), negative, magnitude)) {
        return false;
    }
    result = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

bool TryParseDouble(std::string_view text, double& result) { return ParseFloating(text, result); }
bool TryParseSingle(std::string_view text, float& result) { return ParseFloating(text, result); }

int32_t ParseInt32(std::string_view text) {
    int32_t value;
    if (!TryParseInt32(text, value)) Fail(text, "Int32");
    return value;
}

int64_t ParseInt64(std::string_view text) {
    int64_t value;
    if (!TryParseInt64(text, value)) Fail(text, "Int64");
    return value;
}

double ParseDouble(std::string_view text) {
    double value;
    if (!TryParseDouble(text, value)) Fail(text, "Double");
    return value;
}

float ParseSingle(std::string_view text) {
    float value;
    if (!TryParseSingle(text, value)) Fail(text, "Single");
    return value;
}

}  // namespace engine
