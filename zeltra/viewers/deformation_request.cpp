// A link's deformation over time.
#include <cstdio>

#include "platform/pc/cp866.h"
#include "zeltra/viewers/request_steps.h"
#include "zeltra/viewers/result_requests.h"
#include "zeltra/viewers/title_line.h"

namespace zeltra {

RequestEnd deformation_request(ResultViewer& v) {
    const int16_t link = ask_link_number(v);
    // The zero test comes first, so link_joins_nodes_or_say is not called when there is no link
    // number.
    if (link == 0 || !link_joins_nodes_or_say(v, link)) return RequestEnd::again;
    const int32_t recs = viewer_record_count(v);
    DataSet d;
    if (!allocate_or_say(d, 2, recs)) return RequestEnd::done;
    const SeriesRead read = read_link_deformation(v, link, d.row(1));
    if (read == SeriesRead::short_results) return RequestEnd::results_short;
    if (read != SeriesRead::read) return RequestEnd::done;  // no memory for the work rows, said
    const ResultsHeader& h = v.results.header();
    // The times are filled only once the deformations have been read. Both rows hold recs values,
    // so record r gives one point, its time in row 0 and its deformation in row 1.
    const auto time = d.row(0);
    for (int32_t r = 0; r < recs; ++r) time[static_cast<std::size_t>(r)] = record_time(h, r);

    d.kind = DataKind::deformation;
    d.link = link;
    const Link& l = v.model.links[static_cast<std::size_t>(link)];
    char title[80];
    std::snprintf(title, sizeof title, "Деформация связи %d между узлами %d %d"_cp866, link, l.node_a, l.node_b);
    draw_window_title(v.x0, v.y0, title);
    plot_data_set(v, d, 1, 1, 0, 0);
    // The plot has to come before this, because the move gives the rows away to be kept for the
    // table output.
    keep_plot(v, std::move(d));
    return RequestEnd::done;
}

}  // namespace zeltra
