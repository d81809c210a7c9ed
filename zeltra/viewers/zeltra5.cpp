// zeltra5: the results of the current task's run as graphs and spectra in four windows on each of two
// graphics pages, sent to the printer, to BMP files or, as tables, to text files. zeltra starts it as a
// waited child with the status-file name; it ends by returning.
#include <string>

#include "dos/toolkit/context.h"
#include "dos/toolkit/graphics_start.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/output_dialogs.h"
#include "dos/toolkit/text_boxes.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/pc/program.h"
#include "zeltra/analysis/results_file.h"
#include "zeltra/model/input_data_file.h"
#include "zeltra/shell/status_file.h"
#include "zeltra/viewers/output_window.h"
#include "zeltra/viewers/panels/plain_panels.h"
#include "zeltra/viewers/result_requests.h"
#include "zeltra/viewers/result_viewer.h"
#include "zeltra/viewers/results_short_message.h"
#include "zeltra/viewers/window_frame.h"
#include "zeltra/viewers/window_selector_bar.h"

namespace zeltra {

namespace {

void show_message(const std::string& text) { toolkit::message_box(text.c_str(), 0, 0, 0, 14, 4, 7); }

void show_page(int16_t page) {
    graph::_setvisualpage(page);
    graph::_setactivepage(page);
}

// The window selector and what its keys lead to, until "Выход" or Esc, or until the results prove short.
void main_loop(ResultViewer& v) {
    static const char* const items[] = {" Окно:"_cp866, "  1  ", "  2  ", "  3  ", "  4  ", "Выход"_cp866};
    int16_t sel = 1;
    for (;;) {
        const int16_t remembered = sel;
        set_viewer_window(v, window_selector_bar(&sel, items, 1, 5, 52, 337, 1, 1, 0, 4, 3, 14));
        if (sel == 5 || sel == 6) return;
        if (sel >= toolkit::key_f1) {
            if (sel == toolkit::key_f1 || sel == toolkit::key_f1 + 1) output_window(sel, v);
            if (sel == toolkit::key_f1 + 2) {
                v.page = static_cast<int16_t>(1 - v.page);
                show_page(v.page);
            }
            sel = remembered;
            continue;
        }
        v.data.window = 0;  // a new request: no window holds the table's data until it is drawn
        if (window_requests(v) == RequestEnd::results_short) {
            results_short_message();
            return;
        }
    }
}

}  // namespace

void result_graphs_main(const std::string& status_name) {
    install_plain_panels();
    StatusFile status;
    if (read_status_file(status_name, StatusReader::analysis, status) == STATUS_NOT_OPENED) {
        show_message(message_with_name(" Статус-Файл '%s' не найден "_cp866, status_name));
        return;
    }
    toolkit::code_table = 1;
    const StatusNames& names = status.names;
    const MessageSink sink = [](const char* text) { show_message(text); };
    if (read_program_model(names.input_data_name, ModelReader::zeltra5, program_model, sink) != READ_OK) return;
    ResultsFileReader results;
    switch (results.open(names.results_name, program_model.dimensions.node_count)) {
        case RESULTS_READ:
            break;
        case RESULTS_NOT_FOUND:
            show_message(message_with_name(" Файл %s не найден "_cp866, names.results_name));
            return;
        default:
            show_message(message_with_name(" Файл результатов %s испорчен "_cp866, names.results_name));
            return;
    }

    toolkit::init_graphics_ega43();
    toolkit::default_output_names(nullptr);  // *.BMP and *.TXT in the current directory, the task's
    for (int16_t page : {1, 0}) {
        graph::_setactivepage(page);
        draw_window_frame();
    }
    show_page(0);

    ResultViewer v(program_model, results);
    v.results_to_files = status.settings.results_to_files;
    set_viewer_window(v, 1);
    main_loop(v);
    graph::_setvideomode(graph::_DEFAULTMODE);
}

}  // namespace zeltra

int main(int argc, char** argv) {
    // Without a status-file name there is nothing to show: end before touching the screen. A caller
    // that passes an empty name gets the silent end; a user who passes none is told how to start it.
    if (argc < 2) pc::exit_with_usage("STATUS-FILE (the task's status file, such as DERFIL.STA)");
    if (argv[1][0] == '\0') return 0;
    pc::start_program(argc, argv);
    zeltra::result_graphs_main(argv[1]);
    pc::end_program();
    return 0;
}
