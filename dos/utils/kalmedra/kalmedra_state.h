// kalmedra's settings and what the last picture read left, shared by its file side and its menus.
#pragma once

#include <cstdint>

namespace kalmedra {

// The screen kalmedra is on: 1 EGA (640 x 350), 2 VGA (640 x 480).
inline constexpr int16_t adapter_class_ega = 1;
inline constexpr int16_t adapter_class_vga = 2;
extern int16_t adapter_class;

// 1: 4- and 8-bit pictures are shown with their colours inverted (15 - c); 1-bit ones never are.
extern int16_t invert_colours;
// The row-end step of the settings menu (2, 4, 8, 16, 32). Rows are read as the file stores them
// whatever it says; the setting is kept and shown.
extern int32_t padding_step;
// The colour that fills most of the last picture read: the zone frame keeps away from it.
extern int16_t picture_background;

// The writer's last choices, offered again: the colour mode (as toolkit::BmpColourMode; 0 maps as 1)
// and, for black-white and white-black, 1 for two colours without shades (the 1-bit form).
extern int16_t bmp_colour_mode;
extern int16_t bmp_without_shades;

// The values a run starts with (tests).
void reset_state();

}  // namespace kalmedra
