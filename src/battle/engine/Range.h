#pragma once
#include <string>

namespace game {

// A closed interval of floats.
struct Range {
    float min = 0;
    float max = 0;

    constexpr Range() = default;
    constexpr Range(float min_, float max_) : min(min_), max(max_) {}

    // min <= value <= max.
    constexpr bool In(float value) const { return min <= value && value <= max; }
    // Raised to min, then lowered to max: with min > max the result is max.
    constexpr float Clamp(float value) const {
        if (value < min) value = min;
        if (value > max) value = max;
        return value;
    }
    constexpr float Distance() const { return max - min; }
    // A uniformly distributed float in [min, max] from the battle's random source.
    float Random() const;
    // "min={0} ~ max={1}".
    std::string ToString() const;

    constexpr bool operator==(const Range&) const = default;
};

}  // namespace game
