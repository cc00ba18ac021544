/*
 * Pins down the arithmetic, text forms, parsing and limits of a time span and of a date with a UTC
 * offset, in the manner of the .NET types. Both count ticks of 100 nanoseconds; a date pairs a
 * clock reading with its offset, and comparison and subtraction use the instant they describe
 * together. Most tests run a table of cases through one call, and many compare ToIsoString output
 * because it shows the clock reading and the offset at once. That text stops at milliseconds, so
 * finer ticks are checked separately.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "engine/DateTime.h"

using engine::DateTime;
using engine::DayOfWeek;
using engine::FixedTimeZone;
using engine::TimeSpan;

namespace {
// A constant offset of nine hours, shared by the date tests. It differs from UTC, so a mix-up
// between clock time and instant changes the expected text.
const TimeSpan Jst = TimeSpan::FromHours(9);
}

TEST(TimeSpan, PartsAndTotalsCarryTheSign) {
    TimeSpan span(1, 2, 3, 4, 5);
    // 1 day, 2 h, 3 min and 4 s are 93,784 seconds; with 5 ms that is 93,784.005 s, times
    // 10,000,000 ticks per second.
    EXPECT_EQ(span.Ticks(), 937'840'050'000);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), 1563.0667500000000);
    // Every part takes the sign of the whole, so the parts of a negative span still add up to it.
    // There is no borrowing such as -2 days plus 21 hours.
    TimeSpan negative = -span;
    EXPECT_EQ(negative.Days(), -1);
    EXPECT_EQ(negative.Hours(), -2);
    EXPECT_EQ(negative.Milliseconds(), -5);
    // Three arguments mean hours, minutes and seconds, and may exceed their usual range: 90
    // minutes become 1.5 hours. With four or five arguments the first is days, and a single
    // argument is ticks.
    EXPECT_DOUBLE_EQ(TimeSpan(0, 90, 0).TotalHours(), 1.5);
    EXPECT_EQ(TimeSpan(0, 0, -30).Ticks(), -30 * TimeSpan::TicksPerSecond);
}

TEST(TimeSpan, FromUnitsKeepsSubMillisecondTicks) {
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
    // 0.0001 ms is 100 nanoseconds, exactly one tick, so the factories must not round to whole
    // milliseconds.
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.0001).Ticks(), 1);
    EXPECT_EQ(TimeSpan::FromDays(-0.5), TimeSpan(-12, 0, 0));
    EXPECT_EQ(TimeSpan::FromMinutes(2), TimeSpan(0, 2, 0));
    EXPECT_EQ(TimeSpan::FromHours(24), TimeSpan(1, 0, 0, 0));
    EXPECT_THROW(TimeSpan::FromDays(1e20), std::overflow_error);
}

TEST(TimeSpan, ArithmeticAndOverflow) {
    EXPECT_EQ(TimeSpan(1, 0, 0) + TimeSpan(0, 30, 0), TimeSpan::FromMinutes(90));
    EXPECT_EQ(TimeSpan(1, 0, 0) - TimeSpan(2, 0, 0), TimeSpan(-1, 0, 0));
    EXPECT_EQ(TimeSpan(1, 0, 0) * 2.5, TimeSpan(2, 30, 0));
    EXPECT_EQ(TimeSpan(1, 0, 0) / 4.0, TimeSpan(0, 15, 0));
    EXPECT_DOUBLE_EQ(TimeSpan(3, 0, 0) / TimeSpan(2, 0, 0), 1.5);
    EXPECT_EQ(TimeSpan(-5, 0, 0).Duration(), TimeSpan(5, 0, 0));
    EXPECT_LT(TimeSpan(0, 0, 59), TimeSpan(0, 1, 0));
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue() - TimeSpan(1), std::overflow_error);
    // The smallest 64-bit value has no positive counterpart, so negating it has to throw instead
    // of wrapping back to itself.
    EXPECT_THROW(-TimeSpan::MinValue(), std::overflow_error);
    // Constructors signal a span that is too large with out_of_range, while arithmetic and the
    // From functions use overflow_error. The limit is a little over 10,675,199 days, or about 256
    // million hours.
    EXPECT_THROW(TimeSpan(2'000'000'000, 0, 0), std::out_of_range);
    EXPECT_THROW(TimeSpan(200'000'000, 0, 0, 0), std::out_of_range);
}

TEST(TimeSpan, TextForms) {
    struct Case {
        TimeSpan span;
        const char* format;
        const char* text;
    };
    // An empty format acts as "c": days appear only when they are not zero, and the fraction has
    // either seven digits or is absent. "g" trims padding and trailing zeros, while "G" writes
    // days and all seven digits in every case. The MinValue row matters because its magnitude does
    // not fit a signed 64-bit count, so its text cannot be made by simply negating the span.
    const Case cases[] = {
        {TimeSpan(), "", "00:00:00"},
        {TimeSpan(1, 2, 3, 4, 5), "", "1.02:03:04.0050000"},
        {TimeSpan(1, 2, 3, 4, 5), "c", "1.02:03:04.0050000"},
        {-TimeSpan::FromMilliseconds(1500), "", "-00:00:01.5000000"},
        {TimeSpan(25, 0, 0), "", "1.01:00:00"},
        {TimeSpan(1), "", "00:00:00.0000001"},
        {TimeSpan(1, 2, 3, 4, 500), "g", "1:2:03:04.5"},
        {TimeSpan(0, 2, 3), "g", "0:02:03"},
        {TimeSpan(-1, 0, 0), "g", "-1:00:00"},
        {TimeSpan(0, 2, 3), "G", "0:00:02:03.0000000"},
        {TimeSpan(1, 2, 3, 4, 5), "hh\\:mm\\:ss", "02:03:04"},
        {TimeSpan(0, 5, 7), "mm':'ss", "05:07"},
        {TimeSpan(0, 5, 7), "%m", "5"},
        {TimeSpan(3, 4, 0, 0), "dd\\.hh", "03.04"},
        {TimeSpan(0, 0, 0, 1, 230), "s\\.fff", "1.230"},
        {TimeSpan(0, 0, 0, 1, 230), "s\\.FFF", "1.23"},
        {-TimeSpan(0, 1, 0), "mm\\:ss", "01:00"},  // custom formats drop the sign, as in .NET
        {TimeSpan::MinValue(), "", "-10675199.02:48:05.4775808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.span.ToString(c.format), c.text) << "format \"" << c.format << "\"";
    }
    // In turn: a colon that is not escaped, an unknown letter, too many h, an unclosed quote, more
    // than seven fraction digits, and a backslash with nothing after it.
    for (const char* bad : {"hh:mm", "x", "hhh", "'open", "ffffffff", "\\"}) {
        EXPECT_THROW(TimeSpan(1, 0, 0).ToString(bad), std::invalid_argument) << bad;
    }
}

TEST(DateTime, IsoTextOfATokyoTime) {
    DateTime time(2018, 4, 1, 9, 30, 15, 250, Jst);
    EXPECT_EQ(time.ToIsoString(), "2018-04-01T09:30:15.250+09:00");
    EXPECT_EQ(DateTime(2024, 1, 2, 3, 4, 5, 7, Jst).ToIsoString(), "2024-01-02T03:04:05.007+09:00");
    EXPECT_EQ(DateTime(2024, 1, 2, 0, 0, 0, 0, Jst).ToIsoString(), "2024-01-02T00:00:00.000+09:00");
    EXPECT_EQ(DateTime(2024, 1, 2).ToIsoString(), "2024-01-02T00:00:00.000+00:00");
    // The sign belongs to the whole offset, so minus three and a half hours is written -03:30.
    EXPECT_EQ(DateTime(2024, 1, 2, 0, 0, 0, 0, -TimeSpan(3, 30, 0)).ToIsoString(), "2024-01-02T00:00:00.000-03:30");
    EXPECT_EQ(DateTime().ToIsoString(), "0001-01-01T00:00:00.000+00:00");
    // MaxValue is the last tick of year 9999. The text cuts the fraction instead of rounding it,
    // as rounding up would lead into year 10000.
    EXPECT_EQ(DateTime::MaxValue().ToIsoString(), "9999-12-31T23:59:59.999+00:00");
}

TEST(DateTime, FieldsOfTheClockReading) {
    DateTime time(2018, 4, 1, 9, 30, 15, 250, Jst);
    EXPECT_EQ(time.Year(), 2018);
    EXPECT_EQ(time.Month(), 4);
    EXPECT_EQ(time.Day(), 1);
    EXPECT_EQ(time.Hour(), 9);
    EXPECT_EQ(time.Minute(), 30);
    EXPECT_EQ(time.Second(), 15);
    EXPECT_EQ(time.Millisecond(), 250);
    // 31 + 28 + 31 days come before April in 2018, so April 1 is day 91.
    EXPECT_EQ(time.DayOfYear(), 91);
    EXPECT_EQ(time.GetDayOfWeek(), DayOfWeek::Sunday);
    // The large constant is midnight of 2018-04-01 counted in ticks from the start of year 1.
    // Ticks follows the local clock; UtcTicks is lower by the nine hour offset.
    EXPECT_EQ(time.Ticks(), 636'581'376'000'000'000 + 9 * TimeSpan::TicksPerHour + 30 * TimeSpan::TicksPerMinute +
                                15 * TimeSpan::TicksPerSecond + 250 * TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(time.UtcTicks(), time.Ticks() - 9 * TimeSpan::TicksPerHour);
    EXPECT_EQ(time.Offset(), Jst);
    // EqualsExact is needed here because == compares only instants and would not show that Date
    // had changed the offset.
    EXPECT_TRUE(time.Date().EqualsExact(DateTime(2018, 4, 1, 0, 0, 0, 0, Jst)));
    EXPECT_EQ(time.TimeOfDay(), TimeSpan(0, 9, 30, 15, 250));
    EXPECT_EQ(DateTime(2020, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(static_cast<int>(DayOfWeek::Sunday), 0);
    EXPECT_EQ(static_cast<int>(DayOfWeek::Saturday), 6);
}

TEST(DateTime, WeekdayIsThatOfTheZoneClock) {
    // 2024-01-01 00:30 in Tokyo is Monday; the same instant in UTC is still Sunday evening.
    DateTime tokyo(2024, 1, 1, 0, 30, 0, 0, Jst);
    DateTime utc = tokyo.ToUniversalTime();
    EXPECT_EQ(tokyo.GetDayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(utc.GetDayOfWeek(), DayOfWeek::Sunday);
    EXPECT_EQ(utc.Day(), 31);
    EXPECT_EQ(utc.Hour(), 15);
    const DayOfWeek week[] = {DayOfWeek::Monday,   DayOfWeek::Tuesday, DayOfWeek::Wednesday, DayOfWeek::Thursday,
                              DayOfWeek::Friday,   DayOfWeek::Saturday, DayOfWeek::Sunday};
    // Seven steps from a Monday pass through every weekday once, including the wrap from Saturday
    // to Sunday.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(tokyo.AddDays(i).GetDayOfWeek(), week[i]) << i;
}

TEST(DateTime, OffsetConversionAcrossMidnightKeepsTheInstant) {
    struct Case {
        DateTime from;
        TimeSpan to;
        const char* iso;
    };
    // Each conversion changes the date as well as the hour. For example, 20:00 UTC plus nine hours
    // is 05:00 the next day. The same kind of step from February 28 lands on the 29th in 2020 but
    // on March 1 in 2019.
    const Case cases[] = {
        {DateTime(2018, 4, 1, 20, 0, 0, 0), Jst, "2018-04-02T05:00:00.000+09:00"},
        {DateTime(2018, 4, 1, 5, 0, 0, 0, Jst), TimeSpan(), "2018-03-31T20:00:00.000+00:00"},
        {DateTime(2018, 1, 1, 3, 0, 0, 0, Jst), -TimeSpan(5, 0, 0), "2017-12-31T13:00:00.000-05:00"},
        {DateTime(2020, 2, 28, 23, 59, 59, 999, -TimeSpan(1, 0, 0)), Jst, "2020-02-29T09:59:59.999+09:00"},
        {DateTime(2019, 2, 28, 20, 0, 0, 0), Jst, "2019-03-01T05:00:00.000+09:00"},
    };
    for (const auto& c : cases) {
        DateTime converted = c.from.ToOffset(c.to);
        EXPECT_EQ(converted.ToIsoString(), c.iso);
        // Converting changes the reading and the offset but not the instant: == holds and the
        // difference is zero, while EqualsExact, which also looks at the offset, must fail.
        EXPECT_EQ(converted, c.from);
        EXPECT_FALSE(converted.EqualsExact(c.from));
        EXPECT_EQ(converted - c.from, TimeSpan());
    }
    FixedTimeZone zone("Vx Time", Jst);
    EXPECT_EQ(zone.Id(), "Vx Time");
    EXPECT_EQ(zone.BaseUtcOffset(), Jst);
    EXPECT_EQ(zone.ConvertTime(DateTime(2018, 4, 1, 15, 30, 0, 0)).ToIsoString(), "2018-04-02T00:30:00.000+09:00");
    // Offsets may reach 14 hours either way, so a zone of 15 hours is refused on construction.
    EXPECT_THROW(FixedTimeZone("bad", TimeSpan(15, 0, 0)), std::out_of_range);
}

TEST(DateTime, OrderingGoesByInstant) {
    // Nine in Tokyo is midnight UTC, so this equals utcMidnight and comes before utcOne although
    // its clock shows the later hour.
    DateTime tokyoNine(2018, 4, 1, 9, 0, 0, 0, Jst);
    DateTime utcMidnight(2018, 4, 1, 0, 0, 0, 0);
    DateTime utcOne(2018, 4, 1, 1, 0, 0, 0);
    EXPECT_EQ(tokyoNine, utcMidnight);
    EXPECT_LT(tokyoNine, utcOne);
    EXPECT_GT(utcOne, tokyoNine);
    EXPECT_EQ(utcOne - tokyoNine, TimeSpan(1, 0, 0));
    EXPECT_EQ(tokyoNine - utcOne, TimeSpan(-1, 0, 0));
}

TEST(DateTime, UnixTime) {
    // The offset only chooses how the instant is displayed. Converting back gives the same count,
    // with no nine hour shift.
    DateTime time = DateTime::FromUnixTimeMilliseconds(1'522'542'615'250, Jst);
    EXPECT_EQ(time.ToIsoString(), "2018-04-01T09:30:15.250+09:00");
    EXPECT_EQ(time.ToUnixTimeMilliseconds(), 1'522'542'615'250);
    EXPECT_EQ(time.ToUnixTimeSeconds(), 1'522'542'615);
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(0).ToIsoString(), "1970-01-01T00:00:00.000+00:00");
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(-1).ToIsoString(), "1969-12-31T23:59:59.999+00:00");
    // One millisecond before the epoch is -0.001 s. Integer division would cut that to 0, so the
    // code has to round down.
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(-1).ToUnixTimeSeconds(), -1);  // floors like .NET
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(86400, Jst).ToIsoString(), "1970-01-02T09:00:00.000+09:00");
    // -62,135,596,800,000 ms is the start of year 1, and this is one millisecond earlier.
    EXPECT_THROW(DateTime::FromUnixTimeMilliseconds(-62'135'596'800'001), std::out_of_range);
}

TEST(DateTime, SystemNowIsTheRealClockInUtcToTheMillisecond) {
    // Two readings of the system clock enclose the call, so the result can be checked without a
    // tolerance. They are cut to milliseconds, the same precision SystemNow keeps.
    auto before = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
    DateTime now = DateTime::SystemNow();
    auto after = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    EXPECT_EQ(now.Offset(), TimeSpan());
    EXPECT_EQ(now.Ticks() % TimeSpan::TicksPerMillisecond, 0);
    EXPECT_GE(now.ToUnixTimeMilliseconds(), before);
    EXPECT_LE(now.ToUnixTimeMilliseconds(), after);
}

TEST(DateTime, CalendarArithmetic) {
    struct Case {
        DateTime result;
        const char* iso;
    };
    // The 31st is chosen because many months lack it, which forces AddMonths to shorten the day.
    DateTime jan31(2019, 1, 31, 10, 0, 0, 0, Jst);
    // Month and year steps keep the day where they can and otherwise take the last day of the
    // target month: January 31 plus one month is February 28, or 29 in 2020. Fractional seconds
    // and milliseconds round to the nearest millisecond with halves away from zero: 1.2345 s adds
    // 1235 ms, 1.5 ms adds 2 and -1.5 ms subtracts 2. A fractional day is honoured too, so 0.5
    // adds twelve hours.
    const Case cases[] = {
        {jan31.AddMonths(1), "2019-02-28T10:00:00.000+09:00"},
        {DateTime(2020, 1, 31).AddMonths(1), "2020-02-29T00:00:00.000+00:00"},
        {jan31.AddMonths(-2), "2018-11-30T10:00:00.000+09:00"},
        {jan31.AddMonths(12), "2020-01-31T10:00:00.000+09:00"},
        {jan31.AddMonths(-13), "2017-12-31T10:00:00.000+09:00"},
        {DateTime(2020, 2, 29).AddYears(1), "2021-02-28T00:00:00.000+00:00"},
        {DateTime(2020, 2, 29).AddYears(4), "2024-02-29T00:00:00.000+00:00"},
        {jan31.AddDays(1), "2019-02-01T10:00:00.000+09:00"},
        {jan31.AddDays(-31), "2018-12-31T10:00:00.000+09:00"},
        {jan31.AddDays(0.5), "2019-01-31T22:00:00.000+09:00"},
        {jan31.AddHours(14), "2019-02-01T00:00:00.000+09:00"},
        {jan31.AddMinutes(-601), "2019-01-30T23:59:00.000+09:00"},
        {jan31.AddSeconds(1.2345), "2019-01-31T10:00:01.235+09:00"},
        {jan31.AddMilliseconds(1.5), "2019-01-31T10:00:00.002+09:00"},
        {jan31.AddMilliseconds(-1.5), "2019-01-31T09:59:59.998+09:00"},
        {jan31 + TimeSpan(1, 0, 0, 0), "2019-02-01T10:00:00.000+09:00"},
        {jan31 - TimeSpan(0, 10, 0, 1), "2019-01-30T23:59:59.000+09:00"},
        {DateTime(2018, 12, 31, 23, 59, 59, 999).AddTicks(10'000), "2019-01-01T00:00:00.000+00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result.ToIsoString(), c.iso);
    // Leaving years 1 to 9999 throws at either end, whether the step is a tick, a day or a month;
    // December 9999 plus one month would be in year 10000.
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime().AddDays(-1), std::out_of_range);
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), std::out_of_range);
}

TEST(DateTime, LeapYearsAndMonthLengths) {
    // Years divisible by 100 are leap years only if 400 divides them too, which separates 2000
    // from 1900.
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
    EXPECT_THROW(DateTime::DaysInMonth(2023, 13), std::out_of_range);
}

TEST(DateTime, ImpossibleDatesAreRejected) {
    // Each line breaks one rule. February 29 exists only in leap years, hours end at 23, and
    // minutes and seconds at 59, so there is no 24:00 and no leap second.
    EXPECT_THROW(DateTime(2019, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2019, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2019, 0, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2019, 4, 31), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2019, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2019, 1, 1, 0, 60, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2019, 1, 1, 0, 0, 60), std::out_of_range);
    EXPECT_THROW(DateTime(2019, 1, 1, 0, 0, 0, 1000), std::out_of_range);
    EXPECT_THROW(DateTime(2019, 1, 1, 0, 0, 0, 0, TimeSpan(14, 1, 0)), std::out_of_range);
    // An offset must be a whole number of minutes.
    EXPECT_THROW(DateTime(2019, 1, 1, 0, 0, 0, 0, TimeSpan(0, 0, 30)), std::out_of_range);
    EXPECT_THROW(DateTime(1, 1, 1, 0, 0, 0, 0, Jst), std::out_of_range);  // the instant lies before year 1
    // The limit itself is allowed: exactly 14 hours passes, one minute more throws above.
    EXPECT_NO_THROW(DateTime(2019, 1, 1, 0, 0, 0, 0, -TimeSpan(14, 0, 0)));
}

TEST(DateTime, ParsesIsoTextAsServersAndDatabasesWriteIt) {
    struct Case {
        const char* text;
        const char* iso;  // ToIsoString of the result, then the sub-millisecond ticks
        int64_t extraTicks;
    };
    // An offset in the text wins over the default passed to ParseIso, which applies only when the
    // text has none. Up to seven fraction digits are kept: .1234567 is 1,234,567 ticks, which is
    // 123 ms plus 4567 ticks, the part ToIsoString leaves out. Blanks around the text are ignored.
    const Case cases[] = {
        {"2018-04-01T09:30:15.250+09:00", "2018-04-01T09:30:15.250+09:00", 0},
        {"2018-04-01T09:30:15+09:00", "2018-04-01T09:30:15.000+09:00", 0},
        {"2018-04-01T09:30:15.2500000+09:00", "2018-04-01T09:30:15.250+09:00", 0},
        {"2018-04-01T09:30:15.1234567+09:00", "2018-04-01T09:30:15.123+09:00", 4567},
        {"2018-04-01T09:30:15.5Z", "2018-04-01T09:30:15.500+00:00", 0},
        {"2018-04-01T09:30:15z", "2018-04-01T09:30:15.000+00:00", 0},
        {"2018-04-01T09:30:15-0530", "2018-04-01T09:30:15.000-05:30", 0},
        {"2018-04-01T09:30:15+09", "2018-04-01T09:30:15.000+09:00", 0},
        {"2018-04-01 09:30:15", "2018-04-01T09:30:15.000+09:00", 0},  // no offset: the default (+09:00 here)
        {"2018-04-01 09:30", "2018-04-01T09:30:00.000+09:00", 0},
        {"2018-04-01", "2018-04-01T00:00:00.000+09:00", 0},
        {"  2018-04-01T09:30:15Z \n", "2018-04-01T09:30:15.000+00:00", 0},
        {"2020-02-29T23:59:59.999+14:00", "2020-02-29T23:59:59.999+14:00", 0},
    };
    for (const auto& c : cases) {
        auto parsed = DateTime::ParseIso(c.text, Jst);
        // ASSERT stops the test here on a failed parse, since the lines below dereference the
        // result.
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->ToIsoString(), c.iso) << c.text;
        EXPECT_EQ(parsed->Ticks() % TimeSpan::TicksPerMillisecond, c.extraTicks) << c.text;
    }
    // Besides values out of range, these cover layout: fields need their full digits, a dot needs
    // one to seven digits after it, a blank may not stand before the offset, and nothing may
    // follow it. The year 1 entry is a valid reading, but its offset puts the instant before the
    // first one allowed.
    const char* bad[] = {
        "",
        "2018",
        "2018-4-1",
        "2018/04/01",
        "2019-02-29T00:00:00Z",
        "2018-04-31",
        "2018-13-01",
        "2018-00-10",
        "2018-04-01T24:00:00",
        "2018-04-01T09:60:00",
        "2018-04-01T09:30:61",
        "2018-04-01T09:30:15.",
        "2018-04-01T09:30:15.12345678",
        "2018-04-01T09:30:15+15:00",
        "2018-04-01T09:30:15+09:60",
        "2018-04-01T09:30:15+9",
        "2018-04-01T09:30:15 +09:00",
        "2018-04-01T9:30:15",
        "2018-04-01T",
        "2018-04-01T09:30:15Zjunk",
        "0001-01-01T00:00:00+09:00",
        "not a date",
    };
    // Bad input gives an empty result instead of an exception, unlike the constructor.
    for (const char* text : bad) EXPECT_FALSE(DateTime::ParseIso(text).has_value()) << text;
}

TEST(DateTime, GeneralTextRoundTrips) {
    // The general form carries neither fraction nor offset. The time therefore has zero
    // milliseconds, and the same offset is passed in again when reading it back; without both,
    // EqualsExact would fail.
    DateTime time(2018, 4, 1, 9, 30, 15, 0, Jst);
    EXPECT_EQ(time.ToString(), "04/01/2018 09:30:15");
    auto back = DateTime::TryParse(time.ToString(), Jst);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->EqualsExact(time));
    // This form also accepts single digits and a blank before the offset, which ParseIso refuses.
    auto withOffset = DateTime::TryParse("4/1/2018 9:30:15 -05:00");
    ASSERT_TRUE(withOffset.has_value());
    EXPECT_EQ(withOffset->ToIsoString(), "2018-04-01T09:30:15.000-05:00");
    EXPECT_EQ(DateTime::TryParse("04/01/2018", Jst)->ToIsoString(), "2018-04-01T00:00:00.000+09:00");
    // ISO text is accepted here as well.
    EXPECT_EQ(DateTime::TryParse("2018-04-01T09:30:15Z")->ToIsoString(), "2018-04-01T09:30:15.000+00:00");
    EXPECT_FALSE(DateTime::TryParse("02/30/2018").has_value());
    // The month comes first, so 13 is refused and not taken as a day.
    EXPECT_FALSE(DateTime::TryParse("13/01/2018").has_value());
    EXPECT_FALSE(DateTime::TryParse("").has_value());
}

TEST(DateTime, CustomAndStandardFormats) {
    DateTime morning(2018, 4, 1, 9, 5, 7, 250, Jst);
    DateTime evening(2008, 12, 6, 21, 45, 30, 0, -TimeSpan(3, 30, 0));
    struct Case {
        // The reference can hold the temporary dates in the table because brace initialization of
        // an aggregate extends their life to that of the array. Giving Case a constructor would
        // end that and leave the references dangling.
        const DateTime& time;
        const char* format;
        const char* text;
    };
    // The number of repeated letters sets padding and form: y and yy use the last two year digits,
    // yyy and longer the full year, padded with zeros. Fractions are cut, not rounded, so 250 ms
    // under one f gives 2. F also drops trailing zeros. "u" and "R" convert to UTC first, which
    // turns 09:05:07 at +09:00 into 00:05:07; the other rows print the local clock.
    const Case cases[] = {
        {morning, "yyyy/MM/dd HH:mm", "2018/04/01 09:05"},
        {morning, "yyyy年M月d日", "2018年4月1日"},
        {morning, "M/d H:m:s", "4/1 9:5:7"},
        {morning, "yy y yyy yyyyy", "18 18 2018 02018"},
        {morning, "hh:mm tt", "09:05 AM"},
        {evening, "h:mm t", "9:45 P"},
        {DateTime(2018, 4, 1, 0, 15, 0), "h:mm tt", "12:15 AM"},
        {DateTime(2018, 4, 1, 12, 15, 0), "h:mm tt", "12:15 PM"},
        {morning, "ddd dddd MMM MMMM", "Sun Sunday Apr April"},
        {evening, "dddd, d MMMM", "Saturday, 6 December"},
        {morning, "ss.fff ss.ff ss.f", "07.250 07.25 07.2"},
        {morning, "ss.FFF|ss.FF|ss.F", "07.25|07.25|07.2"},
        {evening, "ss.FFF|", "30|"},  // an empty F fraction also drops the dot before it
        {morning, "fffffff", "2500000"},
        {morning, "zzz zz z K", "+09:00 +09 +9 +09:00"},
        {evening, "zzz zz z", "-03:30 -03 -3"},
        {morning, "'Day' d \"of\" M", "Day 1 of 4"},
        {morning, "'it''s'", "its"},
        {morning, "\\d\\a\\y d", "day 1"},
        {morning, "%d", "1"},
        {morning, "%M", "4"},
        {morning, "g yyyy", "A.D. 2018"},
        {morning, "HH時mm分", "09時05分"},
        {morning, "d", "04/01/2018"},
        {morning, "D", "Sunday, 01 April 2018"},
        {morning, "f", "Sunday, 01 April 2018 09:05"},
        {morning, "F", "Sunday, 01 April 2018 09:05:07"},
        {morning, "g", "04/01/2018 09:05"},
        {morning, "G", "04/01/2018 09:05:07"},
        {morning, "M", "April 01"},
        {morning, "o", "2018-04-01T09:05:07.2500000+09:00"},
        {morning, "s", "2018-04-01T09:05:07"},
        {morning, "t", "09:05"},
        {morning, "T", "09:05:07"},
        {morning, "u", "2018-04-01 00:05:07Z"},
        {morning, "R", "Sun, 01 Apr 2018 00:05:07 GMT"},
        {morning, "Y", "2018 April"},
        {morning, "", "04/01/2018 09:05:07"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.time.ToString(c.format), c.text) << "format \"" << c.format << "\"";
    }
    // One letter is a standard format; '%' makes it the custom specifier.
    EXPECT_EQ(evening.ToString("y"), "2008 December");
    // The custom y does not pad, so 2008 gives 8 where yy would give 08.
    EXPECT_EQ(evening.ToString("%y"), "8");
    // In turn: an unknown standard letter, an unclosed quote, a backslash at the end, more than
    // seven fraction digits, and a percent sign followed by nothing or by another percent sign.
    for (const char* bad : {"Q", "'open", "yyyy\\", "ffffffff", "%", "%%"}) {
        EXPECT_THROW(morning.ToString(bad), std::invalid_argument) << bad;
    }
}
