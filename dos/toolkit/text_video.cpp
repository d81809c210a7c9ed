/*
 * Puts text and attributes on the 80 x 25 text screen in two ways: by writing attribute bytes
 * straight into video memory, or by letting the graphics library print at a text position. The
 * padded and repeated forms build a string and hand it to text_put_clipped, which does the
 * clipping; text_shade_row clips to its row and hands the rest to text_set_attributes. The
 * attribute forms take a page number, while the printing forms use the library's active page.
 */
#include "dos/toolkit/text_video.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/graph/graph.h"
#include "platform/pc/bios_video.h"

namespace toolkit {

int16_t scroll_fill_attribute = 0;

namespace {

constexpr int screen_rows = 25;
constexpr int screen_columns = 80;
// 2000 cells are 4000 bytes, which fit in the 0x1000 bytes between two page starts.
constexpr int cells_per_page = screen_rows * screen_columns;

bool text_page_valid(int page) { return page >= 0 && page < static_cast<int>(text_page_base.size()); }

}  // namespace

uint16_t text_cell_peek(int32_t offset) { return bios::text_peek(offset); }

void text_cell_poke(int32_t offset, uint16_t word) { bios::text_poke(offset, word); }

void text_set_attributes(int16_t row, int16_t column, int16_t count, uint8_t attribute, int16_t page) {
    if (!text_page_valid(page)) return;
    const int first = row * screen_columns + column;
    const int begin = std::max(first, 0);
    // Row 24, column 78, count 5 starts at cell 1998 and would end at 2003; cut at 2000, it
    // changes two cells.
    const int end = std::min(first + static_cast<int>(count), cells_per_page);
    for (int cell = begin; cell < end; ++cell)
        bios::text_poke_byte(text_page_base[static_cast<std::size_t>(page)] + cell * 2 + 1, attribute);
}

void scroll_text_window(int16_t col1, int16_t row1, int16_t col2, int16_t row2, int16_t function, int16_t lines) {
    const uint8_t attribute = static_cast<uint8_t>(scroll_fill_attribute);
    // The BIOS counts rows and columns from 0, hence the - 1 on each corner.
    if (function == scroll_up_function)
        bios::scroll_window_up(lines, attribute, row1 - 1, col1 - 1, row2 - 1, col2 - 1);
    else if (function == scroll_down_function)
        bios::scroll_window_down(lines, attribute, row1 - 1, col1 - 1, row2 - 1, col2 - 1);
}

void text_set_colours(int16_t foreground, int32_t background) {
    graph::_settextcolor(foreground);
    graph::_setbkcolor(background);
}

void text_put(int row, int column, const char* text) {
    graph::_settextposition(static_cast<short>(row), static_cast<short>(column));
    graph::_outtext(text);
}

void text_put_clipped(int row, int column, const char* text, int count) {
    if (row < 1 || row > screen_rows || count <= 0) return;
    int skip = 0;
    if (column < 1) {
        skip = 1 - column;
        column = 1;
    }
    // What lies left of column 1 is skipped in the text too: six characters at column -2 give skip
    // 3, and the last three are written from column 1.
    const int n = std::min(count - skip, screen_columns + 1 - column);
    if (n <= 0) return;
    // Without wrapping the library drops what passes the row's end and never moves on to a next row, so
    // the screen's last cell is written without scrolling the screen.
    const std::string part(text + skip, static_cast<std::size_t>(n));
    const short wrap = graph::_wrapon(graph::_GWRAPOFF);
    graph::_settextposition(static_cast<short>(row), static_cast<short>(column));
    graph::_outtext(part.c_str());
    graph::_wrapon(wrap);
}

void text_put_field(int row, int column, const char* text, int width) {
    if (width <= 0) return;
    std::string field(static_cast<std::size_t>(width), ' ');
    if (text) {
        // Looks at no more than width characters, so a longer text is cut here and a shorter one
        // keeps the blanks after it.
        const std::size_t n = strnlen(text, field.size());
        field.replace(0, n, text, n);
    }
    text_put_clipped(row, column, field.c_str(), width);
}

void text_put_repeated(int row, int column, char c, int count) {
    const int skip = std::max(0, 1 - column);
    // Bounds the string by what can show: column -4 with count 1000 gives skip 5 and length 85, of
    // which text_put_clipped drops 5 and writes 80.
    const int length = std::min(count, skip + screen_columns);
    if (length <= 0) return;
    const std::string run(static_cast<std::size_t>(length), c);
    text_put_clipped(row, column, run.c_str(), length);
}

void text_shade_row(int row, int column, int count, uint8_t attribute, int page) {
    if (row < 1 || row > screen_rows) return;
    const int first = std::max(column, 1);
    const int last = std::min(column + count - 1, screen_columns);
    if (last < first) return;
    text_set_attributes(static_cast<int16_t>(row - 1), static_cast<int16_t>(first - 1),
                        static_cast<int16_t>(last - first + 1), attribute, static_cast<int16_t>(page));
}

}  // namespace toolkit
