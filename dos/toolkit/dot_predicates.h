// Which screen pixels the dot-matrix dump prints as dots. Each predicate reads the pixel's colour with
// the graphics library and answers 1 for a dot.
#pragma once

#include <cstdint>

namespace toolkit {

using DotPredicate = int16_t (*)(int16_t x, int16_t y);

// The colour dot_colour_match and dot_colour_differs compare with; -1 (the start value) makes
// dot_colour_match print light grey and the bright colours.
extern int16_t dot_colour;

int16_t dot_bright(int16_t x, int16_t y);            // colour above 8
int16_t dot_colour_match(int16_t x, int16_t y);      // dot_colour; with -1: 7 or above 8
int16_t dot_edges_and_bright(int16_t x, int16_t y);  // bright, or a dark pixel at an edge between dark colours
int16_t dot_dither_a(int16_t x, int16_t y);
int16_t dot_dither_b(int16_t x, int16_t y);
int16_t dot_dither_c(int16_t x, int16_t y);
int16_t dot_dark(int16_t x, int16_t y);              // 0 or 8
int16_t dot_colour_differs(int16_t x, int16_t y);    // not dot_colour

}  // namespace toolkit
