#include "mufa/settings_file.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using mufa::TutorSettings;

// What stays of the settings 0, 8, 0 after reading a text: the values in order, each kept only within
// its range, the reading ending at the first that is missing or not a number.
TEST(SettingsText, ValuesInOrderEachKeptWithinItsRange) {
    const struct {
        const char* text;
        int read;
        int16_t flag;
        double mg;
        int16_t slowdown;
    } cases[] = {
        {"1  12.5  300\n", 3, 1, 12.5, 300},
        {"1  1.5  0\r\n", 3, 1, 1.5, 0},
        {"1", 1, 1, 8, 0},
        {"abc", 0, 0, 8, 0},
        {"", 0, 0, 8, 0},
        {"1 x 7", 1, 1, 8, 0},  // a word ends the reading: the slowdown after it is not looked at
        {"0  nan  5", 3, 0, 8, 5},
        {"0  inf  5", 3, 0, 8, 5},
        {"0  0  5", 3, 0, 8, 5},
        {"0  1  5", 3, 0, 8, 5},  // Mg must lie above 1 and below 1000
        {"0  1000  5", 3, 0, 8, 5},
        {"0  999.5  5", 3, 0, 999.5, 5},
        {"0  8  99999", 3, 0, 8, 0},
        {"0  8  -1", 3, 0, 8, 0},
        {"0  8  30000", 3, 0, 8, 30000},
        {"0  8  30001", 3, 0, 8, 0},
        {"2  20  5", 3, 0, 20, 5},  // a flag other than 0 and 1
        {"99999999999999999999  20  5", 3, 0, 20, 5},
        {"1 20 99999999999999999999", 3, 1, 20, 0},
        {"1.5", 2, 1, 8, 0},  // as "%d%lg": 1, then .5
        {"  1\n\n  20\t7  trailing", 3, 1, 20, 7},
    };
    for (const auto& c : cases) {
        TutorSettings s;
        EXPECT_EQ(mufa::read_settings_text(c.text, s), c.read) << c.text;
        EXPECT_EQ(s.save_flag, c.flag) << c.text;
        EXPECT_EQ(s.graph_scale, c.mg) << c.text;
        EXPECT_EQ(s.slowdown, c.slowdown) << c.text;
    }
}

TEST(SettingsText, NumbersEndAtANulByte) {
    TutorSettings s;
    EXPECT_EQ(mufa::read_settings_text(std::string_view("1\0 20 5", 7), s), 1);
    EXPECT_EQ(s.save_flag, 1);
    EXPECT_EQ(s.graph_scale, 8.0);
}

TEST(SettingsText, LineOfTheFile) {
    EXPECT_EQ(mufa::settings_line({}), "0  8  0\n");
    EXPECT_EQ(mufa::settings_line({1, 1.5, 30000}), "1  1.5  30000\n");
    EXPECT_EQ(mufa::settings_line({0, 12.25, 7}), "0  12.25  7\n");
}

}  // namespace
