/*
 * Draws Greek text and small numbers on the EGA graphics screen and compares the pixels with
 * pictures written out as rows of dots. The glyph tables are also checked directly, without
 * drawing. For the Greek text the tests look at the result as well as the screen: 1 when a key has
 * no glyph in the size asked for, 0 when every key was found.
 */
#include "dos/toolkit/greek.h"

#include <algorithm>

#include "dos/toolkit/small_digits.h"
#include "dos/toolkit/tests/toolkit_fixture.h"

namespace {

using namespace toolkit;

class Greek : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        graph::_setvideomode(graph::_ERESCOLOR);
    }
};

using Rows = std::vector<std::string>;

TEST_F(Greek, SmallSizeDrawsFoundKeysAndLeavesOneAdvanceForOthers) {
    // q psi, Z not a key, b beta; advance 5 is raised to 8.
    EXPECT_EQ(draw_greek("qZb", 1, 100, 50, 5, 12), 1);
    // The colour passed in stays behind as the current graphics colour.
    EXPECT_EQ(graph::_getcolor(), 12);
    // Each glyph stands at x + 1 to x + 8, y + 1 to y + 8.
    EXPECT_EQ(picture(101, 51, 8, 8), (Rows{"...#....",
                                           "#..#..#.",
                                           "#..#..#.",
                                           "#..#..#.",
                                           "#..#..#.",
                                           ".#####..",
                                           "...#....",
                                           "...#...."}));
    // The unknown Z still takes its advance, so b starts at 100 + 2 * 8 + 1 = 117.
    EXPECT_EQ(picture(109, 51, 8, 8), Rows(8, "........"));
    EXPECT_EQ(picture(117, 51, 8, 8), (Rows{".###....",
                                           "#...#...",
                                           "#...#...",
                                           "####....",
                                           "#...#...",
                                           "#...#...",
                                           "####....",
                                           "#......."}));
    // Beta's top row begins with a blank, so its first lit dot is one column further on.
    EXPECT_EQ(pixel(117, 51), 0);
    EXPECT_EQ(pixel(118, 51), 12);
    // Nothing outside the two glyphs.
    EXPECT_EQ(lit_count(), 20 + 20);
}

TEST_F(Greek, CapitalsAreOnlyInTheLargeSize) {
    EXPECT_EQ(draw_greek("G", 1, 10, 10, 8, 15), 1);
    EXPECT_EQ(lit_count(), 0);
    // An advance of 0 is raised to the ten dots of the large size, as 5 was raised to 8 in the
    // small one.
    EXPECT_EQ(draw_greek("Gp", 2, 10, 10, 0, 15), 0);
    EXPECT_EQ(picture(11, 11, 10, 3), (Rows{"########..", "#.........", "#........."}));
    // pi at the next advance of 10, its bar on the third row.
    EXPECT_EQ(picture(21, 11, 10, 3), (Rows{"..........", "..........", "#########."}));
}

TEST_F(Greek, BoldAlphaFromItsColumnWords) {
    // Unlike G, the key A is found with size 1, and its glyph is ten dots wide all the same.
    EXPECT_EQ(draw_greek("A", 1, 0, 0, 8, 9), 0);
    // Columns 248, 508, 910, ...: bit 0 the top row (y + 1).
    const Rows alpha = picture(1, 1, 10, 10);
    // Word 910 has bits 1, 2, 3, 7, 8 and 9 set, so column 2 is lit in rows 1, 3 and 9 below and
    // blank in row 0.
    EXPECT_EQ(alpha[0], "..........");
    EXPECT_EQ(alpha[1], "..####..##");
    EXPECT_EQ(alpha[3], "###...####");
    EXPECT_EQ(alpha[9], "..####..##");
}

TEST_F(Greek, EveryGlyphHasDotsInsideItsSizeAndNoTwoAreAlike) {
    auto check = [](const uint16_t* table, int count, int width) {
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(testing::Message() << "glyph " << greek_keys[i] << " of width " << width);
            const uint16_t* glyph = table + i * width;
            EXPECT_TRUE(std::any_of(glyph, glyph + width, [](uint16_t w) { return w != 0; }));
            // A glyph is one word per column and as many rows as columns, so a bit at or above the
            // width would be a dot below the glyph.
            EXPECT_TRUE(std::all_of(glyph, glyph + width, [&](uint16_t w) { return w >> width == 0; }));
            // Comparing only with the earlier glyphs covers each pair once.
            for (int j = 0; j < i; ++j) EXPECT_FALSE(std::equal(glyph, glyph + width, table + j * width)) << greek_keys[j];
        }
    };
    check(greek_glyphs_8.data(), greek_small_count, 8);
    check(greek_glyphs_10.data(), greek_all_count, 10);
}

TEST_F(Greek, SmallNumberDigitsFiveApart) {
    draw_small_number(20, 30, 32767, 10);
    EXPECT_EQ(picture(20, 30, 25, 6), (Rows{"####..##..####..##..####.",
                                           "...#.#..#....#.#.......#.",
                                           "..#.....#...#..###....#..",
                                           "...#...#...#...#..#..#...",
                                           "#..#..#....#...#..#..#...",
                                           ".##..####..#....##...#..."}));
    // Column 23 is the last dot of the top bar of the final 7, whose cell starts at 4 * 5 = 20.
    EXPECT_EQ(pixel(20 + 23, 30), 10);
    graph::_clearscreen(graph::_GCLEARSCREEN);
    draw_small_number(0, 0, 0, 10);
    EXPECT_EQ(picture(0, 0, 6, 6), (Rows{".##...", "#..#..", "#..#..", "#..#..", "#..#..", ".##..."}));
    EXPECT_EQ(lit_count(), 12);
    // A negative number draws nothing: the 12 dots are still those of the zero.
    draw_small_number(100, 100, -5, 10);
    EXPECT_EQ(lit_count(), 12);
}

}  // namespace
