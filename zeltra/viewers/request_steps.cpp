/*
 * Carries a request from question to kept plot. A number is asked on the strip and checked against
 * the model, memory is taken for the data set, the records are read, and the plot is drawn and its
 * data handed to the viewer. Each check shows its own refusal and returns false or 0, so a caller
 * only has to stop. The order matters, because link and node numbers index the model directly and
 * must have passed their checks first.
 */
#include "zeltra/viewers/request_steps.h"

#include <cstdio>
#include <utility>

#include "dos/toolkit/graph_message_panels.h"
#include "platform/pc/cp866.h"
#include "zeltra/viewers/curve_plot.h"
#include "zeltra/viewers/deformation_sign.h"
#include "zeltra/viewers/prompt_strip.h"
#include "zeltra/viewers/results_reading.h"

namespace zeltra {

int16_t ask_on_fresh_strip(const ResultViewer& v, const char* text, int16_t field_dx) {
    clear_prompt_strip(v.x0, v.y0);
    const auto y = static_cast<int16_t>(v.y0 + 129);
    return prompt_number(text, static_cast<int16_t>(v.x0 + 2), y, static_cast<int16_t>(v.x0 + field_dx), y);
}

bool number_within(const ResultViewer& v, int16_t number, int16_t count, const char* word) {
    if (number < 1) {
        clear_prompt_strip(v.x0, v.y0);
        return false;
    }
    // The count itself is still valid: with 12 links, 12 passes and 13 brings the message.
    if (number > count) {
        total_count_message(v.x0, v.y0, count, word);
        return false;
    }
    return true;
}

int16_t ask_link_number(const ResultViewer& v) {
    const int16_t link = ask_on_fresh_strip(v, " Номер связи = "_cp866, 126);
    // 0 can stand for a refusal because number_within accepts nothing below 1.
    return number_within(v, link, static_cast<int16_t>(v.model.link_count()), "связей"_cp866) ? link : 0;
}

bool link_joins_nodes_or_say(const ResultViewer& v, int16_t link) {
    // The link indexes the model unchecked here, so it must come from ask_link_number or have
    // passed number_within.
    const Link& l = v.model.links[static_cast<std::size_t>(link)];
    const int nn = v.model.dimensions.node_count;
    if (l.node_a >= 1 && l.node_a <= nn && l.node_b >= 1 && l.node_b <= nn) return true;
    refuse_on_strip(v, " Связь %d не соединяет узлы."_cp866, link);
    return false;
}

void refuse_on_strip(const ResultViewer& v, const char* text, int number) {
    clear_prompt_strip(v.x0, v.y0);
    char line[96];
    // The text is itself the format: it may hold one %d at most, and a literal percent sign must
    // be doubled. Without a %d the number is ignored.
    std::snprintf(line, sizeof line, text, number);
    strip_error(line, static_cast<int16_t>(v.x0 + 2), static_cast<int16_t>(v.y0 + 129));
}

bool node_is_loaded_or_say(const ResultViewer& v, int16_t node, const char* support_text, const char* no_load_text) {
    const NodeRecord& n = v.model.nodes[static_cast<std::size_t>(node)];
    // Tested before the load, so a support that also has no load gets the support text.
    if (n.node_code == 0) {
        refuse_on_strip(v, support_text, node);
        return false;
    }
    if (n.load_kind == LOAD_NONE) {
        refuse_on_strip(v, no_load_text, node);
        return false;
    }
    return true;
}

void say_no_memory() { toolkit::graphics_message_box(" Нехватает оперативной памяти "_cp866, 150, 2, 14, 4, 1); }

bool allocate_or_say(DataSet& d, int16_t rows, int32_t row_length) {
    if (d.allocate(rows, row_length)) return true;
    say_no_memory();
    return false;
}

// Converting r first keeps the whole product in floating point. Record 3 with a step of 0.01 and a
// decimation of 2 gives 0.06.
double record_seconds(const ResultsHeader& h, int32_t r) { return static_cast<double>(r) * h.time_step * h.decimation; }

float record_time(const ResultsHeader& h, int32_t r) { return static_cast<float>(record_seconds(h, r)); }

// The link must have passed link_joins_nodes_or_say, since its node numbers index the record
// blocks. The size of deformation sets how many records are read.
SeriesRead read_link_deformation(ResultViewer& v, int16_t link, std::span<float> deformation) {
    const Link& l = v.model.links[static_cast<std::size_t>(link)];
    const auto recs = static_cast<int32_t>(deformation.size());
    DataSet moves;  // the displacements of the link's nodes a and b
    if (!allocate_or_say(moves, 2, recs)) return SeriesRead::no_memory;
    const auto u_a = moves.row(0), u_b = moves.row(1);
    // A copy, because the rewind reads the header anew and the comparison needs the values from
    // before it.
    const ResultsHeader h = v.results.header();  // the header the request was sized by
    if (!read_result_records(v.results, h, v.model.dimensions.node_count, recs,
                             [&](int32_t r, const RecordValues& values) {
                                 const auto j = static_cast<std::size_t>(r);
                                 u_a[j] = values.block[2][l.node_a];
                                 u_b[j] = values.block[2][l.node_b];
                                 // Still unsigned by tension or compression: ends at 0.005 and
                                 // 0.002 give 0.003 here.
                                 deformation[j] = u_a[j] - u_b[j];
                             }))
        return SeriesRead::short_results;
    // Needs the complete displacement rows, hence after the reading. Node b comes first in both
    // the node pair and the row pair; swapping only one of them would mismatch nodes and
    // displacements.
    deformation_sign(recs - 1, v.model, l.node_b, l.node_a, u_b, u_a, deformation, v.tension_axis);
    return SeriesRead::read;
}

void plot_data_set(const ResultViewer& v, const DataSet& d, int16_t first, int16_t last, int16_t normalise,
                   int16_t numbering) {
    plot_curves(d.values(), 0, d.row_length() - 1, d.row_length(), first, last, normalise, 1, v.x0, v.y0, v.x1, v.y1,
                numbering, "", 0.0f);
}

void keep_plot(ResultViewer& v, DataSet&& d) {
    // Window and page are marked before the move, which replaces the previous plot's data and
    // leaves d not to be used again.
    d.window = v.window;
    d.page = v.page;
    v.data = std::move(d);
}

void say_bad_load(const ResultViewer& v, int16_t node) {
    refuse_on_strip(v, " Нулевой шаг или фронт нагрузки узла %d !"_cp866, node);
}

}  // namespace zeltra
