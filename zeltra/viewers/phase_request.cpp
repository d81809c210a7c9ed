// Phase plots: one quantity of a node over another quantity of a node (or over the load at a node).
#include <cstdio>
#include <optional>

#include "platform/pc/cp866.h"
#include "zeltra/analysis/load_laws.h"
#include "zeltra/viewers/prompt_strip.h"
#include "zeltra/viewers/request_steps.h"
#include "zeltra/viewers/result_menus.h"
#include "zeltra/viewers/result_requests.h"
#include "zeltra/viewers/results_reading.h"
#include "zeltra/viewers/title_line.h"

namespace zeltra {

namespace {

// One kind of phase plot: the two questions to ask and the value blocks that give its y and x.
struct PhasePair {
    const char* first_text;   // the node of the y quantity, on the strip's first row
    const char* second_text;  // the node of the x quantity, on its second row
    // Offset of both number fields from the window's left edge.
    int16_t field_dx;
    int y_block;  // 0 acceleration, 1 velocity, 2 displacement
    int x_block;  // the same, or 3 the load
};

// The menu's answer indexes this table and is also passed to phase_pair_name, so the rows must
// keep the order of both.
const PhasePair pairs[] = {
    {" Ускорение в узле : "_cp866, " Скорость  в узле : "_cp866, 166, 0, 1},
    {" Ускорение  в  узле : "_cp866, " Перемещение в узле : "_cp866, 172, 0, 2},
    {" Скорость   в  узле : "_cp866, " Перемещение в узле : "_cp866, 172, 1, 2},
    {" Ускорение   в узле : "_cp866, " Воздействие в узле : "_cp866, 172, 0, 3},
    {" Скорость    в узле : "_cp866, " Воздействие в узле : "_cp866, 172, 1, 3},
    {" Перемещение в узле : "_cp866, " Воздействие в узле : "_cp866, 172, 2, 3},
};

// Marks an x quantity that is computed from the load law; it must not be used as an index into a
// record's blocks.
constexpr int load_block = 3;

// A node number in the field at (x0 + field_dx, y): checked against the node count, refused for a fixed
// support and, for the load's node, for a node without load.
std::optional<int16_t> ask_phase_node(const ResultViewer& v, const char* text, int16_t y, int16_t field_dx,
                                      bool load_node) {
    const int16_t node = prompt_number(text, static_cast<int16_t>(v.x0 + 2), y, static_cast<int16_t>(v.x0 + field_dx), y);
    if (!number_within(v, node, v.model.dimensions.node_count, "узлов"_cp866)) return std::nullopt;
    // The record is looked up only after the range check, since the number is used directly as an
    // index.
    const NodeRecord& n = v.model.nodes[static_cast<std::size_t>(node)];
    // Code 0 is the fixed support. A moving support has a negative code and passes.
    if (n.node_code == 0) {
        refuse_on_strip(v, " Узел %d неподвижная опора."_cp866, node);
        return std::nullopt;
    }
    if (load_node && n.load_kind == LOAD_NONE) {
        refuse_on_strip(v, " В узеле %d нет воздействия."_cp866, node);
        return std::nullopt;
    }
    return node;
}

}  // namespace

// Loops back to the menu after a refused node or a load that cannot be computed, with the chosen
// pair remembered. It returns when the menu is left, memory or results fall short, or the plot is
// drawn.
RequestEnd phase_request(ResultViewer& v) {
    for (;;) {
        const int16_t p = phase_menu(v.phase_pair, v.x0, v.y0);
        if (p < 0) {
            // Leaving the menu forgets the pair, so the next request starts on the first one.
            v.phase_pair = 0;
            return RequestEnd::again;
        }
        v.phase_pair = p;
        const PhasePair& pair = pairs[p];
        clear_prompt_strip(v.x0, v.y0);
        const auto first = ask_phase_node(v, pair.first_text, static_cast<int16_t>(v.y0 + 129), pair.field_dx, false);
        if (!first) continue;
        // The second node must carry a load only in the last three pairs, whose x is the load.
        const auto second =
            ask_phase_node(v, pair.second_text, static_cast<int16_t>(v.y0 + 139), pair.field_dx, pair.x_block == load_block);
        if (!second) continue;

        const int32_t recs = viewer_record_count(v);
        DataSet d;
        if (!allocate_or_say(d, 2, recs)) return RequestEnd::done;
        const ResultsHeader h = v.results.header();
        const NodeRecord& load_node = v.model.nodes[static_cast<std::size_t>(*second)];
        // The x values take row 0, where the time histories keep their time, so the same plotting
        // routine serves both.
        const auto x_row = d.row(0), y_row = d.row(1);
        // A return inside the callback ends only that record. A failure is therefore noted here
        // and acted on after the reading.
        bool load_computed = true;
        if (!read_result_records(v.results, h, v.model.dimensions.node_count, recs,
                                 [&](int32_t r, const RecordValues& values) {
                                     const auto j = static_cast<std::size_t>(r);
                                     // Pair 4 reads block 1 at the first node for y and computes
                                     // the load at the second node for x.
                                     y_row[j] = values.block[pair.y_block][*first];
                                     if (pair.x_block != load_block) {
                                         x_row[j] = values.block[pair.x_block][*second];
                                         return;
                                     }
                                     // Starts at 0 so that the store below has a defined number
                                     // even if a failing call leaves it untouched. Velocity and
                                     // acceleration are demanded by the call but not plotted.
                                     double value = 0, velocity, acceleration;
                                     if (load_value(record_seconds(h, r), load_node.node_code, load_node.load_kind,
                                                    v.model, value, velocity, acceleration) != ENGINE_OK)
                                         load_computed = false;
                                     x_row[j] = static_cast<float>(value);
                                 }))
            return RequestEnd::results_short;
        // Tested before anything is drawn or kept; d is discarded as the loop starts again.
        if (!load_computed) {
            say_bad_load(v, *second);
            continue;
        }

        d.kind = DataKind::phase;
        d.quantity = p;
        // The y node comes first and the x node second, in the order of the title.
        d.nodes = {*first, *second};
        char title[80];
        std::snprintf(title, sizeof title, " %s, узлы %d %d"_cp866, phase_pair_name(p), *first, *second);
        draw_window_title(v.x0, v.y0, title);
        plot_data_set(v, d, 1, 1, 0, 0);
        keep_plot(v, std::move(d));
        return RequestEnd::done;
    }
}

}  // namespace zeltra
