// zeltra3: the initial conditions of the current task. It offers zero initial conditions, the last state
// of the previous run, the static deflection under the model's own weight, manual entry and editing of
// the file, and writes the initial-conditions file that zeltra4 starts from. zeltra starts it in its own
// place with the status-file name; every way out starts zeltra again with that name.
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "dos/toolkit/context.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/number_fields.h"
#include "dos/toolkit/text_frames.h"
#include "dos/toolkit/text_menu.h"
#include "dos/toolkit/text_message.h"
#include "dos/toolkit/text_video.h"
#include "platform/dos/program_start.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/program.h"
#include "zeltra/analysis/analysis_dialogs.h"
#include "zeltra/analysis/engine.h"
#include "zeltra/analysis/engine_refusal.h"
#include "zeltra/analysis/initial_conditions_file.h"
#include "zeltra/analysis/number_table.h"
#include "zeltra/analysis/results_file.h"
#include "zeltra/analysis/static_deflection.h"
#include "zeltra/model/input_data_file.h"
#include "zeltra/shell/status_file.h"

namespace zeltra {

namespace {

using namespace graph;

constexpr uint16_t FIELD_CURSOR = 0x0D8E;
constexpr int16_t WRITTEN_TICKS = 22;
// The static deflection's failure box, and the refusal of a model the engine cannot take in its place.
constexpr FailureBoxPlace STEP_FAILURE_PLACE = {47, 13, 18, 27, 22};
constexpr FailureBoxPlace REFUSAL_PLACE = {47, 13, 18, 27, 21};

// What a mode leads to.
enum class After { menu, end };

// Copied from the status file before the menu opens; the modes take every file name they read or
// write from here.
StatusNames names;
// The state table: Vo of node i at i, So at node_count + i (element 0 unused); kept while the program runs.
std::vector<float> state_table;
// Indexed like the nodes, 1 to n with element 0 unused, so the state table and the file writer can
// use the same node number.
std::vector<int16_t> node_codes;

// Read from the global model, so it holds good only after read_program_model has succeeded.
int16_t node_count() { return program_model.dimensions.node_count; }

// A real field at the text position, the cursor shown while it is active.
template <typename Field>
auto with_field_cursor(Field field) {
    // The cursor stays hidden except while a field is being typed in. The field's value is kept in
    // a local so that the cursor can be hidden again before returning.
    toolkit::set_cursor_shape(FIELD_CURSOR);
    const auto value = field();
    toolkit::set_cursor_shape(toolkit::cursor_hidden);
    return value;
}

}  // namespace

// Drawn anew on each round of the main menu, because the modes put windows, questions and whole
// screens over it. Rows 1 to 4 are left to the title box, the shading starts at row 5.
void title_screen() {
    _settextcolor(0);
    _setbkcolor(7);
    for (int row = 5; row <= 25; ++row) toolkit::text_put_repeated(row, 1, static_cast<char>(176), 80);
    static const char* const title[] = {"                             = Z E L T R A ="_cp866,
                                        "                            Начальные  условия"_cp866};
    toolkit::text_list_box(title, 0, 1, 78, 1, 1, 1, 10, toolkit::code_table);
    static const char* const about[] = {"         Динамика одномерной дискретной модели с нелинейными связями"_cp866};
    toolkit::text_list_box(about, 0, 0, 78, 1, 23, 1, 10, toolkit::code_table);
    _settextcolor(0);
    _setbkcolor(3);
    toolkit::text_put(25, 29, " <Esc> - выход "_cp866);
}

// Returns 1 for yes and 2 for no; the callers write the file on 1 alone and go back to the menu on
// anything else.
int16_t ask_write_initial_conditions() {
    const char* question = " Записать в файл начальных условий ?  "_cp866;
    static const char* const answers[] = {" Да "_cp866, " Нет "_cp866};
    const auto question_length = static_cast<int16_t>(std::string(question).size());
    // CP866 has one byte a character, so the sizes are screen columns: 38 for the question, 4 and
    // 5 for the answers, w = 47. The box then starts from col = (78 - 47) / 2 = 15, and the
    // answers from 15 + 1 + 38 = 54, just behind the question.
    const auto w = static_cast<int16_t>(question_length + std::string(answers[0]).size() + std::string(answers[1]).size());
    const auto col = static_cast<int16_t>((78 - w) / 2);
    const char* const lines[] = {question, " "};
    toolkit::text_message_open(lines, 0, 1, static_cast<int16_t>(w + 1), col, 19, 7, 0, -1, 0, toolkit::code_table);
    // The bar opens on "no", so a hasty Enter does not overwrite the file.
    int16_t choice = 1;
    do {
        toolkit::text_menu_bar(&choice, answers, 0, 1, static_cast<int16_t>(col + 1 + question_length), 21, 1, 0,
                               toolkit::use_mouse, 4, 7, 14, 0);
    } while (choice >= toolkit::key_f1 && choice <= toolkit::key_f10);  // function keys choose nothing
    toolkit::text_message_close();
    return static_cast<int16_t>(choice + 1);
}

namespace {

// Reports a write and ends the program.
After report_write(int16_t result) {
    const std::string& name = names.initial_conditions_name;
    if (result != INITIAL_CONDITIONS_WRITTEN) {
        show_message(message_with_name(" Файл '%s' не открылся "_cp866, name));
    } else {
        message_box(message_with_name(" ЗАПИСАНО в '%s' "_cp866, name).c_str(), WRITTEN_TICKS, 0, 0, 15, 2, 7);
    }
    // A failed write ends the program as well; the user is not taken back to the menu to try
    // again.
    return After::end;
}

// Writes at once, without the question the other modes ask first.
After zero_mode() {
    gravity_flag = 1;
    return report_write(write_zero_initial_conditions(names.initial_conditions_name, node_count()));
}

// Reads the last state in full before asking anything, so the existing initial-conditions file is
// untouched when the results are absent, short or damaged. Those three cases end the program; only
// declining the write returns to the menu.
After previous_run_mode() {
    gravity_flag = 1;
    // One element more than there are nodes, since nodes count from 1.
    const auto size = static_cast<size_t>(node_count()) + 1;
    std::vector<float> v(size), x(size);
    switch (read_last_results_state(names.results_name, node_count(), v.data(), x.data())) {
        case RESULTS_READ:
            break;
        case RESULTS_NOT_FOUND:
            show_message(message_with_name(" Файл '%s' не найден "_cp866, names.results_name));
            return After::end;
        case RESULTS_SHORT:
            failure_box({" B файле результатов нехватает данных. "_cp866, " Bозможно:  неверное имя файла, "_cp866,
                         "            аврийно закончился расчет, "_cp866, "            нет места на диске. "_cp866},
                        {40, 17, 13, 29, 18});
            return After::end;
        default:
            show_message(message_with_name(" Файл '%s' испорчен "_cp866, names.results_name));
            return After::end;
    }
    if (ask_write_initial_conditions() != 1) return After::menu;
    return report_write(write_previous_run_initial_conditions(names.initial_conditions_name, node_count(), v.data(),
                                                              x.data()));
}

// Handed to the iteration as its progress callback. It writes into the window that
// static_deflection_mode opens, behind the label, so that window must be drawn first.
void show_iteration_step(int step) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", step);
    toolkit::text_put(20, 40, text);
}

// Esc waiting ends the iteration; any other waiting key is taken and dropped.
bool esc_pressed() {
    // Looks before reading, so the iteration carries on when no key is waiting.
    if (!bios::key_waiting_at_work()) return false;
    bool extended = false;
    const int16_t key = toolkit::read_key_code(&extended);
    // An extended key may carry the same number as Esc; the flag keeps the two apart.
    return !extended && key == toolkit::key_escape;
}

After static_deflection_mode() {
    // 0 means that weight counts: it is the value the first item of zeltra4's gravity menu gives.
    // The flag is written to the file with the deflection, and zeltra4 asks its gravity question
    // only for a flag above 0, so the run keeps the weight the deflection was found with.
    gravity_flag = 0;
    // The engine divides by every moving mass: such a model is refused before anything is asked.
    if (!engine_model_accepted(program_model, REFUSAL_PLACE)) return After::end;
    toolkit::text_window(12, 10, 68, 12, -1, 7, 0, 0, toolkit::code_table);
    _settextcolor(0);
    _setbkcolor(7);
    toolkit::text_put(11, 15, "Шаг решения [c] = "_cp866);
    const double dt = with_field_cursor([] { return text_input_double_default(-1); });
    // The negated test also catches a NaN. A step of 0.001 goes on; 0 and the default of -1 go
    // back to the menu.
    if (!(dt > 0.0)) return After::menu;

    toolkit::text_window(24, 19, 53, 21, -1, 7, 0, 0, toolkit::code_table);
    _settextcolor(0);
    _setbkcolor(7);
    toolkit::text_put(20, 30, "Итерация"_cp866);
    NodeState state;
    // Takes both callbacks: one shows the step number, the other lets Esc stop the work. The
    // displacements come back in state.x.
    const StaticDeflectionResult result =
        iterate_static_deflection(program_model, dt, state, show_iteration_step, esc_pressed);
    if (result.outcome == STATIC_DIVERGED) {
        failure_box({"  Решение развалилось !  Может быть шаг велик."_cp866,
                     "  Обратитесь  в раздел  'Собственные частоты'."_cp866, "  И проверьте исходные данные."_cp866},
                    STEP_FAILURE_PLACE);
        return After::end;
    }
    // Esc during the iteration leaves the program, while a refused step or a declined write only
    // returns to the menu.
    if (result.outcome == STATIC_CANCELLED) return After::end;
    if (ask_write_initial_conditions() != 1) return After::menu;
    return report_write(write_static_deflection_initial_conditions(names.initial_conditions_name, gravity_flag,
                                                                   node_count(), state.x.data()));
}

// The common end of manual entry and editing. Both callers must have set gravity_flag and put the
// starting values into state_table, as the flag goes into the file together with the table.
After state_table_mode() {
    const int16_t n = node_count();
    NumberTable table;
    table.columns = 2;
    table.first_index = 1;
    table.rows = n;
    table.layout = TABLE_COLUMN_MAJOR;
    // The table edits state_table in place, so there is nothing to copy back. With 3 nodes,
    // column-major order from index 1 puts Vo in elements 1 to 3 and So in 4 to 6.
    table.data = std::span<float>(state_table);
    table.left_column = 1;
    table.top_row = 1;
    table.bottom_row = 25;
    table.frame_colour = 10;
    table.background = 1;
    table.entry_background = 2;
    table.cell_colour = 14;
    table.title = " Vo ═════════ So "_cp866;
    table.mouse = toolkit::use_mouse;
    table.support_flag = 1;
    table.node_codes = node_codes;
    table.support_text = "    О п о р а"_cp866;
    // The result is not looked at: the question about writing follows however the editor was left.
    number_table_edit(table);
    if (ask_write_initial_conditions() != 1) return After::menu;
    // The last pointer is shifted by n so that it too is indexed by node: with n = 3 its element 1
    // is state_table[4], So of node 1. Its element 0 is Vo of the last node, not a displacement.
    return report_write(write_table_initial_conditions(names.initial_conditions_name, gravity_flag, n,
                                                       node_codes.data(), state_table.data(), state_table.data() + n));
}

// One value for every node's velocity (column 1) or displacement (column 2), typed after the prompt.
void fill_column(int column, const char* prompt) {
    _outtext(prompt);
    // A float field: what it takes fits the table, and the file written from it.
    const float value = with_field_cursor([] { return toolkit::text_input_float_default(0); });
    const int16_t n = node_count();
    // The same layout as the table: with 3 nodes, column 2 and node 1 give (2 - 1) * 3 + 1 = 4.
    for (int i = 1; i <= n; ++i) state_table[static_cast<size_t>((column - 1) * n + i)] = value;
}

After manual_entry_mode() {
    gravity_flag = 1;
    static const char* const items[] = {"   Скорости    одинаковы"_cp866, "   Перемещения одинаковы"_cp866,
                                        "       Все  вручную"_cp866, "          Выход"_cp866};
    int16_t choice = 0;
    do {
        toolkit::text_menu(&choice, items, 0, 3, 29, 23, 15, 1, 0, -1, toolkit::use_mouse, toolkit::code_table, 4, 3,
                           14, 14);
    } while (choice >= toolkit::menu_result_function_key_base);
    // The last item and Esc go back to the main menu with the table unchanged.
    if (choice >= 3) return After::menu;
    _settextcolor(14);
    _setbkcolor(1);
    _clearscreen(_GCLEARSCREEN);
    // Only the chosen column is filled; the other keeps what it had. So the user can set equal
    // velocities, decline the write, come back for equal displacements and have both. The third
    // item fills nothing and opens the table as it stands.
    if (choice == 0) fill_column(1, "\n Начальная скорость подвижных узлов [м/c] = "_cp866);
    if (choice == 1) fill_column(2, "\n Начальноe отклонение подвижных узлов [м] = "_cp866);
    return state_table_mode();
}

After editing_mode() {
    const std::string& name = names.initial_conditions_name;
    const int16_t n = node_count();
    const auto size = static_cast<size_t>(n) + 1;
    // The file is read into separate arrays and a separate flag, so a failed read leaves
    // state_table and gravity_flag as they were. That matters for a file not found, after which
    // the menu goes on.
    std::vector<float> v(size), x(size);
    int16_t flag = 0;
    switch (read_initial_conditions(name, n, flag, v.data(), x.data())) {
        case INITIAL_CONDITIONS_READ:
            break;
        case INITIAL_CONDITIONS_NOT_FOUND:
            show_message(message_with_name(" Файл '%s' не найден "_cp866, name));
            return After::menu;
        case INITIAL_CONDITIONS_SHORT:
            show_message(message_with_name(" Файл %s: мало данных "_cp866, name));
            return After::end;
        default:
            show_message(message_with_name(" Файл '%s' испорчен "_cp866, name));
            return After::end;
    }
    // Keeps the file's own gravity setting, so that editing the numbers and writing them back does
    // not change it.
    gravity_flag = flag;
    for (int i = 1; i <= n; ++i) {
        state_table[static_cast<size_t>(i)] = v[static_cast<size_t>(i)];
        state_table[static_cast<size_t>(n + i)] = x[static_cast<size_t>(i)];
    }
    return state_table_mode();
}

void main_menu() {
    static const char* const items[] = {"  Начальные условия нулевые"_cp866, "  Взять  конец  предыдущего"_cp866,
                                        " Статическая деформация по Z"_cp866, "       Задаем вручную"_cp866,
                                        "       Редактирование"_cp866,       "         B ы x o д"_cp866};
    for (;;) {
        title_screen();
        int16_t choice = 0;
        toolkit::text_menu(&choice, items, 0, 5, 29, 23, 6, 1, 0, -1, toolkit::use_mouse, toolkit::code_table, 5, 1,
                           14, 14);
        // A function key leaves this at menu, which simply draws the screen again for another
        // round.
        After after = After::menu;
        switch (choice) {
            case 0: after = zero_mode(); break;
            case 1: after = previous_run_mode(); break;
            case 2: after = static_deflection_mode(); break;
            case 3: after = manual_entry_mode(); break;
            case 4: after = editing_mode(); break;
            default:
                // Function keys choose nothing; the last item and Esc leave.
                if (choice < toolkit::menu_result_function_key_base) after = After::end;
                break;
        }
        if (after == After::end) return;
    }
}

}  // namespace

// The program's main routine; the screen is set up and put back here.
void initial_conditions_main(const std::string& status_name) {
    // Saved before the cursor is hidden, otherwise the hidden shape would be the one put back at
    // the end.
    const uint16_t saved_cursor = toolkit::get_cursor_shape();
    toolkit::set_cursor_shape(toolkit::cursor_hidden);
    toolkit::use_mouse = toolkit::pointer_driver_present();
    install_analysis_dialogs();

    // The work sits in a lambda so that each early return still reaches the lines below that
    // restore the video mode and the cursor.
    const auto run = [&] {
        StatusFile status;
        if (read_status_file(status_name, StatusReader::analysis, status) == STATUS_NOT_OPENED) {
            show_message(message_with_name(" Статус-Файл '%s' не найден "_cp866, status_name));
            return;
        }
        toolkit::code_table = 1;
        names = status.names;
        const MessageSink sink = [](const char* text) { show_message(text); };
        if (read_program_model(names.input_data_name, ModelReader::zeltra3, program_model, sink) != READ_OK) return;
        const int16_t n = node_count();
        // Vo and So for n nodes plus the unused element 0: 7 elements for 3 nodes. Assigned once,
        // before the menu, so entries survive from one mode to the next.
        state_table.assign(2 * static_cast<size_t>(n) + 1, 0.0f);
        node_codes.assign(static_cast<size_t>(n) + 1, 0);
        for (int i = 1; i <= n; ++i) node_codes[static_cast<size_t>(i)] = program_model.nodes[static_cast<size_t>(i)].node_code;
        // Counted as in zeltra4's axis menu, where 0, 1 and 2 are X, Y and Z. Nothing is asked
        // here: the static deflection is along Z.
        tension_axis = 2;
        _setvideomode(_TEXTC80);
        // Hidden a second time because setting a video mode can bring the cursor back.
        toolkit::set_cursor_shape(toolkit::cursor_hidden);
        main_menu();
    };
    run();

    // The mode comes first and the cursor after it, since the mode change could undo the restored
    // shape.
    _setvideomode(_DEFAULTMODE);
    toolkit::set_cursor_shape(saved_cursor);
}

}  // namespace zeltra

int main(int argc, char** argv) {
    // Started from a shell without a status-file name it says how to start it. zeltra always passes one;
    // an empty one has nothing to read, and zeltra is started again with it at once.
    if (argc < 2) pc::exit_with_usage("STATUS-FILE (the task's status file, such as DERFIL.STA)");
    pc::start_program(argc, argv);
    const std::string status_name = argv[1];
    if (!status_name.empty()) zeltra::initial_conditions_main(status_name);
    // Reached after a write, a failure or a plain exit alike, so the user lands back in zeltra
    // with the same task.
    dos::chain_program("zeltra", false, {status_name});
    pc::end_program();
    return 0;
}
