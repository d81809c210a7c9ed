/*
 * Runs a probe program that shows the number table in a session of its own, with a script that
 * types keys, clicks and dumps the screen at chosen moments. The arguments begin with the number
 * of rows and columns; the layout of the data and the place of the frame may follow. After the run
 * the dumps are read as text cells or pixels, and table.out gives the table's result and the
 * values left in the data. The probe starts each element at its row plus a hundredth of its
 * column, so a cell's text tells which element it shows.
 */
#include "dos/toolkit/graph_number_table.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/pc/cp866.h"
#include "platform/pc/dump.h"
#include "platform/screen/testing/graphics_text.h"
#include "platform/screen/testing/pcrun_session.h"

namespace {

using pcrun_test::PcrunSession;
using pcrun_test::text_cells_are;

// The colours of the probe's table.
constexpr int FRAME = 10, CELLS = 14, CURRENT = 12;

const std::string probe = GRAPH_TABLE_PROBE;

// A missing or unreadable dump is reported here under its name, but the test goes on with the
// image as it is.
pc::IndexedImage png(const PcrunSession& s, const std::string& dump) {
    pc::IndexedImage image;
    EXPECT_TRUE(pc::read_indexed_png((s.dir / "dumps" / (dump + ".png")).string(), image)) << dump;
    return image;
}

std::vector<std::string> table_out(const PcrunSession& s) { return pcrun_test::lines_of(s.file("table.out")); }

// The header of column numbers: each number in the middle of its 13 columns.
std::string header(int first, int count) {
    // Six blanks on each side of one digit make 13 columns. A number of two digits would make 14
    // and shift those after it, so this serves for columns 1 to 9.
    std::string h;
    for (int k = 0; k < count; ++k) h += std::string(6, ' ') + std::to_string(first + k) + std::string(6, ' ');
    return h;
}

TEST(GraphNumberTable, ThirteenColumnsShowFiveWithTheirNumbersAndScrollSideways) {
    PcrunSession s("graph_table_columns");
    // Four steps right reach the fifth and last column shown, at text column 7 + 4 x 13 = 59,
    // without scrolling. The fifth step moves the window by one, so the current cell stays at 59
    // but holds column 6.
    s.run("wait-idle\ndump start\nRight Right Right Right\ndump fifth\nRight\ndump scrolled\nEsc\n", probe, {"3", "13"});
    ASSERT_EQ(s.status, 0);
    const auto start = png(s, "start");
    EXPECT_TRUE(text_cells_are(start, 2, 7, header(1, 5), CELLS));
    EXPECT_TRUE(text_cells_are(start, 3, 2, "   1.", CELLS));
    EXPECT_TRUE(text_cells_are(start, 3, 7, "   1.0100E+00", CURRENT));  // the current cell in capitals
    EXPECT_TRUE(text_cells_are(start, 4, 2, "   2.   2.0100e+00   2.0200e+00", CELLS));  // the grid
    EXPECT_TRUE(text_cells_are(start, 25, 31, " <Ecs> - выход "_cp866, FRAME));
    const auto fifth = png(s, "fifth");
    EXPECT_TRUE(text_cells_are(fifth, 2, 7, header(1, 5), CELLS));
    EXPECT_TRUE(text_cells_are(fifth, 3, 59, "   1.0500E+00", CURRENT));
    EXPECT_TRUE(text_cells_are(fifth, 3, 7, "   1.0100E+00", CELLS));  // left in the cell's own form
    const auto scrolled = png(s, "scrolled");
    EXPECT_TRUE(text_cells_are(scrolled, 2, 7, header(2, 5), CELLS));
    EXPECT_TRUE(text_cells_are(scrolled, 3, 2, "   1.   1.0200e+00", CELLS));
    EXPECT_TRUE(text_cells_are(scrolled, 3, 59, "   1.0600E+00", CURRENT));
    // The first line of table.out is 0 here, where no value is typed, and 3 in the next test,
    // where three are.
    EXPECT_EQ(table_out(s).at(0), "0");
}

TEST(GraphNumberTable, TypedValuesLandInTheirElementsInBothLayouts) {
    // Row 1, column 2 takes 5 and Enter moves down to take 6; a click on row 3, column 1 selects it.
    const std::string script = "wait-idle\nRight \"5\" Enter \"6\" Enter\nclick 58 47\n\"9\" Enter\nEsc\n";
    // Element 0 stays 0, as the data counts from 1. Row 1, column 2 is element 1 + 3 x 1 = 4 in
    // the first layout and 1 + 2 x 0 + 2 - 1 = 2 in the second, which is where the 5 stands.
    const struct {
        const char* layout;
        const char* data;
    } cases[] = {
        {"1", " 0 1.01 2.01 9 5 6 3.02"},  // element i + rows (j - 1)
        {"0", " 0 1.01 5 2.01 6 9 3.02"},  // element 1 + columns (i - 1) + j - 1
    };
    for (const auto& c : cases) {
        PcrunSession s(std::string("graph_table_layout_") + c.layout);
        s.run(script, probe, {"3", "2", c.layout});
        ASSERT_EQ(s.status, 0);
        const auto out = table_out(s);
        ASSERT_EQ(out.size(), 5u) << c.layout;
        EXPECT_EQ(out[0], "3");
        EXPECT_EQ(out[1], " 1.01 5");
        EXPECT_EQ(out[2], " 2.01 6");
        EXPECT_EQ(out[3], " 9 3.02");
        EXPECT_EQ(out[4], c.data);
    }
}

TEST(GraphNumberTable, F10StartsTomvirlaWithItsArgumentsAndTheCellGoesOn) {
    PcrunSession s("graph_table_f10");
    // The stub takes the name that F10 starts; it writes down its arguments, so they can be
    // checked from the child's side as well as in the log.
    s.copy_in(STUB_PROGRAM, "tomvirla");
    std::filesystem::permissions(s.dir / "tomvirla", std::filesystem::perms::owner_all);
    // The 4 is typed before F10 and the 2 after the child has ended; 42 in the cell shows that the
    // entry was not lost or started again.
    s.run("wait-idle\n\"4\" F10\n\"2\" Enter\nEsc\n", probe, {"2", "1"});
    ASSERT_EQ(s.status, 0);
    const auto log = pcrun_test::lines_of(s.file("dumps/programs.log"));
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[1], R"(start 2 child "tomvirla" "-2" "0" "281" "11" "8" "2" "2" "1")");
    EXPECT_EQ(log[2], "end 2 0");
    EXPECT_EQ(s.file("tomvirla.args"), "-2\n0\n281\n11\n8\n2\n2\n1\n");
    EXPECT_EQ(table_out(s).at(1), " 42");
}

TEST(GraphNumberTable, ThirtyRowsScrollWithTheScrollBar) {
    PcrunSession s("graph_table_scroll");
    std::string script = "wait-idle\ndump start\n";
    // 23 rows fit, so 22 steps reach the last one shown and the 23rd scrolls by one: rows 2 to 24
    // are then on the screen.
    for (int i = 0; i < 23; ++i) script += "Down\n";
    script += "dump down\n";
    // The bar is the right frame column 35 (pixels 272 to 279); a button held on it below the middle row
    // acts as Down, above it as Up, over and over while it is down: from row 27 to the end, and from row 3
    // to the first.
    script += "Down Down Down\nclick 276 285\ndump end\n";
    // From row 30 these 27 steps lead to row 3, which leaves the held button the last two rows up
    // to the first.
    for (int i = 0; i < 27; ++i) script += "Up\n";
    script += "click 276 33\ndump top\nEsc\n";
    s.run(script, probe, {"30", "2"});
    ASSERT_EQ(s.status, 0);
    const auto start = png(s, "start");
    EXPECT_TRUE(text_cells_are(start, 5, 35, "\x18", FRAME));
    EXPECT_TRUE(text_cells_are(start, 21, 35, "\x19", FRAME));
    for (int row = 6; row <= 20; ++row) EXPECT_TRUE(text_cells_are(start, row, 35, "\xB1", FRAME)) << row;
    EXPECT_TRUE(text_cells_are(start, 2, 2, "   1.", CELLS));
    EXPECT_TRUE(text_cells_are(start, 24, 2, "  23.", CELLS));
    const auto down = png(s, "down");
    EXPECT_TRUE(text_cells_are(down, 2, 2, "   2.", CELLS));
    EXPECT_TRUE(text_cells_are(down, 24, 2, "  24.", CELLS));
    EXPECT_TRUE(text_cells_are(down, 24, 7, "   2.4010E+01", CURRENT));
    EXPECT_TRUE(text_cells_are(png(s, "end"), 2, 2, "   8.", CELLS));
    EXPECT_TRUE(text_cells_are(png(s, "end"), 24, 2, "  30.", CELLS));
    EXPECT_TRUE(text_cells_are(png(s, "top"), 2, 2, "   1.", CELLS));
}

TEST(GraphNumberTable, FrameCornersFollowTheFormula) {
    // The expected corner is (8 f - 5, 14 g - 8). The inner width is 7 + 13 for each column shown
    // (5 give 72, 2 give 33), and the inner height is h - g - 1 (25 - 1 - 1 = 23, 15 - 5 - 1 = 9).
    const struct {
        std::vector<std::string> args;
        int x1, y1, x2, y2;
    } cases[] = {
        // f = 1, g = 1: (8 - 5, 14 - 8); 5 columns shown, so 72 inner columns and 23 inner rows.
        {{"3", "13", "1", "1", "1", "25"}, 3, 6, 3 + 8 * 72 + 10, 6 + 14 * 23 + 16},
        // f = 20, g = 5, h = 15: 33 inner columns, 9 inner rows.
        {{"3", "2", "1", "20", "5", "15"}, 155, 62, 155 + 8 * 33 + 10, 62 + 14 * 9 + 16},
    };
    int n = 0;
    for (const auto& c : cases) {
        PcrunSession s("graph_table_frame_" + std::to_string(n++));
        s.run("wait-idle\ndump frame\nEsc\n", probe, c.args);
        ASSERT_EQ(s.status, 0);
        const auto image = png(s, "frame");
        for (const auto& [x, y] : {std::pair{c.x1, c.y1}, {c.x2, c.y1}, {c.x1, c.y2}, {c.x2, c.y2}})
            EXPECT_EQ(image.at(x, y), 10) << x << ", " << y;
        // One pixel beyond a corner must still be 0, so a frame that is too large fails as well as
        // one that is shifted.
        EXPECT_EQ(image.at(c.x1 - 1, c.y1), 0);
        EXPECT_EQ(image.at(c.x1, c.y1 - 1), 0);
        EXPECT_EQ(image.at(c.x2 + 1, c.y2), 0);
        EXPECT_EQ(image.at(c.x2, c.y2 + 1), 0);
    }
}

}  // namespace
