// zeltra6: the motion that zeltra4 computed, as a moving picture of the model, frame by frame or in one
// run. zeltra starts it as a waited child with the status-file name; it ends by returning.
#include <cstdio>
#include <string>

#include "dos/toolkit/context.h"
#include "dos/toolkit/graphics_start.h"
#include "dos/toolkit/output_dialogs.h"
#include "dos/toolkit/text_boxes.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/pc/program.h"
#include "zeltra/analysis/results_file.h"
#include "zeltra/model/input_data_file.h"
#include "zeltra/shell/status_file.h"
#include "zeltra/viewers/animation.h"
#include "zeltra/viewers/panels/plain_panels.h"

namespace zeltra {

namespace {

using namespace graph;

// The program's messages stand in the text mode, which it then leaves as it is.
void text_mode_message(const std::string& text) {
    _setvideomode(_TEXTC80);
    _settextwindow(1, 1, 25, 80);
    toolkit::message_box(text.c_str(), 0, 0, 0, 14, 4, 7);
}

bool data_file_exists(const std::string& name) {
    FILE* f = open_data_file(name, "r");
    if (f == nullptr) return false;
    std::fclose(f);
    return true;
}

}  // namespace

void animation_main(const std::string& status_name) {
    install_plain_panels();
    toolkit::default_output_names(nullptr);  // *.BMP in the current directory, the task's
    toolkit::init_graphics_ega43();

    StatusFile status;
    if (read_status_file(status_name, StatusReader::analysis, status) == STATUS_NOT_OPENED) {
        text_mode_message(message_with_name(" Статус-Файл '%s' не найден "_cp866, status_name));
        return;
    }
    toolkit::code_table = 1;
    const StatusNames& names = status.names;
    if (!data_file_exists(names.input_data_name)) {
        text_mode_message(message_with_name(" Файл %s не найден "_cp866, names.input_data_name));
        return;
    }
    FILE* results_stream = open_data_file(names.results_name, "rb");
    if (results_stream == nullptr) {
        text_mode_message(message_with_name(" Файл %s не найден "_cp866, names.results_name));
        return;
    }
    ResultsFileReader results;
    const MessageSink sink = [](const char* text) { text_mode_message(text); };
    if (read_program_model(names.input_data_name, ModelReader::zeltra6, program_model, sink) != READ_OK) {
        std::fclose(results_stream);
        return;
    }
    // A header the reader refuses (too short, no record count, a step that is not a time) is an empty file.
    const std::string empty = message_with_name(" Файл результатов '%s' пуст "_cp866, names.results_name);
    if (results.open(results_stream, program_model.dimensions.node_count) != RESULTS_READ) {
        text_mode_message(empty);
        return;
    }

    Animation animation(program_model, results);
    switch (animation_menu(animation)) {
        case MenuEnd::results_empty:
            text_mode_message(empty);
            return;
        case MenuEnd::exit:
        case MenuEnd::results_short:
            _setvideomode(_DEFAULTMODE);
            return;
    }
}

}  // namespace zeltra

int main(int argc, char** argv) {
    // Without a status-file name there is nothing to show: end before touching the screen. A caller
    // that passes an empty name gets the silent end; a user who passes none is told how to start it.
    if (argc < 2) pc::exit_with_usage("STATUS-FILE (the task's status file, such as DERFIL.STA)");
    if (argv[1][0] == '\0') return 0;
    pc::start_program(argc, argv);
    zeltra::animation_main(argv[1]);
    pc::end_program();
    return 0;
}
