/*
 * Pins down the exact text that Format, FormatList and FormatValue give, following .NET rules for
 * composite items, standard and custom numeric formats, dates and time spans. Numeric cases are
 * tables of value, format and expected text that ExpectFormats runs through FormatValue; composite
 * strings go through Format. Bad formats must throw std::invalid_argument. The C++ type of a value
 * is part of its case, since it sets the width of hexadecimal text and the number of digits a
 * float needs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/TextFormat.h"

using engine::DateTime;
using engine::Format;
using engine::FormatArg;
using engine::FormatValue;
using engine::TimeSpan;

namespace {
// The FormatArg is built straight from the value in the table, so int8_t{-1} and -1 are different
// cases: "ff" against "FFFFFFFF".
struct ValueCase {
    FormatArg value;
    const char* format;
    const char* text;
};

void ExpectFormats(const std::vector<ValueCase>& cases) {
    for (const auto& c : cases) {
        // EXPECT rather than ASSERT lets the remaining rows run after a mismatch; the printed
        // format helps to find the row.
        EXPECT_EQ(FormatValue(c.value, c.format), c.text) << "format \"" << c.format << "\"";
    }
}
}  // namespace

TEST(TextFormat, CompositeItemsAlignmentAndEscapes) {
    EXPECT_EQ(Format("{0:D3}", 7), "007");
    EXPECT_EQ(Format("{0:f2}", 42.5), "42.50");
    EXPECT_EQ(Format("{0:N0}", 1234567), "1,234,567");
    EXPECT_EQ(Format("{0} {1}{2}", "Last", 3, "日"), "Last 3日");
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    // A positive width pads on the left, a negative one on the right.
    EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
    // The format is applied before the padding: D3 turns -7 into the four characters "-007", and
    // one space fills the width of 5.
    EXPECT_EQ(Format("[{0,5:D3}]", -7), "[ -007]");
    EXPECT_EQ(Format("[{0,-6:N1}]", 1.25), "[1.2   ]");
    // The width is a minimum, so longer text is never cut.
    EXPECT_EQ(Format("[{0,3}]", 12345), "[12345]");
    EXPECT_EQ(Format("[{0,4}]", "あい"), "[  あい]");  // width counts characters, not bytes
    EXPECT_EQ(Format("[{0 , -4 }]", 1), "[1   ]");
    EXPECT_EQ(Format("{{0}}"), "{0}");
    // Read from the left: "{{" gives a brace, "{0}" is the item and "}}" gives the closing brace.
    EXPECT_EQ(Format("{{{0}}}", 5), "{5}");
    EXPECT_EQ(Format("a}}b{{c"), "a}b{c");
    EXPECT_EQ(Format("{0:}", 5), "5");
    EXPECT_EQ(Format("no items"), "no items");
    EXPECT_EQ(Format(""), "");
    EXPECT_EQ(Format("{0}{1}{2}{3}", true, false, 'c', std::string("s")), "TrueFalsecs");
    EXPECT_EQ(Format("{0:D3}", "text"), "text");  // texts ignore the format
    EXPECT_EQ(Format("<color=#ff0000>{0} {1}{2}</color>", "Last", 5, "分"), "<color=#ff0000>Last 5分</color>");
}

TEST(TextFormat, MalformedCompositeFormatsThrow) {
    // Two arguments are passed below, so "{2}" and "{0}{2}" fail on the index and the others on
    // syntax. In "{0:a}b}" the item ends at the first closing brace, which leaves a stray one.
    const char* bad[] = {"{", "}", "{0", "{0,5", "{0:D3", "{a}", "{ 0}", "{-1}", "{0,}", "{0,-}", "{0,x}",
                         "{0:{1}}", "{0:a}b}", "abc}", "{0 x}", "{2}", "{0}{2}"};
    for (const char* format : bad) {
        EXPECT_THROW(Format(format, 1, 2), std::invalid_argument) << format;
    }
    EXPECT_THROW(Format("{0}"), std::invalid_argument);
    // FormatList takes its arguments as a vector, with the same index check as Format.
    std::vector<FormatArg> args{1, "two"};
    EXPECT_EQ(engine::FormatList("{1}-{0}", args), "two-1");
    EXPECT_THROW(engine::FormatList("{2}", args), std::invalid_argument);
}

TEST(TextFormat, StandardIntegerFormats) {
    // D counts digits without the sign, so D12 gives twelve digits after the minus. X prints two's
    // complement at the width of the argument's type: int16_t{-2} is FFFE. The 64-bit extremes
    // must keep all their digits, which a detour through double would lose. The currency literals
    // are split in two because a hex escape takes in every hex digit that follows, so "\xA4" would
    // swallow the 1.
    ExpectFormats({
        {7, "D3", "007"},
        {-7, "D3", "-007"},
        {-42, "D", "-42"},
        {12345, "D3", "12345"},
        {0, "D", "0"},
        {1234567, "N0", "1,234,567"},
        {-1234567, "N0", "-1,234,567"},
        {1234567, "N", "1,234,567.00"},
        {123, "N0", "123"},
        {1000, "n1", "1,000.0"},
        {42, "F", "42.00"},
        {42, "f0", "42"},
        {-3, "F1", "-3.0"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFF"},
        {int64_t{-1}, "X", "FFFFFFFFFFFFFFFF"},
        {int16_t{-2}, "X", "FFFE"},
        {int8_t{-1}, "x", "ff"},
        {uint8_t{200}, "X", "C8"},
        {0, "X2", "00"},
        {1, "P", "100.00 %"},
        {-1, "P0", "-100 %"},
        {12345, "E", "1.234500E+004"},
        {-12345, "e2", "-1.23e+004"},
        {12345, "G", "12345"},
        {12345, "G3", "1.23E+04"},
        {12355, "G3", "1.24E+04"},
        {100, "G2", "1E+02"},
        {1234, "C", "\xC2\xA4" "1,234.00"},
        {-1234, "C0", "(\xC2\xA4" "1,234)"},
        {std::numeric_limits<int64_t>::min(), "", "-9223372036854775808"},
        {std::numeric_limits<uint64_t>::max(), "N0", "18,446,744,073,709,551,615"},
        {std::numeric_limits<int32_t>::min(), "D12", "-002147483648"},
    });
}

TEST(TextFormat, StandardFloatingFormatsRoundTheExactValue) {
    // Rounding looks at the exact binary value, not at the decimal one in the source: 2.675 is
    // stored slightly lower and gives 2.67. Only true ties go to the even digit, so 2.5 gives 2
    // and 3.5 gives 4. G picks its notation by exponent: 1234.5678 has exponent 3, too large for
    // G2, hence 1.2E+03, while G6 keeps 1234.57.
    ExpectFormats({
        {42.5, "f2", "42.50"},
        {42.5f, "F2", "42.50"},
        {-1234.567, "N2", "-1,234.57"},
        {1234.5, "N", "1,234.50"},
        {999.5, "N0", "1,000"},
        {0.05, "N1", "0.1"},     // 0.05 is a little above a half
        {1.005, "F2", "1.00"},   // 1.005 is a little below: 1.00499999999999989…
        {2.675, "F2", "2.67"},
        {0.125, "F2", "0.12"},   // an exact tie rounds to even
        {0.375, "F2", "0.38"},
        {2.5, "F0", "2"},
        {3.5, "F0", "4"},
        {-0.001, "F2", "-0.00"},
        {0.0, "F1", "0.0"},
        {1e21, "F0", "1000000000000000000000"},
        {0.5, "P", "50.00 %"},
        {0.126, "P0", "13 %"},
        {-0.0123, "P1", "-1.2 %"},
        {12345.678, "E", "1.234568E+004"},
        {0.000123, "e2", "1.23e-004"},
        {0.0, "E2", "0.00E+000"},
        {1234.5678, "G6", "1234.57"},
        {1234.5678, "G2", "1.2E+03"},
        {0.0001234, "G2", "0.00012"},
        {1.5, "C", "\xC2\xA4" "1.50"},
        {0.1f, "F10", "0.1000000015"},
        {1.0 / 3, "R", "0.3333333333333333"},
    });
}

TEST(TextFormat, DefaultFloatingTextIsTheShortestRoundTrip) {
    // The text has just enough digits to read back as the same value of the same type: 0.1f needs
    // one digit, 0.1 + 0.2 needs seventeen. Large and small magnitudes switch to an exponent, as
    // 0.0001 stays plain and 0.00001 becomes 1E-05. NaN and the infinities ignore the format.
    ExpectFormats({
        {0.1, "", "0.1"},
        {0.1f, "", "0.1"},
        {1.0f / 3, "", "0.33333334"},
        {0.1 + 0.2, "", "0.30000000000000004"},
        {1e20, "", "1E+20"},
        {1e17, "", "1E+17"},
        {123456789.0, "", "123456789"},
        {100.0, "", "100"},
        {-60.0, "G", "-60"},
        {0.0001, "", "0.0001"},
        {0.00001, "", "1E-05"},
        {1.5e300, "", "1.5E+300"},
        {-0.0, "", "-0"},
        {0.0, "", "0"},
        {std::numeric_limits<double>::max(), "", "1.7976931348623157E+308"},
        {5e-324, "", "5E-324"},
        {16777216.0f, "", "16777216"},
        {1e10f, "", "1E+10"},
        {std::numeric_limits<float>::max(), "", "3.4028235E+38"},
        {std::nan(""), "", "NaN"},
        {std::numeric_limits<double>::infinity(), "N2", "Infinity"},
        {-std::numeric_limits<float>::infinity(), "", "-Infinity"},
        {2.5, "G0", "2.5"},
    });
    // The argument must stay a float: widened to double, the shortest text would be
    // 0.10000000149011612.
    EXPECT_EQ(engine::ToInvariantString(0.1f), "0.1");
    EXPECT_EQ(engine::ToInvariantString(1e20), "1E+20");
    EXPECT_EQ(engine::ToInvariantString(-12.75), "-12.75");
    EXPECT_EQ(Format("{0}", 0.1f), "0.1");
}

TEST(TextFormat, CustomNumericFormats) {
    // '0' always prints a digit, '#' only a significant one, so 0 with "#" is empty. A comma
    // between digits groups them, while one after the last digit divides by 1000: "0,," turns
    // 1234567890 into 1234.56789 and then 1235. Sections go positive, negative, zero, and a
    // negative section replaces the automatic minus, so -5 with "0;(0)" is "(5)".
    ExpectFormats({
        {7, "00", "07"},
        {123, "00", "123"},
        {12, "0000.00", "0012.00"},
        {1234567, "#,0", "1,234,567"},
        {-1234567, "#,##0", "-1,234,567"},
        {1234.5, "0.0#", "1234.5"},
        {1234.567, "0.0#", "1234.57"},
        {1234.0, "0.0#", "1234.0"},
        {-1234.5, "#,0.00", "-1,234.50"},
        {1.5, "0.###", "1.5"},
        {0, "0.00", "0.00"},
        {0, "#", ""},
        {0.5, "#", "1"},          // custom formats round half away from zero
        {2.5, "0", "3"},
        {0.125, "0.00", "0.13"},
        {1.005, "0.00", "1.01"},  // after rounding to 15 digits, as .NET does
        {-0.001, "0.00", "-0.00"},
        {0.05, "0%", "5%"},
        {0.1234, "0.0%", "12.3%"},
        {1234, "0.00E+00", "1.23E+03"},
        {0.00123, "0.0e0", "1.2e-3"},
        {1234567, "#,##0,K", "1,235K"},
        {1234567890, "0,,", "1235"},
        {5, "+0;-0;zero", "+5"},
        {-5, "+0;-0;zero", "-5"},
        {0, "+0;-0;zero", "zero"},
        {-5, "0;(0)", "(5)"},
        {0.001, "0.0;-0.0;nil", "nil"},  // rounds to zero: the zero section
        {42, "'#'0", "#42"},
        {42, "\\#0", "#42"},
        {42, "0 pts", "42 pts"},
        {3.14159f, "0.00", "3.14"},
    });
}

TEST(TextFormat, BadNumericFormatsThrow) {
    // D and X accept integers only, and R below accepts floating values only.
    EXPECT_THROW(FormatValue(1.5, "D2"), std::invalid_argument);
    EXPECT_THROW(FormatValue(1.5, "X"), std::invalid_argument);
    EXPECT_THROW(FormatValue(5, "R"), std::invalid_argument);
    EXPECT_THROW(FormatValue(5, "Q"), std::invalid_argument);
    EXPECT_THROW(FormatValue(5.0f, "Z2"), std::invalid_argument);
    EXPECT_THROW(Format("{0:Q}", 5), std::invalid_argument);
    // A precision goes up to 99: a text asking for hundreds of millions of digits is refused at once
    // instead of building a string of that length.
    EXPECT_EQ(FormatValue(5, "D99").size(), 99u);
    // One digit, the point and 99 decimals make 101.
    EXPECT_EQ(FormatValue(1.5, "N99").size(), 101u);
    EXPECT_THROW(FormatValue(5, "D100"), std::invalid_argument);
    EXPECT_THROW(FormatValue(1.5, "F555555555"), std::invalid_argument);
    EXPECT_THROW(Format("{0:n555555555}", 12345), std::invalid_argument);
}

TEST(TextFormat, DatesAndTimeSpansUseTheirOwnFormats) {
    // The last argument is an offset of nine hours; the texts below show the clock time as given,
    // not converted to UTC.
    DateTime time(2018, 4, 1, 9, 30, 15, 250, TimeSpan::FromHours(9));
    EXPECT_EQ(Format("{0:yyyy/MM/dd HH:mm}", time), "2018/04/01 09:30");
    EXPECT_EQ(Format("{0}", time), "04/01/2018 09:30:15");
    EXPECT_EQ(Format("[{0,12:MM/dd}]", time), "[       04/01]");
    // A time span format needs its literal colon escaped; the unescaped "hh:mm" below throws,
    // though a date format accepts it.
    EXPECT_EQ(Format("{0:mm\\:ss}", TimeSpan(0, 5, 7)), "05:07");
    EXPECT_EQ(Format("{0}", TimeSpan(1, 2, 3, 4)), "1.02:03:04");
    EXPECT_THROW(Format("{0:hh:mm}", TimeSpan(0, 5, 7)), std::invalid_argument);
}
