#include <cstring>

#include "platform/graph/tests/graph_fixture.h"
#include "platform/pc/cp866.h"
#include "platform/pc/fonts.h"

using namespace graph;

namespace {

using TextOutput = GraphTest;

TEST_F(TextOutput, WritesWithTheCurrentAttributeAndAdvances) {
    ASSERT_EQ(_setvideomode(_TEXTC80), 25);
    EXPECT_EQ(_settextcolor(14), 7);
    EXPECT_EQ(_setbkcolor(1), 0);
    _settextposition(2, 3);
    _outtext("Щи"_cp866);
    EXPECT_EQ(row_text(2, 3, 2), "Щи"_cp866);
    EXPECT_EQ(attr_at(2, 3), 0x1E);
    EXPECT_EQ(attr_at(2, 4), 0x1E);
    EXPECT_EQ(attr_at(2, 5), 0x07);
    EXPECT_EQ(_gettextposition().row, 2);
    EXPECT_EQ(_gettextposition().col, 5);
    EXPECT_EQ(bios::cursor_position(0).row, 1);  // the BIOS cursor follows
    EXPECT_EQ(bios::cursor_position(0).column, 4);
    _settextcolor(16 + 4);  // blinking red
    _outtext("x");
    EXPECT_EQ(attr_at(2, 5), 0x94);
}

TEST_F(TextOutput, WindowWrapsAndScrollsWhenItsLastCellIsWritten) {
    _setvideomode(_TEXTC80);
    bios::text_poke(pc::text_cell_offset(0, 7, 10), 0x0721);  // below the window
    _settextwindow(5, 10, 6, 12);
    _setbkcolor(2);
    _outtext("1234");
    EXPECT_EQ(row_text(5, 10, 3), "123");
    EXPECT_EQ(row_text(6, 10, 1), "4");
    _outtext("56");  // the last cell: the window scrolls at once
    EXPECT_EQ(row_text(5, 10, 3), "456");
    EXPECT_EQ(row_text(6, 10, 3), "   ");
    EXPECT_EQ(attr_at(6, 11), 0x27);
    EXPECT_EQ(char_at(7, 10), '!');
    EXPECT_EQ(char_at(5, 13), ' ');
    EXPECT_EQ(_gettextposition().row, 2);
    EXPECT_EQ(_gettextposition().col, 1);

    // '\n' starts the next row at the window's left edge.
    _settextposition(1, 2);
    _outtext("a\nb");
    EXPECT_EQ(row_text(5, 10, 3), "4a6");
    EXPECT_EQ(row_text(6, 10, 3), "b  ");

    // Positions outside the window are held to it.
    _settextposition(9, 9);
    EXPECT_EQ(_gettextposition().row, 2);
    EXPECT_EQ(_gettextposition().col, 3);
}

TEST_F(TextOutput, LastScreenCellScrollsTheScreenUnlessWrapIsOff) {
    _setvideomode(_TEXTC80);
    _settextposition(1, 1);
    _outtext("top");
    _settextposition(25, 80);
    _outtext("X");
    EXPECT_EQ(char_at(24, 80), 'X');
    EXPECT_EQ(char_at(25, 80), ' ');
    EXPECT_EQ(row_text(1, 1, 3), "   ");

    _setvideomode(_TEXTC80);
    EXPECT_EQ(_wrapon(_GWRAPOFF), _GWRAPON);
    _settextposition(25, 78);
    _outtext("abcdef");
    EXPECT_EQ(row_text(25, 78, 3), "abc");
    EXPECT_EQ(char_at(24, 80), ' ');
}

TEST_F(TextOutput, TextPagesAreKeptApart) {
    _setvideomode(_TEXTC80);
    _settextposition(3, 3);
    _outtext("zero");
    EXPECT_EQ(_setactivepage(1), 0);
    _settextposition(10, 1);
    _outtext("one");
    EXPECT_EQ(row_text(10, 1, 3, 1), "one");
    EXPECT_EQ(row_text(10, 1, 3, 0), "   ");
    EXPECT_EQ(row_text(3, 3, 4, 1), "    ");
    _clearscreen(_GCLEARSCREEN);
    EXPECT_EQ(row_text(10, 1, 3, 1), "   ");
    EXPECT_EQ(row_text(3, 3, 4, 0), "zero");
    // Each page keeps its own position; the visual page is set apart from the active one.
    _setactivepage(0);
    EXPECT_EQ(_gettextposition().col, 7);
    EXPECT_EQ(_setvisualpage(1), 0);
    EXPECT_EQ(v().visual_page, 1);
    EXPECT_EQ(v().active_page, 0);
    EXPECT_EQ(_setactivepage(8), -1);
    EXPECT_EQ(_setvisualpage(-1), -1);
    EXPECT_EQ(_getactivepage(), 0);
}

TEST_F(TextOutput, ClearingTheWindowBlanksOnlyTheWindow) {
    _setvideomode(_TEXTC80);
    _outtext("abcdef");
    _settextwindow(1, 3, 1, 4);
    _setbkcolor(4);
    _clearscreen(_GWINDOW);
    EXPECT_EQ(row_text(1, 1, 6), "ab  ef");
    EXPECT_EQ(attr_at(1, 3), 0x47);
    EXPECT_EQ(attr_at(1, 5), 0x07);
    _settextwindow(1, 1, 25, 80);
    _clearscreen(_GCLEARSCREEN);
    EXPECT_EQ(attr_at(25, 80), 0x47);
}

TEST_F(TextOutput, GraphicsTextUsesTheInstalledBiosFontAndHeight) {
    ASSERT_EQ(_setvideomoderows(_ERESCOLOR, 43), 43);
    // What installing a program's font as the BIOS font does.
    bios::set_font_vector_43(pc::font_8x14.data());
    bios::set_character_height(14);
    _settextcolor(10);
    _settextposition(25, 1);
    const uint8_t code = static_cast<uint8_t>("Ж"_cp866[0]);
    _outtext("Ж"_cp866);
    const uint8_t* glyph = pc::font_8x14.data() + code * 14;
    for (int r = 0; r < 14; ++r)
        for (int j = 0; j < 8; ++j)
            EXPECT_EQ(pixel(j, 336 + r), (glyph[r] & (0x80 >> j)) ? 10 : 0) << r << "," << j;
    EXPECT_EQ(pixel(3, 335), 0);

    // Blanks over text erase it: the cells are opaque.
    _settextposition(25, 1);
    _outtext(" ");
    for (int r = 0; r < 14; ++r)
        for (int j = 0; j < 8; ++j) EXPECT_EQ(pixel(j, 336 + r), 0);

    // Writing the last cell of the 25 rows that the 14-dot font leaves scrolls by 14 pixel rows.
    _settextposition(24, 80);
    _outtext("#");
    _settextposition(25, 80);
    _outtext("#");
    int ink_above = 0;
    for (int r = 0; r < 14; ++r) ink_above += pixel(632 + 3, 322 + r) != 0;  // row 24 now holds row 25's '#'
    EXPECT_GT(ink_above, 0);
}

TEST_F(TextOutput, GraphicsTextRowsFollowTheModeFont) {
    ASSERT_EQ(_setvideomoderows(_ERESCOLOR, 43), 43);
    _settextcolor(15);
    _settextposition(1, 2);
    _outtext("\x01\n\x01");  // two rows of the 8-dot ROM font, the second back at column 1 of the window
    const uint8_t* smiley = pc::font_8x8.data() + 8;
    for (int r = 0; r < 8; ++r) {
        for (int j = 0; j < 8; ++j) {
            EXPECT_EQ(pixel(8 + j, r), (smiley[r] & (0x80 >> j)) ? 15 : 0);
            EXPECT_EQ(pixel(j, 8 + r), (smiley[r] & (0x80 >> j)) ? 15 : 0);
        }
    }
    ASSERT_EQ(_setvideomode(_VRES16COLOR), 30);
    _settextposition(30, 1);
    _outtext("\xDB");  // full block in the 16-dot font: y 464 to 479
    EXPECT_EQ(pixel(0, 464), 15);
    EXPECT_EQ(pixel(7, 479), 15);
    EXPECT_EQ(pixel(0, 463), 0);
}

TEST_F(TextOutput, ModeSetsGiveRowsAndTheStartModeComesBack) {
    struct Case {
        short mode, rows, result;
    } cases[] = {{_TEXTC80, 25, 25},       {_TEXTC80, 43, 0},           {_ERESCOLOR, 25, 25},
                 {_ERESCOLOR, 43, 43},     {_ERESCOLOR, _MAXTEXTROWS, 43}, {_VRES16COLOR, 30, 30},
                 {_VRES16COLOR, 60, 60},   {_VRES16COLOR, 25, 0},       {19, 25, 0}};
    for (const Case& c : cases) EXPECT_EQ(_setvideomoderows(c.mode, c.rows), c.result) << c.mode << " " << c.rows;

    _setcolor(3);
    _settextcolor(2);
    ASSERT_EQ(_setvideomode(_ERESCOLOR), 25);
    EXPECT_EQ(_getcolor(), 15);  // a mode set resets the library's colours
    EXPECT_EQ(_gettextcolor(), 15);
    EXPECT_EQ(_setvideomode(_DEFAULTMODE), 25);
    EXPECT_EQ(v().mode, pc::mode_text_80x25);
    EXPECT_EQ(_gettextcolor(), 7);

    v().adapter = pc::adapter_ega;  // no 640 x 480 mode: nothing changes
    _setvideomode(_ERESCOLOR);
    page(0)[5] = 9;
    EXPECT_EQ(_setvideomode(_VRES16COLOR), 0);
    EXPECT_EQ(v().mode, pc::mode_ega_640x350);
    EXPECT_EQ(pixel(5, 0), 9);
}

TEST_F(TextOutput, StartModeIsTheModeFoundAtTheFirstCall) {
    ASSERT_TRUE(bios::set_video_mode(pc::mode_ega_640x350));  // as a parent program left it
    graph::reset_library();
    _setvideomode(_TEXTC80);
    EXPECT_EQ(_setvideomode(_DEFAULTMODE), 25);
    EXPECT_EQ(v().mode, pc::mode_ega_640x350);
}

}  // namespace
