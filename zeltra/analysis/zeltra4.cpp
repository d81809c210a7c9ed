// zeltra4: integrates the motion of the current task's model and writes its time history, the results
// file. zeltra starts it as a waited child with the status-file name; it ends by returning.
#include <cstdio>
#include <string>

#include "dos/toolkit/context.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/number_fields.h"
#include "dos/toolkit/text_frames.h"
#include "dos/toolkit/text_menu.h"
#include "dos/toolkit/text_message.h"
#include "dos/toolkit/text_video.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/pc/program.h"
#include "zeltra/analysis/analysis_dialogs.h"
#include "zeltra/analysis/engine.h"
#include "zeltra/analysis/engine_refusal.h"
#include "zeltra/analysis/initial_conditions_file.h"
#include "zeltra/analysis/integration_run.h"
#include "zeltra/model/input_data_file.h"
#include "zeltra/shell/status_file.h"

namespace zeltra {

namespace {

using namespace graph;

constexpr uint16_t FIELD_CURSOR = 0x0D8E;
// The three-line failure boxes (their third line the prompt).
constexpr FailureBoxPlace FAILURE_PLACE = {43, 17, 18};

// Reads an integer field at (row, 15) after its prompt, asking again while the answer is 0.
int16_t ask_integer(int row, const char* prompt) {
    toolkit::text_put(row, 15, prompt);
    toolkit::set_cursor_shape(FIELD_CURSOR);
    const int16_t value = toolkit::text_input_int(1);
    toolkit::set_cursor_shape(toolkit::cursor_hidden);
    return value;
}

struct RunAnswers {
    IntegrationSettings settings;
    bool given = false;
};

// The run dialog; `given` is false when the user left it (Esc or an answer that ends the program).
RunAnswers run_dialog(const ProgramModel& model) {
    RunAnswers answers;
    const bool piecewise = model.dimensions.piecewise_link_count > 0;
    toolkit::text_window(12, 9, 68, piecewise ? 15 : 14, -1, 2, 0, 0, toolkit::code_table);
    _settextcolor(0);
    _setbkcolor(2);

    const int16_t points = ask_integer(10, "На сколько точек будем считать ? : "_cp866);
    if (points < 1) return answers;

    toolkit::text_put(11, 15, "С каким шагом [c] ? : "_cp866);
    toolkit::set_cursor_shape(FIELD_CURSOR);
    const double step = text_input_double_default(-1);
    toolkit::set_cursor_shape(toolkit::cursor_hidden);
    if (!(step > 0.0)) return answers;

    if (gravity_flag > 0) {
        _settextcolor(0);
        _setbkcolor(2);
        toolkit::text_put(12, 15, "Силы тяжести:"_cp866);
        gravity_flag = 1;
        static const char* const gravity_items[] = {" Учитывать "_cp866, " Heт "_cp866};
        int16_t choice = 1;
        do {
            toolkit::text_menu_bar(&choice, gravity_items, 0, 1, 29, 12, 1, 0, toolkit::use_mouse, 6, 2, 0, 0);
        } while (choice >= 59 && choice <= 68);  // function keys choose nothing
        if (choice > 1) return answers;
        gravity_flag = choice;
    }

    _settextcolor(0);
    _setbkcolor(2);
    const int16_t decimation = ask_integer(13, "Кратность вывода результатов в файл (1,2,...) = "_cp866);
    if (decimation < 1) return answers;

    if (piecewise) {
        static const char* const question[] = {" Есть связи заданные по участкам. Определять"_cp866,
                                               " растянута или сжата связь по координате:"_cp866, " "};
        static const char* const axis_items[] = {"  X  ", "  Y  ", "  Z  "};
        toolkit::text_message_open(question, 0, 2, 45, 12, 17, 7, 0, -1, 0, toolkit::code_table);
        int16_t axis = 0;
        do {
            toolkit::text_menu_bar(&axis, axis_items, 0, 2, 23, 20, 0, 0, toolkit::use_mouse, 6, 7, 0, 0);
        } while (axis >= 59 && axis <= 68);
        toolkit::text_message_close();
        if (axis > 2) return answers;
        tension_axis = axis;
        _settextcolor(0);
        _setbkcolor(2);
        toolkit::text_put(14, 15, "Растяжение-сжатие определяется по"_cp866);
        _outtext(axis_items[axis]);
    }
    answers.settings = {points, step, decimation};
    answers.given = true;
    return answers;
}

void show_progress_window() {
    toolkit::text_window(24, 21, 53, 23, -1, 7, 0, 0, toolkit::code_table);
    _settextcolor(0);
    _setbkcolor(7);
    toolkit::text_put(22, 30, "Расчитана точка"_cp866);
    toolkit::set_cursor_shape(toolkit::cursor_hidden);
}

void show_step(int step) {
    char text[16];
    std::snprintf(text, sizeof text, " %d", step);
    toolkit::text_put(22, 46, text);
}

void integrate(const ProgramModel& model, const IntegrationSettings& settings, NodeState& state,
               const std::string& results_name) {
    const IntegrationResult result = integrate_motion(model, settings, state, results_name, [](int step) {
        if (step == 0)
            show_progress_window();
        else
            show_step(step);
    });
    switch (result.outcome) {
        case INTEGRATION_DONE:
            break;
        case INTEGRATION_FAILED_AT_START:
            failure_box({" Уже в точке  t = 0  решение развалилось !"_cp866, " Проверьте исходные данные."_cp866,
                         " Нажмите клавишу ..."_cp866},
                        FAILURE_PLACE);
            break;
        case INTEGRATION_NOT_CREATED:
        case INTEGRATION_NOT_WRITTEN:
            show_message(message_with_name(" Файл '%s' не открылся "_cp866, results_name));
            break;
        case INTEGRATION_DIVERGED:
            failure_box({" Решение развалилось !  Может быть шаг велик."_cp866,
                         " Обратитесь  в раздел  'Собственные частоты'."_cp866, " И проверьте исходные данные."_cp866,
                         " Нажмите клавишу ..."_cp866},
                        {46, 16, 18});
            break;
    }
}

}  // namespace

// The program's main routine; the screen is set up and put back here.
void run_integration(const std::string& status_name) {
    toolkit::use_mouse = toolkit::pointer_driver_present();
    if (toolkit::use_mouse) {
        toolkit::pointer_show();
        toolkit::pointer_hide();
    }
    install_analysis_dialogs();
    const uint16_t saved_cursor = toolkit::get_cursor_shape();
    _setvideomode(_TEXTC80);
    _setbkcolor(1);
    _clearscreen(_GCLEARSCREEN);
    static const char* const title[] = {
        "                         = Z E L T R A ="_cp866,
        "     Расчет ускорений, скоростей, перемещений и деформаций     (<Esc>: выход)"_cp866};
    toolkit::text_list_box(title, 0, 1, 78, 1, 1, 1, 10, toolkit::code_table);

    const auto run = [&] {
        StatusFile status;
        if (read_status_file(status_name, StatusReader::analysis, status) == STATUS_NOT_OPENED) {
            show_message(message_with_name(" Статус-Файл %s не найден "_cp866, status_name));
            return;
        }
        toolkit::code_table = 1;
        const StatusNames& names = status.names;
        const MessageSink sink = [](const char* text) { show_message(text); };
        if (read_program_model(names.input_data_name, ModelReader::zeltra4, program_model, sink) != READ_OK) return;
        const ProgramModel& model = program_model;
        NodeState state(model.node_count());
        switch (read_initial_conditions(names.initial_conditions_name, model.dimensions.node_count, gravity_flag,
                                        state.v.data(), state.x.data())) {
            case INITIAL_CONDITIONS_READ:
                break;
            case INITIAL_CONDITIONS_NOT_FOUND:
                show_message(message_with_name(" Файл '%s' не найден "_cp866, names.initial_conditions_name));
                return;
            default:
                show_message(message_with_name(" Файл %s испорчен "_cp866, names.initial_conditions_name));
                return;
        }
        // The engine divides by masses, table steps and front lengths: a model that would have it divide by
        // zero is refused before anything is asked.
        if (!engine_model_accepted(model, FAILURE_PLACE)) return;
        const RunAnswers answers = run_dialog(model);
        if (!answers.given) return;
        integrate(model, answers.settings, state, names.results_name);
    };
    run();

    _setvideomode(_DEFAULTMODE);
    toolkit::set_cursor_shape(saved_cursor);
}

}  // namespace zeltra

int main(int argc, char** argv) {
    // Without a status-file name there is nothing to compute: end before touching the screen. A caller
    // that passes an empty name gets the silent end; a user who passes none is told how to start it.
    if (argc < 2) pc::exit_with_usage("STATUS-FILE (the task's status file, such as DERFIL.STA)");
    if (argv[1][0] == '\0') return 0;
    pc::start_program(argc, argv);
    zeltra::run_integration(argv[1]);
    pc::end_program();
    return 0;
}
