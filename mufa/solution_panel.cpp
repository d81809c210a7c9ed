/*
 * Lays out formulas and values by fixed pixel offsets. An equation is one string with blank gaps,
 * and Greek letters, the subscript, the power and the derivative dots are then set into or over
 * it, so a changed string needs its offsets moved too. The offsets fit characters 8 pixels wide,
 * the font show_solution selects before drawing. It picks the equations by excitation_type, then
 * prints the values of isolation_data and what steady_response makes of them.
 */
#include "mufa/solution_panel.h"

#include <cstdio>
#include <initializer_list>

#include "dos/toolkit/gtext.h"
#include "mufa/isolation_model.h"
#include "mufa/shadowed_text.h"
#include "platform/pc/cp866.h"

namespace mufa {

namespace {

// Derivative dots over the letters, in the current colour.
void draw_dots(int16_t x, int16_t row, std::initializer_list<int> offsets) {
    for (int dx : offsets) toolkit::gtext_draw_string(".", static_cast<int16_t>(x + dx), row);
}

int16_t at(int16_t base, int offset) { return static_cast<int16_t>(base + offset); }

// The second line's row: two and a half steps below y.
int16_t second_line(int16_t y, int16_t step) { return static_cast<int16_t>(y + 2 * step + step / 2); }

}  // namespace

void draw_force_equations(int16_t x, int16_t y, int16_t step, int16_t colour) {
    const int16_t y1 = at(y, step);
    draw_shadowed_text(x, at(y1, 1), "m x + h x + C x = Fo cos(pt)", colour);
    // The dots use the colour draw_shadowed_text has just left set, so they come after it. Offsets
    // 15 and 18 straddle the x in column 2 (pixel 16); 64 is the x in column 8.
    draw_dots(x, at(y1, -7), {15, 18, 64});
    const int16_t y2 = second_line(y, step);
    draw_shadowed_text(x, at(y2, 1), "x + 2n x +    x = fo cos(pt)", colour);
    draw_dots(x, at(y2, -7), {-1, 2, 56});
    // The gap starts at column 11, pixel 88, where the Greek letter goes; its subscript and its
    // square share pixel 102, five rows apart.
    draw_shadowed_text(at(x, 102), at(y2, 4), "o", colour);
    draw_shadowed_greek(at(x, 88), at(y2, 2), "u", 10, colour);
    draw_shadowed_small_number(at(x, 102), at(y2, -1), 2, colour);
}

void draw_kinematic_equations(int16_t x, int16_t y, int16_t step, int16_t colour) {
    const int16_t y1 = at(y, step);
    draw_shadowed_text(x, at(y1, 1), "m x + h(x -  ) + C(x -  ) = 0", colour);
    draw_shadowed_greek(at(x, 91), at(y1, 2), "c", 10, colour);
    draw_shadowed_greek(at(x, 179), at(y1, 2), "c", 10, colour);
    draw_dots(x, at(y1, -7), {15, 18, 65});
    // The dot over the Greek letter sits one row higher than those over x.
    draw_dots(x, at(y1, -8), {95});
    const int16_t y2 = second_line(y, step);
    draw_shadowed_text(x, at(y2, 1), "x + 2n(x -  ) +    (x -  ) = 0", colour);
    draw_shadowed_greek(at(x, 83), at(y2, 2), "c", 10, colour);
    draw_shadowed_greek(at(x, 187), at(y2, 2), "c", 10, colour);
    draw_dots(x, at(y2, -7), {-1, 2, 57});
    draw_dots(x, at(y2, -8), {87});
    draw_shadowed_text(at(x, 142), at(y2, 4), "o", colour);
    draw_shadowed_greek(at(x, 128), at(y2, 2), "u", 10, colour);
    draw_shadowed_small_number(at(x, 142), at(y2, -1), 2, colour);
}

void show_solution(int16_t equations, int16_t x, int16_t y) {
    constexpr int16_t colour = 7;
    constexpr int16_t step = 13;
    toolkit::gtext_set_font(toolkit::font_8x14, 14);
    int16_t row = y;
    if (equations > 0) {
        draw_shadowed_text(at(x, 16), y, "Уравнение движения:"_cp866, colour);
        if (excitation_type == force_excitation)
            draw_force_equations(x, y, step, colour);
        else
            draw_kinematic_equations(x, y, step, colour);
        // With step 13 the second equation's subscript starts at y + 36 and, with its 14 rows and
        // the shadow, ends at y + 50, so values from y + 52 stay clear of it.
        row = at(y, 52);
    }
    const IsolationData& d = isolation_data;
    // The negated comparison stops on NaN as well as on zero and negative data; equations already
    // drawn stay on the screen.
    for (double v : {d.mass(), d.stiffness(), d.damping(), d.amplitude(), d.frequency()})
        if (!(v > 0.0)) return;
    const SteadyResponse r = steady_response(d, excitation_type);

    char line[80];
    // Takes the row before x, the reverse of draw_shadowed_text. The text is drawn at once, so the
    // next call may reuse the buffer.
    auto value_line = [&](int16_t line_y, int16_t line_x, const char* format, auto... values) {
        std::snprintf(line, sizeof line, format, values...);
        draw_shadowed_text(line_x, line_y, line, colour);
    };
    value_line(row, x, "m = %g кг"_cp866, d.mass());
    value_line(at(row, step), x, "C = %g Н/м"_cp866, d.stiffness());
    value_line(at(row, 2 * step), x, "h = %g Н*с/м"_cp866, d.damping());
    value_line(at(row, 3 * step), x, "n = %g 1/с"_cp866, r.n);
    const int16_t row5 = at(row, 4 * step);
    draw_shadowed_greek(x, at(row5, 1), "u", 10, colour);
    draw_shadowed_text(at(x, 13), at(row5, 3), "o", colour);
    value_line(row5, at(x, 24), "= %g 1/с = %g гц"_cp866, r.omega0, natural_frequency_hz(r.omega0));

    // Five value lines of 13 pixels and a gap of 6.
    const int16_t solution = at(row, 6 + 65);
    draw_shadowed_text(x, solution, "Решение: x = A cos(pt +  )"_cp866, colour);
    draw_shadowed_greek(at(x, 187), at(solution, 1), "g", 10, colour);
    value_line(at(solution, 19), x, "A = %g м"_cp866, r.amplitude);
    const int16_t phase_row = at(solution, 19 + step);
    // The leading blanks leave room for the Greek letter drawn next, as the gap at column 23 does
    // in the line above.
    value_line(phase_row, x, "  = %g гр"_cp866, phase_degrees(r.gamma));
    draw_shadowed_greek(x, at(phase_row, 1), "g", 10, colour);
    value_line(at(phase_row, step), x, "Кв = %g"_cp866, r.kv);
}

}  // namespace mufa
