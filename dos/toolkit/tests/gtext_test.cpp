/*
 * Tests the graphics text writer, which keeps a font, scale, direction and pen position in one
 * shared state. The setters derive from it the pen step and the routine that draws a dot; drawing
 * a character uses both and then moves the pen. The tests therefore read the state after each
 * change as well as the pixels. Setters hand back the previous value, which the tests use to
 * follow the state from call to call.
 */
#include "dos/toolkit/gtext.h"

#include <set>
#include <utility>

#include "dos/toolkit/tests/toolkit_fixture.h"
#include "platform/pc/bios_video.h"

namespace {

using namespace toolkit;

using Pixels = std::set<std::pair<int, int>>;

class Gtext : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        graph::_setvideomode(graph::_ERESCOLOR);
        graph::_setcolor(14);
    }
    // Collects each pixel that is not background on the whole 640 x 350 screen, so a stray dot
    // anywhere makes a comparison fail. Colour is not kept.
    static Pixels lit_pixels() {
        Pixels lit;
        for (int y = 0; y < 350; ++y)
            for (int x = 0; x < 640; ++x)
                if (pixel(x, y) != 0) lit.insert({x, y});
        return lit;
    }
};

struct Box {
    int x1, y1, x2, y2;  // inclusive, any order
};

// Corners may come in either order because turned glyphs grow towards smaller x or y; the cases
// list them in drawing direction.
Pixels pixels_of(std::initializer_list<Box> boxes) {
    Pixels p;
    for (const Box& b : boxes)
        for (int y = std::min(b.y1, b.y2); y <= std::max(b.y1, b.y2); ++y)
            for (int x = std::min(b.x1, b.x2); x <= std::max(b.x1, b.x2); ++x) p.insert({x, y});
    return p;
}

// A font of height 4 whose glyph 'L' has the dots (column, row) (0, 0), (1, 0) and (0, 2); every other
// glyph is blank.
std::array<uint8_t, 256 * 4> l_font() {
    std::array<uint8_t, 256 * 4> font{};
    // The top bit is the leftmost column: 0xC0 lights columns 0 and 1, 0x80 column 0 alone.
    font['L' * 4 + 0] = 0xC0;
    font['L' * 4 + 2] = 0x80;
    return font;
}

// Expected boxes and pen movement for one glyph. In direction 1 at scale 2 x 3, glyph rows run
// right and columns run up, so dot (0, 2) starts at x = 100 + 2 * 3 = 106 and covers y 100 to 99;
// the pen moves up 8 * 2 = 16.
struct TurnCase {
    int16_t direction, sx, sy;
    std::initializer_list<Box> dots;  // (0, 0), (1, 0), (0, 2) in that order
    int step_x, step_y;
};

TEST_F(Gtext, GlyphInEveryDirectionAndScale) {
    const auto font = l_font();
    // Pen at (100, 100).
    const TurnCase cases[] = {
        {0, 1, 1, {{100, 100, 100, 100}, {101, 100, 101, 100}, {100, 102, 100, 102}}, 8, 0},
        {1, 1, 1, {{100, 100, 100, 100}, {100, 99, 100, 99}, {102, 100, 102, 100}}, 0, -8},
        {2, 1, 1, {{100, 100, 100, 100}, {100, 101, 100, 101}, {98, 100, 98, 100}}, 0, 8},
        {3, 1, 1, {{100, 100, 100, 100}, {99, 100, 99, 100}, {100, 98, 100, 98}}, -8, 0},
        {4, 1, 1, {{100, 100, 100, 100}, {101, 100, 101, 100}, {100, 102, 100, 102}}, 0, 4},
        {0, 2, 3, {{100, 100, 101, 102}, {102, 100, 103, 102}, {100, 106, 101, 108}}, 16, 0},
        {1, 2, 3, {{100, 100, 102, 99}, {100, 98, 102, 97}, {106, 100, 108, 99}}, 0, -16},
        {2, 2, 3, {{100, 100, 98, 101}, {100, 102, 98, 103}, {94, 100, 92, 101}}, 0, 16},
        {3, 2, 3, {{100, 100, 99, 98}, {98, 100, 97, 98}, {100, 94, 99, 92}}, -16, 0},
        {4, 2, 3, {{100, 100, 101, 102}, {102, 100, 103, 102}, {100, 106, 101, 108}}, 0, 12},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << ", scale " << c.sx << " x " << c.sy);
        // The screen must be empty for each case, as the comparison takes in all lit pixels.
        graph::_clearscreen(graph::_GCLEARSCREEN);
        gtext_reset();
        gtext_set_font(font.data(), 4);
        gtext_set_scale(c.sx, c.sy);
        gtext_set_direction(c.direction);
        gtext_move_to(100, 100);
        gtext_put_char('L');
        EXPECT_EQ(lit_pixels(), pixels_of(c.dots));
        // The pixel sets ignore colour, so one dot is checked for the colour chosen in SetUp.
        EXPECT_EQ(pixel(100, 100), 14);
        EXPECT_EQ(gtext_state.pen_x, 100 + c.step_x);
        EXPECT_EQ(gtext_state.pen_y, 100 + c.step_y);
    }
}

TEST_F(Gtext, DirectionAboveFourIsRefused) {
    EXPECT_EQ(gtext_set_direction(2), 0);
    EXPECT_EQ(gtext_set_direction(5), -1);
    EXPECT_EQ(gtext_set_direction(-1), -1);
    EXPECT_EQ(gtext_state.direction, 2);
    EXPECT_EQ(gtext_state.step_y, 8);
    EXPECT_EQ(gtext_state.dot, &gtext_pixel_cw);
    // The previous direction comes back as 2, so neither refused call replaced it.
    EXPECT_EQ(gtext_set_direction(0), 2);
}

TEST_F(Gtext, StackedDirectionStepsByTheFontHeight) {
    gtext_set_scale(1, 2);
    gtext_set_direction(gtext_stacked);
    EXPECT_EQ(gtext_state.step_y, 16);  // the ROM font, 8 x 2
    // Changing the font after the direction works the step out again: 14 * 2 = 28.
    gtext_set_font(font_8x14, 14);
    EXPECT_EQ(gtext_state.step_x, 0);
    EXPECT_EQ(gtext_state.step_y, 28);
    gtext_draw_string("ab", 10, 20);
    EXPECT_EQ(gtext_state.pen_y, 20 + 2 * 28);
}

TEST_F(Gtext, FontSelectionAndTheRomFont) {
    EXPECT_EQ(gtext_set_font(font_8x16, 16), nullptr);
    EXPECT_EQ(gtext_get_font(), font_8x16);
    EXPECT_EQ(gtext_get_font_height(), 16);
    EXPECT_EQ(gtext_glyph_user('A'), font_8x16 + 'A' * 16);

    // The ROM font: height 8, its upper half from the int 1Fh table that was there when it was selected.
    std::array<uint8_t, 128 * 8> upper{};
    upper[(0x80 - 128) * 8] = 0xFF;
    const uint8_t* original_upper = bios::font_vector_1f();
    bios::set_font_vector_1f(upper.data());
    // A null font selects the ROM font and the height of 14 passed with it is ignored.
    EXPECT_EQ(gtext_set_font(nullptr, 14), font_8x16);
    EXPECT_EQ(gtext_get_font_height(), 8);
    // The vector points elsewhere again before the lookups, so upper is found only because its
    // address was kept at selection.
    bios::set_font_vector_1f(original_upper);
    EXPECT_EQ(gtext_glyph_rom(0x80), upper.data());
    EXPECT_EQ(gtext_glyph_rom('A'), bios::rom_font_8x8() + 'A' * 8);

    gtext_draw_string("\x80", 0, 0);
    EXPECT_EQ(picture(0, 0, 9, 2), (std::vector<std::string>{"########.", "........."}));
}

TEST_F(Gtext, LineBreakReturnsToTheMarginOneUnscaledFontHeightLower) {
    gtext_set_font(font_8x14, 14);
    EXPECT_EQ(gtext_move_to(50, 60), 0);
    // The previous pen position is packed into one value, x in the low 16 bits and y above them.
    EXPECT_EQ(gtext_move_to(30, 40), 50 | 60 << 16);
    gtext_put_string("ab\nc");
    // The move set the margin to 30; c is drawn there and advances the pen by 8.
    EXPECT_EQ(gtext_state.pen_x, 38);
    EXPECT_EQ(gtext_state.pen_y, 54);

    // Turned and scaled text breaks the same way.
    gtext_set_scale(2, 3);
    gtext_set_direction(gtext_upwards);
    gtext_draw_string("abc\n", 200, 300);
    EXPECT_EQ(gtext_state.pen_x, 200);
    // Three letters climb 8 * 2 = 16 each, then the break adds the plain 14, not 14 * 3.
    EXPECT_EQ(gtext_state.pen_y, 300 - 3 * 16 + 14);
    gtext_set_font(nullptr, 0);
    gtext_draw_string("\n\n", 5, 6);
    EXPECT_EQ(gtext_state.pen_y, 22);
}

TEST_F(Gtext, SetScaleKeepsAnAxisGivenZeroAndGivesThePreviousPair) {
    EXPECT_EQ(gtext_set_scale(5, 7), 1 | 1 << 16);
    EXPECT_EQ(gtext_set_scale(0, 2), 5 | 7 << 16);
    EXPECT_EQ(gtext_state.scale_x, 5);
    EXPECT_EQ(gtext_state.scale_y, 2);
    // The 0 kept the x scale of 5, so the step is 8 * 5 = 40.
    EXPECT_EQ(gtext_state.step_x, 40);
    EXPECT_EQ(gtext_state.dot, &gtext_block_upright);
    gtext_set_scale(1, 1);
    // At 1 x 1 a dot is a single pixel, so the block routine gives way to the pixel one.
    EXPECT_EQ(gtext_state.dot, &gtext_pixel_upright);
}

}  // namespace
