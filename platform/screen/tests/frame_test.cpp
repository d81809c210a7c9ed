/*
 * Exercises the path from the emulated machine's video state to the picture in the window. A test
 * writes cells, cursor, palette or pointer into the process-wide machine, calls compose_frame with
 * the blink phase to draw, and checks the resulting dots. Expected counts of text dots come from
 * the same 8x16 font, so no picture is stored. The remaining tests cover the change counter, the
 * rectangles that differ between two frames, and the mapping of frame points back to mouse driver
 * units.
 */
#include "platform/screen/frame.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/pc/bios_video.h"
#include "platform/pc/fonts.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/mouse.h"
#include "platform/pc/timer.h"
#include "platform/pc/video.h"

namespace {

// Colours as 0xRRGGBB, the form in which Frame::at returns a dot.
constexpr uint32_t blue = 0x0000AA, yellow = 0xFFFF55, grey = 0xAAAAAA, black = 0, white = 0xFFFFFF;

// The machine and the mouse driver state outlive a single test, so SetUp renews both; without that
// a pointer left visible by one test would colour cells in the next.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        pc::create_process_machine();
        mouse_driver::reset();
    }
    pc::Machine& m() { return pc::machine(); }
    void put(int row, int column, uint8_t character, uint8_t attribute) {  // 1-based
        // The attribute goes in the high byte and the character in the low one: 0x1E and 0x8F are
        // stored as 0x1E8F.
        pc::text_poke(m().video, pc::text_cell_offset(0, row, column), static_cast<uint16_t>(attribute << 8 | character));
    }
    // Pixels of a cell (1-based) that have the colour.
    int count(const screen::Frame& f, int row, int column, uint32_t colour) {
        int n = 0;
        // A cell covers 8 x 16 dots, so cell (3, 4) starts at x = 24, y = 32, and a cell of one
        // colour counts 128.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x) n += f.at((column - 1) * 8 + x, (row - 1) * 16 + y) == colour;
        return n;
    }
    int glyph_dots(uint8_t character) {
        int n = 0;
        // A glyph is 16 bytes, one per line with one bit per dot, so the set bits are the dots
        // drawn in the foreground colour; the other dots of the 128 show the background.
        for (int r = 0; r < 16; ++r) n += std::popcount(pc::font_8x16[character * 16u + static_cast<unsigned>(r)]);
        return n;
    }
};

TEST_F(FrameTest, TextCellsThroughTheCharacterGenerator) {
    put(1, 1, 0x8F, 0x1E);  // П, yellow on blue
    // 0x9E is 0x1E with the top bit set: while blinking is enabled that bit does not alter the
    // background, which stays blue.
    put(2, 2, 'A', 0x9E);   // blinking
    // This shape shows no cursor, whose lines would otherwise upset the dot counts of the cell it
    // stands in.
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
    // With blinking off, the top attribute bit brightens the background instead, so 0x9E gives
    // background 9, bright blue, in both phases.
    bios::set_blinking(false);
    screen::Frame f;
    for (const bool phase : {true, false}) {
        screen::compose_frame(m(), phase, f);
        EXPECT_EQ(count(f, 2, 2, yellow), glyph_dots('A'));
        EXPECT_EQ(count(f, 2, 2, bright_blue), 128 - glyph_dots('A'));
        EXPECT_FALSE(f.blinks);  // no frames for a blink phase that changes nothing
    }
    // A mode set puts blinking back, as the BIOS does.
    pc::set_video_mode(m().video, pc::mode_text_80x25);
    EXPECT_TRUE(bios::blinking());
}

TEST_F(FrameTest, CursorBlinksInItsLines) {
    put(3, 4, ' ', 0x07);
    // The stored position counts from 0, so {2, 3} is the cell that put() calls (3, 4).
    m().video.cursor[0] = {2, 3};
    m().video.cursor_shape = 0x0607;  // the underline, stretched to lines 12 to 15
    screen::Frame f;
    screen::compose_frame(m(), true, f);
    // Four cursor lines, 12 to 15, of 8 dots each.
    EXPECT_EQ(count(f, 3, 4, grey), 32);
    EXPECT_EQ(f.at(3 * 8, 2 * 16 + 11), black);
    EXPECT_EQ(f.at(3 * 8, 2 * 16 + 12), grey);
    screen::compose_frame(m(), false, f);
    EXPECT_EQ(count(f, 3, 4, grey), 0);
    EXPECT_TRUE(f.blinks);
    m().video.cursor_shape = 0x2020;
    screen::compose_frame(m(), true, f);
    EXPECT_EQ(count(f, 3, 4, grey), 0);
    EXPECT_FALSE(f.blinks);  // nothing left that the blink phase changes
    // The cursor is still hidden, so the blink bit in 0x87 alone has to make the frame report
    // blinking.
    put(3, 4, 'A', 0x87);
    screen::compose_frame(m(), true, f);
    EXPECT_TRUE(f.blinks);
}

// What the window shows moves the count, and only that: a frame is composed only when it moved.
TEST_F(FrameTest, ScreenChangesCountWhatTheWindowShows) {
    graph::reset_library();
    // The order of the rows matters, since they share one machine: the mode set puts the screen
    // into graphics before the pixel and image rows draw on it.
    const struct {
        const char* what;
        std::function<void()> act;
        bool counts;
    } cases[] = {
        {"text poke", [] { bios::text_poke(0, 0x1F41); }, true},
        {"cursor moved", [] { bios::set_cursor_position(0, 3, 4); }, true},
        {"cursor shape", [] { bios::set_cursor_shape(0x0107); }, true},
        {"display page", [] { bios::select_display_page(1); }, true},
        {"bright backgrounds", [] { bios::set_blinking(false); }, true},
        {"scroll", [] { bios::scroll_window_up(1, 0x07, 0, 0, 24, 79); }, true},
        {"pointer shown", [] { mouse_driver::show(); }, true},
        {"pointer moved by the program", [] { mouse_driver::set_position(100, 50); }, true},
        {"pointer moved by the window", [] { pc::mouse_moved(pc::machine(), 200, 60); }, true},
        {"pointer shape", [] { mouse_driver::set_text_pointer(0, 0xF000, 0x7F12); }, true},
        {"mode set", [] { bios::set_video_mode(pc::mode_ega_640x350); }, true},
        {"pixel drawn", [] { graph::_setpixel(5, 5); }, true},
        {"image put", [] {
             std::vector<uint8_t> image(graph::_imagesize(0, 0, 3, 3));
             graph::_getimage(0, 0, 3, 3, image.data());
             graph::_putimage(10, 10, image.data(), graph::_GPSET);
         }, true},
        {"pixel read", [] { graph::_getpixel(5, 5); }, false},
        {"key pressed", [] { pc::push_key(pc::machine(), 0x1C0D); }, false},
        {"clock read", [] { bios::tick_count(); }, false},
    };
    for (const auto& c : cases) {
        const uint32_t before = screen::screen_changes(m());
        c.act();
        // Only whether the count moved is compared, not by how much, so an action may raise it
        // more than once.
        EXPECT_EQ(screen::screen_changes(m()) != before, c.counts) << c.what;
    }
}

TEST_F(FrameTest, TextPointerIsLaidOverNotWrittenIntoMemory) {
    m().video.cursor_shape = 0x2020;
    put(5, 10, ' ', 0x07);
    // The driver counts 8 units per cell in both directions: (75, 37) falls in column 10, row 5.
    mouse_driver::set_position(9 * 8 + 3, 4 * 8 + 5);
    screen::Frame f;
    screen::compose_frame(m(), true, f);
    EXPECT_EQ(count(f, 5, 10, black), 128);  // hidden after the reset
    mouse_driver::show();
    screen::compose_frame(m(), true, f);
    EXPECT_EQ(count(f, 5, 10, grey), 128);  // (0x0720 & 0x77FF) ^ 0x7700: grey background
    EXPECT_EQ(pc::text_peek(m().video, pc::text_cell_offset(0, 5, 10)), 0x0720);
    // An AND mask of 0 discards the cell beneath, so the XOR word alone decides what is shown.
    mouse_driver::set_text_pointer(0, 0x0000, 0x4F41);  // an 'A', white on red
    screen::compose_frame(m(), true, f);
    EXPECT_EQ(count(f, 5, 10, white), glyph_dots('A'));
}

TEST_F(FrameTest, GraphicsThroughThePaletteWithThePointerOnTop) {
    ASSERT_TRUE(pc::set_video_mode(m().video, pc::mode_vga_640x480));
    // Leaves the pointer hidden, so the first frame shows the page alone.
    mouse_driver::reset();
    uint8_t* page = pc::graphics_page(m().video, 0);
    for (int i = 0; i < 640 * 480; ++i) page[i] = 1;
    // One byte per dot, 640 to a line: this is x = 20, y = 10.
    page[10 * 640 + 20] = 14;
    screen::Frame f;
    screen::compose_frame(m(), true, f);
    ASSERT_EQ(f.width, 640);
    ASSERT_EQ(f.height, 480);
    EXPECT_EQ(f.at(20, 10), yellow);
    EXPECT_EQ(f.at(21, 10), blue);
    // The page bytes stay 1; the new colour appears because the palette is applied when the frame
    // is composed.
    m().video.palette[1] = 0x04;  // a palette register changed: red
    mouse_driver::set_position(100, 100);
    mouse_driver::show();
    screen::compose_frame(m(), true, f);
    EXPECT_EQ(f.at(21, 10), 0xAA0000u);
    // The default arrow: its outline row 0 clears the tip, row 1 has a white dot inside.
    EXPECT_EQ(f.at(100, 100), black);
    EXPECT_EQ(f.at(101, 101), white);
    // 20 dots right of the tip, beyond the 16-dot width of the pointer, the page shows unchanged.
    EXPECT_EQ(f.at(120, 100), 0xAA0000u);
    EXPECT_EQ(page[100 * 640 + 100], 1);  // memory keeps its pixels
}

// Only what changed is sent to the display: a cursor blink is one cell, far apart changes stay apart,
// and a frame of another size is sent whole.
TEST_F(FrameTest, ChangedRectsCoverEveryChangedDotAndLittleElse) {
    put(3, 4, ' ', 0x07);
    m().video.cursor[0] = {2, 3};
    m().video.cursor_shape = 0x0607;
    screen::Frame on, off;
    screen::compose_frame(m(), true, on);
    screen::compose_frame(m(), false, off);
    EXPECT_EQ(screen::changed_rects(on, off), (std::vector<screen::FrameRect>{{24, 44, 8, 4}}));
    EXPECT_TRUE(screen::changed_rects(on, on).empty());

    put(1, 1, 'A', 0x07);
    put(25, 80, 'B', 0x07);
    screen::Frame changed;
    // Composed in the same phase as the frame it is compared with, so the cursor adds no
    // difference of its own.
    screen::compose_frame(m(), false, changed);
    const auto rects = screen::changed_rects(off, changed);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_LE(rects[0].y + rects[0].height, 16);  // inside the first row of cells
    EXPECT_LE(rects[0].x + rects[0].width, 8);
    // Column 80 starts at 79 * 8 = 632 and row 25 at 24 * 16 = 384.
    EXPECT_GE(rects[1].x, 632);
    EXPECT_GE(rects[1].y, 384);  // inside the last
    for (const auto& r : rects) EXPECT_LE(r.height, 16);

    ASSERT_TRUE(pc::set_video_mode(m().video, pc::mode_ega_640x350));
    screen::Frame graphics;
    screen::compose_frame(m(), false, graphics);
    EXPECT_EQ(screen::changed_rects(changed, graphics), (std::vector<screen::FrameRect>{{0, 0, 640, 350}}));
}

TEST_F(FrameTest, FramePointsToDriverCoordinates) {
    screen::Frame f;
    screen::compose_frame(m(), true, f);
    // A text cell is 16 dots high in the frame but 8 units in the driver: (639, 399) is column 79,
    // row 24 from 0, giving 79 * 8 = 632 and 24 * 8 = 192.
    EXPECT_EQ(screen::frame_to_driver(m(), f, 639, 399), (std::pair{632, 192}));  // whole cells in text mode
    EXPECT_EQ(screen::frame_to_driver(m(), f, 7, 15), (std::pair{0, 0}));
    EXPECT_EQ(screen::frame_to_driver(m(), f, 8, 16), (std::pair{8, 8}));
    ASSERT_TRUE(pc::set_video_mode(m().video, pc::mode_ega_640x350));
    screen::compose_frame(m(), true, f);
    // In this graphics mode dots and driver units coincide, so the point comes back unrounded.
    EXPECT_EQ(screen::frame_to_driver(m(), f, 100, 349), (std::pair{100, 349}));
}

}  // namespace
