// Arrows, dimension lines and arcs of the tutor's pictures: the scheme, the graphs' axes and the help
// pages' vectors. Lines are drawn in the current line style.
#pragma once

#include <cstdint>

namespace mufa {

// The factor by which horizontal offsets of arrow heads and arcs are stretched, so that angles look
// right on the screen's non-square pixels (1.4 on the 640 x 350 screen).
extern double screen_aspect;

// The pictures' primitives, at points given in reals, each coordinate truncated to its pixel: a line in
// the current colour and line style, a rectangle filled in the colour, a text in the current font and
// colour.
void draw_line(double x1, double y1, double x2, double y2);
void fill_rectangle(int16_t colour, double x1, double y1, double x2, double y2);
void draw_text_at(const char* text, double x, double y);

// A line from (x1, y1) to (x2, y2) in the colour with a head of length `head` at (x2, y2); no head when
// the line is shorter than that. Horizontal and vertical lines get a head of four short strokes, oblique
// ones the triangle of draw_arrow_head.
void draw_arrow(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour, int16_t head);
// A line with heads at both ends pointing outwards; none when it is shorter than twice the head.
void draw_dimension_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour, int16_t head);
// The oblique head, a closed triangle in the current colour, for the segment from (other_x, other_y) to
// (tip_x, tip_y) of the given length, drawn with its tip at (at_x, at_y).
void draw_arrow_head(int16_t tip_x, int16_t tip_y, int16_t other_x, int16_t other_y, int16_t at_x, int16_t at_y,
                     double length, int16_t head);
// A horizontal arrow three pixels thick from x_from to x_to on row y, with an outlined head of length
// `head` when the arrow is at least that long.
void draw_thick_arrow(int16_t x_from, int16_t x_to, int16_t y, int16_t colour, int16_t head);
// The arc of radius r around (cx, cy) from the start angle over the sweep (radians, counter-clockwise
// when positive), horizontal offsets stretched by the aspect, in chords of equal angle; with the head
// flag a head at its end (for radii above 9).
void draw_arc_arrow(int16_t head_flag, int16_t cx, int16_t cy, int16_t r, double start, double sweep, double aspect,
                    int16_t colour);
// A label beside the end (x1, y1) of a vector from (x0, y0), on the side it points to, kept 12 pixels
// inside the right and bottom edges of the screen; in the current font.
void place_vector_label(const char* text, int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t colour);

}  // namespace mufa
