// The framed vertical text menu and the horizontal menu bar.
//
// Keys: Enter selects, Esc leaves with last + 1, F1 to F10 leave with 1000 + their scan code (59 to 68) in
// the vertical menu and with the scan code itself in the bar; Down/Up (Right/Left in the bar) move with
// wrap-around. A key is read as its character and, after a 0, as the extended key's second code; the two
// are not told apart, so ';' to 'D' act as F1 to F10, 'P' as Down, 'H' as Up, 'M' as Right and 'K' as Left.
// With the mouse flag, holding the left button on an item selects it and a release within the next tick
// over an item ends the menu with that item.
#pragma once

#include <cstdint>

#include "dos/toolkit/item_list.h"

namespace toolkit {

inline constexpr int16_t menu_result_function_key_base = 1000;

// Single frame at (col, row) around width x (last - first + 1) cells, the items inside it, the shadow
// (shadow 0 to 49: shadow x 16 + 7, 50 and above: (shadow - 50) x 16 + 8, negative: none) and the
// highlight; the start selection is *sel moved into first..last; the result goes to *sel. The drawing
// stays on the screen. last < first returns at once with *sel unchanged. Full-screen mouse: the pointer
// may go anywhere, else it is kept inside the frame; pointer shape above 0: the toolkit's text pointer.
void text_menu(int16_t* sel, ItemList items, int16_t first, int16_t last, int16_t width, int16_t col, int16_t row,
               int16_t full_screen_mouse, int16_t pointer_shape, int16_t shadow, int16_t mouse, int16_t table,
               int16_t selected_background, int16_t background, int16_t selected_foreground, int16_t foreground);
// text_menu with the cells under the frame and its shadow saved and restored (without memory for them the
// menu stays on the screen).
void text_menu_saved(int16_t* sel, ItemList items, int16_t first, int16_t last, int16_t width, int16_t col,
                     int16_t row, int16_t full_screen_mouse, int16_t pointer_shape, int16_t shadow, int16_t mouse,
                     int16_t table, int16_t selected_background, int16_t background, int16_t selected_foreground,
                     int16_t foreground);

// The items, cut to width and padded with blanks, at (row + 1 + i - first, col + 1) in the current colours.
void text_menu_draw_items(ItemList items, int16_t first, int16_t last, int16_t width, int16_t col, int16_t row);
// Moves the highlight from the item previous (none when outside first..last) to the item selected by
// rewriting the attributes of their rows' inner cells on page 0.
void text_menu_move_highlight(int16_t selected, int16_t previous, int16_t first, int16_t last, int16_t width,
                              int16_t col, int16_t row, int16_t selected_background, int16_t background,
                              int16_t selected_foreground, int16_t foreground);

// The items side by side on one row from (row, col); the result goes to *sel (item, last + 1 for Esc,
// 59 to 68 for F1 to F10). The mouse range is the bar, or with the full-screen flag the whole screen.
void text_menu_bar(int16_t* sel, ItemList items, int16_t first, int16_t last, int16_t col, int16_t row,
                   int16_t full_screen_mouse, int16_t pointer_shape, int16_t mouse, int16_t selected_background,
                   int16_t background, int16_t selected_foreground, int16_t foreground);
// Draws item index of the bar, in the selected colours when selected is non-zero.
void text_menu_bar_draw(ItemList items, int16_t first, int16_t index, int16_t col, int16_t row, int16_t selected,
                        int16_t selected_background, int16_t background, int16_t selected_foreground,
                        int16_t foreground);

}  // namespace toolkit
