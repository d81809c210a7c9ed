/*
 * Draws framed windows, lists and shadows straight onto the text screen. The frame functions set
 * the colours and leave them set, so the blanks and items written afterwards take them over.
 * Drawing of frames and contents happens between hiding and showing the mouse pointer, and these
 * calls are nested when a list or window draws its frame. Shadows instead recolour cells that are
 * already there, and nothing here saves what was underneath.
 */
#include "dos/toolkit/text_frames.h"

#include <string>

#include "dos/toolkit/frame_glyphs.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/text_video.h"
#include "platform/graph/graph.h"

namespace toolkit {

namespace {

// A frame line: left glyph, inner width fillers, right glyph.
void frame_line(int row, int col, int inner_width, uint8_t left, uint8_t fill, uint8_t right) {
    // The length counts both corners, so front and back are two different characters even at inner
    // width 0.
    std::string line(static_cast<std::size_t>(inner_width) + 2, static_cast<char>(fill));
    line.front() = static_cast<char>(left);
    line.back() = static_cast<char>(right);
    text_put_clipped(row, col, line.c_str(), static_cast<int>(line.size()));
}

void draw_frame(const FrameGlyphs& g, int16_t part, int col, int row, int inner_width, int inner_height) {
    // Negative sizes must stop here, before frame_line converts the width to an unsigned length.
    if (part < 0 || inner_width < 0 || inner_height < 0) return;
    frame_line(row, col, inner_width, g.top_left, g.horizontal, g.top_right);
    if (part == 0) {
        // A single character without a terminator, so the length 1 passed along with its address
        // must stay.
        const char side = static_cast<char>(g.vertical);
        for (int r = row + 1; r <= row + inner_height; ++r) {
            text_put_clipped(r, col, &side, 1);
            text_put_clipped(r, col + inner_width + 1, &side, 1);
        }
    }
    // The bottom-right corner may be the screen's last cell: the clipped writer puts it straight into
    // video memory, so the screen never scrolls.
    frame_line(row + inner_height + 1, col, inner_width, g.bottom_left, g.horizontal, g.bottom_right);
}

}  // namespace

void text_frame_double(int16_t part, int16_t col, int16_t row, int16_t inner_width, int16_t inner_height,
                       int16_t foreground, int32_t background, int16_t table) {
    text_set_colours(foreground, background);
    pointer_hide();
    draw_frame(frames_of(table).double_line, part, col, row, inner_width, inner_height);
    pointer_show();
}

void text_frame_single(int16_t part, int16_t mouse, int16_t col, int16_t row, int16_t inner_width,
                       int16_t inner_height, int16_t foreground, int32_t background, int16_t table) {
    text_set_colours(foreground, background);
    if (mouse) pointer_hide();
    draw_frame(frames_of(table).single_line, part, col, row, inner_width, inner_height);
    if (mouse) pointer_show();
}

void text_list_box(ItemList items, int16_t first, int16_t last, int16_t width, int16_t col, int16_t row,
                   int16_t background, int16_t foreground, int16_t table) {
    if (last < first || width < 0) return;
    pointer_hide();
    text_frame_double(0, col, row, width, static_cast<int16_t>(last - first + 1), foreground, background, table);
    // With first 2, last 4 and row 5 the items land on rows 6 to 8, between the frame lines on
    // rows 5 and 9.
    for (int i = first; i <= last; ++i) text_put_field(row + 1 + i - first, col + 1, items[i], width);
    pointer_show();
}

void text_box_shadow(int col, int row, int width, int height, uint8_t attribute, int page) {
    const int right = col + width + 2;  // first shadow column
    const int below = row + height + 2;  // the row below the frame
    // For col 10, row 5, width 20 and height 3, columns 32 and 33 are shaded on rows 6 to 9, then
    // columns 12 to 33 on row 10.
    for (int r = row + 1; r < below; ++r) text_shade_row(r, right, 2, attribute, page);
    text_shade_row(below, col + 2, width + 2, attribute, page);
}

void text_window(int16_t col1, int16_t row1, int16_t col2, int16_t row2, int16_t shadow, int16_t background,
                 int16_t foreground, int16_t page, int16_t table) {
    if (col1 >= col2 || row1 >= row2) return;
    pointer_hide();
    const int inner_width = col2 - col1 - 1;
    const int inner_height = row2 - row1 - 1;
    text_frame_double(0, col1, row1, static_cast<int16_t>(inner_width), static_cast<int16_t>(inner_height),
                      foreground, background, table);
    // The blanks use the colours left by text_frame_double, so the frame must come first.
    for (int r = row1 + 1; r < row2; ++r) text_put_repeated(r, col1 + 1, ' ', inner_width);
    if (shadow >= 0) text_box_shadow(col1, row1, inner_width, inner_height, shadow_attribute(shadow), page);
    pointer_show();
}

}  // namespace toolkit
