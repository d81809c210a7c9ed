// The pieces that zeltra5's plots share: the plot area with its ranges and scales, the conversion of
// values to pixels, the vertical axis, the dashed frame, the dotted grids and the texts of the legend
// and the axis label. The curve plotter, the characteristic plots and the spectrum bars draw with them.
#pragma once

#include <cstdint>
#include <string>

#include "dos/toolkit/pixel_value.h"

namespace zeltra {

// Line styles of the plots (bit 15 first).
inline constexpr unsigned short solid_line = 0xFFFF;
inline constexpr unsigned short frame_dashes = 0x3F3F;
inline constexpr unsigned short grid_dots = 0x0421;

// The 8x8 font, direction 0: the plots' labels, legends, titles and prompts.
void select_plot_font();

// A real pixel coordinate as an integer (callers do not draw values that are not numbers).
using toolkit::to_pixel;

// The plot rectangle (xl, yt)-(xr, yb), its ranges and scales: sx pixels per x unit, sy y units per
// pixel. Values are drawn from the bottom at yb - 2 upwards.
struct PlotArea {
    int16_t xl = 0, yt = 0, xr = 0, yb = 0;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    double sx = 1, sy = 1;
};

// sx = (xr - xl) / (xmax - xmin); sy = |(ymax - ymin) / (yb - yt - 4)|, 1 when that is 0 (or the area
// has no height to divide by). The x range must not be empty.
void set_plot_scales(PlotArea& a);
// trunc(xl + (x - xmin) sx) and trunc((yb - 2) - |y - ymin| / sy).
int16_t plot_x(const PlotArea& a, double x);
int16_t plot_y(const PlotArea& a, double y);

// Where the vertical axis stands and how many parts the vertical grid has: at xl when xmin >= 0 and at
// xr when xmax <= 0 (width / 64 parts), else at the column of x = 0 (width / 100 parts).
struct AxisPlace {
    int16_t x;
    int16_t grid_count;
};
AxisPlace vertical_axis_place(const PlotArea& a);

// The vertical axis at ax from yt to yb, and the zero line at y from xr to xl: solid, in the current
// colour.
void draw_vertical_axis(const PlotArea& a, int16_t ax);
void draw_zero_line(const PlotArea& a, int16_t y);

// The dashed frame in the current colour: the top edge only when ymax > 0, the right edge, the bottom
// edge only when ymin < 0, the left edge.
void draw_plot_frame(const PlotArea& a);

// Dotted vertical grid lines from yt to yb - 2, in the current colour: every xw / g x units from the
// axis at ax, to the right up to (not at) xr, to the left down to (not at) xl.
void draw_vertical_grid(const PlotArea& a, int16_t ax, int16_t g, double xw, bool right, bool left);
// Parts of the horizontal grid: (yb - yt + 1) / 58 when the values lie on both sides of 0, else / 35.
int16_t horizontal_grid_count(const PlotArea& a);
// Dotted horizontal grid lines from xl to xr, in the current colour: every yw / gy y units from the
// zero line at yref, upwards down to (not at) yt + 3, downwards down to (not at) yb - 3.
void draw_horizontal_grid(const PlotArea& a, int16_t yref, int16_t gy, double yw, bool up, bool down);

// A number in exponent form with a two-digit exponent, right-aligned in width characters ("%10.2e":
// 1250 gives "  1.25e+03").
std::string exponent_text(double v, int width);
// A legend's minimum and maximum, 10 characters each.
std::string legend_pair(double min, double max);
// The legend of a window at x0: "min,max:" at (x0 + 3, y), and a curve's pair at (x0 + 70, y), each in
// its colour.
void draw_legend_label(int16_t x0, int16_t y, int16_t colour);
void draw_legend_pair(int16_t x0, int16_t y, double min, double max, int16_t colour);
// The label of the largest x at the axis's end, with its place left of the window's right edge x1:
// "%6.3f", "%6.2f" or "%6.1f" for 1 <= |x| < 10, 100, 1000 at x1 - 60, else 9 characters in exponent
// form at x1 - 84.
struct AxisLabel {
    std::string text;
    int16_t left_of_x1;
};
AxisLabel x_axis_label(double xmax);

// A line in the current colour and style.
void draw_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// A text of the 8x8 font in a colour.
void draw_text(const std::string& text, int16_t x, int16_t y, int16_t colour);

}  // namespace zeltra
