/*
 * Plots rows of a float array as curves over row 0, in an order that matters. The bounds are
 * checked before any value is read. The normalising divisors are set next, since the y range is
 * taken from the divided values, and the ranges then give the scales by which everything is
 * placed. Curve numbering runs after the rest of the drawing because it finds the curves by
 * reading pixel colours back from the screen.
 */
#include "zeltra/viewers/curve_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "zeltra/viewers/plot_frame.h"

namespace zeltra {

namespace {

// Ranges start empty, so that values beyond 9e33 get their own range too.
constexpr double no_largest = -HUGE_VAL;
constexpr double no_smallest = HUGE_VAL;

// The rows and columns lie inside the data.
bool fits(std::span<const float> data, int col_first, int col_last, int stride, int first, int last) {
    if (stride < 1 || col_first < 0 || col_last < col_first || col_last >= stride) return false;
    if (first < 0 || last < first) return false;
    // The last element is the furthest one read, so testing it covers the rest: with 102 values
    // and stride 51, row 1 column 50 is element 101 and fits, while row 2 column 50 would be
    // element 152.
    return static_cast<std::size_t>(last) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(col_last) <
           data.size();
}

// The data are borrowed, so they must outlive this view, and scale must be filled by
// set_normalisation before drawn is called.
struct Curves {
    std::span<const float> data;
    int col_first, col_last, stride, first, last;
    std::vector<float> scale;  // the divisor of each curve (1 without normalisation)

    float x(int j) const { return data[static_cast<std::size_t>(j)]; }
    // Here curve counts from 0 at row first, so with first = 1 curve 0 is row 1 of the data.
    float raw(int curve, int j) const {
        return data[static_cast<std::size_t>(first + curve) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(j)];
    }
    // The value as drawn: divided on the fly, so that the caller's array is never written.
    float drawn(int curve, int j) const { return raw(curve, j) / scale[static_cast<std::size_t>(curve)]; }
    int count() const { return last - first + 1; }
};

struct Range {
    double smallest = no_smallest, largest = no_largest;
    // NaN fails both comparisons and leaves the range alone, but an infinity would widen it, so
    // callers test with isfinite first.
    void take(double v) {
        largest = std::max(largest, v);
        smallest = std::min(smallest, v);
    }
    bool empty() const { return smallest > largest; }
};

// Divisors of normalised curves: the largest |value| of each, 1 when it is 0.
void set_normalisation(Curves& c, bool normalise) {
    c.scale.assign(static_cast<std::size_t>(c.count()), 1.0f);
    if (!normalise) return;
    for (int k = 0; k < c.count(); ++k) {
        float m = 0;
        for (int j = c.col_first; j <= c.col_last; ++j)
            if (std::isfinite(c.raw(k, j))) m = std::max(m, std::fabs(c.raw(k, j)));
        // A curve running from -4 to 2 is divided by 4 and drawn from -1 to 0.5. The divisor 1 for
        // a curve of zeros, or one with nothing finite, avoids 0 / 0.
        c.scale[static_cast<std::size_t>(k)] = m == 0 ? 1.0f : m;
    }
}

// The polyline of one curve; a point that is not finite breaks it.
void draw_curve(const Curves& c, const PlotArea& a, int k) {
    // A finite point with no finite neighbour only moves the pen and leaves no mark.
    bool open = false;
    for (int j = c.col_first; j <= c.col_last; ++j) {
        const float x = c.x(j), y = c.drawn(k, j);
        if (!std::isfinite(x) || !std::isfinite(y)) {
            open = false;
            continue;
        }
        const int16_t px = plot_x(a, x), py = plot_y(a, y);
        if (open)
            graph::_lineto(px, py);
        else
            graph::_moveto(px, py);
        open = true;
    }
}

void draw_title(const char* title, int16_t x0, int16_t y0, int16_t x1) {
    const int cw = (x1 - x0) / 8;
    if (cw <= 0) return;
    // Half of the free 8-pixel cells go to the left: a window 320 wide holds 40 cells, so a title
    // of 10 characters starts 4 * 30 = 120 pixels in. A title too long for the window starts 1
    // pixel in.
    const int off = std::max(4 * (cw - static_cast<int>(std::strlen(title))), 1);
    draw_text(title, static_cast<int16_t>(x0 + off), static_cast<int16_t>(y0 + 3), 15);
}

// Row numbers at the right edge: a leader from where a curve crosses the scan column to its number.
// A curve that does not cross the column xr - 31 is looked for 8, 16, ... pixels further left.
void number_curves(const Curves& c, const PlotArea& a, const std::vector<int16_t>& colours) {
    std::vector<bool> numbered(colours.size(), false);
    std::size_t left = colours.size();
    const int16_t lx = static_cast<int16_t>(a.xr + 3);
    int ly = a.yt + 13;
    // Later columns lie left of the leaders already drawn, which run right from their own column,
    // so a leader is not taken for a curve there.
    for (int xs = a.xr - 31; xs >= a.xl + 1 && left > 0; xs -= 8) {
        for (int y = a.yt + 2; y <= a.yb - 2 && left > 0; ++y) {
            const short colour = graph::_getpixel(static_cast<short>(xs), static_cast<short>(y));
            if (colour <= 7) continue;
            for (std::size_t k = 0; k < colours.size(); ++k) {
                // A curve is numbered at its first match only, and the break below keeps one pixel
                // from numbering two curves when colours repeat.
                if (numbered[k] || colours[k] != colour) continue;
                graph::_setcolor(colour);
                graph::_setlinestyle(frame_dashes);
                draw_line(static_cast<int16_t>(xs), static_cast<int16_t>(y), lx, static_cast<int16_t>(ly));
                graph::_setlinestyle(solid_line);
                draw_text(std::to_string(c.first + static_cast<int>(k)), static_cast<int16_t>(lx + 1),
                          static_cast<int16_t>(ly - 5), colour);
                numbered[k] = true;
                --left;
                ly += 12;
                break;
            }
        }
    }
}

}  // namespace

void curve_colours(int n, int16_t window_colour, int16_t* colours) {
    int c = n < 5 ? 15 : 16;
    for (int k = 0; k < n; ++k) {
        // At most two of the sixteen colours are skipped, so fourteen curves fit before c could
        // fall below 0, and the run then starts again at 15.
        if (k > 0 && k % 14 == 0) c = 16;
        --c;
        // Three curves on window colour 4 get 14, 13 and 11, as 12 is 4 + 8.
        if (c < 14 && c == window_colour + 8) --c;
        if (c == window_colour) --c;
        colours[k] = static_cast<int16_t>(c);
    }
}

int16_t plot_curves(std::span<const float> data, int32_t col_first, int32_t col_last, int32_t stride, int16_t first,
                    int16_t last, int16_t normalise, int16_t window_colour, int16_t x0, int16_t y0, int16_t x1,
                    int16_t y1, int16_t numbering, const char* title, float reference) {
    if (window_colour < 0 || window_colour > 8) window_colour = 0;
    select_plot_font();
    graph::_setlinestyle(solid_line);
    graph::_setcolor(window_colour);
    graph::_rectangle(graph::_GFILLINTERIOR, x0, y0, x1, y1);
    graph::_setcolor(15);

    PlotArea a;
    a.xl = static_cast<int16_t>(x0 + 10);
    a.yt = static_cast<int16_t>(y0 + 5);
    if (title != nullptr && title[0] != '\0') {
        a.yt = static_cast<int16_t>(a.yt + 10);
        draw_title(title, x0, y0, x1);
    }
    if (!fits(data, col_first, col_last, stride, first, last)) return 1;

    Curves c{data, col_first, col_last, stride, first, last, {}};
    // Only the value 1 asks for normalisation; any other draws the raw data.
    set_normalisation(c, normalise == 1);
    const int n = c.count();

    // Ranges over the plotted columns: the drawn values for the plot, each curve's own for the legend.
    Range x_range, y_range;
    std::vector<Range> own(static_cast<std::size_t>(n));
    for (int j = col_first; j <= col_last; ++j)
        if (std::isfinite(c.x(j))) x_range.take(c.x(j));
    for (int k = 0; k < n; ++k)
        for (int j = col_first; j <= col_last; ++j) {
            if (!std::isfinite(c.raw(k, j))) continue;
            own[static_cast<std::size_t>(k)].take(c.raw(k, j));
            y_range.take(c.drawn(k, j));
        }
    if (x_range.empty() || x_range.largest == x_range.smallest) return 1;
    a.xmin = x_range.smallest;
    a.xmax = x_range.largest;
    // With no finite y the range is still empty here, and both ends become the reference.
    a.ymax = std::max<double>(y_range.largest, reference);
    a.ymin = std::min<double>(y_range.smallest, reference);

    // Keeps room for the row numbers, 10 pixels for up to nine curves and 20 for more, so twelve
    // numbered curves end at x1 - 25.
    a.xr = static_cast<int16_t>(x1 - 5 - (numbering ? (n > 9 ? 20 : 10) : 0));
    // Each curve has a legend row of 10 pixels below the plot: three curves put the bottom edge at
    // y1 - 30.
    a.yb = static_cast<int16_t>(y1 - 10 * n);
    set_plot_scales(a);

    const AxisPlace axis = vertical_axis_place(a);
    graph::_setcolor(15);
    draw_vertical_axis(a, axis.x);

    std::vector<int16_t> colours(static_cast<std::size_t>(n));
    curve_colours(n, window_colour, colours.data());
    const int16_t yref = plot_y(a, reference);
    for (int k = 0; k < n; ++k) {
        graph::_setcolor(colours[static_cast<std::size_t>(k)]);
        draw_curve(c, a, k);
        // The zero line comes after the first curve and before the others, so it lies over the
        // first and under the rest.
        if (k == 0) {
            graph::_setcolor(15);
            draw_zero_line(a, yref);
        }
    }

    graph::_setcolor(15);
    draw_plot_frame(a);
    draw_vertical_grid(a, axis.x, axis.grid_count, std::max(std::fabs(a.xmin), std::fabs(a.xmax)), a.xmax > 0,
                       a.xmin < 0);
    draw_horizontal_grid(a, yref, horizontal_grid_count(a), std::max(std::fabs(a.ymin), std::fabs(a.ymax)),
                         a.ymax > 0, a.ymin < 0);

    graph::_setlinestyle(solid_line);
    draw_legend_label(x0, static_cast<int16_t>(a.yb + 2), colours[0]);
    for (int k = 0; k < n; ++k) {
        const Range& r = own[static_cast<std::size_t>(k)];
        if (r.empty()) continue;  // nothing finite to tell
        // Rows are placed by k, so a curve skipped above leaves its row blank and the others keep
        // their places.
        draw_legend_pair(x0, static_cast<int16_t>(a.yb + 2 + 10 * k), r.smallest, r.largest,
                         colours[static_cast<std::size_t>(k)]);
    }
    if (x1 - x0 >= 300) {
        const AxisLabel label = x_axis_label(a.xmax);
        draw_text(label.text, static_cast<int16_t>(x1 - label.left_of_x1), static_cast<int16_t>(a.yb + 2), 15);
    }
    if (numbering && n > 1) number_curves(c, a, colours);

    graph::_setcolor(10);
    return to_pixel(a.sx);
}

}  // namespace zeltra
