// Filled boxes of the graphics screen: the plain framed box and the panel under every graphics box, flat
// with a bevel or with a slanted 3-D edge.
#pragma once

#include <cstdint>

namespace toolkit {

// Box in the fill colour with an outline inset by (5, 4) in the line colour; fills 0 to 7 get a bevel
// (grey inner line, three light outlines). Leaves the line colour selected.
void graph_frame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t fill, int16_t line);

// Depth 0 (with fill 0 to 7): flat panel with a bevel; depth 1: an inner outline in the line colour;
// depth above 1: the panel stands out by depth pixels up and to the right. Leaves the line colour selected.
void graph_panel_frame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t depth, int16_t fill, int16_t line);

}  // namespace toolkit
