/*
 * Pins the 13-character cells of the data table, whose number format depends on the value's
 * magnitude.
 */
#include "mufa/data_table.h"

#include <gtest/gtest.h>

namespace {

// The inputs lie on both sides of the format changes: 9999.5 keeps three decimals while 10000
// takes an exponent, and 0.00015 stays fixed while 0.0001 does not.
TEST(DataCells, FormatByMagnitude) {
    const struct {
        double x;
        const char* text;
    } cases[] = {
        {12345, "   1.2345e+04"}, {10000, "   1.0000e+04"}, {9999.5, "     9999.500"}, {150.5, "      150.500"},
        {100, "      100.000"},  {99.5, "      99.5000"},  {1, "       1.0000"},  {0.5, "     0.500000"},
        {0.00015, "     0.000150"}, {0.0001, "   1.0000e-04"}, {0.00005, "   5.0000e-05"}, {-150.5, "     -150.500"},
        {0, "      0.     "},
    };
    for (const auto& c : cases) EXPECT_EQ(mufa::data_cell_text(c.x), c.text) << c.x;
    // Written again after an entry, a value too small to matter shows as 0.
    EXPECT_EQ(mufa::data_cell_text(1e-16), "   1.0000e-16");
    // The cut to zero lies between 1e-16 and 2e-15, and only for entered cells.
    EXPECT_EQ(mufa::entered_cell_text(1e-16), "      0.     ");
    EXPECT_EQ(mufa::entered_cell_text(2e-15), "   2.0000e-15");
}

}  // namespace
