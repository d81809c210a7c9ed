// Where the programs' output goes: the output names built from the program's path, the dialogs that
// choose a text-output file (new, overwritten or appended to) in text or graphics mode, the questions
// and notices they share with the BMP save.
#pragma once

#include <cstdint>

#include "dos/toolkit/item_list.h"

namespace toolkit {

// Results of choose_text_output and edit_output_name.
inline constexpr int16_t output_cancelled = 0;
inline constexpr int16_t output_write = 1;   // create or overwrite
inline constexpr int16_t output_append = 2;

// Directories longer than this are left out of the default names (the file then lies in the current
// directory), so that the names stay within what the name dialogs edit.
inline constexpr int default_name_dir_capacity = 31;

// Clears both name flags and fills bmp_file_name and txt_file_name with "*.BMP" and "*.TXT" in the
// drive and directory of the program's DOS path (its argv[0], or dos::program_path()).
void default_output_names(const char* program_path);

// Whether a typed name may be written: an existing file, or a new name in an existing directory that
// passes the DOS name checks (no wildcards, no device names, a name before the extension).
bool output_name_can_be_written(const char* name);

// " Файл существует:" with the menu bar " Переписать " / "  Нет  " ("  Нет  " first) at y. 1 overwrite,
// 0 not (also Esc).
int16_t ask_overwrite(int16_t y);
// " Файл <name> не открылся" (the name cut to 46 characters; with full_stop ending in "."), and " Для
// продолжения нажмите клавишу" in a graphics panel in the middle of the screen, until a key.
void report_cannot_open(const char* name, bool full_stop = false);

// The text-output dialog on txt_file_name: for an existing named file " В новый " (a new name),
// " Этот переписать " (1) or " Этот дополнить " (2); otherwise the name dialog. A result above 0 sets
// txt_name_set.
int16_t choose_text_output(int16_t text_mode);
// The name dialog " Имя файла =" on the row (a text row, or a pixel row in graphics): edits at most 40
// characters of the buffer, which holds capacity + 1 bytes (a longer name is cut first). Esc, Enter
// without an edit or an empty name give 0. A new name that cannot be written is reported and edited
// again. With the check flag an existing file asks: mode 2 "Переписать" (1), "Дополнить" (2), "Выход"
// (0); mode 1 "Переписываем" (1), "Heт" (0). Without it, and for a new name, 1.
int16_t edit_output_name(char* buffer, int16_t capacity, int16_t check, int16_t mode, int16_t row,
                         int16_t text_mode);
// The button column of the save and output dialogs at (x, y): 8x8 font, the pointer free over the
// screen, light red selected face on white, white frame line, automatic width, background put back, no
// side exits; the texts in text_colour. *sel as graph_button_column leaves it. Save mode 1 holds the
// background for graph_button_column_restore instead.
void dialog_button_column(int16_t* sel, ItemList items, int16_t first, int16_t last, int16_t x, int16_t y,
                          int16_t text_colour, int16_t save_mode = 0);
// The question " <question> " in a box with the items first..last as a menu (text) or a button column
// (graphics) under it, starting on initial. The chosen index; last + 1 for Esc, 59 to 68 for F1 to F10.
int16_t ask_choice(const char* question, ItemList items, int16_t first, int16_t last, int16_t initial, int16_t row,
                   int16_t text_mode);
// "  З а п и с а н о  " for 22 ticks.
void show_notice(int16_t text_mode);
// The graphics form of the notice in its panel at (x, y) for the ticks; show_notice's is (236,
// screen_max_y - 32) for 22.
void show_graph_notice(int16_t x, int16_t y, uint16_t ticks);
// A line in the notice's green panel (8x14 font, white text) at (x, y) for the ticks, then closed.
void show_graph_line_for(const char* line, int16_t x, int16_t y, uint16_t ticks);

}  // namespace toolkit
