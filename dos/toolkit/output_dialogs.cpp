/*
 * Settles where output goes and reports on it: default names, a check that a typed name can be
 * written, overwrite questions, the text-output choice and timed notices. choose_text_output leads
 * into edit_output_name, which repeats the name field and the file checks until it can return a
 * result code. The name buffers and their set flags are shared state declared elsewhere;
 * default_output_names puts them in their starting state, and choose_text_output later edits the
 * text name in place. A text_mode argument selects text boxes or graphics panels, and a panel kept
 * open under a menu or entry is closed at the position where it was opened.
 */
#include "dos/toolkit/output_dialogs.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_buttons.h"
#include "dos/toolkit/graph_menus.h"
#include "dos/toolkit/graph_message_box.h"
#include "dos/toolkit/graph_message_panels.h"
#include "dos/toolkit/line_editors.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/screen_extent.h"
#include "dos/toolkit/text_boxes.h"
#include "dos/toolkit/text_menu.h"
#include "dos/toolkit/text_message.h"
#include "platform/dos/files.h"
#include "platform/dos/names.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"

namespace toolkit {

namespace {

// The first bytes of the name buffers that default_output_names clears.
constexpr std::size_t default_name_bytes = 45;
// Characters of a name that the name dialog edits.
constexpr int16_t name_field_length = 40;
// Text boxes stay inside the 80 columns: their line is at most this long.
constexpr std::size_t text_line_capacity = 76;

int16_t text_length(const char* s) { return static_cast<int16_t>(std::strlen(s)); }

// Writes at most 44 characters and a terminator, so the buffer must have at least 45 bytes; a
// longer name loses its end.
void copy_name(char* buffer, const std::string& name) {
    const std::size_t n = std::min(name.size(), default_name_bytes - 1);
    std::memcpy(buffer, name.data(), n);
    buffer[n] = '\0';
}

}  // namespace

// A null program path is treated as an empty one, so the names are then built without a program
// directory.
void default_output_names(const char* program_path) {
    bmp_name_set = 0;
    txt_name_set = 0;
    std::memset(bmp_file_name, 0, default_name_bytes);
    std::memset(txt_file_name, 0, default_name_bytes);
    dos::NameParts parts = dos::split_name(program_path ? program_path : "");
    // Drive and directory are dropped together, since a drive left alone would point to that
    // drive's current directory. The limit of 31 leaves 9 of the 40 editable characters for the
    // drive and the "*.BMP" or "*.TXT" pattern.
    if (parts.dir.size() > default_name_dir_capacity) {
        parts.drive.clear();
        parts.dir.clear();
    }
    copy_name(bmp_file_name, dos::join_name(parts.drive, parts.dir, "*", "BMP"));
    copy_name(txt_file_name, dos::join_name(parts.drive, parts.dir, "*", "TXT"));
}

bool output_name_can_be_written(const char* name) {
    // A bare extension such as ".BMP": DOS cannot create it, and here it would be a hidden file.
    const std::string_view typed(name);
    // The colon counts as a separator too, so "C:.BMP" is examined as ".BMP" and refused. A lone
    // "." and ".." pass this test and are left to the directory check below.
    const std::size_t part = typed.find_last_of("\\/:");
    const std::string_view file = part == std::string_view::npos ? typed : typed.substr(part + 1);
    if (file.size() > 1 && file[0] == '.' && file != "..") return false;
    const auto path = dos::host_path_to_create(name);
    std::error_code error;
    // The error_code form does not throw, and it yields false for a path that does not exist yet,
    // which is what lets a new name through. A name without a host path is refused before the
    // directory test.
    return path && !std::filesystem::is_directory(*path, error);
}

// The selection starts on the refusing item, so Enter pressed at once does not overwrite. Only
// index 0 gives 1; every other value the menu leaves in sel counts as no.
int16_t ask_overwrite(int16_t y) {
    const char* const line[] = {" Файл существует:                    "_cp866};
    const char* const choices[] = {" Переписать "_cp866, "  Нет  "_cp866};
    graph_message_panel(1, line, 0, 0, 164, y, 2, 0, 4, 14, use_mouse, current_screen_extent());
    int16_t sel = 1;
    graph_menu_bar(&sel, choices, 0, 1, 324, static_cast<int16_t>(y + 10), 1, 1, 0, use_mouse, 2, 4, 15, 14);
    graph_message_panel_close(164, y, 0);
    return sel == 0 ? 1 : 0;
}

namespace {

std::string cannot_open_line(const char* name, bool full_stop = false) {
    const std::string shown(name, std::min<std::size_t>(std::strlen(name), 46));
    return " Файл "_cp866 + shown + " не открылся"_cp866 + (full_stop ? "." : "");
}

}  // namespace

void report_cannot_open(const char* name, bool full_stop) {
    const std::string first = cannot_open_line(name, full_stop);
    const char* const lines[] = {first.c_str(), " Для продолжения нажмите клавишу"_cp866};
    // The panel is centred near pixel 312 at 4 pixels per character, half of an 8-pixel cell. A
    // 5-character name makes a 23-character line, so the minimum of 34 applies and x is 312 - 136
    // = 176; a name of 46 without the full stop gives 65 and x = 52.
    const int m = std::max<int>(static_cast<int>(first.size()) + 1, 34);
    graph_message_panel(0, lines, 0, 1, static_cast<int16_t>(312 - 4 * m), static_cast<int16_t>(screen_max_y / 2), 2,
                        0, 4, 14, use_mouse, current_screen_extent());
}

// The value in *sel on entry is the starting item, so callers must set it first; the result comes
// back through the same pointer.
void dialog_button_column(int16_t* sel, ItemList items, int16_t first, int16_t last, int16_t x, int16_t y,
                          int16_t text_colour, int16_t save_mode) {
    ButtonBarArgs column;
    column.sel = sel;
    column.items = items;
    column.first = first;
    column.last = last;
    column.x = x;
    column.y = y;
    column.font_size = 1;
    column.full_screen_mouse = 1;
    column.mouse = use_mouse;
    column.selected_face = 12;
    column.face = 15;
    column.selected_text = 15;
    column.text = text_colour;
    column.frame_line_colour = 15;
    column.width = -1;
    column.save_mode = save_mode;
    column.extent = current_screen_extent();
    graph_button_column(column);
}

int16_t ask_choice(const char* question, ItemList items, int16_t first, int16_t last, int16_t initial, int16_t row,
                   int16_t text_mode) {
    std::string line(1, ' ');
    line.append(question).push_back(' ');
    // Only text mode cuts the line, to 76 characters; with the 2 added for the box it then fills
    // the 78 columns used for centring, and col becomes 0.
    if (text_mode && line.size() > text_line_capacity) line.resize(text_line_capacity);
    const char* const lines[] = {line.c_str()};
    const int16_t length = static_cast<int16_t>(line.size());
    int16_t longest = 0;
    // A null item counts as an empty text here. Items before first are not read, so callers may
    // put a placeholder at index 0.
    for (int16_t i = first; i <= last; ++i) longest = std::max(longest, text_length(items[i] ? items[i] : ""));
    int16_t sel = initial;
    if (text_mode) {
        const int16_t col = static_cast<int16_t>((78 - (length + 2)) / 2);
        text_message_open(lines, 0, 0, length, col, row, 7, 0, -1, 0, code_table);
        const int16_t width = static_cast<int16_t>(longest + 1);
        // Centres the menu under the question but never left of the box, which matters when an
        // item is longer than the question. With length 40 and longest 10, col is 18, width 11 and
        // menu_col 18 + 14 = 32.
        const int16_t menu_col = std::max(col, static_cast<int16_t>(col + (length - width) / 2));
        text_menu_saved(&sel, items, first, last, width, menu_col, static_cast<int16_t>(row + 3), 1, 0, -1, use_mouse, 1,
                        4, 7, 14, 0);
        text_message_close();
    } else {
        const int16_t x = static_cast<int16_t>((screen_max_x - 8 * (length + 2)) / 2);
        graph_message_panel(1, lines, 0, 0, x, row, 2, 0, 7, 0, use_mouse, current_screen_extent());
        // Centres the column by taking a button as four characters wider than its longest text.
        // With length 30 and longest 10 the panel is 256 pixels and the button 112, so the offset
        // is 4 * 18 = 72; the 0 stops long items from starting left of the panel.
        dialog_button_column(&sel, items, first, last, static_cast<int16_t>(x + std::max(0, 4 * (length + 2 - longest - 4))),
                             static_cast<int16_t>(row + 31), 8);
        graph_message_panel_close(x, row, 0);
    }
    // The value is passed on unfiltered and can lie outside first..last, so callers must compare
    // it with the indexes they accept.
    return sel;
}

namespace {

// Shows why a typed name cannot be written and waits for a key.
void report_unwritable(const char* name, int16_t text_mode) {
    if (text_mode)
        message_box(cannot_open_line(name, false).c_str(), 0, 0, 0, 14, 4, 7);
    else
        report_cannot_open(name);
}

// The name field: the number of edits, or -1 for Esc.
int16_t edit_name_field(char* buffer, int16_t length, int16_t row, int16_t text_mode) {
    const char* const line[] = {" Имя файла =                                          "_cp866};
    int16_t edits = 0;
    if (text_mode) {
        constexpr int16_t col = (78 - 54) / 2;
        text_message_open(line, 0, 0, 55, col, row, 7, 0, -1, 0, code_table);
        // Entry starts 14 characters from the box's left edge, past the 12-character label; the
        // graphics branch uses the same offset as 14 * 8 = 112 pixels. A full 40-character name
        // ends at 54, still inside the box.
        graph::_settextposition(static_cast<short>(row + 1), col + 14);
        edits = text_input_string(buffer, length, 1);
        text_message_close();
    } else {
        const int16_t x = static_cast<int16_t>((screen_max_x - 8 * 54 - 16) / 2);
        graph_message_panel(1, line, 0, 0, x, row, 2, 0, 7, 0, use_mouse, current_screen_extent());
        edits = graph_input_string(buffer, length, static_cast<int16_t>(x + 112), static_cast<int16_t>(row + 12), 0, 7, 8,
                                   0);
        graph_message_panel_close(x, row, 0);
    }
    return edits;
}

}  // namespace

int16_t edit_output_name(char* buffer, int16_t capacity, int16_t check, int16_t mode, int16_t row,
                         int16_t text_mode) {
    if (capacity < 1) return output_cancelled;
    if (std::strlen(buffer) > static_cast<std::size_t>(capacity)) buffer[capacity] = '\0';
    const int16_t length = std::min(name_field_length, capacity);
    for (;;) {
        // Because Enter without an edit also cancels, the initial "*.TXT" pattern is not accepted
        // just as it stands.
        if (edit_name_field(buffer, length, row, text_mode) <= 0 || buffer[0] == '\0') return output_cancelled;
        const bool exists = dos::file_exists(buffer);
        // The write check applies to new names only. After the report the loop starts over with
        // the refused text still in the buffer, so the user can correct it.
        if (!exists && !output_name_can_be_written(buffer)) {
            report_unwritable(buffer, text_mode);
            continue;
        }
        // Beyond this point the file exists and a question is due; both branches below return, so
        // only an unwritable name repeats the loop.
        if (!check || !exists) return output_write;

        const std::string question = " Файл \""_cp866 + std::string(buffer) + "\" существует "_cp866;
        // Moves the question away from the name row towards the middle of the screen. Text row 20
        // puts it at 14; in graphics with screen_max_y 479, row 447 puts it at 387.
        const int16_t question_row = text_mode ? static_cast<int16_t>(row > 12 ? row - 6 : row + 3)
                                               : static_cast<int16_t>(row < screen_max_y / 2 ? row + 30 : row - 60);
        if (mode == 2) {
            // The empty item at index 0 makes the menu indexes start at 1. Index 3, Esc (4) and
            // the function keys all fall through to output_cancelled.
            const char* const items[] = {"", "Переписать"_cp866, "Дополнить"_cp866, "Выход"_cp866};
            const int16_t sel = ask_choice(question.c_str(), items, 1, 3, 1, question_row, text_mode);
            return sel == 1 ? output_write : sel == 2 ? output_append : output_cancelled;
        }
        const char* const items[] = {"", "Переписываем"_cp866, "Heт"_cp866};
        return ask_choice(question.c_str(), items, 1, 2, 1, question_row, text_mode) == 1 ? output_write
                                                                                          : output_cancelled;
    }
}

int16_t choose_text_output(int16_t text_mode) {
    const int16_t row = text_mode ? 20 : static_cast<int16_t>(screen_max_y - 32);
    int16_t result = output_cancelled;
    // Both conditions are needed: a name chosen earlier whose file is gone goes to the name
    // dialog, as there is nothing to append to.
    if (txt_name_set && dos::file_exists(txt_file_name)) {
        std::string question = " Файл '"_cp866 + std::string(txt_file_name) + "' существует. Записываем: "_cp866;
        if (text_mode && question.size() > text_line_capacity) question.resize(text_line_capacity);
        const char* const lines[] = {question.c_str()};
        const char* const choices[] = {" В новый "_cp866, " Этот переписать "_cp866, " Этот дополнить "_cp866};
        const int16_t length = static_cast<int16_t>(question.size());
        int16_t sel = 0;
        if (text_mode) {
            const int16_t col = static_cast<int16_t>((80 - (length + 2)) / 2);
            text_message_open(lines, 0, 0, length, col, 15, 7, 0, -1, 0, code_table);
            // 17 is the length of the longest choice, " Этот переписать ". A 12-character file
            // name gives a 45-character question, so col is 16 and menu_col 16 + 14 = 30.
            const int16_t menu_col = std::max(col, static_cast<int16_t>(col + (length - 17) / 2));
            text_menu_saved(&sel, choices, 0, 2, 17, menu_col, 18, 1, 0, -1, use_mouse, 1, 4, 7, 14, 0);
            text_message_close();
        } else {
            graph_message_box(3, lines, 0, 0, &sel, choices, 0, 2, static_cast<int16_t>((screen_max_x - 8 * length - 16) / 2),
                              static_cast<int16_t>(screen_max_y - 50), 1, 0, 2, 0, use_mouse, 6, 2, 15, 15,
                              current_screen_extent());
        }
        // Any other selection, such as the one Esc leaves, keeps the output_cancelled set at the
        // start.
        if (sel == 0)
            result = edit_output_name(txt_file_name, 44, 1, 2, row, text_mode);
        else if (sel == 1)
            result = output_write;
        else if (sel == 2)
            result = output_append;
    } else {
        // Without an earlier name, mode 2 also offers appending if the typed file exists; with
        // one, mode 1 asks only about overwriting.
        result = edit_output_name(txt_file_name, 44, 1, txt_name_set ? 1 : 2, row, text_mode);
    }
    // A cancelled dialog leaves the flag as it was, so a name set earlier stays set.
    if (result > 0) txt_name_set = 1;
    return result;
}

namespace {

constexpr const char* notice_text = "  З а п и с а н о  "_cp866;

}  // namespace

void show_notice(int16_t text_mode) {
    if (text_mode) {
        message_box(notice_text, 22, 0, 12, 15, 2, 7);
        return;
    }
    // 236 centres the notice on a 640-pixel screen: 19 characters plus 2 make 168 pixels, and (640
    // - 168) / 2 = 236.
    show_graph_notice(236, static_cast<int16_t>(screen_max_y - 32), 22);
}

void show_graph_notice(int16_t x, int16_t y, uint16_t ticks) { show_graph_line_for(notice_text, x, y, ticks); }

void show_graph_line_for(const char* line, int16_t x, int16_t y, uint16_t ticks) {
    const char* const lines[] = {line};
    graph_message_panel(1, lines, 0, 0, x, y, 2, 0, 2, 15, use_mouse, current_screen_extent());
    wait_ticks(ticks);
    graph_message_panel_close(x, y, 0);
}

}  // namespace toolkit
