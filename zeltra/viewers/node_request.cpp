// The time histories of a node quantity at up to seven nodes.
#include <algorithm>
#include <vector>

#include "dos/toolkit/gtext.h"
#include "dos/toolkit/number_fields.h"
#include "platform/pc/cp866.h"
#include "zeltra/viewers/plot_frame.h"
#include "zeltra/viewers/prompt_strip.h"
#include "zeltra/viewers/request_steps.h"
#include "zeltra/viewers/result_requests.h"
#include "zeltra/viewers/results_reading.h"
#include "zeltra/viewers/title_line.h"

namespace zeltra {

namespace {

// The node fields stand on the strip's second row, 30 pixels apart; the seventh is the last that fits.
constexpr int16_t most_nodes = 7;

}  // namespace

// Collects the node numbers from the strip and leaves the reading and drawing to
// plot_node_quantity. A refused number ends the request, and the numbers typed before it are
// dropped with the local list.
RequestEnd node_quantity_request(ResultViewer& v) {
    const int16_t nn = v.model.dimensions.node_count;
    int16_t count = ask_on_fresh_strip(v, " Количество узлов = "_cp866, 166);
    if (!number_within(v, count, nn, "узлов"_cp866)) return RequestEnd::again;
    // A count that passed the check is then cut to the fields that fit, without a message: 12
    // becomes 7.
    count = std::min(count, most_nodes);

    const auto x0 = v.x0, y0 = v.y0;
    select_plot_font();
    if (count > 1) {
        toolkit::gtext_draw_string("По возрастанию"_cp866, static_cast<int16_t>(x0 + 182), static_cast<int16_t>(y0 + 129));
        toolkit::gtext_draw_string(" Номера узлов : "_cp866, static_cast<int16_t>(x0 + 2), static_cast<int16_t>(y0 + 139));
    } else {
        toolkit::gtext_draw_string(" Номер  узла  : "_cp866, static_cast<int16_t>(x0 + 2), static_cast<int16_t>(y0 + 139));
    }
    std::vector<int16_t> nodes;
    for (int16_t k = 1; k <= count; ++k) {
        // The fields run from x0 + 132 for k = 1 to x0 + 312 for k = 7.
        const int16_t node =
            toolkit::graph_input_int(static_cast<int16_t>(x0 + 102 + 30 * k), static_cast<int16_t>(y0 + 139), 1, 1);
        if (node > nn) {
            total_count_message(x0, y0, nn, "узлов"_cp866);
            return RequestEnd::again;
        }
        if (node < 1) {
            refuse_on_strip(v, " Номер меньше 1 "_cp866);
            return RequestEnd::again;
        }
        // A number typed twice is kept twice and gives two equal curves.
        nodes.push_back(node);
    }
    // The list is asked in ascending order; a list typed otherwise is put in order, so that each curve
    // is the node its title number names.
    std::sort(nodes.begin(), nodes.end());

    return plot_node_quantity(v, nodes);
}

// Uses the node numbers as indexes without checking them, so the caller must pass numbers within
// the model. The curves come out in the order of the list given.
RequestEnd plot_node_quantity(ResultViewer& v, std::span<const int16_t> nodes) {
    const auto count = static_cast<int16_t>(nodes.size());
    const int16_t nn = v.model.dimensions.node_count;
    const int32_t recs = viewer_record_count(v);
    DataSet d;
    if (!allocate_or_say(d, static_cast<int16_t>(count + 1), recs)) return RequestEnd::done;
    d.kind = DataKind::node_quantity;
    d.quantity = v.quantity;
    d.nodes.assign(nodes.begin(), nodes.end());
    const ResultsHeader h = v.results.header();
    // The viewer's quantity serves directly as the index of the value block in a record.
    const int block = v.quantity;
    std::vector<std::span<float>> rows;
    // The spans point into d's storage, so d must keep its rows in place until the reading has
    // ended.
    for (int16_t c = 0; c <= count; ++c) rows.push_back(d.row(c));
    if (!read_result_records(v.results, h, nn, recs, [&](int32_t r, const RecordValues& values) {
            const auto j = static_cast<std::size_t>(r);
            rows[0][j] = record_time(h, r);
            // Row c belongs to nodes[c - 1], since row 0 is taken by the time: for nodes 3 and 8,
            // row 2 holds node 8.
            for (int16_t c = 1; c <= count; ++c) rows[c][j] = values.block[block][nodes[c - 1]];
        }))
        return RequestEnd::results_short;

    // Cleared only after a complete reading; short results return before the title line is touched
    // here.
    clear_title_line(v.x0, v.y0, 10);
    node_graph_title(v.quantity, nodes, v.x0, v.y0);
    plot_data_set(v, d, 1, count, 0, 1);
    keep_plot(v, std::move(d));
    return RequestEnd::done;
}

}  // namespace zeltra
