// Bars of 3-D buttons on the graphics screen: a column of equally high buttons and a row of buttons as
// wide as their texts or sharing a width in proportion to them. Keys (and the mouse) choose; the caller
// may enable extra exits (the cross direction and Tab), which mark the button left from.
#pragma once

#include <cstdint>

#include "dos/toolkit/item_list.h"
#include "dos/toolkit/screen_extent.h"

namespace toolkit {

// The argument block both bars take.
struct ButtonBarArgs {
    int16_t* sel = nullptr;     // in: start selection; out: the button, last + 1 for Esc, 59..68 for F1..F10
    ItemList items = nullptr;   // button texts (each at most 80 characters are shown)
    int16_t first = 0, last = 0;
    int16_t x = 0, y = 0;       // top-left corner
    int16_t font_size = 1;      // 2 the 8x14 font, 3 the 8x16, anything else the 8x8
    int16_t full_screen_mouse = 0;  // row only: the pointer may leave the bar
    int16_t pointer_flag = 0;   // above 0: the row sets the double-arrow pointer; both reset the driver at the end
    int16_t mouse = 0;
    int16_t selected_face = 15, face = 9, selected_text = 0, text = 14;  // the four colours
    int16_t frame_line_colour = -1;  // 0..15 separator lines in that colour; anything else none
    // Column: right edge x2 when above the left edge, 0 (or not above it) the screen's right edge, negative
    // automatic. Row: total right edge when above x + 14, else the screen's right edge; negative automatic
    // widths (each button 8 x (length + 4)).
    int16_t width = -1;
    int16_t save_mode = 0;      // 0 or less: restore the background at the end; 1: hold it for the restore
                                // routine; 2 or more: save nothing
    int16_t cross_word = -20;   // -16..16 but 0: Left/Right (column), Up/Down (row) leave, marking in |word| - 1
    int16_t tab_word = -20;     // the same for Tab; a negative word reports and marks the entry selection
    ScreenExtent extent = make_screen_extent(639, 349);  // a largest y below 360 is the EGA layout
};

// Exits of the bars.
inline constexpr int16_t button_exit_normal = 0;
inline constexpr int16_t button_exit_back = 1;     // Left (column), Up (row)
inline constexpr int16_t button_exit_forward = 2;  // Right (column), Down (row)
inline constexpr int16_t button_exit_tab = 3;

// A press outside the column ends it like Esc. Without memory for the background: bell, 0, *sel
// unchanged, nothing drawn.
int16_t graph_button_column(const ButtonBarArgs& args);
// Puts the background held by a column of save mode 1 back and frees it; 1 when none is held, else 0.
// The image goes back where it was taken, the corner (x, y) (each at least 0) of the column.
int16_t graph_button_column_restore(int16_t x, int16_t y);

// A negative *sel draws one button and returns at once: -1..-99 button -*sel - 1 selected, -101 and
// below button -*sel - 101 plain (an index outside the items draws nothing).
int16_t graph_button_row(const ButtonBarArgs& args);
int16_t graph_button_row_restore(int16_t x, int16_t y);

// One button from x1 to x2 and top to top + height, its face inset by bevel and pad, its text centred
// at text_y. Frame-line code 0..15: vertical lines in that colour at x1 and (but for the last button) x2;
// 100..115: horizontal lines in colour code - 100 above (but for the first) and below (but for the last).
void graph_button_draw(int16_t mouse, ItemList items, int16_t i, int16_t first, int16_t last, int16_t x1,
                       int16_t x2, int16_t top, int16_t text_y, int16_t height, int16_t pad, int16_t bevel,
                       int16_t face, int16_t text_colour, int16_t alternate_colour, int16_t frame_line_code);
// Black vertical lines at both x from y to y + height; the colour is kept.
void graph_button_separators(int16_t x_left, int16_t x_right, int16_t y, int16_t height);
// Mouse range and pointer place of a row from x1 to x2 at y1.
void graph_button_row_mouse(int16_t x1, int16_t y1, int16_t x2, int16_t height, int16_t full_screen,
                            int16_t pointer_flag, int16_t screen_max_y);

}  // namespace toolkit
