/*
 * Pins down which texts the engine's number parsers accept, for 32-bit and 64-bit integers, double
 * and float. The Try functions return whether the text is a number and write to an out parameter,
 * which becomes 0 on failure. The Parse functions return the number and throw
 * std::invalid_argument instead. Too large a number is a failure for the integers but gives
 * infinity for the floating types.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/Parse.h"

TEST(Parse, Int32FollowsDotNetRules) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    };
    // White space may surround a number but not split it, and one sign may lead it. Leading zeros
    // do not count towards the range, so the long row ending in 42 passes, while 2147483648 is one
    // past the maximum and fails.
    const Case cases[] = {
        {"42", true, 42},
        {" 42 ", true, 42},
        {"\t\r\n42\v\f", true, 42},
        {"+7", true, 7},
        {"-7", true, -7},
        {"-0", true, 0},
        {"007", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<int32_t>::min()},
        {"00000000000000000000042", true, 42},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999999", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"+-1", false, 0},
        {"- 1", false, 0},
        {"1 2", false, 0},
        {"1,000", false, 0},
        {"1.0", false, 0},
        {"1e3", false, 0},
        {"0x1F", false, 0},
        {"12a", false, 0},
        {"１２", false, 0},  // full-width digits are not decimal digits here
    };
    for (const auto& c : cases) {
        // No row expects 123, so a parser that leaves the out parameter alone on failure is
        // caught.
        int32_t value = 123;
        EXPECT_EQ(engine::TryParseInt32(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(engine::ParseInt32(c.text), c.value);
        } else {
            EXPECT_THROW(engine::ParseInt32(c.text), std::invalid_argument) << '"' << c.text << '"';
        }
    }
    int32_t value = 0;
    // The length is given because a plain literal would end at the first NUL and test only "5".
    EXPECT_TRUE(engine::TryParseInt32(std::string("5\0\0", 3), value));  // trailing NULs pass, as in .NET
    EXPECT_EQ(value, 5);
}

TEST(Parse, Int64Range) {
    int64_t value = 0;
    EXPECT_TRUE(engine::TryParseInt64("9223372036854775807", value));
    EXPECT_EQ(value, std::numeric_limits<int64_t>::max());
    EXPECT_TRUE(engine::TryParseInt64(" -9223372036854775808 ", value));
    EXPECT_EQ(value, std::numeric_limits<int64_t>::min());
    // One past the 32-bit maximum, which fails in the 32-bit table.
    EXPECT_TRUE(engine::TryParseInt64("2147483648", value));
    EXPECT_EQ(value, 2147483648LL);
    EXPECT_FALSE(engine::TryParseInt64("9223372036854775808", value));
    // The call before left 2147483648 here, so the 0 was written by the failure.
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(engine::TryParseInt64("-9223372036854775809", value));
    // This is 2^64, which would wrap round to 0 in unsigned 64-bit arithmetic.
    EXPECT_FALSE(engine::TryParseInt64("18446744073709551616", value));
    EXPECT_THROW(engine::ParseInt64("x"), std::invalid_argument);
}

TEST(Parse, DoubleFollowsDotNetRules) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // A digit is needed on at least one side of the point, and after an e. Commas may stand
    // between digits before the point in groups of any size, so 1,2,3 is 123, but not at the front
    // or after the point. Too small a number becomes 0 and still passes.
    const Case cases[] = {
        {"1e3", true, 1000.0},
        {"1E+3", true, 1000.0},
        {"2.5e-3", true, 0.0025},
        {" 42 ", true, 42.0},
        {"+7", true, 7.0},
        {"-0.5", true, -0.5},
        {".5", true, 0.5},
        {"5.", true, 5.0},
        {"-.5e1", true, -5.0},
        {"0.1", true, 0.1},
        {"1,234.5", true, 1234.5},  // group separators before the point
        {"1,2,3", true, 123.0},
        {"3.4028235E+38", true, 3.4028235e38},
        {"1.7976931348623157E+308", true, std::numeric_limits<double>::max()},
        {"1e400", true, inf},
        {"-1e400", true, -inf},
        {"1e-400", true, 0.0},
        {"4.9E-324", true, 5e-324},
        {"Infinity", true, inf},
        {"-infinity", true, -inf},
        {"+INFINITY", true, inf},
        {"", false, 0},
        {".", false, 0},
        {"-", false, 0},
        {"e5", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {",5", false, 0},
        {"1.2.3", false, 0},
        {"1.5,0", false, 0},
        {"0x10", false, 0},
        {"1 000", false, 0},
        {"- 1", false, 0},
        {"++1", false, 0},
        {"Inf", false, 0},
        {"1f", false, 0},
    };
    for (const auto& c : cases) {
        double value = 123;
        EXPECT_EQ(engine::TryParseDouble(c.text, value), c.ok) << '"' << c.text << '"';
        // The comparison is exact, so 0.1 must come out as the same double that the compiler makes
        // of it.
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
        if (!c.ok) {
            EXPECT_THROW(engine::ParseDouble(c.text), std::invalid_argument) << '"' << c.text << '"';
        }
    }
    double value = 0;
    EXPECT_TRUE(engine::TryParseDouble("-0", value));
    // The sign bit is asked because -0.0 == 0.0 holds, so a comparison could not tell them apart.
    EXPECT_TRUE(std::signbit(value));
    EXPECT_TRUE(engine::TryParseDouble(" NaN ", value));
    EXPECT_TRUE(std::isnan(value));
    EXPECT_TRUE(engine::TryParseDouble("-nan", value));
    EXPECT_TRUE(std::isnan(value));
}

TEST(Parse, SingleIsRoundedOnceToFloat) {
    float value = 0;
    EXPECT_TRUE(engine::TryParseSingle("0.1", value));
    EXPECT_EQ(value, 0.1f);
    // Rounding through double first would give 1.00000012f; a direct rounding gives 1.0f.
    EXPECT_TRUE(engine::TryParseSingle("1.000000059604644775390625000001", value));
    // The text lies just above 1 + 2^-24, the midpoint between 1.0f and the next float, so a
    // single rounding goes up.
    EXPECT_EQ(value, 1.00000012f);
    EXPECT_TRUE(engine::TryParseSingle("1.0000000596046447753906249", value));
    // Just below the same midpoint, so it goes down.
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(engine::TryParseSingle("3.5e38", value));
    EXPECT_TRUE(std::isinf(value));
    // Less than half the smallest float above zero (about 1.4e-45), so it rounds to 0 and still
    // counts as parsed.
    EXPECT_TRUE(engine::TryParseSingle("1e-46", value));
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(engine::TryParseSingle(" -2.5 ", value));
    EXPECT_EQ(value, -2.5f);
    EXPECT_FALSE(engine::TryParseSingle("2.5f", value));
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(engine::ParseSingle("1e3"), 1000.0f);
    EXPECT_THROW(engine::ParseSingle(""), std::invalid_argument);
}
