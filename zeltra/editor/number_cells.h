// The number cells of zeltra1's forms, variants of the toolkit's number cell (dos/toolkit/number_cell.h):
// the characteristic builder's real and integer cells on the graphics screen and the base-constants
// form's integer cell on the text screen. The tables' cells are the tables' own: the text table's
// number_cell_show / number_cell_edit (zeltra/analysis/number_table.h) and the graphics table's
// show_graph_table_cell / edit_graph_table_cell (dos/toolkit/graph_number_table.h).
//
// Every edit routine returns a toolkit::NumberCellKey (13 stored, 27 Esc, 1 Esc after typing, 0 or -1 a
// click with its position, the arrows' scan codes); none of these cells knows Tab or F10. The integer
// cells take "+-0123456789" (a sign first only), six characters, and a 16-bit value.
#pragma once

#include <cstdint>

#include "dos/toolkit/number_cell.h"

namespace zeltra {

// The builder's real cell: graphics keys, "%12.4E" with |value| <= 1e-15 as "     0.     ". Its values
// end in the float records of the characteristics, so it takes the float range.
extern const toolkit::NumberCellVariant builder_real_cell;
// The base-constants form's cell: text keys, "%6d".
extern const toolkit::NumberCellVariant constant_cell;
// The builder's integer cell: graphics keys, "%6d".
extern const toolkit::NumberCellVariant builder_int_cell;

// The graphics cells: shown in `colour`, entered in `entry_colour` (graphics text is drawn on colour 0);
// (x, y) the pointer in pixels; a button held inside (x1, y1)-(x2, y2) answers at once (none when x1 < 0).
void show_builder_real(double value, int16_t column, int16_t row, int16_t colour, int16_t mouse);
int16_t edit_builder_real(double& value, int16_t repeat_flag, int16_t column, int16_t row, int16_t& x, int16_t& y,
                          int16_t colour, int16_t entry_colour, int16_t mouse, int16_t x1 = -1, int16_t y1 = 0,
                          int16_t x2 = 0, int16_t y2 = 0);
void show_builder_int(int16_t value, int16_t column, int16_t row, int16_t colour, int16_t mouse);
int16_t edit_builder_int(int16_t& value, int16_t repeat_flag, int16_t column, int16_t row, int16_t& x, int16_t& y,
                         int16_t colour, int16_t entry_colour, int16_t mouse, int16_t x1 = -1, int16_t y1 = 0,
                         int16_t x2 = 0, int16_t y2 = 0);

// The text cell; (click_column, click_row) the pointer's text cell.
void show_constant_cell(int16_t value, int16_t column, int16_t row, int16_t foreground, int16_t background,
                        int16_t mouse);
int16_t edit_constant_cell(int16_t& value, int16_t repeat_flag, int16_t column, int16_t row, int16_t& click_column,
                           int16_t& click_row, int16_t entry_background, int16_t entry_foreground,
                           int16_t normal_background, int16_t normal_foreground, int16_t mouse);

}  // namespace zeltra
