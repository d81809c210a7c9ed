#include "zeltra/editor/number_tables.h"

#include <gtest/gtest.h>

#include <array>

#include "dos/toolkit/tests/text_screen.h"
#include "platform/pc/cp866.h"

namespace {

class FloatTable : public toolkit_test::TextScreen {};

TEST_F(FloatTable, TheMassesTableShowsSupportsAndPassesThemOver) {
    // Nodes 2 and 3 are supports.
    std::array<float, 6> masses = {0, 1, 0, 0, 3, 5};
    const std::array<int16_t, 6> codes = {0, 1, 0, -1, 2, 1};
    // Row 1 takes 2.5; Enter on the support rows moves on without a value, and what is typed there goes
    // nowhere; row 4 takes 4, Up goes back to it, Esc leaves.
    type("2.5");
    keys({"Enter", "Enter"});
    type("9");
    keys({"Down"});
    type("4");
    keys({"Enter", "Up", "Up", "Esc"});
    const int16_t stored = zeltra::edit_float_table(1, 1, 5, 1, masses, 29, 1, 25, 10, 1, 3, 14, " Maccы, кг "_cp866, 0,
                                                     1, codes, "O п o p a"_cp866);
    EXPECT_EQ(stored, 2);
    EXPECT_EQ(masses, (std::array<float, 6>{0, 2.5f, 0, 0, 4, 5}));
    EXPECT_EQ(cells(1, 29, 22), "╔═════ Maccы, кг ════╗");  // the title centred over the column
    EXPECT_EQ(cells(2, 30, 18), "   1.   2.5000e+00");
    EXPECT_EQ(cells(3, 30, 18), "   2.    O п o p a");
    EXPECT_EQ(cells(4, 30, 18), "   3.    O п o p a");
    EXPECT_EQ(cells(5, 30, 18), "   4.   4.0000e+00");
    EXPECT_EQ(cells(25, 29, 22), "╚═══ <Ecs> - exit ═══╝");
    EXPECT_EQ(attrs(1, 29, 1), "1A");  // frame 10 on blue
    EXPECT_EQ(attrs(5, 35, 1), "1E");  // the cell left with Esc: 14 on blue again
}

}  // namespace
