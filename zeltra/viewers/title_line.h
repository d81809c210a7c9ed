// The title line above a zeltra5 window, from (x0 + 4, y0 - 10) to (x0 + 315, y0 - 1), in the 8x8 font.
#pragma once

#include <cstdint>
#include <span>

namespace zeltra {

// Blanks the title line (colour 0), then selects the colour for the title.
void clear_title_line(int16_t x0, int16_t y0, int16_t colour);

// The title line cleared, then the text at (x0 + 5, y0 - 10) in colour 10.
void draw_window_title(int16_t x0, int16_t y0, const char* text);

// The title of a node quantity (0 acceleration, 1 velocity, 2 displacement) of the nodes, in the current
// colour: "Ускорение в узле %d" for one node; for several the plural words and each node's number
// 28 pixels apart. A number that would pass the title line's end is left out.
void node_graph_title(int16_t quantity, std::span<const int16_t> nodes, int16_t x0, int16_t y0);

}  // namespace zeltra
