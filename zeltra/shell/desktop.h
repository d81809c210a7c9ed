// The package shell's desktop, shared by zeltra, zeltras, converter and plomadu: the shaded field under
// the menus and the two double-framed title boxes at the top and the bottom of the screen.
#pragma once

#include <cstdint>

namespace zeltra {

// The shell programs' screen at start: 80 x 25 colour text mode, a text window over the whole screen,
// and the mouse test (toolkit::use_mouse), the pointer shown and hidden once when there is a mouse.
void start_text_screen();

// From row 5 down to the last row, lines of 80 light-shade characters (176) in colour 0 on 7.
void fill_background();

// The title boxes, each `width` cells wide at column `col` (background 1, foreground 10, the frame in the
// glyphs of `table`): at row 1 the two top lines (rows 1 to 4), at row 23 the bottom line (rows 23 to 25).
void draw_title_boxes(int16_t col, int16_t width, const char* top_first, const char* top_second, const char* bottom,
                      int16_t table);

// A short text at (row, col) in foreground on background, as the desktops' labels stand on the frames.
void put_label(int16_t row, int16_t col, const char* text, int16_t foreground, int16_t background);

}  // namespace zeltra
