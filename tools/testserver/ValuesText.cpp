/*
 * Writes JSON rows as values texts and splits such texts into pairs again, with helpers for regex
 * escaping and date columns. MakeValuesText turns each column into text with ValueTextOf, refuses
 * what the format cannot carry, and lets MakePair decide on the quotes. The format has no escape
 * for its separators, so the check before writing is what keeps ParseValuesText able to split the
 * result. JSON types are not kept: the quotes alone tell a reader how a value was written.
 */
#include "ValuesText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace testserver {
namespace {

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string FloatText(double value) {
    // Narrowing comes first so that the loop below looks for digits that restore the float, not
    // the more precise double.
    float f = static_cast<float>(value);
    if (std::isnan(f) || std::isinf(f)) throw std::invalid_argument("float value is not finite");
    // Whole numbers below 1e9 lose the decimal point, so 5.0 becomes 5 and MakePair writes it
    // bare. 1e9 itself goes on to the loop and becomes 1e+09.
    if (f == std::trunc(f) && std::fabs(f) < 1e9f) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(f));
        return buffer;
    }
    char buffer[64];
    // Tries more digits until the text reads back as the same float: 0.1 stops at one digit. Nine
    // significant digits are enough for any finite float.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(f));
        if (std::strtof(buffer, nullptr) == f) break;
    }
    return buffer;
}

}  // namespace

bool ReadsAsInt32(const std::string& text) {
    size_t i = 0, n = text.size();
    while (i < n && IsWhite(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    size_t digitsStart = i;
    long long value = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + (text[i] - '0');
        // Stopping here keeps value from overflowing however many digits follow. 2147483648 must
        // still pass, as it is valid after a minus sign.
        if (value > 2147483648LL) return false;
        ++i;
    }
    // Rejects an empty text, white space alone and a sign without digits.
    if (i == digitsStart) return false;
    while (i < n && IsWhite(text[i])) ++i;
    if (i != n) return false;
    // The negative range reaches one further: -2147483648 is accepted, 2147483648 is not.
    return negative ? value <= 2147483648LL : value <= 2147483647LL;
}

std::string ValueTextOf(const nlohmann::ordered_json& value) {
    switch (value.type()) {
        case nlohmann::ordered_json::value_t::null: return "";
        case nlohmann::ordered_json::value_t::boolean: return value.get<bool>() ? "1" : "0";
        case nlohmann::ordered_json::value_t::number_integer: return std::to_string(value.get<int64_t>());
        case nlohmann::ordered_json::value_t::number_unsigned: return std::to_string(value.get<uint64_t>());
        case nlohmann::ordered_json::value_t::number_float: return FloatText(value.get<double>());
        case nlohmann::ordered_json::value_t::string: return value.get<std::string>();
        default: throw std::invalid_argument("a row value must be a scalar");
    }
}

// True when the text can be carried, that is, when it holds neither a semicolon nor a double
// quote.
bool CanCarryInValues(const std::string& text) {
    return text.find(';') == std::string::npos && text.find('"') == std::string::npos;
}

// The text decides, not the JSON type: the string 42 is written bare like the number, while
// 3000000000 exceeds 32 bits and is quoted.
std::string MakePair(const std::string& name, const std::string& valueText) {
    if (ReadsAsInt32(valueText)) return name + "=" + valueText;
    return name + "=\"" + valueText + "\"";
}

std::string MakeValuesText(const nlohmann::ordered_json& row) {
    if (!row.is_object()) throw std::invalid_argument("a row must be an object");
    std::string out;
    for (auto it = row.begin(); it != row.end(); ++it) {
        std::string text = ValueTextOf(it.value());
        // An equals sign is barred from names alone, since the parser cuts each pair at its first
        // one.
        if (!CanCarryInValues(text) || !CanCarryInValues(it.key()) || it.key().find('=') != std::string::npos) {
            throw std::invalid_argument("column " + it.key() + " holds a \";\" or a double quote");
        }
        if (!out.empty()) out += ';';
        out += MakePair(it.key(), text);
    }
    return out;
}

// Splits at every semicolon, even between quotes. A trailing semicolon leaves an empty last piece,
// so the whole text is refused, as is an empty text.
std::optional<std::vector<ValuePair>> ParseValuesText(const std::string& text) {
    std::vector<ValuePair> pairs;
    size_t start = 0;
    while (true) {
        size_t end = text.find(';', start);
        std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The first equals sign ends the name, so b="x=y" gives the name b and the value x=y.
        size_t eq = piece.find('=');
        if (eq == std::string::npos || eq == 0) return std::nullopt;
        ValuePair pair;
        pair.name = piece.substr(0, eq);
        pair.value = piece.substr(eq + 1);
        // The size test stops a lone double quote from serving as both the opening and the closing
        // one.
        if (pair.value.size() >= 2 && pair.value.front() == '"' && pair.value.back() == '"') {
            pair.quoted = true;
            pair.value = pair.value.substr(1, pair.value.size() - 2);
        }
        pairs.push_back(std::move(pair));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return pairs;
}

std::string RegexEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\f': out += "\\f"; break;
            // A closing bracket or brace is not in this list and passes through unchanged.
            case ' ': case '#': case '$': case '(': case ')': case '*': case '+': case '.':
            case '?': case '[': case '\\': case '^': case '{': case '|':
                out += '\\';
                out += c;
                break;
            default: out += c;
        }
    }
    return out;
}

std::optional<int64_t> EpochSecondsOf(const std::string& text) {
    std::tm tm{};
    int consumed = 0;
    // %n stores how many characters were read but does not add to the returned count, hence the
    // comparison with 6.
    if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d%n", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                    &tm.tm_min, &tm.tm_sec, &consumed) != 6)
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    size_t at = static_cast<size_t>(consumed);
    // Fractions of a second are skipped, not rounded.
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    }
    // Stays 0 for Z and for a text without an offset.
    int64_t offset = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        int hours = 0, minutes = 0;
        if (std::sscanf(text.c_str() + at + 1, "%d:%d", &hours, &minutes) != 2) return std::nullopt;
        // The sign applies to hours and minutes together: -05:30 gives -19800 seconds.
        offset = (hours * 60 + minutes) * 60 * (text[at] == '-' ? -1 : 1);
    }
    // timegm reads the fields as UTC whatever the local time zone, and subtracting the offset
    // corrects them: 12:30 at +09:00 is 03:30 UTC.
    return static_cast<int64_t>(timegm(&tm)) - offset;
}

}  // namespace testserver
