// zeltra1: the model editor of the package. It creates a new model or edits, tabulates or prints the
// model of the input-data file that the status file names. zeltra starts it in its own place with the
// status-file name; every way out starts zeltra again with that name.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dos/toolkit/context.h"
#include "dos/toolkit/graphics_start.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/text_boxes.h"
#include "dos/toolkit/text_frames.h"
#include "dos/toolkit/text_menu.h"
#include "dos/toolkit/text_video.h"
#include "platform/dos/program_start.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/pc/program.h"
#include "zeltra/editor/base_constants_form.h"
#include "zeltra/editor/coordinate_screen.h"
#include "zeltra/editor/editor_screen.h"
#include "zeltra/editor/first_input.h"
#include "zeltra/editor/help_start.h"
#include "zeltra/editor/input_data_report.h"
#include "zeltra/editor/link_structure_editor.h"
#include "zeltra/editor/load_editor.h"
#include "zeltra/editor/model_parameters_editor.h"
#include "zeltra/editor/tables_editor.h"
#include "zeltra/model/input_data_file.h"
#include "zeltra/model/resize_scratch_file.h"
#include "zeltra/model/structure_check.h"
#include "zeltra/model/structure_picture.h"
#include "zeltra/shell/status_file.h"

namespace zeltra {

namespace {

using namespace graph;

// The base-constants form's window.
constexpr int16_t FORM_TOP = 8;
constexpr int16_t FORM_LEFT = 13;

enum MainItem : int16_t { NEW_ITEM, EDIT_ITEM, TABLES_ITEM, PRINT_ITEM, HELP_ITEM, EXIT_ITEM };
enum SubItem : int16_t { BASE_ITEM, STRUCTURE_ITEM, PARAMETERS_ITEM, LOADS_ITEM, SUB_EXIT_ITEM };

std::string status_name;
StatusFile status;
uint16_t saved_cursor = 0;
bool mouse_detected = false;
PictureView view;
int16_t main_selection = EDIT_ITEM;
int16_t sub_selection = PARAMETERS_ITEM;

const std::string& input_data_name() { return status.names.input_data_name; }
int16_t results_to_files() { return status.settings.results_to_files; }

void show_message(const char* text) { toolkit::message_box(text, 0, 0, 0, 14, 4, 7); }
const MessageSink message_sink = [](const char* text) { show_message(text); };

// Every way out: the video mode put back and zeltra started in zeltra1's place with the status name.
[[noreturn]] void return_to_zeltra() {
    _setvideomode(_DEFAULTMODE);
    toolkit::set_cursor_shape(saved_cursor);
    dos::chain_program("zeltra", false, {status_name});
    pc::end_program();
    std::exit(1);  // zeltra could not be started
}

void text_screen() {
    _setvideomode(_TEXTC80);
    toolkit::set_cursor_shape(toolkit::cursor_hidden);
    _settextcolor(14);
    _setbkcolor(1);
    _clearscreen(_GCLEARSCREEN);
}

}  // namespace

void show_title(bool detect_mouse) {
    _settextcolor(14);
    _setbkcolor(1);
    _clearscreen(_GCLEARSCREEN);
    static const char* const title[] = {"              = Z E L T R A ="_cp866,
                                        "       Формирование  исходных  данных"_cp866};
    toolkit::text_list_box(title, 0, 1, 43, 18, 1, 1, 10, toolkit::code_table);
    if (detect_mouse) toolkit::use_mouse = toolkit::pointer_driver_present();
}

namespace {

// The structure check; when it finds something, its report on the text screen until a key or a click.
void report_structure() {
    const EditorModel& m = editor_model;
    StructureLists lists;
    if (check_structure(m.node_count(), m.link_count(), m.links, lists) == STRUCTURE_SOUND) return;
    text_screen();
    _settextcolor(12);
    _outtext("\n В результате внесенных изменений имеем:"_cp866);
    if (lists.nodes[0] > 0)
        for (int i = 1; i <= m.node_count(); ++i)
            if (lists.nodes[static_cast<size_t>(i)] == 1)
                _outtext(format_text("\n Узел %d отсутствует в списке структуры !"_cp866, i).c_str());
    if (lists.links[0] > 0) {
        _settextcolor(13);
        _outtext("\n Параллельные связи:\n"_cp866);
        for (int j = 1; j <= m.link_count(); ++j)
            if (lists.links[static_cast<size_t>(j)] > 0)
                _outtext(format_text(" %d - %d, ", j, lists.links[static_cast<size_t>(j)]).c_str());
    }
    _settextcolor(14);
    _outtext("\n Для продолжения нажмите клавишу."_cp866);
    toolkit::wait_key_or_click(0);
}

// Whether to write the model to the input-data file, and the write.
void ask_save() {
    text_screen();
    const std::string question = format_text(" Новые данные в файл '%s':"_cp866, input_data_name().c_str());
    const auto width = static_cast<int16_t>(std::min<size_t>(question.size(), 76));
    const char* const line[] = {question.c_str()};
    toolkit::text_list_box(line, 0, 0, width, static_cast<int16_t>(std::max((77 - width) / 2, 1)), 9, 2, 14,
                           toolkit::code_table);
    static const char* const items[] = {"  Записать"_cp866, "  Не записывать"_cp866};
    int16_t choice = 0;
    do {
        toolkit::text_menu(&choice, items, 0, 1, 17, 30, 12, 0, 0, -1, toolkit::use_mouse, toolkit::code_table, 5, 2,
                           15, 14);
    } while (choice >= toolkit::menu_result_function_key_base);
    if (choice == 0) write_input_data_file(input_data_name(), editor_model, message_sink);
}

// The model of the input-data file for the edit, tables and print items; the program ends when it
// cannot be read (missing, damaged, or no memory for it), the file left as it was.
void read_model() {
    if (read_input_data_file(input_data_name(), editor_model, message_sink) != READ_OK) return_to_zeltra();
}

int16_t base_constants_form(BaseConstantValues& values, const BaseConstantNote& note) {
    text_screen();
    const BaseConstantForm form = set_base_constant_limits(base_constants_from(values));
    return enter_base_constants(values, form.limits, base_constant_labels, FORM_TOP, FORM_LEFT, {}, note);
}

bool loads_exceed_nodes(const BaseConstantValues& v) {
    return v[ROW_STANDARD_LOADS] + v[ROW_TABLE_LOADS] > v[ROW_NODES];
}

// The sub-menu's base constants: the form with the model's values until they are left alone or
// confirmed for no more loaded nodes than nodes; then the model resized with its structure check.
void change_base_constants() {
    BaseConstantValues values = base_constant_values(base_constants_of(editor_model.dimensions));
    BaseConstantNote note;
    for (;;) {
        const int16_t result = base_constants_form(values, note);
        if (result == BASE_CONSTANTS_OUT_OF_RANGE) continue;
        if (result == BASE_CONSTANTS_UNCHANGED) return;
        if (!loads_exceed_nodes(values)) break;
        note = {"Узлов с нагрузкой больше чем узлов !"_cp866, 6, 2, 12};
    }
    const ModelDimensions resized = with_base_constants(editor_model.dimensions, base_constants_from(values));
    if (resize_model(editor_model, resized, message_sink) == RESIZE_DONE) report_structure();
    blank_row_25();
}

// The sub-menu in the bottom strip of the picture the coordinate screen left; back to the coordinate
// screen on its exit. Each editor is followed by the structure check.
void sub_menu() {
    static const char* const items[] = {"  Базовые  "_cp866, "Структура связей"_cp866, "Параметры модели"_cp866,
                                        "  Нагрузки  "_cp866, "  Выход  "_cp866};
    bool picture_shown = true;
    for (;;) {
        if (!picture_shown) {
            toolkit::init_graphics_ega43(false);
            draw_editor_picture(view, editor_model);
        }
        picture_shown = true;
        const int16_t choice = editor_button_bar(sub_selection, items, SUB_EXIT_ITEM, 0, EDITOR_STRIP_TOP);
        if (choice >= toolkit::key_f1) continue;  // function keys choose nothing
        sub_selection = choice >= SUB_EXIT_ITEM ? static_cast<int16_t>(PARAMETERS_ITEM) : choice;
        switch (choice) {
            case BASE_ITEM: change_base_constants(); return;
            case STRUCTURE_ITEM: edit_link_structure(editor_model, view); break;
            case PARAMETERS_ITEM: edit_model_parameters(editor_model, view, results_to_files()); break;
            case LOADS_ITEM: edit_loads(editor_model, view); break;
            default: return;  // the exit item, Esc
        }
        report_structure();
        picture_shown = false;
    }
}

// The picture screen of a model read from its file, with the sub-menu; the save question on leaving.
void edit_model() {
    blank_row_25();
    while (edit_node_coordinates(MODEL_COORDINATES, view, editor_model, results_to_files()) == COORDINATES_TO_EDITOR)
        sub_menu();
    ask_save();
}

// A new model: the form (every value 0 but the link counts of the model handled last), the first input,
// the coordinates, the save question. Back to the main menu when the form is not confirmed; the
// program ends when the input is abandoned or gives no moving node.
void new_model() {
    BaseConstantValues values{};
    values[ROW_POLYNOMIAL_LINKS] = editor_model.dimensions.polynomial_link_count;
    values[ROW_PIECEWISE_LINKS] = editor_model.dimensions.piecewise_link_count;
    BaseConstantNote note;
    for (;;) {
        if (base_constants_form(values, note) >= 0) return;
        if (!loads_exceed_nodes(values)) break;
        note = {" Узлов с нагрузкой больше чем узлов ! "_cp866, 20, 2, 12};
    }
    if (!create_model_storage(editor_model, with_base_constants(ModelDimensions{}, base_constants_from(values)))) {
        show_message(" Нехватает оперативной памяти "_cp866);
        return_to_zeltra();
    }
    text_screen();
    if (enter_new_model(editor_model, results_to_files()) < 1) return_to_zeltra();
    if (edit_node_coordinates(NEW_MODEL_COORDINATES, view, editor_model, results_to_files()) == COORDINATES_LEFT)
        report_structure();
    ask_save();
}

void main_menu() {
    static const char* const items[] = {"  Начало   "_cp866,   "  Редактирование   "_cp866, "   Таблицы    "_cp866,
                                        "   Печать    "_cp866, "  Помощь  "_cp866,          "   Выход   "_cp866};
    for (;;) {
        text_screen();
        show_title(!mouse_detected);
        mouse_detected = true;
        toolkit::text_menu_bar(&main_selection, items, NEW_ITEM, EXIT_ITEM, 2, 25, 1, 0, toolkit::use_mouse, 4, 3,
                               14, 14);
        const int16_t choice = main_selection;
        if (choice == HELP_ITEM || choice == toolkit::key_f1) {
            start_help();
            main_selection = HELP_ITEM;
            continue;
        }
        if (choice == EXIT_ITEM || choice == EXIT_ITEM + 1) return;  // the exit item, Esc
        if (choice >= toolkit::key_f1) {
            main_selection = NEW_ITEM;
            continue;
        }
        switch (choice) {
            case NEW_ITEM: new_model(); break;
            case EDIT_ITEM:
                read_model();
                edit_model();
                break;
            case TABLES_ITEM:
                read_model();
                text_screen();
                if (edit_tables(editor_model, results_to_files()) > 0) ask_save();
                break;
            case PRINT_ITEM:
                read_model();
                text_screen();
                print_input_data_report(editor_model, results_to_files());
                break;
            default: break;
        }
    }
}

}  // namespace

void main_editor(int argc, char** argv) {
    status_name = argc > 1 ? argv[1] : "";
    saved_cursor = toolkit::get_cursor_shape();
    // zeltra always passes the name; without one there is nothing to read.
    if (status_name.empty()) return_to_zeltra();
    std::memset(toolkit::txt_file_name, 0, sizeof toolkit::txt_file_name);
    std::memset(toolkit::bmp_file_name, 0, sizeof toolkit::bmp_file_name);
    std::strcpy(toolkit::txt_file_name, ".TXT");
    std::strcpy(toolkit::bmp_file_name, ".BMP");
    toolkit::txt_name_set = 0;
    toolkit::bmp_name_set = 0;
    // A name too long to hold leaves the defaults: zeltra1 goes on with an empty input-data name.
    if (read_status_file(status_name, StatusReader::zeltra1, status) == STATUS_NOT_OPENED) {
        show_message(message_with_name(" Не найден статус-файл %s "_cp866, status_name).c_str());
        return_to_zeltra();
    }
    toolkit::code_table = status.settings.code_table;
    main_menu();
    return_to_zeltra();
}

}  // namespace zeltra

int main(int argc, char** argv) {
    // Started from a shell without a status-file name it says how to start it; an empty name starts
    // zeltra again at once, with it.
    if (argc < 2) pc::exit_with_usage("STATUS-FILE (the task's status file, such as DERFIL.STA)");
    pc::start_program(argc, argv);
    zeltra::main_editor(argc, argv);
}
