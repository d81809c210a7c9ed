// kalmedra's two screens: EGA's 640 x 350 and VGA's 640 x 480, 16 colours, the 8x14 font as the BIOS
// graphics font in both.
#pragma once

#include <cstdint>

namespace kalmedra {

// 640 x 350 with 43 text rows: adapter_class 1, screen 639 x 349, the bitmap text in the 8x8 font; with
// keep_mouse 0 the mouse is detected into use_mouse; a mouse gets the screen as its range. 1, or 0 when
// the mode is missing (said on the console, after a key).
int16_t set_ega_mode(int16_t keep_mouse);
// 640 x 480 with 30 text rows: adapter_class 2, screen 639 x 479, the bitmap text in the 8x14 font, the
// mouse's range the screen. 2, or 0 with three bells when the adapter lacks the mode (the screen and
// adapter_class stay as they were).
int16_t set_vga_mode();

}  // namespace kalmedra
