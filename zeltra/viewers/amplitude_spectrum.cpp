/*
 * Turns one time history of a run into frequency lines and draws them as bars. amplitude_spectrum
 * leads: it loops over menu, number and checks until a series has been read into row 1 of the
 * caller's data set, transforms it, then reuses the same storage for frequencies and amplitudes.
 * plot_spectrum_bars works from that array alone, while largest_line supplies the caption under
 * the chart. The order matters because the series and the amplitudes share row 1: the transform
 * has to finish before the data set is shrunk and filled again.
 */
#include "zeltra/viewers/amplitude_spectrum.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_frames.h"
#include "dos/toolkit/graph_menus.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/number_fields.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "zeltra/analysis/load_laws.h"
#include "zeltra/viewers/dft.h"
#include "zeltra/viewers/plot_frame.h"
#include "zeltra/viewers/prompt_strip.h"
#include "zeltra/viewers/request_steps.h"
#include "zeltra/viewers/results_reading.h"
#include "zeltra/viewers/title_line.h"

namespace zeltra {

namespace {

// The values serve as indexes too: 0 to 2 pick the block of a result record in read_series, and
// all five pick the text in quantity_items. Reordering them means changing both places.
enum SpectrumQuantity : int16_t { acceleration = 0, velocity = 1, displacement = 2, deformation = 3, load = 4 };

// The sixth text is the exit item and has no SpectrumQuantity, so ask_quantity must turn index 5
// into -1 before anyone indexes with it.
const char* const quantity_items[] = {" Ускорение"_cp866,  " Скорость"_cp866,    " Перемещение"_cp866,
                                      " Деформация"_cp866, " Воздействие"_cp866, " Выход"_cp866};

// The arrays come from data_set_allocator, not from new[], so the default deleter of unique_ptr
// would not match. Whatever that allocator returns has to be acceptable to std::free.
struct Free {
    void operator()(double* p) const { std::free(p); }
};
using Coefficients = std::unique_ptr<double[], Free>;

// The count + 2 coefficients of one kind; null without memory.
Coefficients allocate_coefficients(int32_t count) {
    return Coefficients(static_cast<double*>(data_set_allocator(sizeof(double) * (static_cast<std::size_t>(count) + 2))));
}

// The quantity menu; the chosen quantity, or -1. A function key shows it again.
int16_t ask_quantity(const ResultViewer& v, int16_t& choice) {
    for (;;) {
        int16_t sel = choice;
        toolkit::graph_menu(&sel, quantity_items, 0, 5, 13, static_cast<int16_t>(v.x0 + 120),
                            static_cast<int16_t>(v.y0 + 28), 1, 0, 1, 3, toolkit::use_mouse, 6, 8, 15, 14);
        if (sel > 6) continue;
        if (sel >= 5) return -1;
        // Kept in the caller's variable, so that after a refused number the menu opens on the item
        // chosen last.
        choice = sel;
        return sel;
    }
}

// A node (or link) number that the quantity can take, with the strip's refusal otherwise.
bool number_fits(const ResultViewer& v, int16_t quantity, int16_t number) {
    // The range check stands first and && stops at its failure, so the link is looked up only for
    // a number within the model.
    if (quantity == deformation)
        return number_within(v, number, static_cast<int16_t>(v.model.link_count()), "связей"_cp866) &&
               link_joins_nodes_or_say(v, number);
    if (!number_within(v, number, v.model.dimensions.node_count, "узлов"_cp866)) return false;
    const auto x0 = v.x0, y0 = v.y0;
    // Indexing is allowed only after the range check above; node numbers start at 1, as the caller
    // has already left on anything lower.
    const NodeRecord& n = v.model.nodes[static_cast<std::size_t>(number)];
    if (n.node_code == 0) {
        strip_error("Это неподвижная опора."_cp866, static_cast<int16_t>(x0 + 12), static_cast<int16_t>(y0 + 141), 0);
        return false;
    }
    // Only the load needs a load at the node; a node without one still has motions to show.
    if (quantity == load && n.load_kind == LOAD_NONE) {
        char text[64];
        std::snprintf(text, sizeof text, " В узле %d нет воздействия."_cp866, number);
        strip_error(text, static_cast<int16_t>(x0 + 2), static_cast<int16_t>(y0 + 141));
        return false;
    }
    return true;
}

// The time history into the series, one value a record.
SeriesRead read_series(ResultViewer& v, int16_t quantity, int16_t number, std::span<float> series) {
    const auto recs = static_cast<int32_t>(series.size());
    const ResultsHeader h = v.results.header();
    if (quantity == load) {
        const NodeRecord& n = v.model.nodes[static_cast<std::size_t>(number)];
        for (int32_t r = 0; r < recs; ++r) {
            double value, vel, acc;
            // The load is computed from the model at each record's time; the results file gives
            // only the header for that time. The velocity and acceleration that come with it are
            // dropped.
            if (load_value(record_seconds(h, r), n.node_code, n.load_kind, v.model, value, vel, acc) != ENGINE_OK)
                return SeriesRead::bad_load;
            series[static_cast<std::size_t>(r)] = static_cast<float>(value);
        }
        return SeriesRead::read;
    }
    if (quantity == deformation) return read_link_deformation(v, number, series);
    if (!read_result_records(v.results, h, v.model.dimensions.node_count, recs, [&](int32_t r, const RecordValues& values) {
            series[static_cast<std::size_t>(r)] = values.block[quantity][number];
        }))
        return SeriesRead::short_results;
    return SeriesRead::read;
}

// The whole spectrum, or the count typed (cut to half); nullopt when left.
std::optional<int32_t> ask_line_count(const ResultViewer& v, int32_t recs, int32_t half) {
    const auto x0 = v.x0, y0 = v.y0;
    graph::_setlinestyle(solid_line);
    toolkit::graph_panel_frame(static_cast<int16_t>(x0 + 2), static_cast<int16_t>(y0 + 120), static_cast<int16_t>(x0 + 308),
                               static_cast<int16_t>(y0 + 155), 6, 1, 14);
    static const char* const choices[] = {" Весь спектр "_cp866, " Нет "_cp866};
    // Above 100 records the menu starts on the second item, which leads to typing a count; up to
    // 100 it starts on the whole spectrum.
    int16_t choice = recs > 100 ? 1 : 0;
    toolkit::graph_menu_bar(&choice, choices, 0, 1, static_cast<int16_t>(x0 + 10), static_cast<int16_t>(y0 + 127), 1, 1,
                            0, toolkit::use_mouse, 4, 1, 14, 14);
    if (choice > 1) return std::nullopt;
    if (choice == 0) return half;
    select_plot_font();
    graph::_setcolor(14);
    toolkit::gtext_draw_string("Количество частот ="_cp866, static_cast<int16_t>(x0 + 10), static_cast<int16_t>(y0 + 139));
    const int16_t count = toolkit::graph_input_int(static_cast<int16_t>(x0 + 188), static_cast<int16_t>(y0 + 139), 1, 1);
    if (count < 1) return std::nullopt;
    // With 201 records half is 100, so a typed 150 gives 100 and a typed 40 stays 40.
    return count > half ? half : count;
}

}  // namespace

int32_t largest_line(std::span<const float> amplitudes) {
    int32_t line = 0;
    float largest = 0;
    // Starts at 1 to pass over the mean. The strict comparison keeps the lower of two equal lines,
    // and a NaN never wins because comparing with it is false.
    for (std::size_t i = 1; i < amplitudes.size(); ++i)
        if (amplitudes[i] > largest) {
            largest = amplitudes[i];
            line = static_cast<int32_t>(i);
        }
    return line;
}

// Every negative return comes before the shrink, so the data set then still has its entry shape,
// though row 1 may already hold a series that was read.
int32_t amplitude_spectrum(ResultViewer& v, DataSet& data) {
    const auto x0 = v.x0, y0 = v.y0;
    const int32_t recs = data.row_length();
    int16_t choice = acceleration;
    int16_t quantity = acceleration, number = 0;
    for (;;) {
        quantity = ask_quantity(v, choice);
        if (quantity < 0) return -1;
        clear_prompt_strip(x0, y0);
        number = prompt_number(quantity == deformation ? "Номер связи ="_cp866 : "Номер узла ="_cp866,
                               static_cast<int16_t>(x0 + 10), static_cast<int16_t>(y0 + 129),
                               static_cast<int16_t>(x0 + 132), static_cast<int16_t>(y0 + 129));
        if (number < 1) return -1;
        if (!number_fits(v, quantity, number)) continue;
        // Fewer than 3 records give no line: the step between the lines would divide by 0.
        if (recs < 3) {
            total_count_message(x0, y0, static_cast<int16_t>(recs), "точек"_cp866);
            continue;
        }
        const SeriesRead read = read_series(v, quantity, number, data.row(1));
        if (read == SeriesRead::short_results) return -2;
        if (read == SeriesRead::no_memory) return -1;
        if (read == SeriesRead::bad_load) {
            say_bad_load(v, number);
            continue;
        }
        break;
    }

    const ResultsHeader h = v.results.header();
    const int32_t n = recs - 1;  // the series' last value is left out
    const int32_t half = n / 2;
    const std::optional<int32_t> asked = ask_line_count(v, recs, half);
    if (!asked) return -1;
    int32_t count = *asked;

    const Coefficients a = allocate_coefficients(count), b = allocate_coefficients(count);
    if (!a || !b) {
        say_no_memory();
        return -1;
    }
    clear_title_line(x0, y0, 12);
    select_plot_font();
    toolkit::gtext_draw_string("Идет расчет."_cp866, static_cast<int16_t>(x0 + 12), static_cast<int16_t>(y0 - 10));

    // count goes in by address, and everything below uses the value it holds after the call.
    dft_coefficients(n, &count, data.row(1).data(), a.get(), b.get());  // reads the series only
    // The lines of a transform of n samples lie 1 / (n dt M) apart (fmax / half only for an even n).
    const double df = 1.0 / (n * h.time_step * h.decimation);

    data.shrink(2, count + 1);
    // The rows are taken after the shrink because their length and place follow the new row length
    // of count + 1.
    const auto frequency = data.row(0), amplitude = data.row(1);
    frequency[0] = 0;
    amplitude[0] = 0;  // the mean is dropped
    for (int32_t i = 1; i <= count; ++i) {
        const auto j = static_cast<std::size_t>(i);
        frequency[j] = static_cast<float>(i * df);
        // The two coefficients of a line combine as the legs of a right triangle: 3 and 4 give an
        // amplitude of 5, whatever the phase.
        amplitude[j] = static_cast<float>(std::sqrt(a[j] * a[j] + b[j] * b[j]));
    }

    clear_title_line(x0, y0, 10);
    char title[80];
    std::snprintf(title, sizeof title, "%s %d. Амплитудный спектр."_cp866, quantity_items[quantity], number);
    select_plot_font();
    toolkit::gtext_draw_string(title, static_cast<int16_t>(x0 + 12), static_cast<int16_t>(y0 - 10));
    plot_spectrum_bars(data.values(), 0, count, count + 1, 1, 1, x0, y0, v.x1, v.y1);

    char line[64];
    // When no amplitude is above 0, largest_line gives 0 and the caption shows 0.0 as the
    // frequency.
    std::snprintf(line, sizeof line, "max на частоте %6.1f гц. Шаг: %5.1f гц"_cp866, largest_line(amplitude) * df, df);
    select_plot_font();
    graph::_setcolor(15);
    toolkit::gtext_draw_string(line, static_cast<int16_t>(x0 + 3), static_cast<int16_t>(v.y1 - 8));
    return count;
}

int16_t plot_spectrum_bars(std::span<const float> data, int32_t first, int32_t last, int32_t row_length,
                           int16_t amplitude_row, int16_t window_colour, int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
    if (window_colour < 0 || window_colour > 8) window_colour = 0;
    graph::_setlinestyle(solid_line);
    graph::_setcolor(window_colour);
    // Filled before the arguments are checked, so a refused call still leaves an empty window
    // instead of the old picture.
    graph::_rectangle(graph::_GFILLINTERIOR, x0, y0, x1, y1);
    graph::_setcolor(15);
    const auto at = [&](int32_t row, int32_t column) {
        return data[static_cast<std::size_t>(row) * static_cast<std::size_t>(row_length) + static_cast<std::size_t>(column)];
    };
    // Guards the unchecked indexing in at(): columns must lie within a row, and the data must
    // reach the end of the amplitude row. Row 0 is refused as amplitudes since it holds the
    // frequencies.
    if (first < 0 || last < first || last >= row_length || amplitude_row < 1 ||
        static_cast<std::size_t>(amplitude_row + 1) * static_cast<std::size_t>(row_length) > data.size())
        return 1;

    PlotArea a;
    a.xl = static_cast<int16_t>(x0 + 10);
    a.yt = static_cast<int16_t>(y0 + 5);
    a.xr = static_cast<int16_t>(x1 - 5);
    a.yb = static_cast<int16_t>(y1 - 10);
    // Starting limits turned inside out, so the first finite value replaces both. Non-finite
    // values are skipped, as one infinity would ruin the scale for all bars.
    a.xmin = a.ymin = 9e33;
    a.xmax = a.ymax = -9e33;
    for (int32_t j = first; j <= last; ++j) {
        const double f = at(0, j), amp = at(amplitude_row, j);
        if (std::isfinite(f)) {
            a.xmin = std::min(a.xmin, f);
            a.xmax = std::max(a.xmax, f);
        }
        if (std::isfinite(amp)) {
            a.ymin = std::min(a.ymin, amp);
            a.ymax = std::max(a.ymax, amp);
        }
    }
    a.xmin = std::min(a.xmin, 0.0);
    a.ymax = std::max(a.ymax, 0.0);
    a.ymin = std::min(a.ymin, 0.0);
    // Without any finite frequency xmax is still -9e33 while xmin has become 0, so this test
    // catches that case as well as a range of zero width.
    if (!(a.xmin < a.xmax)) return 1;
    set_plot_scales(a);

    const AxisPlace axis = vertical_axis_place(a);
    draw_vertical_axis(a, axis.x);
    // The pixel row of amplitude 0, from which each bar starts and on which the zero line is
    // drawn.
    const int16_t yz = plot_y(a, 0);
    draw_plot_frame(a);
    draw_vertical_grid(a, axis.x, axis.grid_count, std::fabs(a.xmax - a.xmin), true, false);
    draw_horizontal_grid(a, yz, static_cast<int16_t>((a.yb - a.yt + 1) / 35), std::max(std::fabs(a.ymin), std::fabs(a.ymax)),
                         true, false);

    graph::_setlinestyle(solid_line);
    graph::_setcolor(14);
    // Columns 0 to 49 differ by 49 and get double bars; columns 0 to 50 differ by 50 and get
    // single ones.
    const bool wide = last - first < 50;
    for (int32_t j = first; j <= last; ++j) {
        const double f = at(0, j), amp = at(amplitude_row, j);
        if (!std::isfinite(f) || !std::isfinite(amp)) continue;
        int16_t x = plot_x(a, f);
        // The end bars move one pixel inwards, off the limits of the plot area. A double last bar
        // thus covers x - 1 and x of its true place; with a single column the two shifts cancel.
        if (j == first) ++x;
        if (j == last) --x;
        const int16_t top = plot_y(a, amp);
        draw_line(x, yz, x, top);
        if (wide) draw_line(static_cast<int16_t>(x + 1), yz, static_cast<int16_t>(x + 1), top);
    }
    graph::_setcolor(15);
    // Drawn after the bars, so that their feet do not cover it.
    draw_zero_line(a, yz);
    // Colour 10 stays current after the return; a caller that writes text next sets its own, as
    // amplitude_spectrum does.
    graph::_setcolor(10);
    return to_pixel(a.sx);
}

}  // namespace zeltra
