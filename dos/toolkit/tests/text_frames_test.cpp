/*
 * Checks the text-mode box routines by drawing on a simulated screen and reading cells and
 * attributes back. The expected positions follow from the geometry: a frame at column c and row r
 * with inner width w and height h covers columns c to c + w + 1 and rows r to r + h + 1. Where
 * cells must stay untouched, a test usually fills the page with a pattern and compares before and
 * after. Attributes read as background digit, then foreground digit, so colour 14 on 1 is 1E. The
 * last tests go below the frames, to linear cell addressing and scrolling.
 */
#include <string>

#include "dos/toolkit/frame_glyphs.h"
#include "dos/toolkit/tests/text_screen.h"
#include "dos/toolkit/text_frames.h"
#include "dos/toolkit/text_video.h"
#include "platform/graph/graph.h"

using namespace toolkit;
using toolkit_test::TextScreen;

namespace {

class TextFrames : public TextScreen {};

TEST_F(TextFrames, GlyphsOfEachCodeTable) {
    struct Case {
        int16_t table;
        bool double_line;
        // Expected text as CP866 shows it: the screen holds one byte a cell, so the bytes chosen
        // for the other two code tables appear here as the glyphs CP866 has at those codes.
        const char* top;
        const char* side;  // left side, inner cells, right side
        const char* bottom;
    } cases[] = {
        {CODE_TABLE_CP866, true, "╔═══╗", "║   ║", "╚═══╝"},
        {CODE_TABLE_CP866, false, "┌───┐", "│   │", "└───┘"},
        {CODE_TABLE_MIK, true, "╔═══╫", "╟   ╟", "╚═══╪"},
        {CODE_TABLE_MIK, false, "┌───╧", "╙   ╙", "└───┘"},
        {CODE_TABLE_BASIC, true, "РФФФС", "Х   Х", "УФФФТ"},
        {CODE_TABLE_BASIC, false, "адддб", "е   е", "гдддв"},
        {5, true, "╔═══╗", "║   ║", "╚═══╝"},  // outside 0..2: as CP866
        {-1, false, "┌───┐", "│   │", "└───┘"},
    };
    for (const Case& c : cases) {
        // Clearing in 7 on 0 gives blanks with attribute 07, which the checks inside and around
        // the box rely on.
        graph::_settextcolor(7);
        graph::_setbkcolor(0);
        graph::_clearscreen(graph::_GCLEARSCREEN);
        if (c.double_line)
            text_frame_double(0, 3, 2, 3, 2, 14, 1, c.table);
        else
            text_frame_single(0, 0, 3, 2, 3, 2, 14, 1, c.table);
        const std::string what = std::to_string(c.table) + (c.double_line ? " double" : " single");
        EXPECT_EQ(cells(2, 3, 5), c.top) << what;
        EXPECT_EQ(cells(3, 3, 5), c.side) << what;
        EXPECT_EQ(cells(4, 3, 5), c.side) << what;
        EXPECT_EQ(cells(5, 3, 5), c.bottom) << what;
        EXPECT_EQ(attrs(2, 3, 5), "1E1E1E1E1E") << what;
        EXPECT_EQ(attrs(3, 3, 5), "1E0707071E") << what;  // the inside is left as it was
        // The cells left of the box (column 2), right of it (3 + 5 = column 8) and below it (row
        // 6) must still be blank.
        EXPECT_EQ(cells(2, 2, 1) + cells(2, 8, 1) + cells(6, 3, 1), "   ") << what;
    }
}

TEST_F(TextFrames, PartZeroDrawsAllPositiveTheLinesNegativeNothing) {
    fill_pattern();
    // Row 3 is the one inner row of this frame, so its pattern must survive in all four columns,
    // the two side columns included.
    const std::string before = cells(3, 10, 4);
    text_frame_double(1, 10, 2, 2, 1, 15, 4, CODE_TABLE_CP866);
    EXPECT_EQ(cells(2, 10, 4), "╔══╗");
    EXPECT_EQ(cells(3, 10, 4), before);  // no sides
    EXPECT_EQ(cells(4, 10, 4), "╚══╝");
    const std::string screen = page_dump();
    text_frame_single(-1, 0, 30, 2, 2, 1, 3, 5, CODE_TABLE_CP866);
    EXPECT_EQ(page_dump(), screen);
    EXPECT_EQ(graph::_gettextcolor(), 3);  // the colours are set all the same
    EXPECT_EQ(graph::_getbkcolor(), 5);
}

// The box spans columns 75 to 80 and rows 22 to 25, so its lower right corner is the last cell of
// the page. Ordinary text output that moves on past that cell can scroll the screen up; an
// unchanged row 1 shows that it did not.
TEST_F(TextFrames, CornerInTheScreensLastCellScrollsNothing) {
    for (const bool double_line : {true, false}) {
        for (const int page : {0, 1}) {
            fill_pattern(0);
            fill_pattern(1);
            // The frame calls take no page and draw on the active one, so the other page must stay
            // as it was.
            graph::_setactivepage(static_cast<short>(page));
            const std::string other = page_dump(1 - page);
            const std::string top_row = cells(1, 1, 80, page);
            if (double_line)
                text_frame_double(0, 75, 22, 4, 2, 14, 1, CODE_TABLE_CP866);
            else
                text_frame_single(0, 1, 75, 22, 4, 2, 14, 1, CODE_TABLE_CP866);
            const std::string what = std::string(double_line ? "double" : "single") + " on page " + std::to_string(page);
            EXPECT_EQ(cells(1, 1, 80, page), top_row) << what;  // not scrolled up
            EXPECT_EQ(cells(22, 75, 6, page), double_line ? "╔════╗" : "┌────┐") << what;
            EXPECT_EQ(cells(25, 75, 6, page), double_line ? "╚════╝" : "└────┘") << what;
            EXPECT_EQ(attrs(25, 80, 1, page), "1E") << what;
            EXPECT_EQ(page_dump(1 - page), other) << what;
        }
    }
}

TEST_F(TextFrames, FramesPastTheScreenAreClipped) {
    fill_pattern();
    // In video memory the cell after column 80 is column 1 of the next row, so an unclipped right
    // part of the frame would show up in these cells.
    const std::string first_columns = cells(2, 1, 3) + cells(3, 1, 3) + cells(4, 1, 3) + cells(5, 1, 3);
    text_frame_double(0, 77, 2, 6, 2, 14, 1, CODE_TABLE_CP866);  // right side at column 84
    EXPECT_EQ(cells(2, 77, 4), "╔═══");
    EXPECT_EQ(cells(3, 77, 1), "║");
    // Nothing wrapped onto the start of the next rows.
    EXPECT_EQ(cells(2, 1, 3) + cells(3, 1, 3) + cells(4, 1, 3) + cells(5, 1, 3), first_columns);
    const std::string top_row = cells(1, 1, 80);
    text_frame_single(0, 0, 10, 24, 5, 3, 14, 1, CODE_TABLE_CP866);  // bottom line at row 28
    EXPECT_EQ(cells(1, 1, 80), top_row);
    EXPECT_EQ(cells(24, 10, 7), "┌─────┐");
    EXPECT_EQ(cells(25, 10, 1), "│");
}

TEST_F(TextFrames, ListBoxCutsAndPadsItsItems) {
    const char* items[] = {"skipped", "one", "much too long", nullptr};
    // Arguments 1 and 3 are the first and last index shown, so items[0] is passed over and the
    // null entry becomes a blank row. Texts are fitted to width 5: "one" gets two blanks, "much
    // too long" is cut to "much ".
    text_list_box(items, 1, 3, 5, 4, 6, 1, 15, CODE_TABLE_CP866);
    EXPECT_EQ(cells(6, 4, 7), "╔═════╗");
    EXPECT_EQ(cells(7, 4, 7), "║one  ║");
    EXPECT_EQ(cells(8, 4, 7), "║much ║");
    EXPECT_EQ(cells(9, 4, 7), "║     ║");
    EXPECT_EQ(cells(10, 4, 7), "╚═════╝");
    EXPECT_EQ(attrs(7, 5, 5), "1F1F1F1F1F");
}

TEST_F(TextFrames, WindowIsFilledWithItsShadowBesideAndBelow) {
    fill_pattern();
    const std::string screen = page_dump();
    // A window whose corners share a column or a row draws nothing at all, shadow included.
    text_window(10, 5, 10, 9, 1, 1, 15, 0, CODE_TABLE_CP866);  // col1 = col2
    text_window(10, 5, 14, 5, 1, 1, 15, 0, CODE_TABLE_CP866);  // row1 = row2
    EXPECT_EQ(page_dump(), screen);

    const std::string row_5_right = attrs(5, 15, 2);
    // The fifth argument is the shadow's background: 1 gives 17 here, 3 gives 37 in the next test.
    // The two after it colour the window itself, 15 on 2, hence 2F inside.
    text_window(10, 5, 14, 8, 1, 2, 15, 0, CODE_TABLE_CP866);
    EXPECT_EQ(cells(5, 10, 5), "╔═══╗");
    EXPECT_EQ(cells(6, 10, 5), "║   ║");
    EXPECT_EQ(cells(7, 10, 5), "║   ║");
    EXPECT_EQ(cells(8, 10, 5), "╚═══╝");
    EXPECT_EQ(attrs(6, 11, 3), "2F2F2F");
    // Shadow: columns 15 and 16 of rows 6 to 9, row 9 from column 12.
    for (int row = 6; row <= 9; ++row) EXPECT_EQ(attrs(row, 15, 2), "1717") << row;
    EXPECT_EQ(attrs(9, 12, 5), "1717171717");
    // The pattern has 36 and 3C at these two cells, so a 17 could only come from a shadow reaching
    // too far.
    EXPECT_NE(attrs(9, 11, 1), "17");
    EXPECT_NE(attrs(9, 17, 1), "17");
    EXPECT_EQ(attrs(5, 15, 2), row_5_right);
}

TEST_F(TextFrames, ShadowsStopAtTheScreensEdges) {
    fill_pattern();
    const auto first_cells = [] {
        std::string s;
        for (int row = 21; row <= 25; ++row) s += attrs(row, 1, 2);
        return s;
    };
    const std::string before = first_cells();
    const std::string top_row = attrs(1, 1, 80);
    text_window(70, 20, 79, 25, 3, 1, 15, 0, CODE_TABLE_CP866);  // shadow at columns 80, 81 and row 26
    for (int row = 21; row <= 25; ++row) EXPECT_EQ(attrs(row, 80, 1), "37") << row;
    EXPECT_EQ(first_cells(), before);
    EXPECT_EQ(attrs(1, 1, 80), top_row);
    EXPECT_EQ(cells(25, 70, 10), "╚════════╝");
}

TEST_F(TextFrames, CellRoutinesAddressThePagesLinearly) {
    // A row takes 160 bytes, 80 cells of two bytes, so 160 + 4 is row 2, column 3. The word holds
    // the character in its low byte (41) and the attribute in its high byte (4E).
    text_cell_poke(text_page_base[2] + 160 + 4, 0x4E41);  // page 2, row 2, column 3
    EXPECT_EQ(cells(2, 3, 1, 2), "A");
    EXPECT_EQ(attrs(2, 3, 1, 2), "4E");
    EXPECT_EQ(text_cell_peek(text_page_base[2] + 160 + 4), 0x4E41);
    // A column past 80 goes on at the next row; the page's last cell ends the run.
    text_set_attributes(0, 78, 4, 0x5A, 1);
    EXPECT_EQ(attrs(1, 79, 2, 1) + attrs(2, 1, 2, 1), "5A5A5A5A");
    // Starts on the last cell of page 0, so just one of the three cells exists; page 1 must not
    // receive the others.
    text_set_attributes(24, 79, 3, 0x3C, 0);
    EXPECT_EQ(attrs(25, 80, 1, 0), "3C");
    EXPECT_NE(attrs(1, 1, 1, 1), "3C");
    text_set_attributes(0, 0, 1, 0x3C, 4);  // not one of the four pages
    EXPECT_NE(attrs(1, 1, 1, 4), "3C");
}

TEST_F(TextFrames, ScrollFreesLinesInTheFillAttribute) {
    graph::_settextposition(3, 5);
    graph::_outtext("abc");
    // The attribute for freed lines comes from this variable and not from the call, so it is set
    // to 0 at the end to keep 47 out of later scrolls.
    scroll_fill_attribute = 0x47;
    // The window is columns 5 to 7 of rows 3 and 4. Scrolling down by one moves the text to row 4
    // and frees row 3; scrolling up moves it back.
    scroll_text_window(5, 3, 7, 4, scroll_down_function, 1);
    EXPECT_EQ(cells(4, 5, 3), "abc");
    EXPECT_EQ(cells(3, 5, 3), "   ");
    EXPECT_EQ(attrs(3, 5, 3), "474747");
    scroll_text_window(5, 3, 7, 4, scroll_up_function, 1);
    EXPECT_EQ(cells(3, 5, 3), "abc");
    const std::string screen = page_dump();
    scroll_text_window(5, 3, 7, 4, 5, 1);  // neither up nor down
    EXPECT_EQ(page_dump(), screen);
    scroll_fill_attribute = 0;
}

}  // namespace
