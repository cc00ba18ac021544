#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// Number parsing with .NET's rules for the invariant culture.
//
// Integers (int.Parse): optional white space (space, tab, line feed, vertical tab, form feed,
// carriage return) around the number, one optional leading '+' or '-', then decimal digits only.
// No hex, no group separators, no decimal point; out of range or empty fails.
//
// Floating point (double.Parse): the same white space and sign, digits with optional ',' group
// separators before the decimal point, an optional '.' and fraction, an optional exponent
// ('e' or 'E', optional sign, digits); at least one digit. "Infinity", "-Infinity" and "NaN"
// (any letter case, optional sign) are accepted. Values too large become infinity and values
// too small become zero, as in .NET Core 3.0 and later; the result is correctly rounded.
//
// The TryParse forms set the result to 0 on failure; the Parse forms throw std::invalid_argument.
bool TryParseInt32(std::string_view text, int32_t& result);
bool TryParseInt64(std::string_view text, int64_t& result);
bool TryParseDouble(std::string_view text, double& result);
bool TryParseSingle(std::string_view text, float& result);

int32_t ParseInt32(std::string_view text);
int64_t ParseInt64(std::string_view text);
double ParseDouble(std::string_view text);
float ParseSingle(std::string_view text);

}  // namespace engine
