// A framed panel of text lines on the graphics screen that saves nothing under it: the caller redraws
// the place or waits on it (zeltra5's short-results box, zeltra6, kalmedra).
#pragma once

#include <cstdint>

#include "dos/toolkit/item_list.h"

namespace zeltra {

// Lines first..last of the items in a panel width characters wide at (x, y), cut at the screen's right
// edge. Font size 1 (or less) the 8x8 font with lines 12 apart, 2 the 8x14 with 15, 3 (or more) the
// 8x16 with 17; the font stays selected. A panel colour above 7 gets one outline in the text colour;
// a darker one a grey inner line and three light outlines (panel colour + 8, or 15 from colour 4 on).
void graph_text_panel(toolkit::ItemList items, int16_t first, int16_t last, int16_t width, int16_t x, int16_t y,
                      int16_t panel_colour, int16_t text_colour, int16_t font_size);

}  // namespace zeltra
