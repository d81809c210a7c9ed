// The file chooser's grid of names, free of any screen: which names the window shows, how it scrolls, and
// what a key or a mouse press does to the selection. column_menu (file_chooser.h) draws it in text mode;
// a chooser that draws otherwise (in graphics) decides with the same routines.
//
// The grid is column-major: the cell at row r (0-based) of column k shows the name of index
// first + k x rows + r. Indices run from 0 to last (-1 when there is no name).
#pragma once

#include <cstdint>

namespace zeltra {

// Results of the grid, as column_menu gives them.
inline constexpr int16_t GRID_PICK = 0;       // Enter or a click picked the selected name
inline constexpr int16_t GRID_FORWARD = 1;    // the window should move on by one name
inline constexpr int16_t GRID_BACK = -1;      // the window should move back by one name
inline constexpr int16_t GRID_EDIT_PATH = 2;  // Tab, or a click on the path line or the Tab line
inline constexpr int16_t GRID_LEAVE = 3;      // Esc, or a click on the Esc line

// The part of a listing the window shows.
struct GridWindow {
    int16_t first = 0;  // index of the first name shown
    int16_t last = -1;  // index of the listing's last name
    int16_t columns = 4;
    int16_t rows = 6;

    // The last name shown: min(first + rows x columns - 1, last).
    int16_t last_shown() const;
    // Every name is in the window, or there is none (a negative last or first): keys then wrap.
    bool all_visible() const;
    bool empty() const { return last < 0 || first < 0; }
    bool names_follow() const { return last_shown() < last; }
    // The index in the cell at (column k, row r), both 0-based, or -1 when that cell is blank.
    int16_t index_at(int16_t column, int16_t row) const;
    // The selection moved into first..last_shown (first in an empty grid).
    int16_t clamp(int16_t sel) const;
};

// The first index after a move by 1 or -1: never below 0, and the move is undone when the window would
// then pass the last name.
int16_t scroll_first(const GridWindow& window, int16_t move);

// A step of the grid's loop: the selection, and whether the grid returns with a result.
struct GridStep {
    int16_t sel = 0;
    bool returns = false;
    int16_t result = 0;
};

// A key as the toolkit reads it (a character, or an extended key's second code; the capital letters
// with the same codes act alike): Down and Up move by one, wrapping when every name is visible and asking
// for a scroll at the window's ends; Right and Left move by a column within the window; Enter picks;
// Tab edits the path; Esc leaves. In an empty grid only Tab and Esc act. Other keys change nothing.
GridStep grid_key(const GridWindow& window, int16_t sel, int16_t key);

// Where the grid and the chooser's lines stand around it, in 1-based text cells; left and top are the
// grid frame's upper-left corner.
struct GridLayout {
    int16_t columns = 4;
    int16_t rows = 6;
    int16_t cell_width = 14;
    int16_t left = 11;
    int16_t top = 8;

    int path_row() const { return top - 1; }
    int first_row() const { return top + 1; }  // the cells' rows and the scroll column's
    int last_row() const { return top + rows; }
    int message_row() const { return top + rows + 2; }
    int tab_row() const { return top + rows + 3; }
    int esc_row() const { return top + rows + 4; }
    int cell_column(int k) const { return left + 1 + cell_width * k; }  // first column of grid column k
    int scroll_column() const { return left + cell_width * columns + 2; }
};

// What lies under the pointer. The mouse acts only inside the chooser's grid area: the columns from the
// grid's left frame to the scroll column, the rows from the path line to the Esc line.
enum class GridSpot {
    outside,
    scroll_forward,  // the scroll column from the grid's first row to its middle
    scroll_back,     // the rest of the scroll column, down to the down arrow
    cell,
    path_line,
    tab_line,
    esc_line,
    elsewhere,  // inside the area, on nothing that acts
};
struct GridHit {
    GridSpot spot = GridSpot::outside;
    int16_t column = -1;  // the cell's grid column and row, 0-based, for GridSpot::cell
    int16_t row = -1;
};
GridHit grid_hit(const GridLayout& layout, int column, int row);

// A left press: on the scroll column it returns GRID_FORWARD when names follow the window and GRID_BACK
// when names lie before it; over a name it selects that name. Otherwise the selection stays.
GridStep grid_press(const GridWindow& window, const GridHit& hit, int16_t sel);
// A press whose release came: the Esc line leaves, the path and Tab lines edit the path, a name is
// picked. returns is false elsewhere.
GridStep grid_release(const GridWindow& window, const GridHit& press, int16_t sel);

}  // namespace zeltra
