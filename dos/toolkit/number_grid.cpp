/*
 * Lays out a scrolling table of numbers in text mode and moves a current cell through it.
 * number_table_geometry derives from the shape what fits on the screen; the cell drawing and the
 * editor work from that geometry plus a NumberTableScroll holding the first visible row and
 * column. edit_number_table hands ordinary cells to the enter_cell callback, turns the key it
 * returns into a move and calls draw only when the window has scrolled, so the table must be on
 * the screen before it starts. It keeps no numbers itself: values are reached through callbacks.
 */
#include "dos/toolkit/number_grid.h"

#include <algorithm>
#include <cstdio>

#include "dos/toolkit/low_level.h"
#include "dos/toolkit/number_cell.h"
#include "dos/toolkit/text_video.h"
#include "platform/graph/graph.h"

namespace toolkit {

namespace {

constexpr int LABEL_WIDTH = 5;  // "%4d."
constexpr int CELL_OFFSET = 6;  // first value column from the left frame column

int last_row(const NumberTableShape& t) { return t.first_index + t.rows - 1; }

int last_visible_row(const NumberTableGeometry& g, const NumberTableScroll& s) { return s.first_row + g.visible_rows - 1; }

int middle_row(const NumberTableShape& t) { return (t.top_row + t.bottom_row) / 2; }

}  // namespace

// f, g and h are the left column, top row and bottom row; l, m, o and t are the frame, background,
// entry background and cell colours. The order is all that tells these int16_t arguments apart.
// node_codes is a span, so the caller's array has to outlive the shape.
NumberTableShape number_table_shape(int16_t columns, int16_t first_index, int16_t rows, int16_t layout, int16_t f,
                                    int16_t g, int16_t h, int16_t l, int16_t m, int16_t o, int16_t t,
                                    const std::string& title, int16_t mouse, int16_t support_flag,
                                    std::span<const int16_t> node_codes, const std::string& support_text) {
    NumberTableShape s;
    s.columns = columns;
    s.first_index = first_index;
    s.rows = rows;
    s.layout = layout;
    s.left_column = f;
    s.top_row = g;
    s.bottom_row = h;
    s.frame_colour = l;
    s.background = m;
    s.entry_background = o;
    s.cell_colour = t;
    s.title = title;
    s.mouse = mouse;
    s.support_flag = support_flag;
    s.node_codes = node_codes;
    s.support_text = support_text;
    return s;
}

NumberTableGeometry number_table_geometry(const NumberTableShape& t) {
    NumberTableGeometry g;
    const int c0 = t.left_column;
    // For a left column up to 71 this limit keeps right_column at 79 or less, since 8 is added to
    // the left column and the cells. With cells 13 wide and left column 1, five columns fit and
    // the right frame stands at 74.
    const int fit = (71 - c0) / NUMBER_CELL_WIDTH;
    if (fit < t.columns) {
        g.shown_columns = std::max(fit, 0);
        g.header_row = true;
    } else {
        g.shown_columns = t.columns;
    }
    g.right_column = c0 + NUMBER_CELL_WIDTH * g.shown_columns + 8;
    g.inner_height = std::max(t.bottom_row - t.top_row - 1, 0);
    // The header row takes one of the inner rows, so that no table row falls on the bottom frame line.
    const int room = std::max(g.inner_height - (g.header_row ? 1 : 0), 0);
    // With top row 3, bottom row 20, a header row and 40 table rows there are 16 inner rows and 15
    // visible ones, on screen rows 5 to 19.
    g.visible_rows = std::clamp(static_cast<int>(t.rows), 0, room);
    g.first_cell_row = t.top_row + (g.header_row ? 2 : 1);
    g.scroll_bar = t.bottom_row - t.top_row > 15 && t.rows > room;
    return g;
}

long number_table_element(const NumberTableShape& t, std::size_t data_size, int row, int column) {
    if (row < t.first_index || row > last_row(t) || column < 1 || column > t.columns) return -1;
    // Both layouts give an index into data whose first value stands at first_index. Column-major
    // with 10 rows puts row 3, column 2 at 13; row-major with 4 columns and first index 1 puts it
    // at 1 + 8 + 1 = 10. An element beyond data_size gives -1.
    const long e = t.layout == TABLE_COLUMN_MAJOR ? row + static_cast<long>(t.rows) * (column - 1)
                                                  : t.first_index + static_cast<long>(t.columns) * (row - t.first_index) +
                                                        column - 1;
    return e < static_cast<long>(data_size) ? e : -1;
}

int number_cell_column(const NumberTableShape& t, const NumberTableScroll& s, int column) {
    return t.left_column + CELL_OFFSET + NUMBER_CELL_WIDTH * (column - s.first_column);
}

bool is_support_cell(const NumberTableShape& t, int row, int column) {
    // Only the first column can hold support cells. The row number indexes node_codes directly,
    // without taking first_index off, and a row outside the codes is an ordinary cell.
    if (t.support_flag != 1 || column != 1) return false;
    if (row < 0 || static_cast<std::size_t>(row) >= t.node_codes.size()) return false;
    return t.node_codes[static_cast<std::size_t>(row)] < 1;
}

// The result tells whether the window scrolled and needs drawing, not whether the cell moved. One
// step of scrolling is enough because the cell was visible before the move. With 15 visible rows
// from row 1, down from 15 goes to 16 and makes 2 the first row.
bool move_current_cell(const NumberTableShape& t, const NumberTableGeometry& g, NumberTableScroll& s, int& row,
                       int& column, TableMove move) {
    switch (move) {
    case TableMove::down:
        if (row >= last_row(t)) return false;
        ++row;
        if (row > last_visible_row(g, s)) {
            ++s.first_row;
            return true;
        }
        return false;
    case TableMove::up:
        if (row <= t.first_index) return false;
        --row;
        if (row < s.first_row) {
            --s.first_row;
            return true;
        }
        return false;
    case TableMove::right:
        if (column >= t.columns) return false;
        ++column;
        if (column > s.first_column + g.shown_columns - 1) {
            ++s.first_column;
            return true;
        }
        return false;
    case TableMove::left:
        if (column <= 1) return false;
        --column;
        if (column < s.first_column) {
            --s.first_column;
            return true;
        }
        return false;
    }
    return false;
}

void draw_number_table_texts(const NumberTableShape& t, const NumberTableGeometry& g, const char* exit_label) {
    const int c0 = t.left_column;
    if (t.mouse) pointer_hide();
    text_set_colours(t.frame_colour, t.background);
    text_put(t.bottom_row, c0 + (g.right_column - c0) / 2 - 6, exit_label);
    if (!t.title.empty()) {
        const int column = c0 + (NUMBER_CELL_WIDTH * g.shown_columns - static_cast<int>(t.title.size())) / 2 + 5;
        text_put(t.top_row, std::max(column, c0 + 1), t.title);
    }
    if (g.scroll_bar) {
        // With top row 3 and bottom row 19 the ends stand on rows 7 and 15 and the shaft fills 8
        // to 14.
        text_put(t.top_row + 4, g.right_column, "\x18");
        text_put(t.bottom_row - 4, g.right_column, "\x19");
        for (int r = t.top_row + 5; r <= t.bottom_row - 5; ++r) text_put(r, g.right_column, "\xB1");
    }
    if (t.mouse) pointer_show();
}

void draw_number_table_cells(const NumberTableShape& t, const NumberTableScroll& s,
                             const std::function<std::string(int row, int column)>& cell_text) {
    const NumberTableGeometry g = number_table_geometry(t);
    if (t.mouse) pointer_hide();
    text_set_colours(t.cell_colour, t.background);
    if (g.header_row) {
        const std::string blank(static_cast<std::size_t>(NUMBER_CELL_WIDTH), ' ');
        for (int k = 0; k < g.shown_columns; ++k) {
            const int column = s.first_column + k;
            char number[16];
            std::snprintf(number, sizeof number, "%d", column);
            const int at = number_cell_column(t, s, column);
            // Blanked first, as scrolling from column 10 to 9 would leave a digit behind.
            text_put(t.top_row + 1, at, blank);
            text_put(t.top_row + 1, at + 6, number);
        }
    }
    for (int k = 0; k < g.visible_rows; ++k) {
        const int row = s.first_row + k;
        char label[16];
        std::snprintf(label, sizeof label, "%4d.", row);
        text_put(g.first_cell_row + k, t.left_column + 1, std::string(label).substr(0, LABEL_WIDTH));
        for (int j = 0; j < g.shown_columns; ++j) {
            const int column = s.first_column + j;
            const int at = number_cell_column(t, s, column);
            if (is_support_cell(t, row, column)) {
                char text[64];
                std::snprintf(text, sizeof text, "%13s", t.support_text.c_str());
                text_put(g.first_cell_row + k, at, std::string(text).substr(0, NUMBER_CELL_WIDTH));
            } else {
                // Nothing is blanked beforehand, so the callback has to return a text of the full
                // cell width.
                text_put(g.first_cell_row + k, at, cell_text(row, column));
            }
        }
    }
    if (t.mouse) pointer_show();
}

int16_t edit_number_table(const NumberTableShape& t, const NumberTableEditing& editing) {
    const NumberTableGeometry g = number_table_geometry(t);
    NumberTableScroll s{t.first_index, 1};
    int16_t confirmed = 0;
    int row = t.first_index;
    int column = 1;
    int16_t click_column = 0;
    int16_t click_row = 0;
    if (t.rows < 1 || t.columns < 1 || g.shown_columns < 1 || g.visible_rows < 1) {
        // Nothing to enter: wait for the way out only.
        for (;;) {
            const int key = editing.wait(click_column, click_row);
            if (key == CELL_ESC || (key == CELL_LEFT_CLICK && click_row == t.bottom_row)) return confirmed;
        }
    }
    for (;;) {
        int key;
        if (is_support_cell(t, row, column)) {
            key = editing.wait(click_column, click_row);
            if (key == CELL_ENTER) key = CELL_DOWN;  // a support cell confirms no value
        } else {
            const int16_t at_column = static_cast<int16_t>(number_cell_column(t, s, column));
            const int16_t at_row = static_cast<int16_t>(g.first_cell_row + row - s.first_row);
            key = editing.enter_cell(row, column, at_column, at_row, click_column, click_row);
            // Counts confirmations, not cells: the same cell entered twice counts twice.
            if (key == CELL_ENTER) ++confirmed;
        }
        bool changed = false;
        switch (key) {
        case CELL_ESC:
            return confirmed;
        case CELL_ENTER:
        case CELL_DOWN: changed = move_current_cell(t, g, s, row, column, TableMove::down); break;
        case CELL_UP: changed = move_current_cell(t, g, s, row, column, TableMove::up); break;
        case CELL_RIGHT: changed = move_current_cell(t, g, s, row, column, TableMove::right); break;
        case CELL_LEFT: changed = move_current_cell(t, g, s, row, column, TableMove::left); break;
        case CELL_LEFT_CLICK: {
            const int c = click_column;
            const int r = click_row;
            // Clicks on the right frame column move one cell, up above the middle row and down
            // below it, whether or not a bar is drawn there.
            if (c == g.right_column) {
                // The middle row itself does nothing.
                if (r < middle_row(t)) changed = move_current_cell(t, g, s, row, column, TableMove::up);
                if (r > middle_row(t)) changed = move_current_cell(t, g, s, row, column, TableMove::down);
            } else if (r == t.bottom_row && c > t.left_column && c < g.right_column) {
                return confirmed;
            } else {
                const int first_cell_column = t.left_column + CELL_OFFSET;
                const int k = r - g.first_cell_row;
                const int j = c - first_cell_column;
                // The sign of j must be tested before the division, which would round -3 / 13 to 0
                // and take a click on the row label for the first column. With cells 13 wide, j =
                // 27 gives the third visible column.
                if (k >= 0 && k < g.visible_rows && j >= 0 && j < NUMBER_CELL_WIDTH * g.shown_columns &&
                    s.first_row + k <= last_row(t)) {
                    row = s.first_row + k;
                    column = s.first_column + j / NUMBER_CELL_WIDTH;
                }
            }
            break;
        }
        default:  // Tab, a right click, Esc after typing: stay on the cell
            break;
        }
        if (changed) editing.draw(s);
    }
}

}  // namespace toolkit
