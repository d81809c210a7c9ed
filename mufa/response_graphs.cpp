#include "mufa/response_graphs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "dos/toolkit/greek.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/pixel_value.h"
#include "mufa/isolation_model.h"
#include "mufa/vector_drawing.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"

namespace mufa {

int16_t colour_axes = 7;
void* (*graph_buffer_allocator)(std::size_t bytes) = std::malloc;

std::string graph_value_text(double v, ResponseGraph graph) {
    const char* format = "%.3f";
    if (v >= 100.0)
        format = "%.0f";
    else if (v >= 10.0)
        format = "%.1f";
    else if (v >= 0.1)
        format = "%.2f";
    else if (graph == ResponseGraph::amplitude && v < 0.01)
        format = "%.5f";
    char text[32];  // a huge value is cut, never overruns
    std::snprintf(text, sizeof text, format, v);
    return text;
}

namespace {

using toolkit::to_pixel;

constexpr unsigned short solid = 0xFFFF;
constexpr unsigned short dashed = 0x3F3F;
constexpr unsigned short dotted = 0x3FFD;

// What one graph draws: its value at a frequency and the texts and places that differ.
struct Response {
    ResponseGraph graph;
    int16_t type;  // excitation type, for the amplitude
    double m, c, h, amplitude;
    double omega0;

    bool isolation() const { return graph == ResponseGraph::isolation_coefficient; }
    double value(double p, double n) const {
        if (isolation()) return isolation_coefficient(omega0, n, p);
        return response_amplitude(excitation_terms(type, m, c, h, amplitude, p), omega0, n, p);
    }
};

// Undamped at resonance the value is infinite: the point is left out.
bool left_out(double omega0, double p, double n) {
    return std::fabs(omega0 * omega0 - p * p) < resonance_tolerance && n == 0.0;
}

// The plot area inside the field and the conversions of its values.
struct PlotArea {
    int px1, py1, px2, py2;
    double scale = 1;  // values per pixel
    // The row of a value, in reals: a huge value stays far above the area instead of wrapping round.
    double row(double v) const { return py2 - std::trunc(v / scale) - 2; }
    // Rows above this are off the top and lift the pen.
    bool on_plot(double row) const { return row >= py1 - 1; }
};

// The largest value of the undamped (or, in curve mode 1, damped) curve that lies in the area when
// drawn at the provisional scale of `vertical_reference` over its height; 0 when none does.
double largest_value_in_area(const Response& r, const PlotArea& a, int columns, double dp, double n,
                             double vertical_reference) {
    const double height = a.py2 - a.py1 - 4;
    const double provisional = vertical_reference / height;
    // py2 - trunc(v / s0) - 2 >= py1, compared in reals.
    const double limit = a.py2 - a.py1 - 1;
    double largest = 0;
    for (int i = 0; i <= columns; ++i) {
        const double p = i * dp;
        if (left_out(r.omega0, p, n)) continue;
        const double v = r.value(p, n);
        if (v / provisional < limit) largest = std::max(largest, v);
    }
    return largest;
}

// One curve: its rows into the buffer (NaN where it has no point), then the polyline of the points on
// the plot, the pen lifted over the gaps.
void draw_curve(const Response& r, const PlotArea& a, int columns, double dp, double n, int16_t colour,
                double* rows) {
    for (int i = 0; i <= columns; ++i) {
        const double p = i * dp;
        rows[i] = left_out(r.omega0, p, n) ? NAN : a.row(r.value(p, n));
    }
    graph::_setcolor(colour);
    bool pen_down = false;
    for (int i = 0; i <= columns; ++i) {
        if (!a.on_plot(rows[i])) {  // off the top, or no point
            pen_down = false;
            continue;
        }
        const int16_t x = to_pixel(a.px1 + i), y = to_pixel(rows[i]);
        if (pen_down)
            graph::_lineto(x, y);
        else
            graph::_moveto(x, y);
        pen_down = true;
    }
}

// The omega (with its "o") of a frequency mark, in colour 7.
void omega_label(double x, double y) {
    toolkit::draw_greek("u", 2, to_pixel(x), to_pixel(y), 10, 7);
    draw_text_at("o", x + 12, y + 5);
}

int16_t plot_response(Response r, int16_t curve_mode, double p, double& pmax, double mg, int16_t keep_label_left,
                      int16_t background, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    PlotArea a{x1 + 22, y1 + 15, x2 - 12, y2 - 12};
    if (a.px1 >= a.px2 || a.py2 - a.py1 - 4 <= 0) return graph_field_too_small;
    if (!(r.m > 0.0 && r.c > 0.0)) return graph_data_not_positive;
    if (r.isolation() && !(r.amplitude > 0.0)) return graph_data_not_positive;
    if (!std::isfinite(r.h) || !std::isfinite(p) || !std::isfinite(mg)) return graph_data_not_positive;

    r.omega0 = natural_frequency(r.m, r.c);
    if (!std::isfinite(r.omega0)) return graph_data_not_positive;
    const double n = damping_factor(r.m, r.h);
    const double reference =
        r.isolation() ? 1.0 : excitation_terms(r.type, r.m, r.c, r.h, r.amplitude, p).reference;

    double range = pmax;
    if (!(pmax > 0.0)) {
        pmax = r.isolation() ? 1.25 * r.omega0 * std::sqrt(1.0 / r.amplitude + 1.0) : 3.0 * r.omega0;
        range = pmax;
        if (r.isolation()) range = std::max(range, 2.0 * r.omega0);
        range = std::max(range, 1.1 * p);
    }
    if (!(range > 0.0) || !std::isfinite(range)) return graph_data_not_positive;

    const int columns = a.px2 - a.px1;
    const double dp = range / columns;
    const double n_for_scale = curve_mode == damped_curve_only ? n : 0.0;
    const double vertical_reference = r.isolation() ? mg : mg * reference;
    a.scale = largest_value_in_area(r, a, columns, dp, n_for_scale, vertical_reference) / (a.py2 - a.py1 - 4);
    if (a.scale == 0.0) a.scale = 1.0;
    const double xs = columns / range;  // pixels per 1/s
    if (!std::isfinite(a.scale) || !std::isfinite(xs)) return graph_data_not_positive;

    const std::unique_ptr<double, decltype(&std::free)> buffer(
        static_cast<double*>(graph_buffer_allocator((static_cast<std::size_t>(columns) + 4) * sizeof(double))),
        &std::free);
    if (!buffer) return graph_no_memory;

    graph::_setlinestyle(solid);
    toolkit::gtext_set_font(toolkit::font_8x8, 8);
    const int16_t background_colour = background < 0 || background > 8 ? 0 : background;
    fill_rectangle(background_colour, x1, y1, x2, y2 + 1.0);

    const char* title = r.isolation() ? "Коэффициент виброизоляции"_cp866 : "Амплитудно-частотная характеристика"_cp866;
    const int title_length = static_cast<int>(std::strlen(title));
    graph::_setcolor(colour_axes);
    draw_text_at(title, x1 + std::max(1, 4 * ((x2 - x1) / 8) - 4 * title_length) + (r.isolation() ? 0 : 10), y1 + 3);

    const double reference_row = a.row(reference);
    graph::_setlinestyle(dashed);
    draw_line(a.px1 + 1, reference_row, a.px2 - 1, reference_row);
    graph::_setlinestyle(solid);
    if (r.isolation())
        draw_text_at("1", x1 + 10, reference_row - 6);
    else
        draw_text_at("Aс"_cp866, x1 + 3, reference_row - 6);
    draw_text_at("0", a.px1 - 4, a.py2 + 3);

    if (curve_mode == damped_curve_only) {
        draw_curve(r, a, columns, dp, n, 14, buffer.get());
    } else {
        draw_curve(r, a, columns, dp, 0.0, 7, buffer.get());
        draw_curve(r, a, columns, dp, n, 14, buffer.get());
    }

    graph::_setcolor(colour_axes);
    graph::_setlinestyle(dashed);
    draw_line(a.px1, a.py1, a.px2, a.py1);
    draw_line(a.px2, a.py1, a.px2, a.py2);
    const double omega_x = a.px1 + std::trunc(r.omega0 * xs);
    draw_line(omega_x, a.py1, omega_x, a.py2);
    omega_label(omega_x - 12, a.py2);

    // The excitation mark, with the value's level when it lies in the area.
    bool value_shown = false;
    double value = 0, value_row = 0;
    if (!r.isolation() || p > 0.0) {
        const bool computed = std::fabs(r.omega0 * r.omega0 - p * p) > resonance_tolerance || n > 0.0;
        const double x_p = a.px1 + std::trunc(p * xs);
        if (computed) {
            value = r.value(p, n);
            value_row = a.row(value);
            value_shown = value_row > a.py1;
        }
        if (value_shown) draw_line(a.px1 + 1, value_row, x_p, value_row);
        graph::_setcolor(12);
        draw_line(x_p, a.py1, x_p, a.py2);
        draw_text_at("Pв"_cp866, x_p - 4, a.py2 + 3);
    }

    if (r.isolation()) {
        // The boundary of effective isolation, sqrt(2) omega_o, with its label lifted clear of omega_o's.
        graph::_setcolor(colour_axes);
        graph::_setlinestyle(dotted);
        const double root_x = a.px1 + std::trunc(1.4142 * r.omega0 * xs);
        draw_line(root_x, a.py1, root_x, a.py2);
        graph::_setlinestyle(solid);
        const double label_row = root_x - omega_x <= 26 ? a.py2 - 14 : a.py2;
        draw_text_at("2", root_x - 16, label_row + 3);
        static constexpr int radical[][2] = {{-25, 6}, {-22, 6}, {-20, 10}, {-20, 0}, {-9, 0}};
        graph::_moveto(to_pixel(root_x + radical[0][0]), to_pixel(label_row + radical[0][1]));
        for (const auto& [dx, dy] : radical) graph::_lineto(to_pixel(root_x + dx), to_pixel(label_row + dy));
        omega_label(root_x - 7, label_row);
    }
    graph::_setlinestyle(solid);

    int16_t label_x = 0;
    if (value_shown) {
        const std::string text = graph_value_text(value, r.graph);
        const int length = static_cast<int>(text.size());
        double x = a.px1 - 8 * length - 2, y = value_row - 3;
        if (x < x1 && keep_label_left == 0) {
            x = a.px1 + 3;
            const double below_reference = value_row - reference_row;
            y = (below_reference > 0 && below_reference < 13) || value_row < a.py1 + 13 ? value_row + 2 : value_row - 9;
        }
        x = std::max(x, 1.0);
        fill_rectangle(background_colour, x, y, a.px1 - 1, y + 8);
        graph::_setcolor(7);
        draw_text_at(text.c_str(), x, y);
        label_x = to_pixel(x);
    }

    draw_arrow(to_pixel(a.px1), to_pixel(a.py2 - 2), x2, to_pixel(a.py2 - 2), 15, 10);
    draw_arrow(to_pixel(a.px1), to_pixel(a.py2), to_pixel(a.px1), y1, 15, 10);
    draw_text_at("p", x2 - 8, a.py2 + 3);
    if (r.isolation())
        draw_text_at("Kв"_cp866, x1 + 3, y1 + 2);
    else
        draw_text_at("A", x1 + 7, y1 + 2);
    return label_x;
}

}  // namespace

int16_t plot_isolation_coefficient(int16_t curve_mode, double m, double c, double h, double required_kv, double p,
                                   double& pmax, double mg, int16_t keep_label_left, int16_t background, int16_t x1,
                                   int16_t y1, int16_t x2, int16_t y2) {
    const Response r{ResponseGraph::isolation_coefficient, excitation_type, m, c, h, required_kv, 0.0};
    return plot_response(r, curve_mode, p, pmax, mg, keep_label_left, background, x1, y1, x2, y2);
}

int16_t plot_amplitude_response(int16_t curve_mode, double m, double c, double h, double amplitude, double p,
                                double& pmax, double mg, int16_t keep_label_left, int16_t background, int16_t x1,
                                int16_t y1, int16_t x2, int16_t y2) {
    const Response r{ResponseGraph::amplitude, excitation_type, m, c, h, amplitude, 0.0};
    return plot_response(r, curve_mode, p, pmax, mg, keep_label_left, background, x1, y1, x2, y2);
}

}  // namespace mufa
