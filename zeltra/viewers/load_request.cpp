// The load at a node over time: a force, or the prescribed motion of a moving support.
#include <cstdio>

#include "platform/pc/cp866.h"
#include "zeltra/analysis/load_laws.h"
#include "zeltra/viewers/request_steps.h"
#include "zeltra/viewers/result_requests.h"
#include "zeltra/viewers/title_line.h"

namespace zeltra {

// The curves are computed from the load law at each record's time; the stored results supply only
// the number of records and their times.
RequestEnd load_request(ResultViewer& v) {
    const int16_t nn = v.model.dimensions.node_count;
    const int16_t node = ask_on_fresh_strip(v, " Номер узла = "_cp866, 134);
    if (!number_within(v, node, nn, "узлов"_cp866)) return RequestEnd::again;
    if (!node_is_loaded_or_say(v, node, " Это неподвижная опора."_cp866, " В узле %d нет воздействия."_cp866))
        return RequestEnd::again;

    const NodeRecord& n = v.model.nodes[static_cast<std::size_t>(node)];
    const bool support = n.node_code < 0;  // a prescribed motion: displacement, velocity, acceleration
    const int32_t recs = viewer_record_count(v);
    DataSet d;
    // Row 0 is the time: a support needs 1 + 3 = 4 rows, a force 1 + 1 = 2.
    if (!allocate_or_say(d, support ? 4 : 2, recs)) return RequestEnd::done;
    const ResultsHeader& h = v.results.header();
    for (int32_t r = 0; r < recs; ++r) {
        const auto j = static_cast<std::size_t>(r);
        const double t = record_seconds(h, r);
        double value, velocity, acceleration;
        // One failing record gives up the whole plot. The rows filled so far go with the local d,
        // and nothing has been handed to the viewer yet.
        if (load_value(t, n.node_code, n.load_kind, v.model, value, velocity, acceleration) != ENGINE_OK) {
            say_bad_load(v, node);
            return RequestEnd::again;
        }
        d.row(0)[j] = static_cast<float>(t);
        d.row(1)[j] = static_cast<float>(value);
        // For a force only the value is kept; rows 2 and 3 do not exist then.
        if (support) {
            d.row(2)[j] = static_cast<float>(velocity);
            d.row(3)[j] = static_cast<float>(acceleration);
        }
    }

    d.kind = DataKind::load;
    d.nodes = {node};
    d.node_code = n.node_code;
    char title[80];
    std::snprintf(title, sizeof title, support ? "1 - S,  2 - V,  3 - U  в узле %d"_cp866 : "Сила в узле %d"_cp866, node);
    draw_window_title(v.x0, v.y0, title);
    if (support)
        plot_data_set(v, d, 1, 3, 1, 1);
    else
        plot_data_set(v, d, 1, 1, 0, 0);
    // Plotting comes before this move, because afterwards d no longer has contents to rely on.
    keep_plot(v, std::move(d));
    return RequestEnd::done;
}

}  // namespace zeltra
