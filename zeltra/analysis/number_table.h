// The scrolling number table of zeltra2 and zeltra3 (and zeltra1's text table): a framed text-mode table
// of float values that is shown (number_table_view) or edited cell by cell (number_table_edit). F10 in a
// cell being edited starts the calculator tomvaru. Its geometry, moves and edit loop are the toolkit's
// number table (dos/toolkit/number_grid.h), which zeltra1's graphics table shares.
#pragma once

#include <cstdint>
#include <string>

#include "dos/toolkit/number_cell.h"
#include "dos/toolkit/number_grid.h"

namespace zeltra {

using toolkit::NUMBER_CELL_WIDTH;
using toolkit::NumberTableLayout;
using toolkit::TABLE_COLUMN_MAJOR;
using toolkit::TABLE_ROW_MAJOR;
using toolkit::NumberTableGeometry;
using toolkit::NumberTableScroll;
using toolkit::number_table_geometry;
using toolkit::number_table_element;
using toolkit::number_cell_column;

// One table of floats and where it stands. Texts are CP866.
using NumberTable = toolkit::NumberTableOf<float>;

// The text of a cell: "%13.4e", 0 as "      0.     ".
std::string number_cell_text(float value);

// Draws the table with its frame and, for a view, scrolls through it until Esc or a click on the exit
// line. With interactive 0 the table is drawn once.
void number_table_view(int16_t interactive, const NumberTable& table);
// Lets the user edit the table's cells; returns the number of values confirmed with Enter before the
// user left with Esc or a click on the exit line.
int16_t number_table_edit(NumberTable& table);

// The visible part: header of column numbers, row labels and cells (support cells show support_text).
void number_table_draw(const NumberTable& table, const NumberTableScroll& scroll);

// What ended a cell entry.
using toolkit::NumberCellKey;
using toolkit::CELL_RIGHT_CLICK;
using toolkit::CELL_LEFT_CLICK;
using toolkit::CELL_ESC_TYPED;
using toolkit::CELL_TAB;
using toolkit::CELL_ENTER;
using toolkit::CELL_ESC;
using toolkit::CELL_UP;
using toolkit::CELL_LEFT;
using toolkit::CELL_RIGHT;
using toolkit::CELL_DOWN;

// Entry of one cell at (column, row): the toolkit's text_table_cell. Accepts ".eE+-0123456789" (after '.' no second '.', after an
// exponent letter only signs and digits), at most 12 characters; Enter stores the typed number. A text
// that is not one whole number, or a number beyond the float range, is not taken: the typing stays for
// correction. With repeat_flag, a value of 0 is asked again. The holding column is the right frame
// column (a held button there answers at once, for the scroll bar).
int16_t number_cell_edit(float& value, int16_t repeat_flag, int16_t column, int16_t row, int16_t& click_column,
                         int16_t& click_row, int16_t entry_background, int16_t entry_foreground,
                         int16_t normal_background, int16_t normal_foreground, int16_t right_frame_column,
                         int16_t mouse);

// One cell in the given colours (the mouse pointer hidden meanwhile when mouse is set).
void number_cell_show(float value, int16_t column, int16_t row, int16_t background, int16_t foreground, int16_t mouse);

// A double-line frame at (column, row) around inner_width x inner_height blank cells. Glyph table 1:
// the CP866 double-line characters; 2: the same with 215, 216 and 199 on the right side; 0: the basic
// Cyrillic table's 144 to 149.
void number_table_frame(int16_t mouse, int16_t column, int16_t row, int16_t inner_width, int16_t inner_height,
                        int16_t foreground, int16_t background, int16_t glyph_table);

}  // namespace zeltra
