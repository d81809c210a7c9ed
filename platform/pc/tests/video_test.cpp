/*
 * Tests the emulated video adapter through the BIOS calls, then looks at the machine's video state
 * to see what they did to text cells, pixels, pages, fonts and palette. Every test starts from a
 * new process machine, and the graphics tests set their mode first because cell height and page
 * count depend on it. Cell offsets count rows and columns from 1, while the scroll calls count
 * them from 0, so the same cell appears with two sets of numbers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/pc/bios_video.h"
#include "platform/pc/fonts.h"
#include "platform/pc/machine.h"
#include "platform/pc/video.h"

namespace {

// The helpers fetch the state from the machine on each call. A cell is two bytes, the character
// and then its attribute, hence the + 1 in attr_at.
class Video : public ::testing::Test {
protected:
    void SetUp() override { pc::create_process_machine(); }
    pc::VideoState& v() { return pc::machine().video; }
    uint8_t char_at(int page, int row, int col) { return v().text[pc::text_cell_offset(page, row, col)]; }
    uint8_t attr_at(int page, int row, int col) { return v().text[pc::text_cell_offset(page, row, col) + 1]; }
};

TEST_F(Video, CellOffsetsAndBoundsCheckedAccess) {
    // An offset is page * 4096 + ((row - 1) * 80 + col - 1) * 2. For page 7, row 25, column 80
    // that is 28672 + 3998 = 32670.
    struct Case {
        int page, row, col, offset;
    } cases[] = {{0, 1, 1, 0}, {0, 1, 80, 158}, {0, 2, 1, 160}, {0, 25, 80, 3998}, {1, 1, 1, 4096}, {7, 25, 80, 32670}};
    for (const Case& c : cases) EXPECT_EQ(pc::text_cell_offset(c.page, c.row, c.col), c.offset) << c.page << c.row;

    // The low byte of the word is the character (0x41, 'A') and the high byte the attribute
    // (0x1E).
    bios::text_poke(pc::text_cell_offset(3, 2, 5), 0x1E41);
    EXPECT_EQ(char_at(3, 2, 5), 'A');
    EXPECT_EQ(attr_at(3, 2, 5), 0x1E);
    EXPECT_EQ(bios::text_peek(pc::text_cell_offset(3, 2, 5)), 0x1E41);

    // Offsets outside memory, and words that stick out of it, change nothing and read 0.
    const std::vector<uint8_t> before(v().text.begin(), v().text.end());
    for (int offset : {-1, -2, pc::text_memory_bytes - 1, pc::text_memory_bytes, 1 << 20}) {
        bios::text_poke(offset, 0xFFFF);
        // The last byte of memory is a valid place for a byte, though not for a word, so the byte
        // write uses -1 in that round.
        bios::text_poke_byte(offset == pc::text_memory_bytes - 1 ? -1 : offset, 0xFF);
        EXPECT_EQ(bios::text_peek(offset), 0) << offset;
    }
    EXPECT_EQ(std::vector<uint8_t>(v().text.begin(), v().text.end()), before);
    bios::text_poke(pc::text_memory_bytes - 2, 0x7F55);
    EXPECT_EQ(bios::text_peek_byte(pc::text_memory_bytes - 1), 0x7F);
}

TEST_F(Video, ScrollOfOneColumnWindowMovesCellDownAndFillsFreedCell) {
    // The frame corner trick: a glyph one row above the last, moved down by a scroll of a 1 x 2 window.
    bios::text_poke(pc::text_cell_offset(0, 24, 80), 0x1FBC);
    bios::text_poke(pc::text_cell_offset(0, 24, 79), 0x1FCD);
    const uint16_t below_left = bios::text_peek(pc::text_cell_offset(0, 25, 79));
    // Rows 23 to 24 and column 79, counted from 0, are rows 24 to 25 and column 80 of the cell
    // offsets. The window is one column wide, so column 79 must keep its cells.
    bios::scroll_window_down(1, 0x4E, 23, 79, 24, 79);
    EXPECT_EQ(bios::text_peek(pc::text_cell_offset(0, 25, 80)), 0x1FBC);
    EXPECT_EQ(char_at(0, 24, 80), ' ');
    EXPECT_EQ(attr_at(0, 24, 80), 0x4E);
    EXPECT_EQ(bios::text_peek(pc::text_cell_offset(0, 24, 79)), 0x1FCD);
    EXPECT_EQ(bios::text_peek(pc::text_cell_offset(0, 25, 79)), below_left);
}

TEST_F(Video, ScrollUpAndBlankWindowTouchOnlyTheWindowOfTheActivePage) {
    // Each row gets its own letter, so a cell shows which row it came from. Both pages get the
    // same rows, to reveal a scroll that touches the wrong one.
    for (int row = 1; row <= 25; ++row)
        for (int page = 0; page < 2; ++page)
            bios::text_poke(pc::text_cell_offset(page, row, 10), static_cast<uint16_t>(0x0700 | ('A' + row)));
    v().active_page = 1;
    bios::scroll_window_up(2, 0x17, 4, 9, 9, 10);  // rows 5..10, columns 10..11
    // Two lines up, row 5 takes the letter of row 7 and row 8 that of row 10. Rows 9 and 10 are
    // freed, and rows 4 and 11 lie just outside the window.
    EXPECT_EQ(char_at(1, 5, 10), 'A' + 7);
    EXPECT_EQ(char_at(1, 8, 10), 'A' + 10);
    EXPECT_EQ(char_at(1, 9, 10), ' ');
    EXPECT_EQ(attr_at(1, 10, 11), 0x17);
    EXPECT_EQ(char_at(1, 11, 10), 'A' + 11);
    EXPECT_EQ(char_at(1, 4, 10), 'A' + 4);
    EXPECT_EQ(char_at(0, 5, 10), 'A' + 5);  // page 0 untouched

    bios::scroll_window_up(0, 0x20, 0, 0, 24, 79);  // 0 lines blanks the window
    EXPECT_EQ(char_at(1, 11, 10), ' ');
    EXPECT_EQ(attr_at(1, 25, 80), 0x20);
}

TEST_F(Video, GraphicsScrollMovesCharacterRowsOfPixels) {
    ASSERT_TRUE(bios::set_video_mode(pc::mode_ega_640x350));
    uint8_t* page = pc::graphics_page(v(), 0);
    page[14 * 640 + 3] = 9;  // text row 2 (0-based 1), column 1
    page[13 * 640 + 3] = 5;  // text row 1
    bios::scroll_window_up(1, 2, 0, 0, 24, 0);
    EXPECT_EQ(page[0 * 640 + 3], 9);
    EXPECT_EQ(page[24 * 14 * 640], 2);       // freed last row in the fill colour
    EXPECT_EQ(page[24 * 14 * 640 + 8], 0);   // column 2 is outside the window
}

TEST_F(Video, ModesGiveTheirRowsFontHeightAndPages) {
    struct Case {
        uint8_t mode;
        int rows, height, expected_rows;
    } cases[] = {{pc::mode_text_80x25, 0, 16, 25},  {pc::mode_ega_640x350, 0, 14, 25},
                 {pc::mode_ega_640x350, 43, 8, 43}, {pc::mode_vga_640x480, 0, 16, 30},
                 {pc::mode_vga_640x480, 60, 8, 60}};
    // Zero rows asks for the mode's default. The visual page is set to 1 before each mode set so
    // that the return to page 0 can be seen.
    for (const Case& c : cases) {
        v().visual_page = 1;
        ASSERT_TRUE(bios::set_video_mode(c.mode, c.rows)) << int(c.mode);
        EXPECT_EQ(bios::video_mode(), c.mode);
        EXPECT_EQ(v().text_rows, c.expected_rows);
        EXPECT_EQ(bios::character_height(), c.height);
        EXPECT_EQ(bios::font_bytes_per_character(), c.height);
        EXPECT_EQ(bios::display_page(), 0);
        EXPECT_EQ(bios::font_vector_43(), pc::font_of_height(c.height));
    }
    // Missing modes and row counts change nothing.
    EXPECT_FALSE(bios::set_video_mode(pc::mode_ega_640x350, 30));
    EXPECT_FALSE(bios::set_video_mode(0x13));
    v().adapter = pc::adapter_ega;
    EXPECT_FALSE(bios::set_video_mode(pc::mode_vga_640x480));
    // The last case left 640 x 480 with 60 rows, and the three refused calls must not have
    // disturbed it.
    EXPECT_EQ(bios::video_mode(), pc::mode_vga_640x480);
    EXPECT_EQ(v().text_rows, 60);
    EXPECT_TRUE(bios::set_video_mode(pc::mode_ega_640x350));
}

TEST_F(Video, ModeSetClearsMemoryAndPageSelectionFollowsTheMode) {
    bios::text_poke(pc::text_cell_offset(5, 3, 3), 0x4F41);
    bios::set_cursor_position(5, 2, 2);
    bios::set_cursor_shape(0x2020);
    ASSERT_TRUE(bios::set_video_mode(pc::mode_ega_640x350));
    pc::graphics_page(v(), 1)[100] = 7;
    bios::select_display_page(1);
    EXPECT_EQ(bios::display_page(), 1);
    bios::select_display_page(2);  // 640 x 350 has two pages
    EXPECT_EQ(bios::display_page(), 1);
    ASSERT_TRUE(bios::set_video_mode(pc::mode_text_80x25));
    // 0x0720 is a space in attribute 7. A mode set clears text and pixels alike, so the dot drawn
    // in graphics mode is gone as well.
    EXPECT_EQ(bios::text_peek(pc::text_cell_offset(5, 3, 3)), 0x0720);
    EXPECT_EQ(pc::graphics_page(v(), 1)[100], 0);
    EXPECT_EQ(bios::cursor_position(5).row, 0);
    EXPECT_EQ(bios::cursor_shape(), 0x0607);
    bios::select_display_page(7);
    EXPECT_EQ(bios::display_page(), 7);
}

TEST_F(Video, FontVectorsAreProcessLocalPointersResetByModeSet) {
    EXPECT_EQ(bios::rom_font_8x8(), pc::font_8x8.data());
    // This vector points at the upper half of the font: character 128 starts 128 * 8 = 1024 bytes
    // in.
    EXPECT_EQ(bios::font_vector_1f(), pc::font_8x8.data() + 128 * 8);
    ASSERT_TRUE(bios::set_video_mode(pc::mode_ega_640x350, 43));
    EXPECT_EQ(bios::font_vector_43(), pc::font_8x8.data());
    // The vector keeps this very pointer and copies nothing, so the font is static to outlive the
    // calls that use it.
    static const std::array<uint8_t, 256 * 14> own_font{};
    bios::set_font_vector_43(own_font.data());
    bios::set_character_height(14);
    EXPECT_EQ(bios::font_vector_43(), own_font.data());
    EXPECT_EQ(bios::font_bytes_per_character(), 14);
    ASSERT_TRUE(bios::set_video_mode(pc::mode_ega_640x350, 43));
    EXPECT_EQ(bios::font_vector_43(), pc::font_8x8.data());
    EXPECT_EQ(bios::character_height(), 8);
}

TEST_F(Video, PaletteRegistersShowTheStandardColours) {
    // Entry 6 is brown, 0xAA5500: its green is one third where the regular pattern would give two.
    const uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                   0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) {
        const pc::Rgb c = pc::palette_rgb(v().palette[static_cast<std::size_t>(i)]);
        EXPECT_EQ(static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b), expected[i]) << i;
    }
}

}  // namespace
