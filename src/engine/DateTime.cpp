#include "engine/DateTime.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

constexpr int DaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int DaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr int64_t MaxOffsetTicks = 14 * TimeSpan::TicksPerHour;

constexpr const char* MonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
constexpr const char* MonthAbbreviations[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* DayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* DayAbbreviations[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

[[noreturn]] void OutOfRange(const char* what) { throw std::out_of_range(what); }
[[noreturn]] void BadFormat(const char* what) { throw std::invalid_argument(what); }

int64_t CheckedAdd(int64_t a, int64_t b) {
    int64_t result;
    if (__builtin_add_overflow(a, b, &result)) throw std::overflow_error("TimeSpan overflowed");
    return result;
}

bool ValidOffset(TimeSpan offset) {
    return offset.Ticks() % TimeSpan::TicksPerMinute == 0 && offset.Ticks() >= -MaxOffsetTicks &&
           offset.Ticks() <= MaxOffsetTicks;
}

bool ValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month);
}

int64_t DateToTicks(int year, int month, int day) {
    const int* days = DateTime::IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    int64_t y = year - 1;
    int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::TicksPerDay;
}

struct DateParts {
    int year, month, day, dayOfYear;
};

DateParts GetDateParts(int64_t ticks) {
    int64_t n = ticks / TimeSpan::TicksPerDay;
    int64_t y400 = n / 146097;
    n -= y400 * 146097;
    int64_t y100 = n / 36524;
    if (y100 == 4) y100 = 3;
    n -= y100 * 36524;
    int64_t y4 = n / 1461;
    n -= y4 * 1461;
    int64_t y1 = n / 365;
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    DateParts parts{};
    parts.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    parts.dayOfYear = static_cast<int>(n + 1);
    bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = leap ? DaysToMonth366 : DaysToMonth365;
    int m = static_cast<int>(n >> 5) + 1;
    while (n >= days[m]) ++m;
    parts.month = m;
    parts.day = static_cast<int>(n - days[m - 1] + 1);
    return parts;
}

void AppendDigits(std::string& out, int64_t value, int minDigits) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out += '-';
    for (int i = static_cast<int>(digits.size()); i < minDigits; ++i) out += '0';
    out += digits;
}

int RepeatCount(std::string_view format, size_t pos) {
    size_t end = pos;
    while (end < format.size() && format[end] == format[pos]) ++end;
    return static_cast<int>(end - pos);
}

// Appends a quoted literal starting at the quote at pos; returns the length consumed.
size_t AppendQuoted(std::string& out, std::string_view format, size_t pos) {
    char quote = format[pos];
    size_t i = pos + 1;
    while (i < format.size()) {
        char c = format[i++];
        if (c == quote) return i - pos;
        if (c == '\\') {
            if (i >= format.size()) BadFormat("Unterminated escape in a format");
            out += format[i++];
        } else {
            out += c;
        }
    }
    BadFormat("Unterminated quote in a format");
}

void AppendOffset(std::string& out, TimeSpan offset, int tokenLength) {
    int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
    out += minutes < 0 ? '-' : '+';
    if (minutes < 0) minutes = -minutes;
    if (tokenLength <= 1) {
        AppendDigits(out, minutes / 60, 1);
    } else {
        AppendDigits(out, minutes / 60, 2);
        if (tokenLength >= 3) {
            out += ':';
            AppendDigits(out, minutes % 60, 2);
        }
    }
}

void AppendFraction(std::string& out, int64_t fraction7, int tokenLength, bool trimZeros) {
    int64_t value = fraction7;
    for (int i = tokenLength; i < 7; ++i) value /= 10;
    std::string digits = std::to_string(value);
    digits.insert(0, static_cast<size_t>(tokenLength) - digits.size(), '0');
    if (trimZeros) {
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
    }
    out += digits;
}

std::string FormatCustom(const DateTime& time, std::string_view format) {
    std::string out;
    DateParts date = GetDateParts(time.Ticks());
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        int n = 1;
        switch (c) {
            case 'g':
                n = RepeatCount(format, i);
                out += "A.D.";
                break;
            case 'h': {
                n = RepeatCount(format, i);
                int hour = time.Hour() % 12;
                AppendDigits(out, hour == 0 ? 12 : hour, n >= 2 ? 2 : 1);
                break;
            }
            case 'H':
                n = RepeatCount(format, i);
                AppendDigits(out, time.Hour(), n >= 2 ? 2 : 1);
                break;
            case 'm':
                n = RepeatCount(format, i);
                AppendDigits(out, time.Minute(), n >= 2 ? 2 : 1);
                break;
            case 's':
                n = RepeatCount(format, i);
                AppendDigits(out, time.Second(), n >= 2 ? 2 : 1);
                break;
            case 'f':
            case 'F': {
                n = RepeatCount(format, i);
                if (n > 7) BadFormat("Too many fraction specifiers in a date format");
                int64_t fraction = time.Ticks() % TimeSpan::TicksPerSecond;
                if (c == 'F') {
                    size_t before = out.size();
                    AppendFraction(out, fraction, n, true);
                    if (out.size() == before && !out.empty() && out.back() == '.') out.pop_back();
                } else {
                    AppendFraction(out, fraction, n, false);
                }
                break;
            }
            case 't':
                n = RepeatCount(format, i);
                out += n == 1 ? (time.Hour() < 12 ? "A" : "P") : (time.Hour() < 12 ? "AM" : "PM");
                break;
            case 'd':
                n = RepeatCount(format, i);
                if (n <= 2) {
                    AppendDigits(out, date.day, n);
                } else {
                    int weekday = static_cast<int>(time.GetDayOfWeek());
                    out += n == 3 ? DayAbbreviations[weekday] : DayNames[weekday];
                }
                break;
            case 'M':
                n = RepeatCount(format, i);
                if (n <= 2) {
                    AppendDigits(out, date.month, n);
                } else {
                    out += n == 3 ? MonthAbbreviations[date.month - 1] : MonthNames[date.month - 1];
                }
                break;
            case 'y':
                n = RepeatCount(format, i);
                if (n <= 2) {
                    AppendDigits(out, date.year % 100, n);
                } else {
                    AppendDigits(out, date.year, n);
                }
                break;
            case 'z':
                n = RepeatCount(format, i);
                AppendOffset(out, time.Offset(), n);
                break;
            case 'K':
                AppendOffset(out, time.Offset(), 3);
                break;
            case ':':
            case '/':
                out += c;
                break;
            case '\'':
            case '"':
                n = static_cast<int>(AppendQuoted(out, format, i));
                break;
            case '%':
                // "%d" is the single specifier 'd' where a one-character format would be a standard one.
                if (i + 1 >= format.size() || format[i + 1] == '%') BadFormat("Bad '%' in a date format");
                out += FormatCustom(time, format.substr(i + 1, 1));
                n = 2;
                break;
            case '\\':
                if (i + 1 >= format.size()) BadFormat("Backslash at the end of a date format");
                out += format[i + 1];
                n = 2;
                break;
            default:
                out += c;
                break;
        }
        i += static_cast<size_t>(n);
    }
    return out;
}

// Parsing helpers over a cursor.
struct Cursor {
    std::string_view text;
    size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    char Peek() const { return AtEnd() ? '\0' : text[pos]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++pos;
        return true;
    }
    // Exactly `count` decimal digits.
    bool Digits(int count, int& value) {
        if (pos + static_cast<size_t>(count) > text.size()) return false;
        int v = 0;
        for (int i = 0; i < count; ++i) {
            char c = text[pos + static_cast<size_t>(i)];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        pos += static_cast<size_t>(count);
        value = v;
        return true;
    }
    // One or two digits.
    bool ShortNumber(int& value) {
        if (!Digits(1, value)) return false;
        int second;
        if (Digits(1, second)) value = value * 10 + second;
        return true;
    }
};

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// "HH:mm[:ss[.f…]]" with up to 7 fraction digits.
bool ParseTime(Cursor& cur, bool shortHour, int64_t& ticks) {
    int hour = 0, minute = 0, second = 0;
    if (!(shortHour ? cur.ShortNumber(hour) : cur.Digits(2, hour))) return false;
    if (!cur.Take(':') || !cur.Digits(2, minute)) return false;
    int64_t fraction = 0;
    if (cur.Take(':')) {
        if (!cur.Digits(2, second)) return false;
        if (cur.Take('.') || cur.Take(',')) {
            int count = 0;
            while (count < 7 && cur.Peek() >= '0' && cur.Peek() <= '9') {
                fraction = fraction * 10 + (cur.Peek() - '0');
                ++cur.pos;
                ++count;
            }
            if (count == 0 || (cur.Peek() >= '0' && cur.Peek() <= '9')) return false;
            for (; count < 7; ++count) fraction *= 10;
        }
    }
    if (hour > 23 || minute > 59 || second > 59) return false;
    ticks = hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
            fraction;
    return true;
}

// "Z", "±hh:mm", "±hhmm" or "±hh".
bool ParseOffset(Cursor& cur, TimeSpan& offset) {
    if (cur.Take('Z') || cur.Take('z')) {
        offset = TimeSpan();
        return true;
    }
    int sign;
    if (cur.Take('+')) {
        sign = 1;
    } else if (cur.Take('-')) {
        sign = -1;
    } else {
        return false;
    }
    int hours = 0, minutes = 0;
    if (!cur.Digits(2, hours)) return false;
    if (cur.Take(':')) {
        if (!cur.Digits(2, minutes)) return false;
    } else if (!cur.AtEnd()) {
        if (!cur.Digits(2, minutes)) return false;
    }
    if (minutes > 59) return false;
    offset = TimeSpan(sign * (hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute));
    return ValidOffset(offset);
}

std::optional<DateTime> Make(int year, int month, int day, int64_t timeTicks, TimeSpan offset) {
    if (!ValidDate(year, month, day) || !ValidOffset(offset)) return std::nullopt;
    int64_t ticks = DateToTicks(year, month, day) + timeTicks;
    int64_t utc = ticks - offset.Ticks();
    if (utc < 0 || utc > DateTime::MaxTicks) return std::nullopt;
    return DateTime::FromTicks(ticks, offset);
}

// Optional time and offset after a date; shared by both text forms.
std::optional<DateTime> ParseRest(Cursor& cur, int year, int month, int day, TimeSpan defaultOffset,
                                  bool allowSpaceBeforeOffset) {
    int64_t timeTicks = 0;
    if (!cur.AtEnd() && (cur.Peek() == 'T' || cur.Peek() == ' ')) {
        ++cur.pos;
        if (!ParseTime(cur, allowSpaceBeforeOffset, timeTicks)) return std::nullopt;
    }
    TimeSpan offset = defaultOffset;
    if (!cur.AtEnd()) {
        if (allowSpaceBeforeOffset) cur.Take(' ');
        if (!ParseOffset(cur, offset) || !cur.AtEnd()) return std::nullopt;
    }
    return Make(year, month, day, timeTicks, offset);
}

}  // namespace

// ---- TimeSpan ----

TimeSpan::TimeSpan(int hours, int minutes, int seconds) {
    int64_t total = static_cast<int64_t>(hours) * 3600 + static_cast<int64_t>(minutes) * 60 + seconds;
    constexpr int64_t maxSeconds = INT64_MAX / TicksPerSecond;
    if (total > maxSeconds || total < -maxSeconds) OutOfRange("TimeSpan too long");
    ticks = total * TicksPerSecond;
}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    int64_t totalMs = (static_cast<int64_t>(days) * 86400 + static_cast<int64_t>(hours) * 3600 +
                       static_cast<int64_t>(minutes) * 60 + seconds) *
                          1000 +
                      milliseconds;
    constexpr int64_t maxMs = INT64_MAX / TicksPerMillisecond;
    if (totalMs > maxMs || totalMs < -maxMs) OutOfRange("TimeSpan too long");
    ticks = totalMs * TicksPerMillisecond;
}

namespace {
TimeSpan FromDoubleTicks(double ticks) {
    if (std::isnan(ticks) || ticks >= 9223372036854775808.0 || ticks < -9223372036854775808.0) {
        throw std::overflow_error("TimeSpan overflowed");
    }
    return TimeSpan(static_cast<int64_t>(ticks));
}
}  // namespace

TimeSpan TimeSpan::FromDays(double value) { return FromDoubleTicks(value * static_cast<double>(TicksPerDay)); }
TimeSpan TimeSpan::FromHours(double value) { return FromDoubleTicks(value * static_cast<double>(TicksPerHour)); }
TimeSpan TimeSpan::FromMinutes(double value) { return FromDoubleTicks(value * static_cast<double>(TicksPerMinute)); }
TimeSpan TimeSpan::FromSeconds(double value) { return FromDoubleTicks(value * static_cast<double>(TicksPerSecond)); }
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return FromDoubleTicks(value * static_cast<double>(TicksPerMillisecond));
}

TimeSpan TimeSpan::Duration() const { return ticks < 0 ? Negate() : *this; }

TimeSpan TimeSpan::Negate() const {
    if (ticks == INT64_MIN) throw std::overflow_error("TimeSpan overflowed");
    return TimeSpan(-ticks);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const { return TimeSpan(CheckedAdd(ticks, other.ticks)); }

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    int64_t result;
    if (__builtin_sub_overflow(ticks, other.ticks, &result)) throw std::overflow_error("TimeSpan overflowed");
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator*(double factor) const {
    return FromDoubleTicks(std::nearbyint(static_cast<double>(ticks) * factor));  // ties to even
}

TimeSpan TimeSpan::operator/(double divisor) const {
    return FromDoubleTicks(std::nearbyint(static_cast<double>(ticks) / divisor));
}

std::string TimeSpan::ToString(std::string_view format) const {
    // Parts of the absolute value; INT64_MIN has no positive counterpart, so take it apart unsigned.
    uint64_t magnitude = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    int64_t days = static_cast<int64_t>(magnitude / TicksPerDay);
    int64_t rest = static_cast<int64_t>(magnitude % TicksPerDay);
    int hours = static_cast<int>(rest / TicksPerHour);
    int minutes = static_cast<int>(rest / TicksPerMinute % 60);
    int seconds = static_cast<int>(rest / TicksPerSecond % 60);
    int64_t fraction = rest % TicksPerSecond;

    std::string out;
    if (format.empty() || format == "c" || format == "t" || format == "T") {
        if (ticks < 0) out += '-';
        if (days != 0) {
            AppendDigits(out, days, 1);
            out += '.';
        }
        AppendDigits(out, hours, 2);
        out += ':';
        AppendDigits(out, minutes, 2);
        out += ':';
        AppendDigits(out, seconds, 2);
        if (fraction != 0) {
            out += '.';
            AppendFraction(out, fraction, 7, false);
        }
        return out;
    }
    if (format == "g" || format == "G") {
        bool full = format == "G";
        if (ticks < 0) out += '-';
        if (full || days != 0) {
            AppendDigits(out, days, 1);
            out += ':';
        }
        AppendDigits(out, hours, full ? 2 : 1);
        out += ':';
        AppendDigits(out, minutes, 2);
        out += ':';
        AppendDigits(out, seconds, 2);
        if (full || fraction != 0) {
            out += '.';
            AppendFraction(out, fraction, 7, !full);
        }
        return out;
    }
    if (format.size() == 1) BadFormat("Unknown standard TimeSpan format");

    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        int n = RepeatCount(format, i);
        switch (c) {
            case 'd':
                if (n > 8) BadFormat("Too many day specifiers in a TimeSpan format");
                AppendDigits(out, days, n);
                break;
            case 'h':
            case 'm':
            case 's':
                if (n > 2) BadFormat("Too many specifiers in a TimeSpan format");
                AppendDigits(out, c == 'h' ? hours : c == 'm' ? minutes : seconds, n);
                break;
            case 'f':
            case 'F':
                if (n > 7) BadFormat("Too many fraction specifiers in a TimeSpan format");
                AppendFraction(out, fraction, n, c == 'F');
                break;
            case '\'':
            case '"':
                n = static_cast<int>(AppendQuoted(out, format, i));
                break;
            case '%':
                if (i + 1 >= format.size() || format[i + 1] == '%') BadFormat("Bad '%' in a TimeSpan format");
                n = 1;  // the next character is read as a specifier of its own
                break;
            case '\\':
                if (i + 1 >= format.size()) BadFormat("Backslash at the end of a TimeSpan format");
                out += format[i + 1];
                n = 2;
                break;
            default:
                BadFormat("Unescaped literal in a TimeSpan format");
        }
        i += static_cast<size_t>(n);
    }
    return out;
}

// ---- DateTime ----

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) OutOfRange("Year out of range");
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) OutOfRange("Month out of range");
    const int* days = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    return days[month] - days[month - 1];
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   TimeSpan offset) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        OutOfRange("Impossible date or time");
    }
    *this = FromTicks(DateToTicks(year, month, day) + hour * TimeSpan::TicksPerHour +
                          minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                          millisecond * TimeSpan::TicksPerMillisecond,
                      offset);
}

DateTime DateTime::FromTicks(int64_t clockTicks, TimeSpan offset) {
    if (!ValidOffset(offset)) OutOfRange("Offset must be whole minutes within 14 hours");
    if (clockTicks < 0 || clockTicks > MaxTicks) OutOfRange("Ticks out of range");
    int64_t utc = clockTicks - offset.Ticks();
    if (utc < 0 || utc > MaxTicks) OutOfRange("UTC time out of range");
    return DateTime(clockTicks, offset, true);
}

DateTime DateTime::SystemNow() {
    auto now = std::chrono::system_clock::now();
    auto ms = std::chrono::floor<std::chrono::milliseconds>(now.time_since_epoch()).count();
    return FromUnixTimeMilliseconds(ms);
}

DateTime DateTime::FromUnixTimeMilliseconds(int64_t milliseconds, TimeSpan offset) {
    constexpr int64_t minMs = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    constexpr int64_t maxMs = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    if (milliseconds < minMs || milliseconds > maxMs) OutOfRange("Unix time out of range");
    if (!ValidOffset(offset)) OutOfRange("Offset must be whole minutes within 14 hours");
    int64_t utc = milliseconds * TimeSpan::TicksPerMillisecond + UnixEpochTicks;
    return FromTicks(utc).ToOffset(offset);
}

DateTime DateTime::FromUnixTimeSeconds(int64_t seconds, TimeSpan offset) {
    constexpr int64_t minS = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr int64_t maxS = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    if (seconds < minS || seconds > maxS) OutOfRange("Unix time out of range");
    return FromUnixTimeMilliseconds(seconds * 1000, offset);
}

int64_t DateTime::ToUnixTimeMilliseconds() const {
    return UtcTicks() / TimeSpan::TicksPerMillisecond - UnixEpochTicks / TimeSpan::TicksPerMillisecond;
}

int64_t DateTime::ToUnixTimeSeconds() const {
    return UtcTicks() / TimeSpan::TicksPerSecond - UnixEpochTicks / TimeSpan::TicksPerSecond;
}

int DateTime::Year() const { return GetDateParts(clockTicks).year; }
int DateTime::Month() const { return GetDateParts(clockTicks).month; }
int DateTime::Day() const { return GetDateParts(clockTicks).day; }
int DateTime::DayOfYear() const { return GetDateParts(clockTicks).dayOfYear; }

DayOfWeek DateTime::GetDayOfWeek() const {
    return static_cast<DayOfWeek>((clockTicks / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const { return FromTicks(clockTicks - clockTicks % TimeSpan::TicksPerDay, offset); }

DateTime DateTime::ToOffset(TimeSpan newOffset) const {
    if (!ValidOffset(newOffset)) OutOfRange("Offset must be whole minutes within 14 hours");
    return FromTicks(UtcTicks() + newOffset.Ticks(), newOffset);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    if (ticks > MaxTicks - clockTicks || ticks < -clockTicks) OutOfRange("Date out of range");
    return FromTicks(clockTicks + ticks, offset);
}

namespace {
int64_t RoundedMilliseconds(double value, double scale) {
    double millis = value * scale + (value >= 0 ? 0.5 : -0.5);
    constexpr double maxMillis = static_cast<double>(DateTime::MaxTicks / TimeSpan::TicksPerMillisecond) + 1;
    if (!(millis > -maxMillis && millis < maxMillis)) throw std::out_of_range("Date out of range");
    return static_cast<int64_t>(millis);
}
}  // namespace

DateTime DateTime::AddMilliseconds(double value) const {
    return AddTicks(RoundedMilliseconds(value, 1) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddTicks(RoundedMilliseconds(value, 1000) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddTicks(RoundedMilliseconds(value, 60'000) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddHours(double value) const {
    return AddTicks(RoundedMilliseconds(value, 3'600'000) * TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddDays(double value) const {
    return AddTicks(RoundedMilliseconds(value, 86'400'000) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000) OutOfRange("Months out of range");
    DateParts parts = GetDateParts(clockTicks);
    int y = parts.year;
    int i = parts.month - 1 + months;
    int m;
    if (i >= 0) {
        m = i % 12 + 1;
        y += i / 12;
    } else {
        m = 12 + (i + 1) % 12;
        y += (i - 11) / 12;
    }
    if (y < 1 || y > 9999) OutOfRange("Date out of range");
    int d = parts.day;
    int days = DaysInMonth(y, m);
    if (d > days) d = days;
    return FromTicks(DateToTicks(y, m, d) + clockTicks % TimeSpan::TicksPerDay, offset);
}

DateTime DateTime::AddYears(int years) const {
    if (years < -10000 || years > 10000) OutOfRange("Years out of range");
    return AddMonths(years * 12);
}

DateTime DateTime::operator-(TimeSpan span) const {
    if (span.Ticks() == INT64_MIN) OutOfRange("Date out of range");
    return AddTicks(-span.Ticks());
}

std::string DateTime::ToIsoString() const { return FormatCustom(*this, "yyyy-MM-ddTHH:mm:ss.fffzzz"); }

std::string DateTime::ToString(std::string_view format) const {
    if (format.empty()) return FormatCustom(*this, "MM/dd/yyyy HH:mm:ss");
    if (format.size() > 1) return FormatCustom(*this, format);
    switch (format[0]) {
        case 'd': return FormatCustom(*this, "MM/dd/yyyy");
        case 'D': return FormatCustom(*this, "dddd, dd MMMM yyyy");
        case 'f': return FormatCustom(*this, "dddd, dd MMMM yyyy HH:mm");
        case 'F': return FormatCustom(*this, "dddd, dd MMMM yyyy HH:mm:ss");
        case 'g': return FormatCustom(*this, "MM/dd/yyyy HH:mm");
        case 'G': return FormatCustom(*this, "MM/dd/yyyy HH:mm:ss");
        case 'm':
        case 'M': return FormatCustom(*this, "MMMM dd");
        case 'o':
        case 'O': return FormatCustom(*this, "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffzzz");
        case 'r':
        case 'R': return FormatCustom(ToUniversalTime(), "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'");
        case 's': return FormatCustom(*this, "yyyy'-'MM'-'dd'T'HH':'mm':'ss");
        case 't': return FormatCustom(*this, "HH:mm");
        case 'T': return FormatCustom(*this, "HH:mm:ss");
        case 'u': return FormatCustom(ToUniversalTime(), "yyyy'-'MM'-'dd HH':'mm':'ss'Z'");
        case 'y':
        case 'Y': return FormatCustom(*this, "yyyy MMMM");
        default: BadFormat("Unknown standard date format");
    }
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text, TimeSpan defaultOffset) {
    Cursor cur{Trim(text)};
    int year = 0, month = 0, day = 0;
    if (!cur.Digits(4, year) || !cur.Take('-') || !cur.Digits(2, month) || !cur.Take('-') || !cur.Digits(2, day)) {
        return std::nullopt;
    }
    return ParseRest(cur, year, month, day, defaultOffset, false);
}

std::optional<DateTime> DateTime::TryParse(std::string_view text, TimeSpan defaultOffset) {
    if (auto iso = ParseIso(text, defaultOffset)) return iso;
    Cursor cur{Trim(text)};
    int year = 0, month = 0, day = 0;
    if (!cur.ShortNumber(month) || !cur.Take('/') || !cur.ShortNumber(day) || !cur.Take('/') ||
        !cur.Digits(4, year)) {
        return std::nullopt;
    }
    return ParseRest(cur, year, month, day, defaultOffset, true);
}

// ---- FixedTimeZone ----

FixedTimeZone::FixedTimeZone(std::string id, TimeSpan baseUtcOffset) : id(std::move(id)), baseUtcOffset(baseUtcOffset) {
    if (!ValidOffset(baseUtcOffset)) OutOfRange("Offset must be whole minutes within 14 hours");
}

}  // namespace engine
