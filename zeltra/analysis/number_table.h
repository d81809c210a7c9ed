// The scrolling number table of zeltra2 and zeltra3: a framed text-mode table of float values that is
// shown (number_table_view) or edited cell by cell (number_table_edit). F10 in a cell being edited starts
// the calculator tomvaru.
//
// Screen geometry, for the left frame column c0 and the top frame row r0: each row begins with its label
// "%4d." at c0 + 1, the first value follows at c0 + 6 and further columns every 13 characters. As many
// columns as fit before column 71 are shown; when that is fewer than the table has, a header row of
// column numbers comes first and Left and Right shift the shown columns. Up and Down scroll the rows when
// they do not all fit; a tall table gets a scroll bar in its right frame column.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace zeltra {

inline constexpr int NUMBER_CELL_WIDTH = 13;

// Where the value of row i, column j lies in NumberTable::data.
enum NumberTableLayout : int16_t {
    TABLE_ROW_MAJOR = 0,     // element first + columns (i - first) + j - 1
    TABLE_COLUMN_MAJOR = 1,  // element i + rows (j - 1); with first index 1, element 0 is unused
};

// One table and where it stands. Texts are CP866.
struct NumberTable {
    int16_t columns = 1;
    int16_t first_index = 1;  // the first row's index and label (0 or 1)
    int16_t rows = 0;
    int16_t layout = TABLE_COLUMN_MAJOR;
    std::span<float> data;
    int16_t left_column = 1;  // frame columns and rows, 1-based
    int16_t top_row = 1;
    int16_t bottom_row = 25;
    int16_t frame_colour = 15;
    int16_t background = 1;
    int16_t entry_background = 2;  // the editor's cell being entered
    int16_t cell_colour = 14;
    std::string title;  // on the top frame line; empty for none
    int16_t mouse = 0;
    // With support_flag 1, column 1 of a row whose node code (node_codes[row index]) is below 1 shows
    // support_text ("%13s") and cannot be entered.
    int16_t support_flag = 0;
    std::span<const int16_t> node_codes;
    std::string support_text;
};

// The table's frame and the part of it that is visible.
struct NumberTableGeometry {
    int shown_columns = 0;
    bool header_row = false;    // column numbers above the cells
    int right_column = 0;       // the right frame column
    int inner_height = 0;       // rows between the frame lines
    int visible_rows = 0;       // table rows shown at once
    int first_cell_row = 0;     // screen row of the first visible table row
    bool scroll_bar = false;
};
NumberTableGeometry number_table_geometry(const NumberTable& table);

// Which rows and columns are shown: the first visible row index and the first shown column (1-based).
struct NumberTableScroll {
    int first_row = 0;
    int first_column = 1;
};

// Element of row i (first_index ..), column j (1 ..) in table.data, or -1 when the data do not hold it.
long number_table_element(const NumberTable& table, int row, int column);
// The text of a cell: "%13.4e", 0 as "      0.     ".
std::string number_cell_text(float value);
// The screen column of shown column j when the columns from first_column on are shown.
int number_cell_column(const NumberTable& table, const NumberTableScroll& scroll, int column);

// Draws the table with its frame and, for a view, scrolls through it until Esc or a click on the exit
// line. With interactive 0 the table is drawn once.
void number_table_view(int16_t interactive, const NumberTable& table);
// Lets the user edit the table's cells; returns the number of values confirmed with Enter before the
// user left with Esc or a click on the exit line.
int16_t number_table_edit(NumberTable& table);

// The visible part: header of column numbers, row labels and cells (support cells show support_text).
void number_table_draw(const NumberTable& table, const NumberTableScroll& scroll);

// What ended a cell entry.
enum NumberCellKey : int16_t {
    CELL_RIGHT_CLICK = -1,
    CELL_LEFT_CLICK = 0,   // the click's cell in click_column, click_row
    CELL_ESC_TYPED = 1,    // Esc after typing: the typing is dropped
    CELL_TAB = 9,
    CELL_ENTER = 13,       // a new value was stored
    CELL_ESC = 27,         // Esc with nothing typed
    CELL_UP = 72,
    CELL_LEFT = 75,
    CELL_RIGHT = 77,
    CELL_DOWN = 80,
};

// Entry of one cell at (column, row). Accepts ".eE+-0123456789" (after '.' no second '.', after an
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

// The calculator tomvaru, started as a waited child (its package directory, the current directory, then
// the path) with the eleven arguments every caller passes; nothing happens when it is not found.
void start_calculator();

}  // namespace zeltra
