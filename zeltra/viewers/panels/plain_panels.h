// The graphics message panels as zeltra5, zeltra6, kalmedra and MUFA carry them: the toolkit's two
// panels with their saved backgrounds, but without its escapes. Every line is drawn as it stands (the
// bytes 1 and 2 show their own glyphs) and the caller's text is never changed.
//
// A program of these calls install_plain_panels() once at start; from then on the toolkit's own
// dialogs (graphics_message_box, ...) and the program's calls of toolkit::graph_message_panel and its
// kin go to these forms.
#pragma once

#include <cstdint>

#include "dos/toolkit/item_list.h"
#include "dos/toolkit/screen_extent.h"

namespace zeltra {

// As toolkit::graph_message_panel and graph_message_panel_2 (layout, clipping, saved background, the
// wait for a key when no_wait is 0, 1 without memory), the lines drawn unchanged.
int16_t graph_message_panel(int16_t no_wait, toolkit::ItemList lines, int16_t first, int16_t last, int16_t x,
                            int16_t y, int16_t font_size, int16_t depth, int16_t panel_colour, int16_t text_colour,
                            int16_t mouse, toolkit::ScreenExtent extent);
int16_t graph_message_panel_2(int16_t no_wait, toolkit::ItemList lines, int16_t first, int16_t last, int16_t x,
                              int16_t y, int16_t font_size, int16_t depth, int16_t panel_colour,
                              int16_t text_colour, int16_t mouse, toolkit::ScreenExtent extent);
// Put the background of an open panel back and free it; 1 when none is held, else 0.
int16_t graph_message_panel_close(int16_t x, int16_t y, int16_t depth);
int16_t graph_message_panel_2_close(int16_t x, int16_t y, int16_t depth);

// Sets the four routines above as the toolkit's panel hooks.
void install_plain_panels();

}  // namespace zeltra
