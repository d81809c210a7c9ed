#include "platform/screen/frame.h"

#include <gtest/gtest.h>

#include <bit>

#include "platform/pc/bios_video.h"
#include "platform/pc/fonts.h"
#include "platform/pc/mouse.h"
#include "platform/pc/video.h"

namespace {

constexpr uint32_t blue = 0x0000AA, yellow = 0xFFFF55, grey = 0xAAAAAA, black = 0, white = 0xFFFFFF;

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        pc::create_process_machine();
        mouse_driver::reset();
    }
    pc::Machine& m() { return pc::machine(); }
    void put(int row, int column, uint8_t character, uint8_t attribute) {  // 1-based
        pc::text_poke(m().video, pc::text_cell_offset(0, row, column), static_cast<uint16_t>(attribute << 8 | character));
    }
    // Pixels of a cell (1-based) that have the colour.
    int count(const screen::Frame& f, int row, int column, uint32_t colour) {
        int n = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x) n += f.at((column - 1) * 8 + x, (row - 1) * 16 + y) == colour;
        return n;
    }
    int glyph_dots(uint8_t character) {
        int n = 0;
        for (int r = 0; r < 16; ++r) n += std::popcount(pc::font_8x16[character * 16u + static_cast<unsigned>(r)]);
        return n;
    }
};

TEST_F(FrameTest, TextCellsThroughTheCharacterGenerator) {
    put(1, 1, 0x8F, 0x1E);  // П, yellow on blue
    put(2, 2, 'A', 0x9E);   // blinking
    m().video.cursor_shape = 0x2020;
    screen::Frame f;
    screen::compose_frame(m(), true, f);
    ASSERT_EQ(f.width, 640);
    ASSERT_EQ(f.height, 400);
    EXPECT_EQ(count(f, 1, 1, yellow), glyph_dots(0x8F));
    EXPECT_EQ(count(f, 1, 1, blue), 128 - glyph_dots(0x8F));
    const int x = 3, y = 5;  // one dot of the glyph, in its place
    EXPECT_EQ(f.at(x, y), (pc::font_8x16[0x8F * 16 + y] & (0x80 >> x)) ? yellow : blue);
    EXPECT_EQ(count(f, 2, 2, yellow), glyph_dots('A'));
    screen::compose_frame(m(), false, f);
    EXPECT_EQ(count(f, 2, 2, blue), 128);  // the blinking character in its off phase
    EXPECT_EQ(count(f, 1, 1, yellow), glyph_dots(0x8F));
}

TEST_F(FrameTest, BrightBackgroundsInPlaceOfBlinking) {
    constexpr uint32_t bright_blue = 0x5555FF;
    put(2, 2, 'A', 0x9E);
    m().video.cursor_shape = 0x2020;
    bios::set_blinking(false);
    screen::Frame f;
    for (const bool phase : {true, false}) {
        screen::compose_frame(m(), phase, f);
        EXPECT_EQ(count(f, 2, 2, yellow), glyph_dots('A'));
        EXPECT_EQ(count(f, 2, 2, bright_blue), 128 - glyph_dots('A'));
    }
    // A mode set puts blinking back, as the BIOS does.
    pc::set_video_mode(m().video, pc::mode_text_80x25);
    EXPECT_TRUE(bios::blinking());
}

TEST_F(FrameTest, CursorBlinksInItsLines) {
    put(3, 4, ' ', 0x07);
    m().video.cursor[0] = {2, 3};
    m().video.cursor_shape = 0x0607;  // the underline, stretched to lines 12 to 15
    screen::Frame f;
    screen::compose_frame(m(), true, f);
    EXPECT_EQ(count(f, 3, 4, grey), 32);
    EXPECT_EQ(f.at(3 * 8, 2 * 16 + 11), black);
    EXPECT_EQ(f.at(3 * 8, 2 * 16 + 12), grey);
    screen::compose_frame(m(), false, f);
    EXPECT_EQ(count(f, 3, 4, grey), 0);
    m().video.cursor_shape = 0x2020;
    screen::compose_frame(m(), true, f);
    EXPECT_EQ(count(f, 3, 4, grey), 0);
}

TEST_F(FrameTest, TextPointerIsLaidOverNotWrittenIntoMemory) {
    m().video.cursor_shape = 0x2020;
    put(5, 10, ' ', 0x07);
    mouse_driver::set_position(9 * 8 + 3, 4 * 8 + 5);
    screen::Frame f;
    screen::compose_frame(m(), true, f);
    EXPECT_EQ(count(f, 5, 10, black), 128);  // hidden after the reset
    mouse_driver::show();
    screen::compose_frame(m(), true, f);
    EXPECT_EQ(count(f, 5, 10, grey), 128);  // (0x0720 & 0x77FF) ^ 0x7700: grey background
    EXPECT_EQ(pc::text_peek(m().video, pc::text_cell_offset(0, 5, 10)), 0x0720);
    mouse_driver::set_text_pointer(0, 0x0000, 0x4F41);  // an 'A', white on red
    screen::compose_frame(m(), true, f);
    EXPECT_EQ(count(f, 5, 10, white), glyph_dots('A'));
}

TEST_F(FrameTest, GraphicsThroughThePaletteWithThePointerOnTop) {
    ASSERT_TRUE(pc::set_video_mode(m().video, pc::mode_vga_640x480));
    mouse_driver::reset();
    uint8_t* page = pc::graphics_page(m().video, 0);
    for (int i = 0; i < 640 * 480; ++i) page[i] = 1;
    page[10 * 640 + 20] = 14;
    screen::Frame f;
    screen::compose_frame(m(), true, f);
    ASSERT_EQ(f.width, 640);
    ASSERT_EQ(f.height, 480);
    EXPECT_EQ(f.at(20, 10), yellow);
    EXPECT_EQ(f.at(21, 10), blue);
    m().video.palette[1] = 0x04;  // a palette register changed: red
    mouse_driver::set_position(100, 100);
    mouse_driver::show();
    screen::compose_frame(m(), true, f);
    EXPECT_EQ(f.at(21, 10), 0xAA0000u);
    // The default arrow: its outline row 0 clears the tip, row 1 has a white dot inside.
    EXPECT_EQ(f.at(100, 100), black);
    EXPECT_EQ(f.at(101, 101), white);
    EXPECT_EQ(f.at(120, 100), 0xAA0000u);
    EXPECT_EQ(page[100 * 640 + 100], 1);  // memory keeps its pixels
}

TEST_F(FrameTest, FramePointsToDriverCoordinates) {
    screen::Frame f;
    screen::compose_frame(m(), true, f);
    EXPECT_EQ(screen::frame_to_driver(m(), f, 100, 399), (std::pair{100, 199}));
    ASSERT_TRUE(pc::set_video_mode(m().video, pc::mode_ega_640x350));
    screen::compose_frame(m(), true, f);
    EXPECT_EQ(screen::frame_to_driver(m(), f, 100, 349), (std::pair{100, 349}));
}

}  // namespace
