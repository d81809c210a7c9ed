// The input-data table of the tutor: one column of seven rows on the graphics screen, written with the
// graphics library's text output in the BIOS font (8 x 14). Row 0 is the excitation type, chosen from a
// popup list; rows 1 to 6 are m, C, h, the amplitude, p and [Kv], typed into the cell. F10 in a number
// cell starts the graphic calculator tomvirla.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "mufa/isolation_model.h"

namespace mufa {

// Where the table stands, in text cells of 8 x 14 pixels: data row r on text row first_data_row + r.
inline constexpr int16_t label_column = 40;
inline constexpr int16_t value_column = 65;
inline constexpr int16_t title_row = 1;
inline constexpr int16_t first_data_row = 2;
inline constexpr int16_t exit_row = 9;
inline constexpr int16_t data_rows = isolation_slot_count;
// The amplitude label's unit letter.
inline constexpr int16_t unit_row = 6;
inline constexpr int16_t unit_column = 63;

// Row kinds: a kind of 0 or less is the type row.
extern const std::array<int16_t, data_rows> data_row_kinds;
// The names of the excitation types, force and kinematic.
extern const char* const excitation_type_names[2];

// A value as its cell shows it: by its magnitude "%13.4e" (10000 and more, 0.0001 and less), "%13.3f"
// (100 and more), "%13.4f" (1 and more), "%13.6f"; 0 as "      0.     ". A cell written again after
// its entry shows |x| <= 1e-15 as 0 too.
std::string data_cell_text(double x);
std::string entered_cell_text(double x);

// The seven labels at column 40, rows 2 to 8, in colour 10, the amplitude's unit that of the type.
void draw_data_labels(int16_t type);
// The amplitude label's unit: the Latin "H" (force, N) or "м" (kinematic, m), in colour 10.
void write_amplitude_unit(int16_t type);

// Edits the data in place, the type row setting `type` (and slot 0); returns the number of values
// confirmed with Enter.
int16_t edit_data_table(IsolationData& data, int16_t& type);

// Types over the value shown at (column, row): the key that ended the entry (13 a new value, the arrows'
// scan codes, 27, 1 typing dropped by Esc, 0 or -1 a click at (mouse_x, mouse_y)). With repeat_flag a
// typed 0 is asked again. Shown in `normal` colour, entered in `marker`; a button held inside the area
// answers at once.
int16_t edit_number_cell(double& value, int16_t repeat_flag, int16_t column, int16_t row, int16_t& mouse_x,
                         int16_t& mouse_y, int16_t marker, int16_t normal, int16_t area_x1, int16_t area_y1,
                         int16_t area_x2, int16_t area_y2);

// With a flag other than 0: tomvirla as a waited child, looked for with the path, with the tutor's
// arguments. Nothing happens when it is missing.
void run_calculator(int16_t flag);

}  // namespace mufa
