/*
 * Draws each item twice, shadow first, because a shadow drawn second would cover parts of the
 * letters. The string takes its colour from the graphics state, so draw_shadowed_text leaves the
 * caller's colour set on return; Greek letters and small digits get theirs as an argument.
 */
#include "mufa/shadowed_text.h"

#include "dos/toolkit/greek.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/small_digits.h"
#include "platform/graph/graph.h"

namespace mufa {

void draw_shadowed_text(int16_t x, int16_t y, const char* text, int16_t colour) {
    graph::_setcolor(0);
    toolkit::gtext_draw_string(text, static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1));
    graph::_setcolor(colour);
    toolkit::gtext_draw_string(text, x, y);
}

void draw_shadowed_greek(int16_t x, int16_t y, const char* keys, int16_t advance, int16_t colour) {
    toolkit::draw_greek(keys, 2, static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1), advance, 0);
    toolkit::draw_greek(keys, 2, x, y, advance, colour);
}

void draw_shadowed_small_number(int16_t x, int16_t y, int16_t value, int16_t colour) {
    toolkit::draw_small_number(static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1), value, 0);
    toolkit::draw_small_number(x, y, value, colour);
}

}  // namespace mufa
