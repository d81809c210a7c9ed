// zeltra5's screen: four graph windows with their numbers, a title line above each and the key line at
// the bottom. Each of the two graphics pages carries this frame and four windows of its own.
#pragma once

#include <array>
#include <cstdint>

namespace zeltra {

// A window's rectangle and where its number stands.
struct ResultWindow {
    int16_t x0, y0, x1, y1;
    int16_t number_x, number_y;
};

// Windows 1 to 4 (index 0 to 3): the right ones reach to screen_max_x.
std::array<ResultWindow, 4> result_windows();

// On the active page: the four outlines in colour 10 with their numbers in the 8x8 font, and the key
// line (" Окно: " on red, the keys on blue, yellow text).
void draw_window_frame();

}  // namespace zeltra
