// The graphics menus: a horizontal bar of filled boxes and a vertical menu in a framed panel, both drawn
// with the bitmap fonts and driven by keys and, with the mouse flag, by the left button.
//
// Results in *sel: the chosen item (Enter or a click); last + 1 for Esc; for F1 to F10 their scan code
// 59 to 68. Right/Left (bar) and Down/Up (menu) move with wrap-around. With last < first nothing happens.
#pragma once

#include <cstdint>

#include "dos/toolkit/item_list.h"

namespace toolkit {

// Font size 1 (or less) the 8x8 font and boxes 12 high, 2 the 8x14 font and 16, 3 (or more) the 8x16 font
// and 18. The full-screen flag lets the pointer leave the bar; a pointer flag above 0 sets the double
// arrow and resets the driver at the end.
void graph_menu_bar(int16_t* sel, ItemList items, int16_t first, int16_t last, int16_t x, int16_t y,
                    int16_t font_size, int16_t full_screen_mouse, int16_t pointer_flag, int16_t mouse,
                    int16_t selected_box_colour, int16_t box_colour, int16_t selected_text_colour,
                    int16_t text_colour);

// Items padded or cut to width characters in a panel of that width; depth above 1 gives the panel a
// slanted edge and a band in the highlight colour. The panel stays on the screen.
void graph_menu(int16_t* sel, ItemList items, int16_t first, int16_t last, int16_t width, int16_t x, int16_t y,
                int16_t full_screen_mouse, int16_t pointer_flag, int16_t font_size, int16_t depth, int16_t mouse,
                int16_t highlight_colour, int16_t panel_colour, int16_t selected_text_colour, int16_t text_colour);

// Line step of the graphics menus and boxes by font size: 12, 16 or 18.
int16_t graph_menu_line_height(int16_t font_size);

}  // namespace toolkit
