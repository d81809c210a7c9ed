// The tutor's framed message box and its no-memory box.
#pragma once

#include <cstdint>

namespace mufa {

// The text (cut to 73 characters) in a panel at x (-1: centred) and y, "Нажмите клавишу" in a strip
// 120 pixels wide under it, the bells rung; waits for a key or a click and closes. Ends with the 8x16
// font selected.
void show_message_box(const char* text, int16_t x, int16_t y, int16_t font_size, int16_t text_colour,
                      int16_t panel_colour, int16_t bells);
// "Мало оперативной памяти" in a red box in the middle of the screen, with a bell.
void show_no_memory();

}  // namespace mufa
