// Panels of text lines on the graphics screen that keep the background under them: two instances, each
// with a saved image of its own, so both can be open at once; and the one-line graphics message with the
// prompt "Нажмите клавишу".
//
// The lines may hold escapes: byte 1 shows the next character as a Greek letter (its Latin key), byte 2
// shows the next character a little lower. The caller's text is never changed, so string literals do.
//
// graph_message_panel, graph_message_panel_2 and their closes go through the program's hooks (a program
// may carry its own panels); the _default forms are the toolkit's own.
#pragma once

#include <cstdint>

#include "dos/toolkit/item_list.h"
#include "dos/toolkit/screen_extent.h"

namespace toolkit {

// Lines first..last at (x, y) (each at least 0), cut to the extent; font size 1 (8x8), 2 (8x14), 3 (8x16).
// No-wait flag 0: waits for a key (a click does not end it) and puts the background back; otherwise the
// panel stays up until its close. 0, or 1 (nothing drawn) when the background cannot be saved. Opening
// an instance that still holds a background puts that one back first. The mouse flag is not used.
int16_t graph_message_panel(int16_t no_wait, ItemList lines, int16_t first, int16_t last, int16_t x, int16_t y,
                            int16_t font_size, int16_t depth, int16_t panel_colour, int16_t text_colour,
                            int16_t mouse, ScreenExtent extent);
// Puts the background back where it was saved and frees it; 1 when nothing is held, else 0. The corner
// is the one stored with the background; the arguments are those of the opening, kept for the callers.
int16_t graph_message_panel_close(int16_t x, int16_t y, int16_t depth);

// The second instance: line step 14 for font size 1, two pixels more at the bottom, lines one pixel lower.
int16_t graph_message_panel_2(int16_t no_wait, ItemList lines, int16_t first, int16_t last, int16_t x, int16_t y,
                              int16_t font_size, int16_t depth, int16_t panel_colour, int16_t text_colour,
                              int16_t mouse, ScreenExtent extent);
int16_t graph_message_panel_2_close(int16_t x, int16_t y, int16_t depth);

int16_t graph_message_panel_default(int16_t no_wait, ItemList lines, int16_t first, int16_t last, int16_t x,
                                    int16_t y, int16_t font_size, int16_t depth, int16_t panel_colour,
                                    int16_t text_colour, int16_t mouse, ScreenExtent extent);
int16_t graph_message_panel_close_default(int16_t x, int16_t y, int16_t depth);
int16_t graph_message_panel_2_default(int16_t no_wait, ItemList lines, int16_t first, int16_t last, int16_t x,
                                      int16_t y, int16_t font_size, int16_t depth, int16_t panel_colour,
                                      int16_t text_colour, int16_t mouse, ScreenExtent extent);
int16_t graph_message_panel_2_close_default(int16_t x, int16_t y, int16_t depth);

// Both instances in one routine, for the programs' own panels: with escapes off the lines are drawn
// as they stand (bytes 1 and 2 have no meaning).
enum class PanelInstance { first, second };
int16_t graph_panel_of_lines(PanelInstance instance, bool escapes, int16_t no_wait, ItemList lines, int16_t first,
                             int16_t last, int16_t x, int16_t y, int16_t font_size, int16_t depth,
                             int16_t panel_colour, int16_t text_colour, ScreenExtent extent);
int16_t graph_panel_of_lines_close(PanelInstance instance);

// A one-line message (at most 73 characters) centred across the screen at y, with the prompt
// "Нажмите клавишу" under it: rings the bell `bells` times and waits for a key or a click
// (wait_key_or_click), then closes. Uses the second panel. Ends with the 8x16 font and colour 0.
void graphics_message_box(const char* text, int16_t y, int16_t font_size, int16_t text_colour,
                          int16_t panel_colour, int16_t bells);
// The same at x (-1: centred), the prompt's strip strip_width pixels wide (133 in the toolkit's box).
void graphics_message_box_at(const char* text, int16_t x, int16_t y, int16_t font_size, int16_t text_colour,
                             int16_t panel_colour, int16_t bells, int16_t strip_width);

}  // namespace toolkit
