// zeltra1's graphics number table: the number table (number_grid.h) of doubles on the graphics screen of
// 640 x 350 with the 8 x 14 BIOS font, drawn over the model picture. It has the text table's geometry,
// layouts, moves and keys; its frame is a rectangle, its exit label " <Ecs> - выход ", its cells
// graph_table_cell (F10 starts tomvirla) and its keys and clicks come from get_key_or_click_graph, a click
// at pixel (x, y) standing for the text cell (x / cell width + 1, y / cell height + 1).
//
// Colours: the frame and its texts in frame_colour, the cells in cell_colour, the cell being entered in
// entry_background (graphics text has no background of its own: it is drawn on colour 0).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "dos/toolkit/number_cell.h"
#include "dos/toolkit/number_grid.h"

namespace toolkit {

using GraphNumberTable = NumberTableOf<double>;

// The character cell in pixels.
struct CharacterCell {
    int16_t width = 8;
    int16_t height = 14;
};

// The rectangle of the frame: from (8 f - 5, 14 g - 8), each at least 0, to that corner plus 8 x inner
// width + 10 and 14 x inner height + 16 (8 and 14 the character cell).
struct GraphTableFrame {
    int16_t x1, y1, x2, y2;
};
GraphTableFrame graph_table_frame(const NumberTableShape& table, const NumberTableGeometry& geometry,
                                  CharacterCell cell = {});
// The frame in frame_colour with its inside cleared to colour 0.
void draw_graph_table_frame(const NumberTableShape& table, const NumberTableGeometry& geometry,
                            CharacterCell cell = {});
// The visible part: header, labels and cells ("%13.4e", exactly 0 as "      0.     ").
void graph_number_table_draw(const GraphNumberTable& table, const NumberTableScroll& scroll);

// Draws the table and lets the user edit it; returns the number of values confirmed with Enter.
int16_t graph_number_table_edit(GraphNumberTable& table, CharacterCell cell = {});

// The same with the arguments zeltra1 passes (see number_table_shape), and the character cell in pixels.
int16_t edit_double_table(int16_t columns, int16_t first_index, int16_t rows, int16_t layout, std::span<double> matrix,
                          int16_t f, int16_t g, int16_t h, int16_t l, int16_t m, int16_t o, int16_t t,
                          const std::string& title, int16_t mouse, int16_t support_flag,
                          std::span<const int16_t> node_codes, const std::string& support_text,
                          int16_t cell_width = 8, int16_t cell_height = 14);

// The graphics table's cell: shown in `colour`, entered in `entry_colour`; (x, y) the pointer in pixels;
// a button held inside (x1, y1)-(x2, y2) answers at once (none when x1 < 0).
void show_graph_table_cell(double value, int16_t column, int16_t row, int16_t colour, int16_t mouse);
int16_t edit_graph_table_cell(double& value, int16_t repeat_flag, int16_t column, int16_t row, int16_t& x, int16_t& y,
                              int16_t colour, int16_t entry_colour, int16_t mouse, int16_t x1, int16_t y1, int16_t x2,
                              int16_t y2);

}  // namespace toolkit
