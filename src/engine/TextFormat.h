#pragma once
#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/DateTime.h"

namespace engine {

// One argument of a composite format: a bool, an integer of any width, a float or double, a text,
// a DateTime or a TimeSpan. A char is a one-character text, as in C#.
class FormatArg {
public:
    FormatArg(bool value) : value(value) {}
    FormatArg(char value) : value(std::string(1, value)) {}
    template <typename T>
        requires(std::is_integral_v<T> && !std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T number) : bits(static_cast<int>(sizeof(T) * 8)) {
        if constexpr (std::is_signed_v<T>) {
            value = static_cast<int64_t>(number);
        } else {
            value = static_cast<uint64_t>(number);
        }
    }
    FormatArg(float value) : value(value) {}
    FormatArg(double value) : value(value) {}
    FormatArg(const char* text) : value(std::string(text ? text : "")) {}
    FormatArg(std::string_view text) : value(std::string(text)) {}
    FormatArg(const std::string& text) : value(text) {}
    FormatArg(std::string&& text) : value(std::move(text)) {}
    FormatArg(const DateTime& time) : value(time) {}
    FormatArg(const TimeSpan& span) : value(span) {}

    using Value = std::variant<bool, int64_t, uint64_t, float, double, std::string, DateTime, TimeSpan>;
    const Value& Get() const { return value; }
    int Bits() const { return bits; }  // width of an integer argument, for hexadecimal of negatives

private:
    Value value;
    int bits = 64;
};

// One value in the given .NET format, invariant culture (like IFormattable.ToString(format)):
// numbers take the standard formats C, D, E, F, G, N, P, R, X (with precision, "N0", "D3", "f2",
// "X8"; R and D and X only where .NET allows them) and custom formats ("0", "00", "#,0", "0.0#",
// "0%", "0.00E+00", sections with ';', quoted literals); an empty format is the shortest text that
// reads back as the same value ("0.1", "1E+20", "-0"). Standard formats of float and double are
// correctly rounded from the exact binary value, ties to even; custom formats round half away from
// zero after 15 (double) or 7 (float) significant digits, as .NET does. Dates and time spans use
// their own ToString; texts and bools ignore the format. A bad format throws std::invalid_argument.
std::string FormatValue(const FormatArg& value, std::string_view format = {});

// .NET composite formatting: "{index[,alignment][:format]}", "{{" and "}}" for braces. A negative
// alignment pads on the right. A malformed format or an index without an argument throws
// std::invalid_argument.
std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatList(format, list);
}

// The default text of a number: the shortest that reads back as the same value.
std::string ToInvariantString(double value);
std::string ToInvariantString(float value);

}  // namespace engine
