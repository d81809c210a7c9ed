/*
 * Exercises the conversion of number texts in both directions through tables of inputs and
 * expected results. Parsing has two stages: a syntax check that only classifies the text, and
 * converters that also demand a representable value. Output comes either with a decimal comma or
 * in printf style with a point.
 */
#include "kurvola/engine/num_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kurvola {
namespace {

TEST(CheckNumText, TableOfTexts) {
    struct Case {
        const char* text;
        int mode;
        int expected;
    };
    // Result 0 means blank, -1 malformed, 1 a number with a decimal separator and 2 one without.
    // Mode 0 takes the point, mode 1 the comma, mode 2 neither. Only the form is judged: "-,"
    // gives 1 and "1e+" gives 2, though neither converts.
    const Case cases[] = {
        {"", 1, 0},        {"   ", 1, 0},     {"\t \r\n", 2, 0},  {"12", 1, 2},       {" 12 ", 2, 2},
        {"-1,5", 1, 1},    {"-1,5", 0, -1},   {"1.5", 0, 1},      {"1.5", 1, -1},     {"1.5", 2, -1},
        {"2e-3", 1, 2},    {"2E+3", 2, 2},    {"e5", 1, -1},      {"-e5", 1, -1},     {"5e", 1, -1},
        {"1e2e3", 1, -1},  {"-", 1, -1},      {"+", 2, -1},       {",", 1, 1},        {",5", 1, 1},
        {"5,", 1, 1},      {"-,", 1, 1},      {"1,2,3", 1, -1},   {"1e+", 1, 2},      {"1e3,5", 1, 1},
        {"1,5", 2, -1},    {"1e3", 2, 2},     {"+-5", 1, -1},     {"1e5+", 1, -1},    {"12a", 1, -1},
        {"1 2", 1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckNumText(c.text, c.mode), c.expected) << '"' << c.text << "\" mode " << c.mode;
}

TEST(TextToReal, TakesTheDecimalCommaAndRefusesWhatDoesNotConvertWhole) {
    struct Ok {
        const char* text;
        double value;
    };
    for (const Ok& c : {Ok{"1,5", 1.5}, Ok{" -2,25 ", -2.25}, Ok{",5", 0.5}, Ok{"5,", 5.0}, Ok{"12", 12.0},
                        Ok{"+3e2", 300.0}, Ok{"1,5e-3", 0.0015}}) {
        double v = -99.0;
        EXPECT_TRUE(TextToReal(c.text, v)) << c.text;
        EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
    // Several of these pass the syntax check but have no value, and 1e400 exceeds the range of a
    // double. The sentinel -99 shows that a refusal leaves the output untouched.
    for (const char* bad : {",", "-,", "1e+", "1e400", "-1e400", "1.5", "", "abc", "1e3,5"}) {
        double v = -99.0;
        EXPECT_FALSE(TextToReal(bad, v)) << bad;
        EXPECT_EQ(v, -99.0) << bad;
    }
}

TEST(TextToInt, TruncatesTowardZeroAndMustFitAnInt) {
    struct Ok {
        const char* text;
        int value;
    };
    // 25e-1 is 2.5 and gives 2; -2.5 gives -2, where rounding down would give -3.
    for (const Ok& c : {Ok{"12", 12}, Ok{"-7", -7}, Ok{"1e3", 1000}, Ok{"25e-1", 2}, Ok{"-25e-1", -2},
                        Ok{"2147483647", 2147483647}}) {
        int v = -99;
        EXPECT_TRUE(TextToInt(c.text, v)) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    for (const char* bad : {"1e10", "2147483648", "-3e9", "1e400", "1e+", "1,5", ",", "", "x"}) {
        int v = -99;
        EXPECT_FALSE(TextToInt(bad, v)) << bad;
        EXPECT_EQ(v, -99) << bad;
    }
}

TEST(FormatGeneral, FifteenDigitsWithCommaAndTheExponentFormOutsideTheFixedRange) {
    struct Case {
        double value;
        const char* text;
    };
    // Fixed notation holds up to 15 integer digits, so 1e15 is the first power of ten shown with
    // an exponent. At the small end 0.00001 is still fixed.
    const Case cases[] = {
        {0.0, "0"},
        {1.5, "1,5"},
        {-2.25, "-2,25"},
        {100.0, "100"},
        {0.1, "0,1"},
        {1.0 / 3.0, "0,333333333333333"},
        {2.0 / 3.0, "0,666666666666667"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1.5e20, "1,5E20"},
        {0.00001, "0,00001"},
        {0.0000015, "1,5E-6"},
        {-1.25e-10, "-1,25E-10"},
        {3.141592653589, "3,141592653589"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.text) << c.value;
}

TEST(CFormats, MatchPrintfInTheCLocale) {
    EXPECT_EQ(FormatG(0.1), "0.1");
    EXPECT_EQ(FormatG(20.0), "20");
    EXPECT_EQ(FormatG(1234567.0), "1.23457e+06");
    EXPECT_EQ(FormatG(0.0000123), "1.23e-05");
    EXPECT_EQ(FormatG(-0.5), "-0.5");
    EXPECT_EQ(FormatFixed(3.14159, 11, 4), "     3.1416");
    // The sign survives rounding to zero.
    EXPECT_EQ(FormatFixed(-0.00004, 10, 4), "   -0.0000");
    EXPECT_EQ(FormatInt(7, 2), " 7");
    // The width is a minimum, so a longer number is not cut.
    EXPECT_EQ(FormatInt(100, 2), "100");
}

}  // namespace
}  // namespace kurvola
