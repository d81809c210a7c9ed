// A tiny 4 x 6 dot digit font for numbers in tight places of the graphics screen.
#pragma once

#include <cstdint>

namespace toolkit {

// Draws the value (0 to 32767) with its top-left dot at (x, y) in the colour (which stays selected), the
// digits 5 pixels apart. A negative value draws nothing.
void draw_small_number(int16_t x, int16_t y, int16_t value, int16_t colour);

}  // namespace toolkit
