/*
 * Draws a characteristic record as a graph in two passes over its sections. The first samples each
 * section through evaluate_characteristic to find the value range, from which, with the record's
 * abscissas, the plot scales are set. The second joins the same samples as the curve, after the
 * boundaries, axis and zero line; the grid and labels come last. The frame is painted before the
 * record is checked, so a refused record still shows an empty one.
 */
#include "zeltra/editor/characteristic_graph.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dos/toolkit/low_level.h"
#include "platform/graph/graph.h"
#include "zeltra/model/characteristic.h"
#include "zeltra/viewers/plot_frame.h"

namespace zeltra {

namespace {

// The pointer stays hidden while the graph is drawn, whichever way the drawing ends.
struct PointerHidden {
    PointerHidden() { toolkit::pointer_hide(); }
    // Runs on the early returns too, so the dashed style set for the frame does not outlast the
    // call.
    ~PointerHidden() {
        graph::_setlinestyle(solid_line);
        toolkit::pointer_show();
    }
    PointerHidden(const PointerHidden&) = delete;
    PointerHidden& operator=(const PointerHidden&) = delete;
};

// Each section takes six places of value, counted from 1: section 1 has its bounds at 1 and 2,
// section 2 at 7 and 8.
double section_start(const PiecewiseCharacteristic& r, int s) { return r.value[static_cast<size_t>(6 * s - 5)]; }
double section_end(const PiecewiseCharacteristic& r, int s) { return r.value[static_cast<size_t>(6 * s - 4)]; }

}  // namespace

int16_t draw_characteristic(int16_t section_count, const PiecewiseCharacteristic& record, int16_t samples,
                            int16_t frame_colour, int16_t curve_colour, int16_t number_colour, int16_t x1, int16_t y1,
                            int16_t x2, int16_t y2, double zero_value, double& max, double& min) {
    using namespace graph;
    const PointerHidden hidden;
    _setlinestyle(solid_line);
    _setcolor(frame_colour);
    _rectangle(_GFILLINTERIOR, x1, y1, x2, y2);
    const short border = frame_colour == 7 || frame_colour == 15 ? 0 : 15;
    _setcolor(border);
    _setlinestyle(frame_dashes);
    _rectangle(_GBORDER, static_cast<short>(x1 + 8), static_cast<short>(y1 + 15), static_cast<short>(x2 - 8),
               static_cast<short>(y2 - 15));
    if (section_count < 1 || section_count > MAX_SECTIONS) return CHARACTERISTIC_EMPTY_RANGE;
    const int m = std::max<int>(samples, 1);

    max = -9e33;
    min = 9e33;
    for (int s = 1; s <= section_count; ++s) {
        const double h = (section_end(record, s) - section_start(record, s)) / m;
        // Negated so that a NaN bound is refused along with a zero, reversed or tiny length.
        if (!(h >= 1e-15)) return CHARACTERISTIC_SECTION_TOO_SHORT;
        for (int j = 0; j <= m; ++j) {
            const double v = evaluate_characteristic(section_start(record, s) + j * h, s, record);
            max = std::max(max, v);
            min = std::min(min, v);
        }
    }
    const double first_start = section_start(record, 1);
    PlotArea a;
    // The origin stays in view: a first start of 0.2 gives xmin 0, one of -0.1 gives -0.1.
    a.xmin = first_start > 0 ? 0 : first_start;
    a.xmax = section_end(record, section_count);
    // Each section has a length by now, but their order is unchecked: the last may end left of the
    // first one's start.
    if (!(a.xmin < a.xmax)) return CHARACTERISTIC_EMPTY_RANGE;
    max = std::max(max, zero_value);
    min = std::min(min, zero_value);

    a.xl = static_cast<int16_t>(x1 + 8);
    a.yt = static_cast<int16_t>(y1 + 15);
    a.xr = static_cast<int16_t>(x2 - 8);
    a.yb = static_cast<int16_t>(y2 - 15);
    a.ymin = min;
    a.ymax = max;
    set_plot_scales(a);

    select_plot_font();
    for (int s = 1; s <= section_count; ++s) {
        const int16_t left = plot_x(a, section_start(record, s)), right = plot_x(a, section_end(record, s));
        if (s < section_count) {
            _setlinestyle(grid_dots);
            draw_line(right, a.yt, right, a.yb);
        }
        // Centres the number over its section: edges 100 and 200 give 146 for one digit.
        const auto x = static_cast<int16_t>((left + right) / 2 - 8 + (s < 10 ? 4 : 0));
        draw_text(std::to_string(s), x, static_cast<int16_t>(y1 + 2), number_colour);
        // The next boundary line is drawn in the current colour, so the number's colour must not
        // stay set.
        _setcolor(border);
    }

    const int16_t zero_y = plot_y(a, zero_value);
    draw_vertical_axis(a, vertical_axis_place(a).x);
    draw_zero_line(a, zero_y);

    _setcolor(curve_colour);
    _setlinestyle(solid_line);
    for (int s = 1; s <= section_count; ++s) {
        const double start = section_start(record, s), h = (section_end(record, s) - start) / m;
        for (int j = 0; j <= m; ++j) {
            const double x = start + j * h;
            const int16_t px = plot_x(a, x), py = plot_y(a, evaluate_characteristic(x, s, record));
            // Each section starts with a move, so a jump in value at a boundary is not joined by a
            // line.
            if (j == 0)
                _moveto(px, py);
            else
                _lineto(px, py);
        }
    }

    _setcolor(border);
    draw_horizontal_grid(a, zero_y, horizontal_grid_count(a), std::max(std::fabs(max), std::fabs(min)), max > 0,
                         min < 0);

    const auto label_y = static_cast<int16_t>(y2 - 11);
    draw_legend_label(x1, label_y, number_colour);
    draw_legend_pair(x1, label_y, min, max, border);
    draw_text(exponent_text(a.xmax, 9), static_cast<int16_t>(x2 - 84), label_y, border);
    return CHARACTERISTIC_DRAWN;
}

}  // namespace zeltra
