/*
 * Keeps zeltra's record of the current task in step with the status file: it loads the file at
 * start, runs the submenu that copies, replaces or creates one, and saves a changed output
 * destination. The record is split between the caller's ControlState and the globals
 * toolkit::code_table and results_to_files; current_status gathers the parts into one StatusFile
 * and adopt_settings spreads the settings back. Each read fills such a gathered copy, which is
 * taken over only after STATUS_READ, so a refused file leaves names and settings alone. Creating a
 * file is plomadu's work, and chain_program comes back only when plomadu did not start.
 */
#include "zeltra/shell/status_module.h"

#include <cstring>

#include "dos/toolkit/context.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/text_frames.h"
#include "dos/toolkit/text_menu.h"
#include "dos/toolkit/text_message.h"
#include "dos/toolkit/text_video.h"
#include "platform/dos/files.h"
#include "platform/dos/names.h"
#include "platform/dos/program_start.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"
#include "zeltra/analysis/analysis_dialogs.h"
#include "zeltra/shell/file_chooser.h"
#include "zeltra/shell/name_prompt.h"

namespace zeltra {

int16_t results_to_files = 0;

namespace {

// The line editor of every name prompt takes this many characters.
constexpr int16_t NAME_LENGTH = 44;

void ring_bell() { pc::ring_bell(pc::machine()); }

// The reverse of current_status for the settings. Nothing is checked here, because both callers
// pass values that read_status_file has just clamped. A field added to StatusSettings has to be
// carried in both functions.
void adopt_settings(ControlState& state, const StatusSettings& settings) {
    state.name_entry_mode = settings.name_entry_mode;
    toolkit::code_table = settings.code_table;
    results_to_files = settings.results_to_files;
}

// A success is shown for a number of ticks; show_failure passes 0 in the same place, which waits
// for a key.
void show_done(int16_t ticks, int16_t row, int16_t foreground, int16_t background, const char* text) {
    message_box(text, ticks, 0, row, foreground, background, 7);
}

// ---- the missing-file dialog --------------------------------------------------------------------

enum class DialogOutcome { try_again, leave };

// A name that plomadu can create a file under: drive, directory, name and extension all given.
bool name_complete(const std::string& name) {
    const dos::NameParts parts = dos::split_name(name);
    // An extension of one character is a bare dot and does not count. C:\TASK\NEW.STA passes,
    // while NEW.STA is refused for want of a drive and a directory.
    return !parts.drive.empty() && !parts.dir.empty() && !parts.name.empty() && parts.ext.size() > 1;
}

// `name_typed` belongs to the loop in open_status_file and outlasts each dialog; it selects the
// box colour here and the wording there. try_again makes that loop read state.status_name once
// more, and leave makes it return 1.
DialogOutcome missing_file_dialog(const char* first_line, bool& name_typed, ControlState& state) {
    static const char* const items[] = {" Введу имя статус-файла"_cp866, " Запустить программу-установщик"_cp866,
                                        " В ы х о д"_cp866};
    toolkit::text_window(1, 1, 80, 25, -1, 1, 10, 0, CODE_TABLE_CP866);
    const int16_t box_background = name_typed ? 4 : 5;
    const char* const lines[] = {first_line, " Что будем делать ?"_cp866};
    toolkit::text_list_box(lines, 0, 1, 40, 19, 10, box_background, 14, CODE_TABLE_CP866);
    toolkit::set_cursor_shape(toolkit::cursor_hidden);

    int16_t choice = 0;
    do {
        // Reset on each pass, so that after a function key the menu opens on its first line and
        // not on the key's code.
        choice = 0;
        toolkit::text_menu(&choice, items, 0, 2, 32, 23, 14, 0, 0, 0, toolkit::use_mouse, CODE_TABLE_CP866, 2,
                           box_background, 15, 14);
    } while (choice >= toolkit::menu_result_function_key_base);
    if (choice >= 2) return DialogOutcome::leave;  // " В ы х о д" or Esc

    if (choice == 1) {
        // Only a typed name is checked. Until one is typed, status_name is still the name zeltra
        // started with, by default the bare DERFIL.STA, which name_complete would refuse. An
        // incomplete typed name falls through to the prompt below.
        if (!name_typed || name_complete(state.status_name)) {
            dos::chain_program("plomadu", true, {"tor", state.status_name, ""});
            return DialogOutcome::try_again;  // plomadu did not start
        }
        show_failure("Ошибка в имени статус-файла или маршруте"_cp866, 22);
    }

    std::string typed;
    const NamePrompt prompt{.col1 = 10, .row1 = 19, .col2 = 70, .row2 = 21, .table = CODE_TABLE_CP866,
                            .label = "Маршрут и имя статус-файла: "_cp866, .label_row = 20, .label_col = 12,
                            .max_length = NAME_LENGTH};
    // Esc and names under three characters give up the whole dialog, not just the prompt: "AB"
    // leaves, "A.S" is tried.
    if (prompt_name(prompt, typed) < 0 || typed.size() < 3) return DialogOutcome::leave;
    state.status_name = typed;
    name_typed = true;
    ring_bell();
    return DialogOutcome::try_again;
}

// ---- the status-file submenu ---------------------------------------------------------------------

// The row under the name prompt where Copy, Create and Replace report.
constexpr int16_t REPORT_ROW = 18;

// A report on the prompt's row. In the name prompt's window it blanks the rest of the window's row, where
// an earlier report and its bar stood.
void report(const char* text, bool in_window = true) {
    graph::_settextcolor(0);
    graph::_setbkcolor(7);
    // From column 4, 56 characters reach column 59, one short of the prompt window's right edge at
    // column 60. Outside that window only the text's own width is painted, so the menu around it
    // is not overwritten with blanks.
    toolkit::text_put_field(REPORT_ROW, 4, text, in_window ? 56 : static_cast<int>(std::strlen(text)));
}

// The window of Copy and Create. `name` prefills the editor; false for Esc or an empty name. The Latin
// letters of the name become capitals.
bool edit_new_name(std::string& name, bool draw_window) {
    int16_t result;
    if (draw_window) {
        const NamePrompt prompt{.col1 = 2, .row1 = 16, .col2 = 60, .row2 = 19, .table = toolkit::code_table,
                                .label = " Имя файла: "_cp866, .label_row = 16, .label_col = 18,
                                .label_colour = 8, .edit_row = 17, .edit_col = 4, .max_length = NAME_LENGTH};
        result = prompt_name(prompt, name);
    } else {
        // The window is still on the screen, so only the edit field is run again, with the row,
        // column and length given to the prompt above. The colours must be set by hand because
        // prompt_name is not called.
        graph::_settextcolor(0);
        graph::_setbkcolor(7);
        result = edit_name(17, 4, NAME_LENGTH, name);
    }
    if (result < 0 || name.empty()) return false;
    // Only a to z are touched: "task1.sta" becomes "TASK1.STA". Cyrillic CP866 bytes lie above 127
    // and fail the test whether char is signed or not.
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return true;
}

// True when the copy was written (the submenu ends).
bool copy_status_file(const ControlState& state) {
    std::string name = ".STA";
    if (!edit_new_name(name, true)) return false;
    if (dos::file_exists(name)) {
        static const char* const answers[] = {" Переписать "_cp866, "  Нет  "_cp866};
        report("Файл существует:"_cp866);
        // The bar opens on the refusal, so Enter pressed too soon does not overwrite the file.
        // Every answer but 0 keeps the old file and returns to the submenu.
        int16_t answer = 1;
        toolkit::text_menu_bar(&answer, answers, 0, 1, 22, REPORT_ROW, 0, 0, toolkit::use_mouse, 6, 7, 14, 0);
        if (answer != 0) return false;
    }
    // The copy is written from memory, not from the current file on disk. zeltra goes on working
    // with its old status file, as `state` is const here.
    if (!write_status_file(name, current_status(state), StatusLine::copy)) {
        report("Файл не открылся."_cp866);
        return false;
    }
    show_done(22, 22, 15, 2, "  В ы п о л н е н о  "_cp866);
    return true;
}

// Returns only when plomadu could not be started (the submenu ends) or the user went back (false).
bool create_status_file(const ControlState& state) {
    std::string name = ".STA";
    bool draw_window = true;
    for (;;) {
        // `name` lives outside the loop, so after a clash the editor opens with the refused name,
        // already in capitals, ready to be changed.
        if (!edit_new_name(name, draw_window)) return false;
        if (!dos::file_exists(name)) break;
        report("Файл существует:"_cp866);
        ring_bell();
        draw_window = false;  // the name prompt again, under the report
    }
    dos::chain_program("plomadu", false, {"tor", name, state.status_name});
    return true;
}

// True when another status file was taken (the submenu ends). The picked name keeps its directory, and
// nothing changes unless the file reads with all three names.
bool replace_status_file(ControlState& state) {
    std::string picked;
    if (!choose_in_panel("\\*.sta", picked)) return false;
    // The zeltra_replace reader may fill some names before it finds one missing. They land in this
    // copy, which is dropped on failure, so the current task never gets a mixture of two files.
    StatusFile read = current_status(state);
    switch (read_status_file(picked, StatusReader::zeltra_replace, read)) {
        case STATUS_READ:
            state.status_name = picked;
            state.names = read.names;
            adopt_settings(state, read.settings);
            show_done(22, 22, 14, 3, "  В ы п о л н е н о  "_cp866);
            return true;
        case STATUS_NOT_OPENED:
            report("Файл не найден."_cp866, false);
            return false;
        // Covers a file with fewer than three names and one with a name too long to hold.
        default:
            report(" Не все имена файлов. "_cp866, false);
            return false;
    }
}

void show_status_help() {
    static const char* const lines[] = {
        "     В статус-файле хранятся имена файлов данных для  текущей"_cp866,
        " задачи и данные настройки."_cp866,
        " КОПИРОВАТЬ: создание копии содежимого текущего статус-файла"_cp866,
        "             в файле с другим именем."_cp866,
        " ЗАМЕНИТЬ:  замена текущего статус-файла на другой, созданный"_cp866,
        "            ранее командой 'Копировать' или 'Создать'."_cp866,
        " СОЗДАТЬ:   инициализация нового статус-файла."_cp866,
    };
    toolkit::text_list_box(lines, 0, 6, 63, 7, 1, 7, 0, toolkit::code_table);
}

}  // namespace

StatusFile current_status(const ControlState& state) {
    // The settings are filled by position, in the order of StatusSettings. Swapping the mode and
    // the destination would still compile and would write them to the wrong places in the file.
    return {state.names, {state.name_entry_mode, toolkit::code_table, results_to_files}};
}

void show_failure(const char* text, int16_t row) { message_box(text, 0, 0, row, 14, 4, 7); }

bool choose_in_panel(std::string_view template_text, std::string& picked) {
    return choose_file(CHOOSER_CURRENT_DIRECTORY, template_text, picked, 4, 6, 10, 6, 0, ChooserColours{}) ==
           CHOOSER_PICKED;
}

int16_t open_status_file(bool argument_given, ControlState& state) {
    bool name_typed = false;
    for (;;) {
        // Gathered afresh for each attempt, so that a setting the file does not give keeps its
        // present value where the reader has no default for it.
        StatusFile read = current_status(state);
        const StatusReadResult result = read_status_file(state.status_name, StatusReader::zeltra_start, read);
        if (result == STATUS_READ) {
            state.names = read.names;
            adopt_settings(state, read.settings);
            return 0;
        }
        const char* first_line;
        if (result == STATUS_NOT_OPENED) {
            if (argument_given) {
                show_failure("  Файл не найден  "_cp866);
                return 1;
            }
            first_line = name_typed ? " В указанном каталоге нет статус-файла."_cp866
                                    : " В текущем каталоге нет статус-файла.  "_cp866;
        } else {  // without its three names, or with one too long for the buffers
            if (argument_given) {
                show_failure(" Это не статус-файл "_cp866);
                return 1;
            }
            first_line = "  Ошибка  в  статус - файле "_cp866;
        }
        // The dialog may have put a typed name into state.status_name. That name stays there even
        // when the user then leaves, while the names and settings remain as they were.
        if (missing_file_dialog(first_line, name_typed, state) == DialogOutcome::leave) return 1;
    }
}

void status_file_menu(ControlState& state) {
    static const char* const items[] = {"  Копировать"_cp866, "   Заменить"_cp866, "   Создать"_cp866,
                                        "   Помощь"_cp866, "   Выход"_cp866};
    for (;;) {
        // Set anew on each round, so the menu always opens on Replace. An operation that returns
        // false brings the user back here; one that returns true ends the submenu.
        int16_t choice = 1;
        toolkit::text_menu(&choice, items, 0, 4, 14, 44, 9, 1, 0, 0, toolkit::use_mouse, CODE_TABLE_CP866, 4, 7, 14, 0);
        // 59 is the scan code of F1. The other function keys match no case below and close the
        // submenu, as Esc does.
        if (choice == toolkit::menu_result_function_key_base + 59) choice = 3;  // F1: help
        switch (choice) {
            case 0:
                if (copy_status_file(state)) return;
                break;
            case 1:
                if (replace_status_file(state)) return;
                break;
            case 2:
                if (create_status_file(state)) return;
                break;
            case 3:
                show_status_help();
                break;
            default:
                return;
        }
    }
}

void output_settings(const ControlState& state) {
    static const char* const heading[] = {" Результаты расчетов выводить:"_cp866};
    static const char* const items[] = {" На принтер"_cp866, "  В файлы"_cp866, "   Выход"_cp866};
    toolkit::text_message_open(heading, 0, 0, 31, 24, 17, 7, 0, -1, 0, toolkit::code_table);
    // The menu opens on the destination in force, since the first two items stand in the order of
    // its values: 0 printer, 1 files.
    int16_t choice = results_to_files;
    toolkit::text_menu_saved(&choice, items, 0, 2, 12, 33, 20, 1, 0, 0, toolkit::use_mouse, CODE_TABLE_CP866, 4, 7, 14,
                             0);
    toolkit::text_message_close();
    if (choice != 0 && choice != 1) return;  // "   Выход", Esc or a function key

    switch (rewrite_output_destination(state.status_name, state.names, choice)) {
        case OUTPUT_SETTING_WRITTEN:
            // Changed only after the file was rewritten, so a failed write leaves the running
            // program and the file with the same destination.
            results_to_files = choice;
            show_done(12, 17, 15, 2, " В ы п о л н е н о "_cp866);
            break;
        case OUTPUT_SETTING_NOT_OPENED:
            show_failure("  Файл не найден  "_cp866);
            break;
        case OUTPUT_SETTING_NOT_STATUS:
            show_failure(" Это не статус-файл "_cp866);
            break;
        case OUTPUT_SETTING_NOT_WRITTEN:
            show_failure("Файл не открылся."_cp866);
            break;
    }
}

}  // namespace zeltra
