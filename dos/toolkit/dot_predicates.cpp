/*
 * Decides for one screen pixel whether it becomes a printed dot, from its colour alone or together
 * with its position or neighbours. The predicates share one signature and read the screen through
 * colour_at; two of them also compare with dot_colour, so it must be set before they are used.
 */
#include "dos/toolkit/dot_predicates.h"

#include "platform/graph/graph.h"

namespace toolkit {

int16_t dot_colour = -1;

namespace {

int16_t colour_at(int16_t x, int16_t y) { return graph::_getpixel(x, y); }

// A grid of every n-th pixel across and down: the dithers print mid-tone colours as sparse dots.
bool on_grid(int16_t x, int16_t y, int n) { return x % n == 0 && y % n == 0; }

}  // namespace

int16_t dot_bright(int16_t x, int16_t y) { return colour_at(x, y) > 8; }

int16_t dot_colour_match(int16_t x, int16_t y) {
    const int16_t c = colour_at(x, y);
    if (dot_colour == -1) return c == 7 || c > 8;
    return c == dot_colour;
}

// A neighbour of 8 or more vetoes the dot, whatever the others hold: 0 beside 0, 0, 7, 0 gives 1,
// but beside 0, 0, 7, 8 it gives 0.
int16_t dot_edges_and_bright(int16_t x, int16_t y) {
    const int16_t c = colour_at(x, y);
    if (c > 8) return 1;
    const int16_t neighbours[] = {colour_at(x - 1, y), colour_at(x + 1, y), colour_at(x, y - 1), colour_at(x, y + 1)};
    bool differs = false;
    for (const int16_t n : neighbours) {
        if (n > 7) return 0;
        if (n != c) differs = true;
    }
    return differs;
}

// The grid step sets the density: 6 prints one pixel in 36, 5 one in 25, 4 one in 16.
int16_t dot_dither_a(int16_t x, int16_t y) {
    const int16_t c = colour_at(x, y);
    if (c >= 9 && c <= 15) return 1;
    if (c == 1) return on_grid(x, y, 6);
    if (c == 2) return on_grid(x, y, 5);
    if (c >= 3 && c <= 7) return on_grid(x, y, 4);
    return 0;
}

int16_t dot_dither_b(int16_t x, int16_t y) {
    const int16_t c = colour_at(x, y);
    if (c == 7 || (c >= 9 && c <= 15)) return 1;
    if (c >= 2 && c <= 6) return on_grid(x, y, 4);
    return 0;
}

int16_t dot_dither_c(int16_t x, int16_t y) {
    const int16_t c = colour_at(x, y);
    if (c >= 9 && c <= 15) return 1;
    if (c == 2) return on_grid(x, y, 2);
    if (c == 6) return on_grid(x, y, 3);
    if (c == 7) return on_grid(x, y, 5);
    return 0;
}

int16_t dot_dark(int16_t x, int16_t y) {
    const int16_t c = colour_at(x, y);
    return c == 0 || c == 8;
}

int16_t dot_colour_differs(int16_t x, int16_t y) { return colour_at(x, y) != dot_colour; }

}  // namespace toolkit
