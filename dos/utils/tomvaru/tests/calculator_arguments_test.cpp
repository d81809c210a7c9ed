/*
 * Checks how the calculator's command-line words become its settings. Each case pairs the words
 * with eleven expected numbers; read builds the argument vector, and fields flattens the result so
 * that one comparison covers them all.
 */
#include "dos/utils/tomvaru/calculator_arguments.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tomvaru::CalculatorArguments;
using tomvaru::read_calculator_arguments;

CalculatorArguments read(std::vector<const char*> args) {
    // The program name takes index 0, as in a real argv, so a case's own words start at index 1.
    args.insert(args.begin(), "tomvaru");
    return read_calculator_arguments(static_cast<int>(args.size()), args.data());
}

std::vector<int> fields(const CalculatorArguments& a) {
    // Same order as the words on the command line, so an expected list can be read against its
    // arguments position by position.
    return {a.set_text_mode, a.top_row,         a.text_colour,     a.window_background, a.frame_colour, a.menu_colour,
            a.help_text_colour, a.help_background, a.code_table, a.text_page,         a.exit_mode};
}

TEST(CalculatorArguments, DefaultsRangesAndConversion) {
    struct Case {
        std::vector<const char*> args;
        std::vector<int> expected;
    };
    // In the last case the text colour 65537 would become 1, a valid colour, if it were cut to 16
    // bits; the expected default 7 shows that the range is judged on the full value.
    const Case cases[] = {
        {{}, {0, 1, 7, 0, 7, 7, 7, 0, 1, 0, 2}},
        {{"0", "1", "0", "7", "8", "8", "8", "7", "1", "0", "1"}, {0, 1, 0, 7, 8, 8, 8, 7, 1, 0, 1}},  // the callers'
        {{"1", "5", "15"}, {1, 5, 15, 0, 7, 7, 7, 0, 1, 0, 2}},            // only the ones present
        {{"2", "20", "16", "-1"}, {0, 9, 7, 0, 7, 7, 7, 0, 1, 0, 2}},       // out of range: defaults, the row clamps
        {{"0", "0"}, {0, 1, 7, 0, 7, 7, 7, 0, 1, 0, 2}},
        {{"0", "1", "0", "0", "0", "0", "0", "0", "5", "-3", "-1"}, {0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 2}},
        {{"0", "1", "0", "0", "0", "0", "0", "0", "0", "2", "0"}, {0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0}},
        {{"abc", "abc", " +3x", "\t12"}, {0, 1, 3, 12, 7, 7, 7, 0, 1, 0, 2}},  // C conversion: no digit is 0
        {{"1", "99999999999", "99999999999", "-99999999999"}, {1, 9, 7, 0, 7, 7, 7, 0, 1, 0, 2}},
        {{"0", "-99999999999", "65537", "0", "0", "0", "0", "0", "1", "99999999999999999999", "65538"},
         {0, 1, 7, 0, 0, 0, 0, 0, 1, 0, 2}},                               // beyond 16 bits: out of range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.args.size() << " arguments" << (c.args.empty() ? "" : ", first ")
                                        << (c.args.empty() ? "" : c.args[0]));
        EXPECT_EQ(fields(read(c.args)), c.expected);
    }
}

}  // namespace
