#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A length of time in ticks of 100 ns, with the arithmetic and text forms of .NET's TimeSpan.
// Arithmetic that leaves the 64-bit range throws std::overflow_error; a constructor whose parts
// do not fit throws std::out_of_range.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 600'000'000;
    static constexpr int64_t TicksPerHour = 36'000'000'000;
    static constexpr int64_t TicksPerDay = 864'000'000'000;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks(ticks) {}
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    // The value in the given unit, to the nearest tick toward zero (as .NET Core 3.0 and later).
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }

    constexpr int64_t Ticks() const { return ticks; }
    // Whole parts; each carries the sign of the span (like .NET).
    constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((ticks / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((ticks / TicksPerMillisecond) % 1000); }
    double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }

    TimeSpan Duration() const;  // the absolute length
    TimeSpan Negate() const;

    TimeSpan operator-() const { return Negate(); }
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator*(double factor) const;
    TimeSpan operator/(double divisor) const;
    double operator/(TimeSpan other) const { return static_cast<double>(ticks) / static_cast<double>(other.ticks); }
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr bool operator==(const TimeSpan&) const = default;

    // Empty, "c", "t" or "T": the constant form "[-][d.]hh:mm:ss[.fffffff]". "g": "[-][d:]h:mm:ss[.FFFFFFF]".
    // "G": "[-]d:hh:mm:ss.fffffff". Anything else is a custom format of d, h, m, s, f and F specifiers,
    // quoted literals and backslash escapes (other characters are an error, as in .NET). A bad format
    // throws std::invalid_argument.
    std::string ToString(std::string_view format = {}) const;

private:
    int64_t ticks = 0;
};

inline TimeSpan operator*(double factor, TimeSpan span) { return span * factor; }

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A point in time together with the UTC offset its clock reading is given in: the clock reading in
// ticks since 0001-01-01 00:00 and the offset (whole minutes, at most 14 hours either way). Equality
// and ordering go by the instant, so 09:00+09:00 equals 00:00+00:00; EqualsExact compares both parts.
// The calendar is the proleptic Gregorian one of years 1 to 9999. A value outside that range or an
// impossible date throws std::out_of_range.
class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    DateTime() = default;  // MinValue: 0001-01-01 00:00:00 +00:00
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             TimeSpan offset = {});
    // From a clock reading in ticks and its offset.
    static DateTime FromTicks(int64_t clockTicks, TimeSpan offset = {});

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return FromTicks(MaxTicks); }

    // The machine's real wall clock, offset zero, to the millisecond.
    static DateTime SystemNow();
    static DateTime FromUnixTimeMilliseconds(int64_t milliseconds, TimeSpan offset = {});
    static DateTime FromUnixTimeSeconds(int64_t seconds, TimeSpan offset = {});
    int64_t ToUnixTimeMilliseconds() const;
    int64_t ToUnixTimeSeconds() const;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // Fields of the clock reading.
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((clockTicks / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((clockTicks / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((clockTicks / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((clockTicks / TimeSpan::TicksPerMillisecond) % 1000); }
    DayOfWeek GetDayOfWeek() const;
    int DayOfYear() const;
    DateTime Date() const;  // midnight of the same clock date, same offset
    TimeSpan TimeOfDay() const { return TimeSpan(clockTicks % TimeSpan::TicksPerDay); }

    int64_t Ticks() const { return clockTicks; }
    int64_t UtcTicks() const { return clockTicks - offset.Ticks(); }
    TimeSpan Offset() const { return offset; }
    // The same instant read on a clock of the given offset.
    DateTime ToOffset(TimeSpan newOffset) const;
    DateTime ToUniversalTime() const { return ToOffset({}); }

    // Arithmetic on the clock reading; the offset stays. The double forms round to the nearest
    // millisecond (as .NET's DateTime and DateTimeOffset do). AddMonths and AddYears keep the day,
    // clamped to the length of the new month.
    DateTime AddTicks(int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(UtcTicks() - other.UtcTicks()); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }

    bool operator==(const DateTime& other) const { return UtcTicks() == other.UtcTicks(); }
    std::strong_ordering operator<=>(const DateTime& other) const { return UtcTicks() <=> other.UtcTicks(); }
    bool EqualsExact(const DateTime& other) const {
        return clockTicks == other.clockTicks && offset == other.offset;
    }

    // "2018-04-01T09:30:15.250+09:00": milliseconds always three digits, the offset as +hh:mm.
    std::string ToIsoString() const;

    // ISO-8601 text as servers and databases write it: "yyyy-MM-dd", optionally followed by 'T' or a
    // space and "HH:mm[:ss[.f…]]" with 1 to 7 fraction digits, optionally followed by "Z", "±hh:mm",
    // "±hhmm" or "±hh". Text without an offset takes defaultOffset. Surrounding white space is allowed.
    // Impossible dates, times or offsets give nullopt.
    static std::optional<DateTime> ParseIso(std::string_view text, TimeSpan defaultOffset = {});
    // ParseIso's forms, and the invariant general form that ToString() writes ("MM/dd/yyyy HH:mm:ss",
    // seconds and the time optional, an optional offset after a space).
    static std::optional<DateTime> TryParse(std::string_view text, TimeSpan defaultOffset = {});

    // .NET date and time formats over the invariant culture. One character is a standard format
    // ("d", "D", "f", "F", "g", "G", "M", "o", "R", "s", "t", "T", "u", "Y"); longer texts are custom
    // formats: yyyy yy y, MMMM MMM MM M, dddd ddd dd d, HH H, hh h, mm m, ss s, f… F… (up to 7), tt t,
    // zzz zz z, K, g, ':' and '/', quoted literals, '\' escapes and '%'. An empty format gives the
    // general form of the clock reading, "MM/dd/yyyy HH:mm:ss". A bad format throws std::invalid_argument.
    std::string ToString(std::string_view format = {}) const;

private:
    DateTime(int64_t clockTicks, TimeSpan offset, bool /*checked*/) : clockTicks(clockTicks), offset(offset) {}

    int64_t clockTicks = 0;
    TimeSpan offset;
};

// A time zone with one fixed offset and no daylight saving.
class FixedTimeZone {
public:
    FixedTimeZone() = default;
    FixedTimeZone(std::string id, TimeSpan baseUtcOffset);

    const std::string& Id() const { return id; }
    TimeSpan BaseUtcOffset() const { return baseUtcOffset; }
    TimeSpan GetUtcOffset(const DateTime&) const { return baseUtcOffset; }
    // The same instant read on this zone's clock.
    DateTime ConvertTime(const DateTime& time) const { return time.ToOffset(baseUtcOffset); }

private:
    std::string id = "UTC";
    TimeSpan baseUtcOffset;
};

}  // namespace engine
