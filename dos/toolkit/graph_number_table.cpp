/*
 * Lets the user edit a table of doubles on the graphics screen by lending pixel drawing, cell
 * entry and waiting to the shared number table code. graph_number_table_edit works out the
 * geometry, paints frame, texts and cells, then passes three callbacks to edit_number_table, whose
 * result it returns. The pointer's place is held in pixels in pointer_x and pointer_y, which keep
 * their values from one wait, and one table, to the next. The callbacks turn it into text cells
 * counted from 1 before handing it on.
 */
#include "dos/toolkit/graph_number_table.h"

#include <algorithm>

#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/low_level.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"

namespace toolkit {

namespace {

// Where the pointer goes when the next wait starts: where the user last clicked.
int16_t pointer_x = 0;
int16_t pointer_y = 0;

}  // namespace

// The far corner is counted from the corner already held at 0, so a frame pushed against the
// screen edge keeps its size. With 8 x 14 cells, left_column 1, right_column 80, top_row 1 and
// inner_height 20, the inner width is 78 and the frame runs from (3, 6) to (637, 302).
GraphTableFrame graph_table_frame(const NumberTableShape& t, const NumberTableGeometry& g, CharacterCell cell) {
    const int inner_width = g.right_column - t.left_column - 1;
    const int x1 = std::max(cell.width * t.left_column - 5, 0);
    const int y1 = std::max(cell.height * t.top_row - 8, 0);
    return {static_cast<int16_t>(x1), static_cast<int16_t>(y1),
            static_cast<int16_t>(x1 + cell.width * inner_width + 10),
            static_cast<int16_t>(y1 + cell.height * g.inner_height + 16)};
}

void draw_graph_table_frame(const NumberTableShape& t, const NumberTableGeometry& g, CharacterCell cell) {
    const GraphTableFrame f = graph_table_frame(t, g, cell);
    // Hidden while drawing, or the driver would later put back the old dots it keeps from under
    // the pointer.
    if (t.mouse) pointer_hide();
    const short colour = graph::_getcolor();
    graph::_setcolor(0);
    // The filling covers the same corners as the border, so it must come first or it would wipe
    // the border out.
    graph::_rectangle(graph::_GFILLINTERIOR, f.x1, f.y1, f.x2, f.y2);
    graph::_setcolor(t.frame_colour);
    graph::_rectangle(graph::_GBORDER, f.x1, f.y1, f.x2, f.y2);
    graph::_setcolor(colour);
    if (t.mouse) pointer_show();
}

void graph_number_table_draw(const GraphNumberTable& t, const NumberTableScroll& s) {
    draw_number_table_cells(t, s, [&t](int row, int column) { return table_cell_text(number_table_value(t, row, column)); });
}

int16_t graph_number_table_edit(GraphNumberTable& t, CharacterCell cell) {
    const NumberTableGeometry g = number_table_geometry(t);
    draw_graph_table_frame(t, g, cell);
    draw_number_table_texts(t, g, " <Ecs> - выход "_cp866);
    graph_number_table_draw(t, NumberTableScroll{t.first_index, 1});
    // A button held on the right frame column (the scroll bar) answers at once.
    const auto hold_x1 = static_cast<int16_t>(cell.width * (g.right_column - 1));
    // One dot less than the next column's start, so the area ends inside its own column: with
    // right_column 80 and cells 8 wide, x runs from 632 to 639.
    const auto hold_x2 = static_cast<int16_t>(cell.width * g.right_column - 1);
    const auto hold_y1 = static_cast<int16_t>(cell.height * (t.top_row - 1));
    const auto hold_y2 = static_cast<int16_t>(cell.height * t.bottom_row - 1);
    // Whole division finds the cell, counted from 1: with 8 x 14 cells, pixel (17, 30) gives
    // column 3, row 3.
    const auto clicked_cell = [cell](int16_t& column, int16_t& row) {
        column = static_cast<int16_t>(pointer_x / cell.width + 1);
        row = static_cast<int16_t>(pointer_y / cell.height + 1);
    };
    // The callbacks hold references to the table and to locals of this call, so this object must
    // not outlive it.
    NumberTableEditing editing;
    editing.enter_cell = [&](int row, int column, int16_t at_column, int16_t at_row, int16_t& click_column,
                             int16_t& click_row) {
        // A negative element means the cell has no value behind it; the entry then starts from 0
        // and its result is dropped.
        const long e = number_table_element(t, row, column);
        double value = e < 0 ? 0.0 : t.data[static_cast<std::size_t>(e)];
        const int16_t key = edit_graph_table_cell(value, 0, at_column, at_row, pointer_x, pointer_y, t.cell_colour,
                                                  t.entry_background, t.mouse, hold_x1, hold_y1, hold_x2, hold_y2);
        if (e >= 0) t.data[static_cast<std::size_t>(e)] = value;  // an element outside the data is never written
        // Worked out only after the entry, which takes pointer_x and pointer_y by reference and
        // may have moved them.
        clicked_cell(click_column, click_row);
        return key;
    };
    editing.wait = [&](int16_t& click_column, int16_t& click_row) {
        int16_t ordinary = 0;
        const int16_t key =
            get_key_or_click_graph(t.mouse, &pointer_x, &pointer_y, &ordinary, hold_x1, hold_y1, hold_x2, hold_y2);
        clicked_cell(click_column, click_row);
        return key;
    };
    editing.draw = [&t](const NumberTableScroll& s) { graph_number_table_draw(t, s); };
    return edit_number_table(t, editing);
}

int16_t edit_double_table(int16_t columns, int16_t first_index, int16_t rows, int16_t layout, std::span<double> matrix,
                          int16_t f, int16_t g, int16_t h, int16_t l, int16_t m, int16_t o, int16_t t,
                          const std::string& title, int16_t mouse, int16_t support_flag,
                          std::span<const int16_t> node_codes, const std::string& support_text, int16_t cell_width,
                          int16_t cell_height) {
    GraphNumberTable table;
    // Assigns just the shape part of the table, so the values have to be attached separately
    // below.
    static_cast<NumberTableShape&>(table) = number_table_shape(columns, first_index, rows, layout, f, g, h, l, m, o, t,
                                                               title, mouse, support_flag, node_codes, support_text);
    table.data = matrix;
    return graph_number_table_edit(table, {cell_width, cell_height});
}

void show_graph_table_cell(double value, int16_t column, int16_t row, int16_t colour, int16_t mouse) {
    show_number_cell(graph_table_cell, value, column, row, colour, 0, mouse);
}

int16_t edit_graph_table_cell(double& value, int16_t repeat_flag, int16_t column, int16_t row, int16_t& x, int16_t& y,
                              int16_t colour, int16_t entry_colour, int16_t mouse, int16_t x1, int16_t y1, int16_t x2,
                              int16_t y2) {
    return enter_number_cell(graph_table_cell, value, repeat_flag,
                             graph_cell_place(column, row, colour, entry_colour, mouse, x1, y1, x2, y2), x, y);
}

}  // namespace toolkit
