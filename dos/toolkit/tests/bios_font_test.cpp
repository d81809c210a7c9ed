/*
 * Installs a font through the BIOS vectors, checks that the graphics library's text draws from it,
 * and checks that save, install and restore in that order bring back the earlier height and
 * vectors.
 */
#include "dos/toolkit/bios_font.h"

#include "dos/toolkit/tests/toolkit_fixture.h"
#include "platform/pc/bios_video.h"

namespace {

using namespace toolkit;

using BiosFont = ToolkitTest;

TEST_F(BiosFont, InstalledFontShowsInTheLibrarysTextAndIsPutBack) {
    graph::_setvideomoderows(graph::_ERESCOLOR, 25);
    save_bios_font();
    EXPECT_EQ(saved_bios_font.height, 14);
    const uint8_t* rom_43 = bios::font_vector_43();
    const uint8_t* rom_1f = bios::font_vector_1f();

    std::array<uint8_t, 256 * 14> font{};
    // Only the top row of 'x' is set, at byte 120 * 14 = 1680; 0xA5 is 10100101, hence "#.#..#.#"
    // above an empty row.
    font['x' * 14 + 0] = 0xA5;
    install_bios_font(font.data(), 14);
    EXPECT_EQ(bios::character_height(), 14);
    EXPECT_EQ(bios::font_vector_43(), font.data());
    // The 1F vector starts at character 128, 1792 bytes into the same table.
    EXPECT_EQ(bios::font_vector_1f(), font.data() + 128 * 14);
    graph::_settextcolor(15);
    graph::_settextposition(1, 1);
    graph::_outtext("x");
    EXPECT_EQ(picture(0, 0, 8, 2), (std::vector<std::string>{"#.#..#.#", "........"}));

    restore_bios_font();
    EXPECT_EQ(bios::character_height(), 14);
    EXPECT_EQ(bios::font_vector_43(), rom_43);
    EXPECT_EQ(bios::font_vector_1f(), rom_1f);
}

TEST_F(BiosFont, TextModeKeepsItsRealCharacterHeight) {
    // Saved in text mode, installed and restored: the text screen keeps its 16-dot cells.
    save_bios_font();
    EXPECT_EQ(saved_bios_font.height, 16);
    install_bios_font(font_8x8, 8);
    restore_bios_font();
    EXPECT_EQ(bios::character_height(), 16);
}

}  // namespace
