// The values text that carries one table row between client and server: "name=value" pairs joined by ";",
// a value written bare when it reads as a 32-bit integer and between double quotes otherwise.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testserver {

struct ValuePair {
    std::string name;
    std::string value;  // without the surrounding quotes
    bool quoted = false;
};

// True when text parses as a 32-bit signed integer the way the client's platform parses one: optional white
// space around it, an optional sign, decimal digits.
bool ReadsAsInt32(const std::string& text);

// The value text of one JSON scalar: bools 1 and 0, integers in decimal, floats in their shortest single-precision
// form, strings as they are, null as the empty text. Throws std::invalid_argument for arrays and objects.
std::string ValueTextOf(const nlohmann::ordered_json& value);

// A text that a values text cannot carry: it would split the row or end the quoted value early.
bool CanCarryInValues(const std::string& text);

// The pair "name=value" with the quoting rule applied.
std::string MakePair(const std::string& name, const std::string& valueText);

// The values text of a row given as a JSON object (columns in key order). Throws std::invalid_argument when a
// value cannot be carried.
std::string MakeValuesText(const nlohmann::ordered_json& row);

// Splits a values text into its pairs; none when a piece has no "=" or a name is empty.
std::optional<std::vector<ValuePair>> ParseValuesText(const std::string& text);

// The escapes of the platform's regular-expression syntax: a backslash before each special character,
// \t \n \r \f for those control characters. The client undoes them before it reads a master-data row.
std::string RegexEscape(const std::string& text);

// Seconds since the epoch of an ISO-8601 date-time with an offset ("2026-05-01T12:30:00.750+09:00",
// "...Z"), as the date columns of rows carry them; none for other text.
std::optional<int64_t> EpochSecondsOf(const std::string& text);

}  // namespace testserver
