// The scrolling number table shared by the text table of the analysis programs and zeltra1 and by
// zeltra1's graphics table: its record, geometry, element layout, current-cell moves, the edit loop and
// the drawing of its texts. The two tables differ in their frame, their cell and their key wait; they
// write with the graphics library's text output, which serves both screens.
//
// Screen geometry, for the left frame column c0 and the top frame row r0: each row begins with its label
// "%4d." at c0 + 1, the first value follows at c0 + 6 and further columns every 13 characters. As many
// columns as fit before column 71 are shown; when that is fewer than the table has, a header row of
// column numbers comes first and the shown columns shift sideways. Rows scroll when they do not all fit;
// a tall table gets a scroll bar in its right frame column.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace toolkit {

inline constexpr int NUMBER_CELL_WIDTH = 13;

// Where the value of row i, column j lies in the table's data.
enum NumberTableLayout : int16_t {
    TABLE_ROW_MAJOR = 0,     // element first + columns (i - first) + j - 1
    TABLE_COLUMN_MAJOR = 1,  // element i + rows (j - 1); with first index 1, element 0 is unused
};

// A table and where it stands: everything but its values. Texts are CP866.
struct NumberTableShape {
    int16_t columns = 1;
    int16_t first_index = 1;  // the first row's index and label (0 or 1)
    int16_t rows = 0;
    int16_t layout = TABLE_COLUMN_MAJOR;
    int16_t left_column = 1;  // frame columns and rows, 1-based text positions
    int16_t top_row = 1;
    int16_t bottom_row = 25;
    int16_t frame_colour = 15;
    int16_t background = 1;
    int16_t entry_background = 2;  // the cell being entered (in graphics: its colour)
    int16_t cell_colour = 14;
    std::string title;  // on the top frame line; empty for none
    int16_t mouse = 0;
    // With support_flag 1, column 1 of a row whose node code (node_codes[row index]) is below 1 shows
    // support_text ("%13s") and cannot be entered.
    int16_t support_flag = 0;
    std::span<const int16_t> node_codes;
    std::string support_text;
};

// A table of values of type Real.
template <typename Real>
struct NumberTableOf : NumberTableShape {
    std::span<Real> data;
};

// The shape from the arguments the table editors take, in their order: columns, first index, rows, layout
// flag, the frame's left column f, top row g and bottom row h, the frame and text colour l, background m,
// the background o and text colour t of the cell being entered, title, mouse flag, support flag, node
// codes and support text.
NumberTableShape number_table_shape(int16_t columns, int16_t first_index, int16_t rows, int16_t layout, int16_t f,
                                    int16_t g, int16_t h, int16_t l, int16_t m, int16_t o, int16_t t,
                                    const std::string& title, int16_t mouse, int16_t support_flag,
                                    std::span<const int16_t> node_codes, const std::string& support_text);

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
NumberTableGeometry number_table_geometry(const NumberTableShape& table);

// Which rows and columns are shown: the first visible row index and the first shown column (1-based).
struct NumberTableScroll {
    int first_row = 0;
    int first_column = 1;
};

// Element of row i (first_index ..), column j (1 ..) in data of data_size values, or -1 when the data do
// not hold it.
long number_table_element(const NumberTableShape& table, std::size_t data_size, int row, int column);
template <typename Real>
long number_table_element(const NumberTableOf<Real>& table, int row, int column) {
    return number_table_element(table, table.data.size(), row, column);
}
// The value of a cell, 0 for one the data do not hold.
template <typename Real>
Real number_table_value(const NumberTableOf<Real>& table, int row, int column) {
    const long e = number_table_element(table, row, column);
    return e < 0 ? Real(0) : table.data[static_cast<std::size_t>(e)];
}
// The screen column of table column j when the columns from scroll.first_column on are shown.
int number_cell_column(const NumberTableShape& table, const NumberTableScroll& scroll, int column);
// Whether the cell shows the support text and cannot be entered.
bool is_support_cell(const NumberTableShape& table, int row, int column);

enum class TableMove { up, down, left, right };

// Moves the current cell (row index, column) one step, refused at the first and last row and column;
// when the cell leaves the visible part, that scrolls by one row or column. True when the visible part
// changed and must be drawn again.
bool move_current_cell(const NumberTableShape& table, const NumberTableGeometry& geometry, NumberTableScroll& scroll,
                       int& row, int& column, TableMove move);

// The texts of the frame: the exit label on the bottom line, the title on the top line and the scroll bar,
// in the frame colour.
void draw_number_table_texts(const NumberTableShape& table, const NumberTableGeometry& geometry,
                             const char* exit_label);
// The visible part: header of column numbers, row labels and cells (support cells show support_text),
// each value as cell_text(row, column) gives it.
void draw_number_table_cells(const NumberTableShape& table, const NumberTableScroll& scroll,
                             const std::function<std::string(int row, int column)>& cell_text);

// What the edit loop needs of a table besides its shape. Positions are text cells.
struct NumberTableEditing {
    // Enters the cell (row index, column) standing at (at_column, at_row); gives the NumberCellKey and,
    // after a click, the clicked cell. A value stored with Enter counts as confirmed.
    std::function<int16_t(int row, int column, int16_t at_column, int16_t at_row, int16_t& click_column,
                          int16_t& click_row)>
        enter_cell;
    // Waits for a key or a click where no cell is entered; the same results.
    std::function<int16_t(int16_t& click_column, int16_t& click_row)> wait;
    // Draws the visible part again.
    std::function<void(const NumberTableScroll&)> draw;
};

// The editor's loop, on a table whose frame and cells are drawn: the current cell starts at column 1 of the
// first row. Enter counts a confirmed value and moves down; the arrows move the current cell (a support
// cell is passed over by them and Enter); a left click on the right frame column acts as Up above the
// middle row and as Down below it, a click on the bottom frame line within the table leaves, a click on
// a cell selects it; Esc with nothing typed leaves. Returns the number of values confirmed.
int16_t edit_number_table(const NumberTableShape& table, const NumberTableEditing& editing);

}  // namespace toolkit
