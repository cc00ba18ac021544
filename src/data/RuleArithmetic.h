#pragma once
// Conversions of the game rules' single-precision results to int. A float beyond the int range
// (or not a number) has no int value; the rules never produce one from sound data, and such a
// value is pinned to the nearest end of the range (0 for not a number) rather than left undefined.

#include <climits>
#include <cmath>

namespace game::rules {

// Truncation toward zero, as a cast does.
inline int TruncateToInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}

// The whole number at or below the value.
inline int FloorToInt(float value) { return TruncateToInt(std::floor(value)); }

// The whole number at or above the value.
inline int CeilToInt(float value) { return TruncateToInt(std::ceil(value)); }

}  // namespace game::rules
