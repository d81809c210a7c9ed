// A link's deformation over time.
#include <cstdio>

#include "platform/pc/cp866.h"
#include "zeltra/viewers/deformation_sign.h"
#include "zeltra/viewers/request_steps.h"
#include "zeltra/viewers/result_requests.h"
#include "zeltra/viewers/results_reading.h"

namespace zeltra {

RequestEnd deformation_request(ResultViewer& v) {
    const int16_t link = ask_link_number(v);
    if (link == 0) return RequestEnd::again;
    const Link& l = v.model.links[static_cast<std::size_t>(link)];
    const int16_t a = l.node_a, b = l.node_b;
    // The file allows a link end of 0; such a link has no ends to measure (nor could it be run).
    const int16_t nn = v.model.dimensions.node_count;
    if (a < 1 || a > nn || b < 1 || b > nn) {
        refuse_on_strip(v, " Связь %d не соединяет узлы."_cp866, link);
        return RequestEnd::again;
    }
    const int32_t recs = viewer_record_count(v);
    DataSet d, moves;  // moves: the displacements of the link's nodes a and b
    if (!allocate_or_say(d, 2, recs) || !allocate_or_say(moves, 2, recs)) return RequestEnd::done;
    const ResultsHeader h = v.results.header();
    const auto time = d.row(0), deformation = d.row(1), u_a = moves.row(0), u_b = moves.row(1);
    if (!read_result_records(v.results, h, nn, recs, [&](int32_t r, const RecordValues& values) {
            const auto j = static_cast<std::size_t>(r);
            time[j] = record_time(h, r);
            u_a[j] = values.block[2][a];
            u_b[j] = values.block[2][b];
            deformation[j] = u_a[j] - u_b[j];
        }))
        return RequestEnd::results_short;
    deformation_sign(recs - 1, v.model, b, a, u_b, u_a, deformation, v.tension_axis);

    d.kind = DataKind::deformation;
    d.link = link;
    char title[80];
    std::snprintf(title, sizeof title, "Деформация связи %d между узлами %d %d"_cp866, link, a, b);
    draw_window_title(v, title);
    plot_data_set(v, d, 1, 1, 0, 0);
    keep_plot(v, std::move(d));
    return RequestEnd::done;
}

}  // namespace zeltra
