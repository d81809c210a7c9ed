// A CP866 font as the BIOS graphics font, so that the graphics library's own text output in a graphics
// mode shows it: the font vectors 1Fh and 43h and the character height at 0040:0085.
#pragma once

#include <cstdint>

#include "dos/toolkit/gtext.h"

namespace toolkit {

struct SavedBiosFont {
    const uint8_t* vector_1f;
    const uint8_t* vector_43;
    uint8_t height;
};

// What save_bios_font found.
extern SavedBiosFont saved_bios_font;

// Keeps both vectors and the character height of the current mode.
void save_bios_font();
// Makes the font (256 glyphs of height bytes) the BIOS graphics font.
void install_bios_font(BitmapFont font, int16_t height);
// Puts back what save_bios_font kept.
void restore_bios_font();

}  // namespace toolkit
