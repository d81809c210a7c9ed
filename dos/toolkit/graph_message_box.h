// The graphics message box: lines of text in a panel, with a wait for a key or click (types 0 and 1) or a
// bar of buttons (types 2 and 3); types 1 and 3 save the background and put it back at the end.
#pragma once

#include <cstdint>

#include "dos/toolkit/item_list.h"
#include "dos/toolkit/screen_extent.h"

namespace toolkit {

// Lines first..last at (x, y) in a panel of that depth; font size 1 (8x8), 2 (8x14), 3 (8x16). With
// buttons, *choice is the start selection of their bar and gets its result (the button, last_button + 1
// for Esc, 59 to 68 for F1 to F10). 0, or 1 (nothing drawn) when the background cannot be saved.
int16_t graph_message_box(int16_t type, ItemList lines, int16_t first, int16_t last, int16_t* choice,
                          ItemList buttons, int16_t first_button, int16_t last_button, int16_t x, int16_t y,
                          int16_t full_screen_mouse, int16_t pointer_flag, int16_t font_size, int16_t depth,
                          int16_t mouse, int16_t selected_button_colour, int16_t panel_colour,
                          int16_t selected_text_colour, int16_t text_colour, ScreenExtent extent);

}  // namespace toolkit
