// Texts and Greek letters over a black shadow one pixel right and below, as the tutor's panels and
// pages write them.
#pragma once

#include <cstdint>

namespace mufa {

// The string in colour 0 at (x + 1, y + 1), then in the colour at (x, y), in the current font.
void draw_shadowed_text(int16_t x, int16_t y, const char* text, int16_t colour);
// The same for Greek letters of size 2 (draw_greek), x moving on by the advance.
void draw_shadowed_greek(int16_t x, int16_t y, const char* keys, int16_t advance, int16_t colour);
// The small digits' number (draw_small_number) the same way.
void draw_shadowed_small_number(int16_t x, int16_t y, int16_t value, int16_t colour);

}  // namespace mufa
