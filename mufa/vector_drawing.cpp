/*
 * Draws lines, arrows and arcs by moving the graphics library's pen and drawing to the next point,
 * with real coordinates cut to pixels by to_pixel(). The arrow routines set the colour once, and
 * their heads are then drawn in that current colour. Arrows and dimension lines share one choice:
 * horizontal and vertical lines get the fixed strokes of stroke_head(), oblique ones the computed
 * triangle of draw_arrow_head(). Screen rows grow downwards while angles are counted
 * counter-clockwise, hence the minus signs on the sines.
 */
#include "mufa/vector_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "dos/toolkit/context.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/pixel_value.h"
#include "platform/graph/graph.h"

namespace mufa {

// Read at each draw_arrow_head() call, so a change affects only oblique heads drawn later. Arcs
// take their own aspect as an argument, and the four-stroke heads are not stretched.
double screen_aspect = 1.4;

namespace {

using toolkit::to_pixel;

constexpr double pi = 3.141592653592;
constexpr double half_pi = 1.5707963;

// The head of four short strokes at the tip (x, y) of a horizontal or vertical line; s is the line's
// direction (+1 towards larger coordinates).
void stroke_head(int x, int y, int s, bool horizontal) {
    struct Stroke {
        int across, from, to;
    };
    // Offset across the line, then the distances behind the tip where the stroke starts and ends.
    // With the tip at x = 130 and s = 1, the rows next to the line are lit from 127 to 121 and the
    // outer ones from 124 to 120. The size is fixed: the callers' head length only decides whether
    // a head is drawn.
    static constexpr Stroke strokes[] = {{-1, 3, 9}, {1, 3, 9}, {-2, 6, 10}, {2, 6, 10}};
    for (const Stroke& k : strokes) {
        if (horizontal)
            draw_line(x - k.from * s, y + k.across, x - k.to * s, y + k.across);
        else
            draw_line(x + k.across, y - k.from * s, x + k.across, y - k.to * s);
    }
}

// The differences are squared as doubles, since the square of a large one would overflow an int.
double segment_length(int x1, int y1, int x2, int y2) {
    const double dx = x2 - x1, dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

void draw_line_in(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
    graph::_setcolor(colour);
    draw_line(x1, y1, x2, y2);
}

}  // namespace

void draw_line(double x1, double y1, double x2, double y2) {
    graph::_moveto(to_pixel(x1), to_pixel(y1));
    graph::_lineto(to_pixel(x2), to_pixel(y2));
}

void fill_rectangle(int16_t colour, double x1, double y1, double x2, double y2) {
    graph::_setcolor(colour);
    graph::_rectangle(graph::_GFILLINTERIOR, to_pixel(x1), to_pixel(y1), to_pixel(x2), to_pixel(y2));
}

void draw_text_at(const char* text, double x, double y) {
    toolkit::gtext_draw_string(text, to_pixel(x), to_pixel(y));
}

void draw_arrow_head(int16_t tip_x, int16_t tip_y, int16_t other_x, int16_t other_y, int16_t at_x, int16_t at_y,
                     double length, int16_t head) {
    // Written as a negation so that a NaN is turned away along with zero, before the division
    // below.
    if (!(length > 0.0)) return;
    // The clamp keeps asin from returning NaN if the length given is a little short. For a segment
    // from (100, 100) to (160, 130) this is asin(-30 / 67.08), about -0.46: to the right and down.
    double a = std::asin(std::clamp((other_y - tip_y) / length, -1.0, 1.0));
    // asin covers only directions to the right; one to the left is mirrored about the vertical.
    if (tip_x < other_x) a = pi - a;
    // Nearly level heads open twice as wide: at length 10 the corners lie 2 rows off the line,
    // where 0.12 would leave only 1 after truncation.
    const double half_opening = std::fabs(a) < 0.01 || std::fabs(a - pi) < 0.01 ? 0.24 : 0.12;
    // The offset is truncated before it is added, so corners are drawn in towards the tip on
    // either side.
    auto corner_x = [&](double angle) { return at_x + to_pixel(head * std::cos(angle) * screen_aspect); };
    auto corner_y = [&](double angle) { return at_y - to_pixel(head * std::sin(angle)); };
    const double back = a + pi;
    graph::_moveto(at_x, at_y);
    graph::_lineto(to_pixel(corner_x(back + half_opening)), to_pixel(corner_y(back + half_opening)));
    graph::_lineto(to_pixel(corner_x(back - half_opening)), to_pixel(corner_y(back - half_opening)));
    graph::_lineto(at_x, at_y);
}

void draw_arrow(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour, int16_t head) {
    draw_line_in(x1, y1, x2, y2, colour);
    const double length = segment_length(x1, y1, x2, y2);
    // The whole part counts: a length of 9.9 gets no head of 10. This also stops a line of zero
    // length before a direction is chosen for it, given a positive head.
    if (std::trunc(length) < head) return;
    if (y1 == y2)
        stroke_head(x2, y2, x2 < x1 ? -1 : 1, true);
    else if (x1 == x2)
        stroke_head(x2, y2, y1 < y2 ? 1 : -1, false);
    else
        draw_arrow_head(x2, y2, x1, y1, x2, y2, length, head);
}

void draw_dimension_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour, int16_t head) {
    draw_line_in(x1, y1, x2, y2, colour);
    const double length = segment_length(x1, y1, x2, y2);
    if (std::trunc(length) < 2.0 * head) return;
    if (y1 == y2) {
        const int s = x2 < x1 ? -1 : 1;
        stroke_head(x2, y2, s, true);
        // The opposite sign turns this head round, so that both point outwards.
        stroke_head(x1, y1, -s, true);
    } else if (x1 == x2) {
        const int s = y1 < y2 ? 1 : -1;
        stroke_head(x2, y2, s, false);
        stroke_head(x1, y1, -s, false);
    } else {
        draw_arrow_head(x2, y2, x1, y1, x2, y2, length, head);
        draw_arrow_head(x1, y1, x2, y2, x1, y1, length, head);
    }
}

void draw_thick_arrow(int16_t x_from, int16_t x_to, int16_t y, int16_t colour, int16_t head) {
    const int a = x_from, b = x_to;
    graph::_setcolor(colour);
    draw_line(a, y, b - 1, y);
    if (std::abs(a - b) >= 2) {
        draw_line(a, y - 1, b, y - 1);
        draw_line(a, y + 1, b - 1, y + 1);
    }
    if (std::abs(a - b) < head) return;
    // A kite: the tip, the two barbs and a point behind them.
    const int back = a < b ? -1 : 1;
    // For b = 130 and head = 10, pointing right: tip (130, 100), barbs (120, 97) and (120, 103),
    // rear point (117, 100) on row 100.
    graph::_moveto(to_pixel(b), y);
    graph::_lineto(to_pixel(b + back * head), to_pixel(y - 3));
    graph::_lineto(to_pixel(b + back * (head + 3)), y);
    graph::_lineto(to_pixel(b + back * head), to_pixel(y + 3));
    graph::_lineto(to_pixel(b), y);
}

void draw_arc_arrow(int16_t head_flag, int16_t cx, int16_t cy, int16_t r, double start, double sweep, double aspect,
                    int16_t colour) {
    graph::_setcolor(colour);
    // The arc length |sweep| * r divided into pieces of about 5 pixels: a quarter circle of radius
    // 50 gives 15 chords.
    const int chords = to_pixel(std::fabs(sweep) / 5.0 * r);
    // At least one chord, as the loop divides by k.
    const int k = std::max(chords, 1);
    auto at_x = [&](double angle) { return to_pixel(cx + std::trunc(r * std::cos(angle) * aspect)); };
    auto at_y = [&](double angle) { return to_pixel(cy - std::trunc(r * std::sin(angle))); };
    graph::_moveto(at_x(start), at_y(start));
    for (int j = 1; j <= k; ++j) {
        // Computed afresh from the start, so rounding errors do not add up along the arc.
        const double angle = start + sweep * j / k;
        graph::_lineto(at_x(angle), at_y(angle));
    }
    if (head_flag == 0 || r <= 9 || chords < 1) return;
    const double end = start + sweep;
    const int16_t x = at_x(end), y = at_y(end);
    // Both strokes run 10 back along the tangent, turned by 0.1 and -0.3 from it; a negative sweep
    // mirrors the signs. For a quarter arc ending at (300, 150) they end at (309, 150) and (309,
    // 152).
    const double l = sweep < 0 ? -10.0 : 10.0;
    const double first = sweep < 0 ? end - 0.1 : end + 0.1;
    const double second = sweep < 0 ? first + 0.4 : first - 0.4;
    for (double theta : {first, second})
        draw_line(x, y, x - to_pixel(aspect * l * std::cos(theta + half_pi)), y + to_pixel(l * std::sin(theta + half_pi)));
}

void place_vector_label(const char* text, int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t colour) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // An end at x = 639 gives 642, held to 627 on a screen whose last column is 639.
    const int x = std::clamp(x1 < x0 ? x1 - 3 : x1 + 3, 0, std::max(0, toolkit::screen_max_x - 12));
    // A level vector counts as pointing up, so its label goes above the end.
    const int y = std::clamp(y0 < y1 ? y1 + 2 : y1 - 9, 0, std::max(0, toolkit::screen_max_y - 12));
    graph::_setcolor(colour);
    toolkit::gtext_draw_string(text, static_cast<int16_t>(x), static_cast<int16_t>(y));
}

}  // namespace mufa
