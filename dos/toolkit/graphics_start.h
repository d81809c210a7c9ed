// The graphics start of the programs that work on the 640 x 350 16-colour screen with 43 text rows
// (zeltra1, zeltra5, zeltra6).
#pragma once

#include <cstdint>

namespace toolkit {

// Sets the 640 x 350 16-colour mode with 43 text rows and clears it; colour 14; the BIOS graphics font
// is saved and the 8x14 font installed in its place, so that the library's own text shows Cyrillic in
// rows of 14 pixels; the 8x8 font (direction 0) draws the bitmap text; screen_max_x and screen_max_y
// become 639 and 349. With detect_mouse, use_mouse is set from pointer_driver_present() (which resets
// the driver); a program that detected its mouse already passes false. The number of text rows, or 0
// (nothing changed) when the adapter lacks the mode.
int16_t init_graphics_ega43(bool detect_mouse = true);

}  // namespace toolkit
