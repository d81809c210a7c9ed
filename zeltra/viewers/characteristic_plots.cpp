/*
 * Draws a link's stiffness or damping characteristic in a window, with one set of routines serving
 * both quantities through a record of texts and choices. The two public entry points hand that
 * record to a dispatcher, which looks at the link. A polynomial link is sampled into the caller's
 * data set after the user types a range, and plot_curves draws it. A piecewise link has its
 * tension or compression record drawn straight from the model, by a routine that computes every
 * point first because the scales depend on the value range.
 */
#include "zeltra/viewers/characteristic_plots.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_menus.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/number_fields.h"
#include "dos/toolkit/power.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "zeltra/model/characteristic.h"
#include "zeltra/viewers/curve_plot.h"
#include "zeltra/viewers/plot_frame.h"
#include "zeltra/viewers/title_line.h"

namespace zeltra {

namespace {

// 51 points make 50 equal steps. The number is also the row length passed to plot_curves, so the
// caller's data set must have at least 2 rows of exactly this length, or the curve would be read
// from the wrong place.
constexpr int16_t polynomial_points = 51;
constexpr int steps_per_section = 8;

// The texts and records that tell the two characteristics apart.
struct CharacteristicTexts {
    const char* range_prompt;
    const char* polynomial_title;
    int record_offset;  // from the link kind, before the tension (0) or compression (1) choice
    const char* piecewise_title;
    bool stiffness;
};

const CharacteristicTexts stiffness_texts = {" Smax [м] = "_cp866, "Жесткостная характеристика связи %d"_cp866, 0,
                                             "Жесткость связи %d. %s"_cp866, true};
const CharacteristicTexts damping_texts = {" Vmax [м/c] = "_cp866, "Демпфирующая характеристика связи %d"_cp866, 2,
                                           "Демпфирование связи %d. %s"_cp866, false};

CharacteristicPlot plot_polynomial(const CharacteristicTexts& t, const ProgramModel& model, int16_t link, int16_t x0,
                                   int16_t y0, int16_t x1, int16_t y1, DataSet& data) {
    select_plot_font();
    toolkit::gtext_draw_string(t.range_prompt, static_cast<int16_t>(x0 + 2), static_cast<int16_t>(y0 + 139));
    const double answer = toolkit::graph_input_float(static_cast<int16_t>(x0 + 126), static_cast<int16_t>(y0 + 139), 1, 1);
    if (answer < -1e30) return CharacteristicPlot::none;

    const int degree = t.stiffness ? model.dimensions.stiffness_degree : model.dimensions.damping_degree;
    // A typed 5 or -5 gives h = 5 / 50 = 0.1 and arguments 0, 0.1 and so on up to 5. A typed 0
    // puts every point at 0, and plot_curves then finds no x range and stops early.
    const double h = std::fabs(answer) / (polynomial_points - 1);
    const auto argument = data.row(0), value = data.row(1);
    for (int i = 0; i < polynomial_points; ++i) {
        // Narrowed to a float before the powers are taken, so the polynomial is evaluated at the
        // very argument that is stored in row 0.
        const auto x = static_cast<float>(i * h);
        double v = t.stiffness ? model.stiffness_coefficient(link, 0) : model.damping_coefficient(link, 0);
        for (int k = 1; k <= degree; ++k) {
            const double c = t.stiffness ? model.stiffness_coefficient(link, k) : model.damping_coefficient(link, k);
            v += c * toolkit::power_f(x, static_cast<int16_t>(k));
        }
        argument[static_cast<std::size_t>(i)] = x;
        // Beyond a float the value is infinite: the plotter leaves it out.
        value[static_cast<std::size_t>(i)] =
            std::fabs(v) <= std::numeric_limits<float>::max() || std::isnan(v) ? static_cast<float>(v)
                                                                               : std::copysign(HUGE_VALF, static_cast<float>(v));
    }
    char title[80];
    std::snprintf(title, sizeof title, t.polynomial_title, link);
    draw_window_title(x0, y0, title);
    plot_curves(data.values(), 0, polynomial_points - 1, polynomial_points, 1, 1, 0, 1, x0, y0, x1, y1, 0, "", 0.0f);
    return CharacteristicPlot::polynomial;
}

CharacteristicPlot plot_piecewise(const CharacteristicTexts& t, const ProgramModel& model, int16_t link, int16_t x0,
                                  int16_t y0, int16_t x1, int16_t y1) {
    static const char* const sides[] = {" Растяжение "_cp866, " Сжатие "_cp866};
    int16_t side = 0;
    toolkit::graph_menu_bar(&side, sides, 0, 1, static_cast<int16_t>(x0 + 9), static_cast<int16_t>(y0 + 138), 1, 0, 0,
                            toolkit::use_mouse, 5, 1, 14, 14);
    if (side > 1) return CharacteristicPlot::none;
    // Four records follow from link_kind: stiffness in tension and compression at +0 and +1,
    // damping at +2 and +3. With a link_kind of 10, damping in compression takes record 10 + 2 + 1
    // = 13.
    const int record = model.links[static_cast<std::size_t>(link)].link_kind + t.record_offset + side;
    char title[80];
    std::snprintf(title, sizeof title, t.piecewise_title, link, sides[side]);
    draw_window_title(x0, y0, title);
    // The call needs somewhere to write these, but neither they nor its result is used here, so a
    // record that cannot be drawn still counts as piecewise.
    float largest = 0, smallest = 0;
    plot_piecewise_characteristic(model.characteristics[static_cast<std::size_t>(record)], 1, 14, 15, x0, y0, x1, y1,
                                  0.0f, &largest, &smallest);
    return CharacteristicPlot::piecewise;
}

CharacteristicPlot plot_characteristic(const CharacteristicTexts& t, const ProgramModel& model, int16_t link,
                                       int16_t x0, int16_t y0, int16_t x1, int16_t y1, DataSet& data) {
    if (is_piecewise(model.links[static_cast<std::size_t>(link)])) return plot_piecewise(t, model, link, x0, y0, x1, y1);
    return plot_polynomial(t, model, link, x0, y0, x1, y1, data);
}

// Hides the pointer while the plot draws.
class PointerHidden {
public:
    PointerHidden() {
        if (toolkit::use_mouse) toolkit::pointer_hide();
    }
    ~PointerHidden() {
        if (toolkit::use_mouse) toolkit::pointer_show();
    }
    PointerHidden(const PointerHidden&) = delete;
    PointerHidden& operator=(const PointerHidden&) = delete;
};

}  // namespace

CharacteristicPlot plot_stiffness_characteristic(const ProgramModel& model, int16_t link, int16_t x0, int16_t y0,
                                                 int16_t x1, int16_t y1, DataSet& data) {
    return plot_characteristic(stiffness_texts, model, link, x0, y0, x1, y1, data);
}

CharacteristicPlot plot_damping_characteristic(const ProgramModel& model, int16_t link, int16_t x0, int16_t y0,
                                               int16_t x1, int16_t y1, DataSet& data) {
    return plot_characteristic(damping_texts, model, link, x0, y0, x1, y1, data);
}

// Works in two passes: the first fills a table of values and finds their range, the second draws
// from that table, so each point is evaluated once. *largest and *smallest are written only after
// every check has passed; on results 1 and 2 they keep what the caller put there.
int16_t plot_piecewise_characteristic(const PiecewiseCharacteristic& record, int16_t window_colour,
                                      int16_t curve_colour, int16_t label_colour, int16_t x0, int16_t y0, int16_t x1,
                                      int16_t y1, float reference, float* largest, float* smallest) {
    // Destroyed on every return below, so the early results 1 and 2 show the pointer again as
    // well.
    const PointerHidden hidden;
    if (window_colour < 0 || window_colour > 8) window_colour = 0;
    const int16_t grid = window_colour == 7 ? 0 : 15;

    PlotArea a;
    a.xl = static_cast<int16_t>(x0 + 8);
    a.yt = static_cast<int16_t>(y0 + 15);
    a.xr = static_cast<int16_t>(x1 - 8);
    a.yb = static_cast<int16_t>(y1 - 15);
    graph::_setlinestyle(solid_line);
    graph::_setcolor(window_colour);
    graph::_rectangle(graph::_GFILLINTERIOR, x0, y0, x1, y1);
    graph::_setlinestyle(frame_dashes);
    graph::_setcolor(grid);
    graph::_rectangle(graph::_GBORDER, a.xl, a.yt, a.xr, a.yb);
    graph::_setlinestyle(solid_line);

    // A record of no sections (the file allows it) has no argument range.
    const int n = record.section_count();
    // The upper bound also protects the values table, which has rows for sections up to
    // MAX_SECTIONS.
    if (n < 1 || n > MAX_SECTIONS) return 2;
    // Sections count from 1 and take six entries each: section 1 has its start at index 1 and its
    // end at index 2, section 2 at 7 and 8.
    const auto start = [&](int s) { return static_cast<double>(record.value[static_cast<std::size_t>(6 * s - 5)]); };
    const auto end = [&](int s) { return static_cast<double>(record.value[static_cast<std::size_t>(6 * s - 4)]); };
    // Only the two outer ends are read, so the sections must lie in ascending order for this to be
    // the whole argument range.
    double smax = end(n), smin = start(1);

    // The values of the 9 points of each section; one that is not finite is not drawn.
    double ymax = -9e33, ymin = 9e33;
    double values[MAX_SECTIONS + 1][steps_per_section + 1];
    for (int s = 1; s <= n; ++s) {
        const double h = (end(s) - start(s)) / steps_per_section;
        // This also catches a section whose end lies before its start, as h is then negative.
        if (h < 1e-15) return 1;
        for (int q = 0; q <= steps_per_section; ++q) {
            const double v = evaluate_characteristic(start(s) + q * h, s, record);
            values[s][q] = v;
            if (!std::isfinite(v)) continue;
            ymax = std::max(ymax, v);
            ymin = std::min(ymin, v);
        }
    }
    // Taken before the reference joins the range, so the legend shows the curve's own smallest
    // value: with values 2 to 7 and reference 0 it gives 2, while *smallest becomes 0.
    const double smallest_value = ymin;
    // The argument axis reaches back to 0 when the first section begins later, so sections
    // covering 2 to 5 are drawn on 0 to 5.
    if (smin > 0) smin = 0;
    ymax = std::max(ymax, static_cast<double>(reference));
    ymin = std::min(ymin, static_cast<double>(reference));
    // Written as a negation so that a NaN at an outer end stops here too; it gets past the h test
    // above, because a comparison with NaN is false.
    if (!(smin < smax)) return 2;
    *largest = static_cast<float>(ymax);
    *smallest = static_cast<float>(ymin);

    a.xmin = smin;
    a.xmax = smax;
    a.ymin = ymin;
    a.ymax = ymax;
    set_plot_scales(a);

    // Section borders where each section ends, measured from the start of the argument range.
    select_plot_font();
    int16_t previous = a.xl;
    for (int s = 1; s <= n; ++s) {
        const int16_t xs = plot_x(a, end(s));
        if (s < n) {
            graph::_setlinestyle(grid_dots);
            graph::_setcolor(grid);
            draw_line(xs, a.yt, xs, a.yb);
        }
        char number[8];
        std::snprintf(number, sizeof number, "%d", s);
        // Centres the number between the borders, taking off 4 pixels for half a digit and 4 more
        // for a second digit: with borders at 100 and 160, section 3 goes to 126 and section 12 to
        // 122.
        const int x = (xs + previous) / 2 - 4 - (s > 9 ? 4 : 0);
        graph::_setlinestyle(solid_line);
        draw_text(number, static_cast<int16_t>(x), static_cast<int16_t>(y0 + 2), label_colour);
        previous = xs;
    }

    const int16_t gy = horizontal_grid_count(a);
    graph::_setcolor(grid);
    draw_vertical_axis(a, vertical_axis_place(a).x);
    const int16_t yref = plot_y(a, reference);
    draw_zero_line(a, yref);

    graph::_setlinestyle(solid_line);
    graph::_setcolor(curve_colour);
    for (int s = 1; s <= n; ++s) {
        const double h = (end(s) - start(s)) / steps_per_section;
        // Each section starts a new polyline, so where two sections meet at different values no
        // line joins them.
        bool drawing = false;
        for (int q = 0; q <= steps_per_section; ++q) {
            if (!std::isfinite(values[s][q])) {
                drawing = false;
                continue;
            }
            const int16_t px = plot_x(a, start(s) + q * h), py = plot_y(a, values[s][q]);
            if (drawing)
                graph::_lineto(px, py);
            else
                graph::_moveto(px, py);
            drawing = true;
        }
    }

    graph::_setcolor(grid);
    draw_horizontal_grid(a, yref, gy, std::max(std::fabs(ymin), std::fabs(ymax)), ymax > 0, ymin < 0);
    graph::_setlinestyle(solid_line);
    const auto legend_y = static_cast<int16_t>(a.yb + 4);
    draw_legend_label(x0, legend_y, curve_colour);
    draw_legend_pair(x0, legend_y, smallest_value, ymax, curve_colour);
    draw_text(exponent_text(smax, 9), static_cast<int16_t>(x1 - 84), legend_y, grid);
    return 0;
}

}  // namespace zeltra
