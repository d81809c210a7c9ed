// Framed text windows and lists, drawn with the graphics library's text output in the frame glyphs of a
// code table (frame_glyphs.h), clipped to the 80 x 25 screen.
#pragma once

#include <cstdint>

#include "dos/toolkit/item_list.h"

namespace toolkit {

// A double-line frame around inner width x inner height cells: the frame occupies columns col to
// col + inner width + 1 and rows row to row + inner height + 1. Part 0 draws the whole frame, a positive
// part the top and bottom lines only, a negative part nothing; the colours are set in every case.
void text_frame_double(int16_t part, int16_t col, int16_t row, int16_t inner_width, int16_t inner_height,
                       int16_t foreground, int32_t background, int16_t table);
// The same with single lines; the pointer is hidden while drawing only when the mouse flag is set.
void text_frame_single(int16_t part, int16_t mouse, int16_t col, int16_t row, int16_t inner_width,
                       int16_t inner_height, int16_t foreground, int32_t background, int16_t table);

// A double frame around width x (last - first + 1) cells at (col, row) and the items inside it, each cut
// to width characters and padded with blanks. Nothing when last < first.
void text_list_box(ItemList items, int16_t first, int16_t last, int16_t width, int16_t col, int16_t row,
                   int16_t background, int16_t foreground, int16_t table);

// A framed window filled with blanks, corners (col1, row1) and (col2, row2), and for shadow >= 0 its
// shadow in the attribute shadow x 16 + 7 on the page. Nothing when col1 >= col2 or row1 >= row2.
void text_window(int16_t col1, int16_t row1, int16_t col2, int16_t row2, int16_t shadow, int16_t background,
                 int16_t foreground, int16_t page, int16_t table);

// The shadow of a box whose frame has width + 2 columns from col and height + 2 rows from row: the two
// columns right of the frame from the second row down to the row below the frame, and that row from
// col + 2 to the last shadow column.
void text_box_shadow(int col, int row, int width, int height, uint8_t attribute, int page);
inline uint8_t shadow_attribute(int shadow) { return static_cast<uint8_t>(shadow * 16 + 7); }

}  // namespace toolkit
