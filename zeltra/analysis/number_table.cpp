/*
 * Shows a framed table of floats in text mode and either scrolls through it or lets its cells be
 * edited. Geometry, value lookup and the edit loop come from the toolkit; the code here supplies
 * the frame, the colours, the formatting and the callbacks. Viewing and editing both compute the
 * geometry, draw the frame once and then redraw only the cells as the table scrolls. The last
 * click position is module state that the view, the waits and the cell entry share, so it carries
 * over from one wait, and one table, to the next.
 */
#include "zeltra/analysis/number_table.h"

#include <array>

#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/text_video.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"

namespace zeltra {

namespace {

using namespace graph;
using toolkit::get_key_or_click_text;
using toolkit::pointer_hide;
using toolkit::pointer_show;
using toolkit::TableMove;

constexpr int CELL_OFFSET = 6;  // first value column from the left frame column

// Rows are numbered from first_index, so 10 rows starting at 0 end at 9 and 10 rows starting at 1
// end at 10.
int last_row(const NumberTable& t) { return t.first_index + t.rows - 1; }

int last_visible_row(const NumberTableGeometry& g, const NumberTableScroll& s) { return s.first_row + g.visible_rows - 1; }

// Divides the scroll bar: a click above this row scrolls up, one below it scrolls down, and one on
// it does nothing. With top_row 4 and bottom_row 21 it is 12, the half being dropped.
int middle_row(const NumberTable& t) { return (t.top_row + t.bottom_row) / 2; }

// The frame, the exit label, the title and the scroll bar: everything but the cells.
void draw_frame(const NumberTable& t, const NumberTableGeometry& g, const char* exit_label) {
    const int c0 = t.left_column;
    // The inner width counts only the columns strictly between the two frame columns: frame
    // columns 2 and 78 leave 75.
    number_table_frame(t.mouse, static_cast<int16_t>(c0), t.top_row, static_cast<int16_t>(g.right_column - c0 - 1),
                       static_cast<int16_t>(g.inner_height), t.frame_colour, t.background, 1);
    toolkit::draw_number_table_texts(t, g, exit_label);
}

// The view scrolls without a current cell: the visible rows and shown columns move by one.
bool scroll_view(const NumberTable& t, const NumberTableGeometry& g, NumberTableScroll& s, TableMove move) {
    // Each case tests its limit before it moves, so the view stays within the table, and false
    // tells the caller that no redraw is needed.
    switch (move) {
        case TableMove::down:
            if (last_visible_row(g, s) >= last_row(t)) return false;
            ++s.first_row;
            return true;
        case TableMove::up:
            if (s.first_row <= t.first_index) return false;
            --s.first_row;
            return true;
        case TableMove::right:
            // Columns count from 1. With first_column 3 and 5 shown, the last one shown is 3 + 5 -
            // 1 = 7, so a table of 7 columns moves no further.
            if (s.first_column + g.shown_columns - 1 >= t.columns) return false;
            ++s.first_column;
            return true;
        case TableMove::left:
            if (s.first_column <= 1) return false;
            --s.first_column;
            return true;
    }
    return false;
}

// Where the pointer goes when the next wait starts: where the user last clicked.
int16_t pointer_column = 1;
int16_t pointer_row = 1;

}  // namespace

std::string number_cell_text(float value) { return toolkit::table_cell_text(value); }

void number_table_frame(int16_t mouse, int16_t column, int16_t row, int16_t inner_width, int16_t inner_height,
                        int16_t foreground, int16_t background, int16_t glyph_table) {
    // top-left, top-right, bottom-right, bottom-left, horizontal, left vertical, right vertical
    std::array<char, 7> g = {'\xC9', '\xBB', '\xBC', '\xC8', '\xCD', '\xBA', '\xBA'};
    if (glyph_table == 2) {
        g[1] = '\xD7';
        g[2] = '\xD8';
        g[6] = '\xC7';
    } else if (glyph_table == 0) {
        g = {'\x90', '\x91', '\x92', '\x93', '\x94', '\x95', '\x95'};
    }
    // A negative size cast to size_t would ask for an enormous string. The test stands before the
    // pointer is hidden, so that every hide is matched by a show. A size of 0 is accepted and
    // leaves just the borders.
    if (inner_width < 0 || inner_height < 0) return;
    if (mouse) pointer_hide();
    toolkit::text_set_colours(foreground, background);
    const std::string horizontal(static_cast<size_t>(inner_width), g[4]);
    toolkit::text_put(row, column, g[0] + horizontal + g[1]);
    const std::string inside = g[5] + std::string(static_cast<size_t>(inner_width), ' ') + g[6];
    // With row 3 and inner_height 10 the sides fill rows 4 to 13 and the bottom edge lands on row
    // 14.
    for (int r = row + 1; r <= row + inner_height; ++r) toolkit::text_put(r, column, inside);
    toolkit::text_put(row + inner_height + 1, column, g[3] + horizontal + g[2]);
    if (mouse) pointer_show();
}

void number_cell_show(float value, int16_t column, int16_t row, int16_t background, int16_t foreground, int16_t mouse) {
    // The colours change places here: this function takes the background first, the call passes
    // the foreground first. Both are int16_t, so a mix-up would still compile.
    toolkit::show_number_cell(toolkit::text_table_cell, value, column, row, foreground, background, mouse);
}

void number_table_draw(const NumberTable& t, const NumberTableScroll& s) {
    // The callback is given a table row and column, not a screen position; the scroll state is
    // handed over separately.
    toolkit::draw_number_table_cells(t, s, [&t](int row, int column) {
        return number_cell_text(toolkit::number_table_value(t, row, column));
    });
}

void number_table_view(int16_t interactive, const NumberTable& t) {
    const NumberTableGeometry g = number_table_geometry(t);
    // The view starts at the top left: rows begin at first_index, columns at 1.
    NumberTableScroll s{t.first_index, 1};
    // A table drawn once has no exit on its frame.
    draw_frame(t, g, interactive ? " <Ecs> - выход "_cp866 : "");
    number_table_draw(t, s);
    if (!interactive) return;
    for (;;) {
        const int key = get_key_or_click_text(t.mouse, &pointer_column, &pointer_row, static_cast<int16_t>(g.right_column));
        bool changed = false;
        switch (key) {
            case 27:
                return;
            case 80: changed = scroll_view(t, g, s, TableMove::down); break;
            case 72: changed = scroll_view(t, g, s, TableMove::up); break;
            case 77: changed = scroll_view(t, g, s, TableMove::right); break;
            case 75: changed = scroll_view(t, g, s, TableMove::left); break;
            case 0:
                // Key 0 is handled as a click at the stored pointer position. On the right frame
                // column it scrolls by one row; on the bottom row it leaves the view, but only
                // strictly between the two limits: with left_column 2 and right_column 78 those
                // are columns 9 to 75.
                if (pointer_column == g.right_column) {
                    if (pointer_row < middle_row(t)) changed = scroll_view(t, g, s, TableMove::up);
                    if (pointer_row > middle_row(t)) changed = scroll_view(t, g, s, TableMove::down);
                } else if (pointer_row == t.bottom_row && pointer_column > t.left_column + CELL_OFFSET &&
                           pointer_column < g.right_column - 2) {
                    return;
                }
                break;
            default:
                break;
        }
        // At an edge of the table nothing has moved, and the cells are not painted again.
        if (changed) number_table_draw(t, s);
    }
}

int16_t number_table_edit(NumberTable& t) {
    const NumberTableGeometry g = number_table_geometry(t);
    draw_frame(t, g, " <Ecs> - exit ");
    number_table_draw(t, NumberTableScroll{t.first_index, 1});
    const auto right = static_cast<int16_t>(g.right_column);
    toolkit::NumberTableEditing editing;
    // The callbacks capture the table and local variables by reference, so editing must not
    // outlive this call. The entry callback edits a copy of the element and stores it whatever key
    // ended the entry.
    editing.enter_cell = [&](int row, int column, int16_t at_column, int16_t at_row, int16_t& click_column,
                             int16_t& click_row) {
        // A negative element number means the cell has no place in the data: it is edited as 0 and
        // the result is dropped.
        const long e = number_table_element(t, row, column);
        float value = e < 0 ? 0.0f : t.data[static_cast<size_t>(e)];
        // The repeat flag of 0 lets a value of 0 stand as an answer. The shared pointer position
        // goes in by reference and is copied out to the edit loop afterwards.
        const int16_t key = number_cell_edit(value, 0, at_column, at_row, pointer_column, pointer_row,
                                             t.entry_background, t.cell_colour, t.background, t.cell_colour, right,
                                             t.mouse);
        if (e >= 0) t.data[static_cast<size_t>(e)] = value;  // an element outside the data is never written
        click_column = pointer_column;
        click_row = pointer_row;
        return key;
    };
    // Waits for a key or click outside a cell entry, using the same shared position, so both ways
    // of waiting continue from the last click.
    editing.wait = [&](int16_t& click_column, int16_t& click_row) {
        const int16_t key = get_key_or_click_text(t.mouse, &pointer_column, &pointer_row, right);
        click_column = pointer_column;
        click_row = pointer_row;
        return key;
    };
    editing.draw = [&t](const NumberTableScroll& s) { number_table_draw(t, s); };
    return toolkit::edit_number_table(t, editing);
}

int16_t number_cell_edit(float& value, int16_t repeat_flag, int16_t column, int16_t row, int16_t& click_column,
                         int16_t& click_row, int16_t entry_background, int16_t entry_foreground,
                         int16_t normal_background, int16_t normal_foreground, int16_t right_frame_column,
                         int16_t mouse) {
    const toolkit::NumberCellPlace at =
        toolkit::text_cell_place(column, row, entry_background, entry_foreground, normal_background,
                                 normal_foreground, mouse, right_frame_column);
    // The entry works on a double. A float survives the trip to double and back unchanged, so an
    // entry that leaves v alone also leaves value as it was.
    double v = value;
    const int16_t key = toolkit::enter_number_cell(toolkit::text_table_cell, v, repeat_flag, at, click_column, click_row);
    value = static_cast<float>(v);
    return key;
}

}  // namespace zeltra
