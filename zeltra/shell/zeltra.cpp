// zeltra: the package's control program. Its menu names the current task's data files, manages the
// status file, sets the output destination and starts the package's programs: zeltra1, zeltra3 and
// zeltra2 in its place (they start zeltra again when they end), the others as children it waits for.
//
//     zeltra [STATUS-FILE]      without an argument DERFIL.STA in the current directory
#include <string>
#include <string_view>
#include <vector>

#include "dos/toolkit/calculator_start.h"
#include "dos/toolkit/context.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/text_menu.h"
#include "platform/dos/program_start.h"
#include "platform/graph/graph.h"
#include "platform/pc/bios_video.h"
#include "platform/pc/cp866.h"
#include "platform/pc/program.h"
#include "zeltra/analysis/analysis_dialogs.h"
#include "zeltra/shell/desktop.h"
#include "zeltra/shell/name_prompt.h"
#include "zeltra/shell/question_box.h"
#include "zeltra/shell/status_module.h"

namespace zeltra {

namespace {

constexpr int16_t F1 = toolkit::menu_result_function_key_base + 59;
constexpr int16_t F10 = toolkit::menu_result_function_key_base + 68;
constexpr uint8_t TEXT_MODE = 3;

ControlState state;
int16_t main_item = 0;           // the main menu opens on the item chosen last
int16_t miscellaneous_item = 0;  // and the miscellaneous menu on its own

void draw_desktop() {
    fill_background();
    draw_title_boxes(1, 78, "                               = Z E L T R A ="_cp866,
                     "         Динамика одномерной дискретной модели с нелинейными связями"_cp866,
                     "                         Управляющая программа пакета"_cp866, toolkit::code_table);
    put_label(2, 68, "версия 6.91"_cp866, 7, 1);
    put_label(25, 28, " F1 - справки   F10 - разное "_cp866, 0, 3);
}

// 0 when the user confirms leaving, 1 otherwise.
int16_t ask_leave_package() {
    const QuestionBox box{" Выходим из пакета ?"_cp866, 37, 20, 19, 5, 14, 43, 2, 15};
    return ask_yes_no(box) == ANSWER_YES ? 0 : 1;
}

// 1 when the user confirms the save, 2 for "  Нет  ", 3 for Esc (or a function key).
int16_t ask_save_status() {
    const QuestionBox box{" Внести изменения в статус-файл ?"_cp866, 50, 14, 19, 2, 15, 51, 4, 14};
    const int16_t answer = ask_yes_no(box);
    return answer == ANSWER_YES ? 1 : answer == ANSWER_NO ? 2 : 3;
}

// ---- program starts ------------------------------------------------------------------------------
// Every start names the program bare, in lower case, and looks for it in the package's folder only. A
// start that fails is not reported: the caller redraws its desktop and goes on.

void start_in_place(std::string_view program) { dos::chain_program(program, false, {state.status_name}); }

// After a child the text mode is set again when the child left another.
void back_in_text_mode() {
    if (bios::video_mode() == TEXT_MODE) return;
    graph::_setvideomode(graph::_TEXTC80);
    graph::_settextwindow(1, 1, 25, 80);
}

void start_child(std::string_view program, const std::vector<std::string>& arguments) {
    dos::run_child(program, false, arguments);
    back_in_text_mode();
}

// ---- the data-files submenu ----------------------------------------------------------------------

std::string& data_name(int16_t line) {
    return line == 0 ? state.names.input_data_name
                     : line == 1 ? state.names.initial_conditions_name : state.names.results_name;
}

// A new name for a data-file line, picked or typed; true when it changed the line.
bool enter_data_name(int16_t line) {
    std::string name;
    if (state.name_entry_mode == 1) {
        if (!choose_in_panel("\\*.d", name)) return false;
    } else {
        const NamePrompt prompt{.col1 = 2, .row1 = 19, .col2 = 60, .row2 = 21, .table = toolkit::code_table,
                                .label = " Имя файла: "_cp866, .label_row = 20, .label_col = 4};
        if (prompt_name(prompt, name) < 0 || name.empty()) return false;
    }
    data_name(line) = name;
    return true;
}

// What is left after the submenu: the names saved, or read back from the status file.
void settle_data_names(const StatusNames& on_entry) {
    if (ask_save_status() == 1) {
        if (!write_status_file(state.status_name, current_status(state), StatusLine::data_files_menu))
            show_failure("Файл не открылся."_cp866);  // the typed names stay, the old file too
        return;
    }
    // The names as the status file has them; a toggled mode stays.
    StatusFile read = current_status(state);
    state.names = read_status_file(state.status_name, StatusReader::zeltra_start, read) == STATUS_READ ? read.names
                                                                                                        : on_entry;
}

void data_files_menu() {
    const StatusNames on_entry = state.names;
    int changes = 0;
    int16_t line = 0;
    for (;;) {
        // Built anew from the current values for each showing; the menu cuts a long line at its width.
        const std::string lines[] = {
            " Файл исходных данных  : "_cp866 + state.names.input_data_name,
            " Файл начальных условий: "_cp866 + state.names.initial_conditions_name,
            " Файл результатов      : "_cp866 + state.names.results_name,
            std::string(" Задание имен          : "_cp866) +
                (state.name_entry_mode == 0 ? "Bвод имени"_cp866 : "Bыбор из каталога"_cp866),
            "      B ы x o д"_cp866,
            " Текущий статус-файл: "_cp866 + state.status_name,
        };
        const char* const items[] = {lines[0].c_str(), lines[1].c_str(), lines[2].c_str(),
                                     lines[3].c_str(), lines[4].c_str(), lines[5].c_str()};
        toolkit::text_menu(&line, items, 0, 5, 67, 2, 14, 0, 0, -1, toolkit::use_mouse, CODE_TABLE_CP866, 4, 7, 14, 0);
        if (line <= 2) {
            if (enter_data_name(line)) ++changes;
        } else if (line == 3) {
            state.name_entry_mode = state.name_entry_mode == 0 ? 1 : 0;
            ++changes;
        } else if (line != 5) {
            break;  // "      B ы x o д", Esc or a function key
        }
    }
    if (changes > 0) settle_data_names(on_entry);
}

// ---- the menus -----------------------------------------------------------------------------------

// True when a program was started (the desktop is then redrawn).
bool miscellaneous_menu() {
    static const char* const items[] = {"       Калькулятор"_cp866, " Просмотр  текстовых файлов"_cp866,
                                        " Обработка графических файлов"_cp866, "       В ы х о д"_cp866};
    int16_t choice = miscellaneous_item;
    toolkit::text_menu_saved(&choice, items, 0, 3, 30, 40, 18, 1, 0, 0, toolkit::use_mouse, CODE_TABLE_CP866, 4, 7,
                             14, 0);
    if (choice < 0 || choice > 2) return false;
    miscellaneous_item = choice;
    if (choice == 0) {
        toolkit::start_package_calculator();
        back_in_text_mode();
    } else if (choice == 1) {
        start_child("lesmirok", {state.status_name});
    } else {
        start_child("kalmedra", {"BMP", state.status_name});
    }
    return true;
}

void main_menu() {
    static const char* const items[] = {
        "      Файлы данных"_cp866,      "     Статус - файл"_cp866,      "     Исходные данные"_cp866,
        "   Начальные   условия"_cp866,  "   Собственные частоты"_cp866, "   Расчет  во  времени"_cp866,
        "        Графики"_cp866,         "   Картина  в динамике"_cp866, "        Каталог"_cp866,
        "    Настройка вывода"_cp866,    "        Разное"_cp866,         "     С п р а в к и"_cp866,
        "       В ы х о д"_cp866,
    };
    draw_desktop();
    for (;;) {
        int16_t item = main_item;
        toolkit::text_menu(&item, items, 0, 12, 25, 26, 6, 1, 0, 0, toolkit::use_mouse, CODE_TABLE_CP866, 4, 1, 14, 14);
        if (item == F1) item = 11;
        if (item == F10) item = 10;
        if (item >= 12) {  // "       В ы х о д", Esc and the other function keys
            if (ask_leave_package() == 0) return;
            continue;  // the menu again on the item it was opened on
        }
        main_item = item;
        bool redraw = true;
        switch (item) {
            case 0: data_files_menu(); break;
            case 1: status_file_menu(state); break;
            case 2: start_in_place("zeltra1"); break;
            case 3: start_in_place("zeltra3"); break;
            case 4: start_in_place("zeltra2"); break;
            case 5: start_child("zeltra4", {state.status_name}); break;
            case 6: start_child("zeltra5", {state.status_name}); break;
            case 7: start_child("zeltra6", {state.status_name}); break;
            case 8: {
                std::string unused;  // the catalogue only shows the files
                choose_in_panel("\\*.*", unused);
                break;
            }
            case 9:
                output_settings(state);
                redraw = false;
                break;
            case 10: redraw = miscellaneous_menu(); break;
            case 11: start_child("zeltras", {}); break;
        }
        if (redraw) draw_desktop();
    }
}

}  // namespace

// The program: the status file read, the desktop and the menu until the user leaves the package.
void run_control_program(const char* argument) {
    if (argument) state.status_name = argument;  // kept whole: a name cut at 79 would name another file
    install_analysis_dialogs();
    // The text mode comes first, so that the status file's boxes show in it whatever mode the program
    // that started zeltra left.
    start_text_screen();
    open_status_file(argument != nullptr, state);
    main_menu();
    graph::_setvideomode(graph::_DEFAULTMODE);
}

}  // namespace zeltra

int main(int argc, char** argv) {
    pc::start_program(argc, argv);
    zeltra::run_control_program(argc > 1 ? argv[1] : nullptr);
    pc::end_program();
    return 0;
}
