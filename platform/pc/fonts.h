// The machine's CP866 bitmap fonts, 8 dots wide: one byte per dot row, rows top to bottom, bit 7 the
// leftmost dot; glyph c starts at byte c x height. They serve as the video BIOS's ROM fonts (8 x 8 for
// characters 0 to 127 at F000:FA6E, 8 x 14 and 8 x 16 for the EGA and VGA modes), as the toolkit's
// font tables and as the window's character generator. Generated at build time from the system's console
// fonts (tools/cp866_fonts).
#pragma once

#include <array>
#include <cstdint>

namespace pc {

extern const std::array<uint8_t, 256 * 8> font_8x8;
extern const std::array<uint8_t, 256 * 14> font_8x14;
extern const std::array<uint8_t, 256 * 16> font_8x16;

// The font of a character height of 8, 14 or 16; any other height gives the 8 x 16 font.
inline const uint8_t* font_of_height(int height) {
    return height == 8 ? font_8x8.data() : height == 14 ? font_8x14.data() : font_8x16.data();
}

}  // namespace pc
