/*
 * Converts data values to pixels inside a plot area and draws its frame, axes, grids and number
 * labels. set_plot_scales has to run before the conversions and grids, which read sx and sy. The
 * two scales are inverse in kind: sx is pixels per unit and multiplies, sy is units per pixel and
 * divides. The line routines set their own line style but not the colour, which the caller selects
 * beforehand.
 */
#include "zeltra/viewers/plot_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "dos/toolkit/graph_text.h"
#include "dos/toolkit/gtext.h"
#include "platform/graph/graph.h"

namespace zeltra {

void select_plot_font() { toolkit::select_widget_font(1); }

// Needs xmax different from xmin, because sx divides by their difference.
void set_plot_scales(PlotArea& a) {
    a.sx = (a.xr - a.xl) / (a.xmax - a.xmin);
    // Two pixels stay free at the top and two at the bottom. With yt = 20, yb = 124 and values
    // 0..50, sy is 0.5 and plot_y puts 50 at 122 - 100 = 22.
    const int height = a.yb - a.yt - 4;
    a.sy = height != 0 ? std::fabs((a.ymax - a.ymin) / height) : 0;
    // A constant curve would give 0 here; with 1 the division in plot_y stays defined and the
    // curve lies at yb - 2.
    if (a.sy == 0 || !std::isfinite(a.sy)) a.sy = 1;
}

int16_t plot_x(const PlotArea& a, double x) { return to_pixel(a.xl + (x - a.xmin) * a.sx); }

// The distance from ymin loses its sign, so y must not be below ymin.
int16_t plot_y(const PlotArea& a, double y) { return to_pixel((a.yb - 2) - std::fabs(y - a.ymin) / a.sy); }

// The axis stands where x = 0 falls, or on the nearer edge when the range does not cross zero.
// With xl = 100, xmin = -2 and sx = 10 it stands at 120.
AxisPlace vertical_axis_place(const PlotArea& a) {
    const int width = a.xr - a.xl + 1;
    if (a.xmin >= 0) return {a.xl, static_cast<int16_t>(width / 64)};
    if (a.xmax <= 0) return {a.xr, static_cast<int16_t>(width / 64)};
    return {to_pixel(a.xl + std::fabs(a.xmin) * a.sx), static_cast<int16_t>(width / 100)};
}

void draw_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    graph::_moveto(x1, y1);
    graph::_lineto(x2, y2);
}

void draw_text(const std::string& text, int16_t x, int16_t y, int16_t colour) {
    graph::_setcolor(colour);
    toolkit::gtext_draw_string(text.c_str(), x, y);
}

void draw_vertical_axis(const PlotArea& a, int16_t ax) {
    graph::_setlinestyle(solid_line);
    draw_line(ax, a.yt, ax, a.yb);
}

void draw_zero_line(const PlotArea& a, int16_t y) {
    graph::_setlinestyle(solid_line);
    draw_line(a.xr, y, a.xl, y);
}

// Values 0..5 leave out the bottom edge, values -5..0 the top one.
void draw_plot_frame(const PlotArea& a) {
    graph::_setlinestyle(frame_dashes);
    if (a.ymax > 0) draw_line(a.xl, a.yt, a.xr, a.yt);
    draw_line(a.xr, a.yt, a.xr, a.yb);
    if (a.ymin < 0) draw_line(a.xr, a.yb, a.xl, a.yb);
    draw_line(a.xl, a.yb, a.xl, a.yt);
}

void draw_vertical_grid(const PlotArea& a, int16_t ax, int16_t g, double xw, bool right, bool left) {
    graph::_setlinestyle(grid_dots);
    for (int side = 0; side < 2; ++side) {
        if (side == 0 ? !right : !left) continue;
        const double direction = side == 0 ? 1 : -1;
        // Starts at 1 because the axis itself is not a grid line. With xw = 10, g = 5 and sx = 20
        // the lines stand 40 pixels apart.
        for (int k = 1; k < g; ++k) {
            const int16_t x = to_pixel(ax + direction * k * (xw / g) * a.sx);
            if (side == 0 ? x >= a.xr : x <= a.xl) break;
            draw_line(x, a.yt, x, static_cast<int16_t>(a.yb - 2));
        }
    }
}

int16_t horizontal_grid_count(const PlotArea& a) {
    const int height = a.yb - a.yt + 1;
    // A height of 175 gives 5 for values of one sign and 3 when they cross zero.
    return static_cast<int16_t>(a.ymax > 0 && a.ymin < 0 ? height / 58 : height / 35);
}

void draw_horizontal_grid(const PlotArea& a, int16_t yref, int16_t gy, double yw, bool up, bool down) {
    graph::_setlinestyle(grid_dots);
    for (int side = 0; side < 2; ++side) {
        if (side == 0 ? !up : !down) continue;
        // Pixel rows grow downwards, so up is the negative direction.
        const double direction = side == 0 ? -1 : 1;
        for (int k = 1; k < gy; ++k) {
            const int16_t y = to_pixel(yref + direction * k * (yw / gy) / a.sy);
            // Lines within 3 pixels of the frame are dropped; the later ones would lie further out
            // still.
            if (side == 0 ? y <= a.yt + 3 : y >= a.yb - 3) break;
            draw_line(a.xl, y, a.xr, y);
        }
    }
}

std::string exponent_text(double v, int width) {
    char text[40];
    std::snprintf(text, sizeof text, "%*.2e", width, v);
    return text;
}

std::string legend_pair(double min, double max) { return exponent_text(min, 10) + exponent_text(max, 10); }

void draw_legend_label(int16_t x0, int16_t y, int16_t colour) {
    draw_text("min,max:", static_cast<int16_t>(x0 + 3), y, colour);
}

void draw_legend_pair(int16_t x0, int16_t y, double min, double max, int16_t colour) {
    draw_text(legend_pair(min, max), static_cast<int16_t>(x0 + 70), y, colour);
}

// The decimals shrink as the number grows, which keeps the fixed form at six characters: 5.5, 42
// and 250 give 5.500, 42.00 and 250.0, each after one space. Zero takes the exponent form.
AxisLabel x_axis_label(double xmax) {
    const double size = std::fabs(xmax);
    if (size < 1 || size >= 1000) return {exponent_text(xmax, 9), 84};
    char text[16];
    std::snprintf(text, sizeof text, size < 10 ? "%6.3f" : size < 100 ? "%6.2f" : "%6.1f", xmax);
    return {text, 60};
}

}  // namespace zeltra
