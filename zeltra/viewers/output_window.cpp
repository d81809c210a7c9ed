/*
 * Decides first what goes out, screen pixels or the table of the kept data, and then where it
 * goes: results_to_files at 0 means the printer, otherwise a file. The pixel route copies what is
 * already drawn and needs no data set. The table route is reached only after the kept data has
 * been matched to the current window and page.
 */
#include "zeltra/viewers/output_window.h"

#include "dos/toolkit/bmp_save.h"
#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_message_box.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/printer.h"
#include "dos/toolkit/printer_dialogs.h"
#include "dos/toolkit/report_output.h"
#include "dos/toolkit/screen_extent.h"
#include "platform/pc/cp866.h"
#include "zeltra/viewers/result_table.h"

namespace zeltra {

namespace {

enum class Output : int8_t { graph, table, none };

// F1 on the window of the kept data: " График ", " Таблицу " or " Выход ".
Output ask_output_kind() {
    const char* const line[] = {"  Что выводим ?  "_cp866};
    const char* const choices[] = {" График "_cp866, " Таблицу "_cp866, " Выход "_cp866};
    int16_t choice = 0;
    toolkit::graph_message_box(3, line, 0, 0, &choice, choices, 0, 2, 244, 200, 1, 0, 2, 0, toolkit::use_mouse, 6, 7, 15,
                               0, toolkit::current_screen_extent());
    return choice == 0 ? Output::graph : choice == 1 ? Output::table : Output::none;
}

void output_graph(int16_t to_files, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (to_files == 0)
        toolkit::print_screen_region(x1, y1, x2, y2);
    else
        toolkit::save_screen_bmp(1, x1, y1, x2, y2);
}

void output_table(int16_t to_files, const DataSet& d) {
    toolkit::ReportOutput out;
    // When the output does not open, nothing is written and there is nothing to close.
    if (out.open(to_files, 0) != toolkit::ReportOpen::opened) return;
    if (out.to_file())
        write_result_table(out, d);
    else
        toolkit::printer_run_job([&] { write_result_table(out, d); });  // an Abort ends the whole table
    out.close();
}

}  // namespace

void output_window(int16_t key, const ResultViewer& v) {
    Output kind = Output::graph;
    // Window 0 means that no plot is kept. The page must match too, because the same window number
    // on another page shows something else.
    const bool holds_data = v.data.window != 0 && v.data.window == v.window && v.data.page == v.page;
    if (key == toolkit::key_f1 && holds_data) kind = ask_output_kind();
    if (kind == Output::none) return;
    if (kind == Output::table) {
        output_table(v.results_to_files, v.data);
        return;
    }
    // The region starts 12 rows above y0 to take in the title line.
    if (key == toolkit::key_f1)
        output_graph(v.results_to_files, v.x0, static_cast<int16_t>(v.y0 - 12), v.x1, static_cast<int16_t>(v.y1 + 1));
    else
        output_graph(v.results_to_files, 0, 0, toolkit::screen_max_x, 336);
}

}  // namespace zeltra
