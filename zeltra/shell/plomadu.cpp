// plomadu: sets up a new status file. zeltra starts it in its own place; on one screen the user names
// the task's three data files and the directory that will hold them, plomadu writes the status file and
// starts zeltra again with its name. Every other way out starts zeltra with the name it was handed.
//
//     plomadu tor NEW-STATUS-FILE [HAND-BACK-NAME]
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "dos/toolkit/context.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/text_frames.h"
#include "dos/toolkit/text_menu.h"
#include "dos/toolkit/text_message.h"
#include "dos/toolkit/text_video.h"
#include "platform/dos/names.h"
#include "platform/dos/program_start.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"
#include "platform/pc/program.h"
#include "zeltra/analysis/analysis_dialogs.h"
#include "zeltra/shell/name_prompt.h"
#include "zeltra/shell/status_file.h"

namespace zeltra {

namespace {

// What zeltra hands over: the name of the status file to create, and the name to give zeltra back when
// nothing is created (empty from zeltra's missing-file dialog). Both are kept whole.
struct StatusSetupArguments {
    std::string new_name;
    std::string hand_back_name;
};

// Fields 0 to 2 are the data-file names, field 3 the directory and template of the data files.
constexpr int FIELD_COUNT = 4;
constexpr int16_t CREATE_LINE = 4;
constexpr int16_t LEAVE_LINE = 5;
// The field editor's length, and the longest field 3 that a start fills in.
constexpr int16_t FIELD_LENGTH = 42;
constexpr const char* NAME_PREFILL = ".D";
constexpr const char* DIRECTORY_PREFILL = "*.D";

StatusSetupArguments arguments;
std::string status_name;
std::array<std::string, FIELD_COUNT> fields;
int16_t menu_line = 0;

void ring_bell() { pc::ring_bell(pc::machine()); }

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(dos::upper_case(static_cast<unsigned char>(c)));
    return text;
}

// ---- the way out -------------------------------------------------------------------------------------

// zeltra in plomadu's place, the video mode of the start set back first. Should zeltra not start (the
// run log shows why), plomadu ends: no caller expects it to go on.
[[noreturn]] void start_zeltra(const std::string& name) {
    graph::_setvideomode(graph::_DEFAULTMODE);
    dos::chain_program("zeltra", false, {name});
    pc::end_program();
    std::exit(1);
}

[[noreturn]] void leave_without_file() { start_zeltra(arguments.hand_back_name); }

// ---- the fields --------------------------------------------------------------------------------------

// Field 3 as a start offers it: the status file's drive and directory, or the current directory, with
// the template. A directory too long for the editor is left out: the names then lie in the current
// directory.
std::string directory_field_for(const std::string& name) {
    const dos::NameParts parts = dos::split_name(name);
    std::string directory;
    if (!parts.drive.empty()) {
        directory = parts.drive + parts.dir;
    } else {
        directory = dos::current_directory();
        if (directory.empty() || !dos::is_separator(directory.back())) directory += '\\';  // "C:\" already has it
    }
    std::string field = directory + DIRECTORY_PREFILL;
    return field.size() <= static_cast<size_t>(FIELD_LENGTH) ? field : DIRECTORY_PREFILL;
}

// The drive and directory that field 3 puts before every name: none unless it names a drive.
std::string data_directory() {
    const dos::NameParts parts = dos::split_name(fields[3]);
    return parts.drive.empty() ? std::string() : parts.drive + parts.dir;
}

// What an edit of a data-file field keeps: the name part with the extension D.
std::string data_file_name(const std::string& typed) { return dos::split_name(typed).name + ".D"; }

std::vector<std::string> menu_lines() {
    static const char* const labels[FIELD_COUNT] = {
        " Файл исходных данных   : "_cp866, " Файл начальных условий : "_cp866, " Файл результатов       : "_cp866,
        " Маршрут на файлы данных: "_cp866};
    std::vector<std::string> lines;
    for (int k = 0; k < FIELD_COUNT; ++k) lines.push_back(labels[k] + fields[static_cast<size_t>(k)]);
    lines.emplace_back(" С о з д а т ь   статус-файл"_cp866);
    lines.emplace_back(" Выход без создания статус-файла"_cp866);
    return lines;
}

// The " Вводите: " box over the lower part of the screen, the editor on `text`: the editor's result
// (the number of edits, or -1 for Esc). The box closes again.
int16_t edit_in_box(std::string& text) {
    const char* const lines[] = {" Вводите: "_cp866, ""};
    toolkit::text_message_open(lines, 0, 1, 54, 4, 16, 7, 0, -1, 0, toolkit::code_table);
    toolkit::text_set_colours(8, 7);
    toolkit::text_put_clipped(18, 25, " <Esc>: выход "_cp866, 14);
    toolkit::text_set_colours(0, 7);
    const int16_t edits = edit_name(17, 15, FIELD_LENGTH, text);
    toolkit::set_cursor_shape(toolkit::cursor_hidden);
    toolkit::text_message_close();
    return edits;
}

void edit_field(int16_t k) {
    std::string& field = fields[static_cast<size_t>(k)];
    if (field.empty()) {
        field = k == 3 ? DIRECTORY_PREFILL : NAME_PREFILL;
    } else if (field.find_first_not_of(' ') == std::string::npos) {
        field.clear();
    }
    if (edit_in_box(field) <= 0) return;  // the prefill written into an empty field stays
    if (k < 3) field = data_file_name(field);
    field = upper(field);
    menu_line = static_cast<int16_t>(k + 1);
}

// ---- the screen --------------------------------------------------------------------------------------

void draw_setup_screen() {
    static const char* const instructions[] = {
        "  Ведите имена файлов для хранения данных. Рекомендуемое расширение для имен"_cp866,
        "файлов '.D'.   Имена файлов вводите без маршрутов, но обязательно проверьте"_cp866,
        "и при необходимости отредактируйте 'Маршрут на файлы данных' где должен быть"_cp866,
        "маршрут на каталог, в котором будут храниться файлы и шаблон вида '*.D',"_cp866,
        "например:  C:\\ZELTRA\\DATA\\*.D"_cp866,
    };
    toolkit::text_window(1, 1, 80, 25, -1, 1, 7, 0, CODE_TABLE_CP866);
    toolkit::text_set_colours(7, 1);
    toolkit::text_put_clipped(2, 22, "= НАЧАЛЬНАЯ УСТАНОВКА СТАТУС-ФАЙЛА ="_cp866, 36);
    const std::string divider = "╟"_cp866 + std::string(78, "─"_cp866[0]) + "╢"_cp866;
    for (int row : {3, 19}) toolkit::text_put_clipped(row, 1, divider.c_str(), 80);
    const std::string shown = " " + status_name + " ";
    const int name_width = std::min(static_cast<int>(shown.size()), 80);
    toolkit::text_set_colours(14, 1);
    toolkit::text_put_clipped(3, (80 - name_width) / 2 + 1, shown.c_str(), name_width);
    toolkit::text_set_colours(7, 1);
    for (int i = 0; i < 5; ++i) {
        std::string line = instructions[i];
        std::replace(line.begin(), line.end(), '\'', '"');
        toolkit::text_put_clipped(20 + i, 3, line.c_str(), static_cast<int>(line.size()));
    }
    toolkit::set_cursor_shape(toolkit::cursor_hidden);
}

// The screen for the current status-file name; a name of fewer than 3 characters goes back to zeltra.
void set_up_screen() {
    if (status_name.size() < 3) {
        ring_bell();
        leave_without_file();
    }
    status_name = upper(status_name);
    fields[3] = directory_field_for(status_name);
    draw_setup_screen();
}

// A red box and the two-line menu under it, asked again on Esc: true for the first line.
bool ask_in_box(const char* text, int16_t width, int16_t col, const char* first_choice, bool bell) {
    const char* const lines[] = {text};
    const char* const items[] = {first_choice, " Выход без создания статус-файла"_cp866};
    toolkit::text_message_open(lines, 0, 0, width, col, 17, 4, 14, -1, 0, toolkit::code_table);
    if (bell) ring_bell();
    int16_t choice;
    do {
        choice = 0;
        toolkit::text_menu_saved(&choice, items, 0, 1, 33, 22, 20, 1, 0, -1, toolkit::use_mouse, toolkit::code_table,
                                 2, 4, 15, 14);
    } while (choice != 0 && choice != 1);
    toolkit::text_message_close();
    return choice == 0;
}

// ---- the checks and the creation ---------------------------------------------------------------------

// A data-file name that the status file can hold: a name part, and with field 3's directory no longer
// than the readers take.
bool name_given(const std::string& field) {
    if (field.find_first_not_of(' ') == std::string::npos) return false;
    if (dos::split_name(field).name.empty()) return false;
    return (data_directory() + field).size() <= STATUS_NAME_MAX;
}

// True when the names may be written; otherwise the user has been told and the menu comes back.
bool names_pass_checks() {
    if (!name_given(fields[0]) || !name_given(fields[1]) || !name_given(fields[2])) {
        if (!ask_in_box(" Введены не все данные, статус-файл не может быть сформирован:"_cp866, 63, 8,
                        " Введу недостающие имена"_cp866, true))
            leave_without_file();
        menu_line = 0;
        return false;
    }
    if (fields[0] == fields[1] || fields[0] == fields[2] || fields[1] == fields[2]) {
        const char* const lines[] = {" Есть повторяющиеся имена файлов. Это недопустимо !"_cp866,
                                     " Для продолжения нажмите любую клавишу."_cp866};
        toolkit::text_message_open(lines, 0, 1, 52, 13, 17, 4, 14, -1, 0, toolkit::code_table);
        wait_key_or_click();
        toolkit::text_message_close();
        return false;
    }
    return true;
}

// Writes the status file and starts zeltra with it. Returns when it could not be written and the user
// chose a new name (the screen is set up again for it).
void create_status_file() {
    static const char* const help[] = {
        " При возникновении ошибок записи, вызванных ошибками в имени"_cp866,
        " статус-файла или в маршруте на него и  получении системного"_cp866,
        " сообщения типа   Write error: (A)bort, (R)etry, (F)ail"_cp866,
        " нажмите клавишу <F> - альтернатива Fail, исправьте имя ста-"_cp866,
        " тус-файла или маршрут на него и повторите операцию."_cp866,
    };
    toolkit::text_message_open(help, 0, 4, 61, 8, 3, 7, 0, -1, 0, toolkit::code_table);
    toolkit::text_set_colours(0, 3);
    for (int row = 11; row <= 13; ++row) toolkit::text_put_repeated(row, 5, ' ', 27);
    graph::_settextposition(10, 5);

    const std::string directory = data_directory();
    const StatusNames names{directory + fields[0], directory + fields[1], directory + fields[2]};
    const bool written = write_new_status_file(status_name, names, toolkit::code_table);
    toolkit::text_message_close();

    if (written) {
        const char* const done[] = {"  Статус-файл создан"_cp866};
        toolkit::text_list_box(done, 0, 0, 22, 28, 17, 2, 15, toolkit::code_table);
        toolkit::wait_ticks(28);
        start_zeltra(status_name);
    }
    if (!ask_in_box(" Статус-файл не открылся. Что делать ?"_cp866, 39, 19, " Изменить его имя и маршрут"_cp866, false))
        leave_without_file();
    std::string renamed = status_name;
    if (edit_in_box(renamed) <= 0) leave_without_file();
    status_name = renamed;
    set_up_screen();
}

void menu_loop() {
    for (;;) {
        const std::vector<std::string> lines = menu_lines();
        std::vector<const char*> items;
        for (const std::string& l : lines) items.push_back(l.c_str());
        int16_t line = menu_line;
        toolkit::text_menu(&line, items.data(), 0, LEAVE_LINE, 72, 3, 5, 1, 0, 0, toolkit::use_mouse,
                           toolkit::code_table, 6, 3, 15, 14);
        if (line >= toolkit::menu_result_function_key_base) continue;  // back on the line selected before
        if (line >= LEAVE_LINE) leave_without_file();                   // its line or Esc
        menu_line = line;
        if (line < CREATE_LINE) {
            edit_field(line);
        } else if (names_pass_checks()) {
            create_status_file();
        }
    }
}

void run_status_setup(const StatusSetupArguments& given) {
    arguments = given;
    status_name = given.new_name;
    install_analysis_dialogs();
    graph::_setvideomoderows(graph::_TEXTC80, 25);
    toolkit::use_mouse = toolkit::pointer_driver_present();
    set_up_screen();
    menu_loop();
}

}  // namespace

}  // namespace zeltra

int main(int argc, char** argv) {
    // zeltra starts it with "tor" and the new name; anything else ends it at once, before the screen.
    if (argc < 3 || std::string(argv[1]) != "tor") pc::exit_with_usage("tor NEW-STATUS-FILE [HAND-BACK-NAME]");
    pc::start_program(argc, argv);
    zeltra::run_status_setup({argv[2], argc > 3 ? argv[3] : ""});
    pc::end_program();
    return 0;
}
