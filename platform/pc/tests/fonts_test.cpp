#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/pc/fonts.h"

namespace {

struct FontCase {
    const uint8_t* table;
    int height;
};

const FontCase fonts[] = {{pc::font_8x8.data(), 8}, {pc::font_8x14.data(), 14}, {pc::font_8x16.data(), 16}};

const uint8_t* glyph(const FontCase& f, int code) { return f.table + code * f.height; }
bool blank(const FontCase& f, int code) {
    const uint8_t* g = glyph(f, code);
    return std::all_of(g, g + f.height, [](uint8_t b) { return b == 0; });
}

TEST(Fonts, EveryCodeButTheBlanksHasAGlyph) {
    for (const FontCase& f : fonts) {
        for (int code = 0; code < 256; ++code) {
            const bool expect_blank = code == 0 || code == 32 || code == 255;
            EXPECT_EQ(blank(f, code), expect_blank) << "height " << f.height << " code " << code;
        }
    }
}

TEST(Fonts, BoxDrawingAndBlocksFillTheirCells) {
    for (const FontCase& f : fonts) {
        const uint8_t* block = glyph(f, 0xDB);  // full block
        EXPECT_TRUE(std::all_of(block, block + f.height, [](uint8_t b) { return b == 0xFF; })) << f.height;
        const uint8_t* vertical = glyph(f, 0xB3);  // a line that joins the cells above and below
        EXPECT_TRUE(std::all_of(vertical, vertical + f.height, [&](uint8_t b) { return b != 0 && b == vertical[0]; }))
            << f.height;
        const uint8_t* horizontal = glyph(f, 0xC4);
        EXPECT_TRUE(std::any_of(horizontal, horizontal + f.height, [](uint8_t b) { return b == 0xFF; })) << f.height;
        // Pointers left and right (taken from look-alikes where a font lacks them) are distinct glyphs.
        EXPECT_NE(std::memcmp(glyph(f, 16), glyph(f, 17), static_cast<std::size_t>(f.height)), 0) << f.height;
        // Cyrillic capitals are not the question mark of a failed mapping.
        EXPECT_NE(std::memcmp(glyph(f, 0x86), glyph(f, '?'), static_cast<std::size_t>(f.height)), 0) << f.height;
    }
    EXPECT_EQ(pc::font_of_height(14), pc::font_8x14.data());
    EXPECT_EQ(pc::font_of_height(8), pc::font_8x8.data());
}

}  // namespace
