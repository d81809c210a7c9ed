// zeltra5's window selector: a horizontal bar of item boxes at the key line, worked like the toolkit's
// graphics menu bar (Right and Left with wrap-around, Enter, Esc, F1 to F10, a click on an item), with
// its own sizes, one text colour, and a mouse that is left as it is at the end.
#pragma once

#include <cstdint>

#include "dos/toolkit/item_list.h"

namespace zeltra {

// Items first..last side by side from (x, y). Font choice 1: the 8x8 font, boxes 12 pixels high and
// 9 pixels a character; any other: the 8x14 font, boxes 16 high and 10 a character. Text 2 pixels
// below the box top. With use_mouse the pointer may leave the bar when full_screen_mouse is set; a
// pointer flag above 0 sets the double arrow. *sel: the chosen item (Enter or a click), last + 1 for
// Esc, 59 to 68 for F1 to F10. Result: the item highlighted when the deciding key or click came.
int16_t window_selector_bar(int16_t* sel, toolkit::ItemList items, int16_t first, int16_t last, int16_t x, int16_t y,
                            int16_t font_choice, int16_t full_screen_mouse, int16_t pointer_flag,
                            int16_t selected_box_colour, int16_t box_colour, int16_t text_colour);

}  // namespace zeltra
