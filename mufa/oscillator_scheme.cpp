/*
 * Draws the oscillator at a given instant. draw_oscillator turns metres into pixels with one
 * scale, places the mass and the support, adds the coordinate marks if asked, and then fits the
 * spring and the damper between the two. Whether the support is a wall or a moving base comes from
 * the shared excitation_type, not from an argument, so a caller wanting a certain type must set it
 * first. Drawing leaves the 8x8 font selected. draw_oscillator_at_rest is the same drawing with
 * fixed sizes and no displacement.
 */
#include "mufa/oscillator_scheme.h"

#include <algorithm>
#include <cmath>

#include "dos/toolkit/context.h"
#include "dos/toolkit/greek.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/pixel_value.h"
#include "mufa/isolation_model.h"
#include "mufa/vector_drawing.h"
#include "platform/graph/graph.h"

namespace mufa {

namespace {

using toolkit::to_pixel;

// Teeth of the spring over its free length: fewer for longer springs, which get longer straight ends.
int spring_teeth(int free_length) {
    // The main screen's spring is 160 - 25 - 20 = 115 pixels long and gets (115 - 16) / 8 = 12
    // teeth. Below 24 pixels the result is under 1, and draw_spring falls back to a line.
    if (free_length > 200) return (free_length - 80) / 8;
    if (free_length > 150) return (free_length - 40) / 8;
    return (free_length - 16) / 8;
}

// The spring from the support to the mass's side on row y, its pitch stretched by the relative motion
// (metres); a spring with no room for a tooth is a straight line.
void draw_spring(int xs, int y, int mass_side, int free_length, double relative, double scale) {
    const int teeth = spring_teeth(free_length);
    if (teeth < 1) {
        draw_line(xs, y, mass_side, y);
        return;
    }
    // The straight end at the support is taken from the free length, so it stays the same while
    // the spring works: (115 - 96) / 2 = 9.5 pixels for 12 teeth.
    const double lead = std::max(0.0, (free_length - 8.0 * teeth) / 2.0);
    // Each tooth takes an equal share of the stretch. With 9 teeth and a stretch of 16 pixels, the
    // pitch grows from 8 to about 9.8 pixels.
    const double half_pitch = (8.0 + relative / (scale * teeth)) / 2.0;
    double x = xs + lead;
    // The _lineto calls below carry on from the end of this line, so nothing that moves the
    // current position may come between them.
    draw_line(xs, y, x, y);
    for (int t = 0; t < teeth; ++t) {
        x += half_pitch;
        graph::_lineto(to_pixel(x), to_pixel(y + 7));
        x += half_pitch;
        graph::_lineto(to_pixel(x), to_pixel(y - 7));
    }
    // The last tooth ends 7 pixels above the row; half a pitch more brings the line back to it,
    // and the final stroke takes up what is left to the mass.
    x += half_pitch;
    graph::_lineto(to_pixel(x), to_pixel(y));
    graph::_lineto(to_pixel(mass_side), to_pixel(y));
}

// The damper on row y: a filled cylinder fixed to the support, open towards the mass, and the piston on
// the mass's rod.
void draw_damper(int xs, int y, int mass_side, int free_length, double travel, double relative, double scale,
                 int16_t line_colour) {
    const int xc = xs + 6;
    // Half the cylinder's length is the greatest travel plus 4 pixels, so the piston, which starts
    // from the middle, has room both ways. A travel of 2.15 at 1/16 per pixel gives 34 + 4 = 38.
    int half = to_pixel(travel / scale) + 4;
    // A cylinder longer than the gap is cut down to fit: with 60 pixels free, a half of 38 becomes
    // 28.
    if (2 * half > free_length) half = free_length / 2 - 2;
    const int xp = xc + half + to_pixel(relative / scale);
    const int end = xc + 2 * half;
    graph::_setcolor(3);
    graph::_rectangle(graph::_GFILLINTERIOR, to_pixel(xc + 1), to_pixel(y - 4), to_pixel(end - 1), to_pixel(y + 4));
    graph::_setcolor(line_colour);
    draw_line(xs, y, xc, y);
    draw_line(xp, y, mass_side, y);
    for (int dx = -1; dx <= 1; ++dx) draw_line(xp + dx, y - 3, xp + dx, y + 3);
    draw_line(xp - 3, y - 3, xp + 3, y - 3);
    draw_line(xp - 3, y + 3, xp + 3, y + 3);
    // The cylinder's outline, open at the right.
    const int outline[][2] = {{end + 3, y - 2}, {end, y - 2}, {end, y - 5}, {xc, y - 5},
                              {xc, y + 5},      {end, y + 5}, {end, y + 2}, {end + 3, y + 2}};
    graph::_moveto(to_pixel(outline[0][0]), to_pixel(outline[0][1]));
    for (const auto& [x, yy] : outline) graph::_lineto(to_pixel(x), to_pixel(yy));
}

}  // namespace

int16_t draw_oscillator(int16_t x0, int16_t y0, int16_t half_width, int16_t half_height, int16_t support_x,
                        int16_t marks, double displacement, double mass_amplitude, int16_t amplitude_pixels,
                        double base_displacement, double base_amplitude, int16_t& support_drawn, int16_t line_colour,
                        int16_t mass_colour, int16_t mark_colour, double& scale) {
    const int c = half_width, d = half_height;
    const int free_length = x0 - c - support_x;
    // The caller's variable receives the scale, so passing it again keeps later pictures in the
    // same proportion. The negated test also catches a NaN.
    if (!(scale > 0.0)) {
        scale = amplitude_pixels > 0 ? mass_amplitude / amplitude_pixels : 1.0;
        if (!(scale > 0.0) || !std::isfinite(scale)) scale = 1.0;
    }
    const double s = scale;
    toolkit::gtext_set_font(toolkit::font_8x8, 8);

    // Truncation works alike on both sides of the rest position: 3.75 pixels become 3 and -3.75
    // become -3.
    const int xm = to_pixel(x0 + std::trunc(displacement / s));
    graph::_setcolor(mass_colour);
    graph::_rectangle(graph::_GFILLINTERIOR, to_pixel(xm - c + 1), to_pixel(y0 - d + 1), to_pixel(xm + c - 1),
                      to_pixel(y0 + d - 1));
    graph::_setcolor(line_colour);
    graph::_rectangle(graph::_GBORDER, to_pixel(xm - c), to_pixel(y0 - d), to_pixel(xm + c), to_pixel(y0 + d));
    draw_text_at("m", xm - 4, y0 - 3);

    const int xs = to_pixel(support_x + std::trunc(base_displacement / s));
    support_drawn = static_cast<int16_t>(xs);
    for (int dx = -1; dx <= 1; ++dx) draw_line(xs + dx, y0 - d, xs + dx, y0 + d);
    const bool force = excitation_type == force_excitation;
    if (force) {
        const int step = toolkit::screen_max_y < 479 ? 5 : 7;  // the hatching's slope follows the pixels' shape
        for (int y = y0 - d; y <= y0 + d - step; y += step) draw_line(xs - 1, y, xs - 8, y + step);
        graph::_setpixel(to_pixel(xs - 8), to_pixel(y0 - d));
    }

    if (marks > 0) {
        const int yb = y0 + d;
        auto coordinate_mark = [&](int x, int16_t colour) {
            draw_dimension_line(to_pixel(x - 30), to_pixel(yb + 20), to_pixel(x + 30), to_pixel(yb + 20), colour, 10);
            draw_line(x, yb + 1, x, yb + 20);
            draw_text_at("o", x - 2, yb + 21);
        };
        // This mark stays at the rest position x0 while the mass moves; the base's mark below
        // follows the support as drawn.
        coordinate_mark(x0, mark_colour);
        draw_text_at("x", x0 + 31, yb + 21);
        if (force) {
            draw_arrow(to_pixel(x0 + c + 1), y0, to_pixel(x0 + c + 80), y0, 12, 10);
            draw_text_at("F=Fo cos(pt)", x0 + c + 5, y0 + 5);
        } else {
            coordinate_mark(xs, 12);
            toolkit::draw_greek("cc", 2, to_pixel(xs + 11), to_pixel(yb + 24), 20, 12);
            // The blanks after the equals sign leave room for the second Greek letter, and the "o"
            // set 3 pixels lower is its subscript.
            draw_text_at("=   cos(pt)", xs + 23, yb + 26);
            draw_text_at("o", xs + 44, yb + 29);
        }
    }

    // The marks may have changed the current colour, and draw_spring draws in whatever colour is
    // set.
    graph::_setcolor(line_colour);
    // Only the difference deforms the spring and moves the piston; if mass and base shift equally,
    // both parts keep their shape.
    const double relative = displacement - base_displacement;
    // The spring and the damper lie at equal distances above and below the mass's centre: for y0 =
    // 50 and d = 40 on rows 36 and 64.
    draw_spring(xs, y0 - d + 2 * d / 3, xm - c, free_length, relative, s);
    draw_damper(xs, y0 + d - 2 * d / 3, xm - c, free_length, 1.05 * mass_amplitude + 1.1 * base_amplitude, relative,
                s, line_colour);
    return static_cast<int16_t>(xm);
}

void draw_oscillator_at_rest() {
    const int16_t shift = static_cast<int16_t>(60 * excitation_type);
    int16_t support = 0;
    // Zero makes draw_oscillator work out the scale, here 0.1 / 30 metres per pixel. The amplitude
    // of 0.1 also sets the cylinder's length, although nothing is displaced.
    double scale = 0.0;
    draw_oscillator(static_cast<int16_t>(160 + shift), 50, 25, 40, static_cast<int16_t>(20 + shift), 1, 0.0, 0.1, 30,
                    0.0, 0.0, support, 14, 2, 7, scale);
}

}  // namespace mufa
