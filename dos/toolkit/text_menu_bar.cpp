// The horizontal menu bar (declared in text_menu.h).
#include "dos/toolkit/text_menu.h"

#include <algorithm>
#include <cstring>

#include "dos/toolkit/low_level.h"
#include "dos/toolkit/menu_input.h"
#include "dos/toolkit/text_video.h"
#include "platform/graph/graph.h"

namespace toolkit {

namespace {

// A null item counts as an empty text: it takes no columns and draws nothing, but keeps its
// number.
const char* item_text(ItemList items, int i) { return items[i] ? items[i] : ""; }

int item_length(ItemList items, int i) { return static_cast<int>(std::strlen(item_text(items, i))); }

// Column of item index: the items stand side by side from col.
int item_column(ItemList items, int first, int index, int col) {
    // Items of 4, 6 and 3 characters from column 20 start at columns 20, 24 and 30.
    int c = col;
    for (int i = first; i < index; ++i) c += item_length(items, i);
    return c;
}

}  // namespace

// Writes the item's characters again in the chosen colours, where the vertical menu changes
// attributes; the colours stay set afterwards.
void text_menu_bar_draw(ItemList items, int16_t first, int16_t index, int16_t col, int16_t row, int16_t selected,
                        int16_t selected_background, int16_t background, int16_t selected_foreground,
                        int16_t foreground) {
    graph::_settextcolor(selected ? selected_foreground : foreground);
    graph::_setbkcolor(selected ? selected_background : background);
    text_put_clipped(row, item_column(items, first, index, col), item_text(items, index), item_length(items, index));
}

// Draws the items with one highlighted, then lets menu_wait drive the select and item_at callbacks
// until there is a result. Function keys come back as 59 to 68, so a caller can tell them from
// items and from last + 1 only while those numbers lie outside that range.
void text_menu_bar(int16_t* sel, ItemList items, int16_t first, int16_t last, int16_t col, int16_t row,
                   int16_t full_screen_mouse, int16_t pointer_shape, int16_t mouse, int16_t selected_background,
                   int16_t background, int16_t selected_foreground, int16_t foreground) {
    if (last < first || !sel) return;
    int total = 0;
    for (int i = first; i <= last; ++i) total += item_length(items, i);
    if (mouse) {
        menu_use_text_pointer(pointer_shape);
        const int spread = last - first;
        if (full_screen_mouse) {
            pointer_set_range(0, mouse_text_x_max, 0, mouse_text_y_max);
            // The pointer starts near the middle of the bar but off its row: a bar on row 13 gets
            // y 80, cell row 11, and one on row 5 gets y 64, cell row 9.
            pointer_set_position(static_cast<int16_t>(((col - 1) * 8 + (col + total) * 8 - spread) / 2),
                                 static_cast<int16_t>(row > 10 ? (row - 3) * 8 : (row + 3) * 8));
        } else {
            const int16_t x_min = static_cast<int16_t>((col - 1) * 8);
            const int16_t y_min = static_cast<int16_t>((row - 1) * 8);
            // For a bar on row 5 the y range is 32 to 39, just the eight pixels of that row.
            pointer_set_range(x_min, static_cast<int16_t>((col + total) * 8 - spread), y_min,
                              static_cast<int16_t>(row * 8 - 1));
            pointer_set_position(x_min, y_min);
        }
    }
    const uint16_t cursor = set_cursor_shape(cursor_hidden);
    int16_t current = std::clamp(*sel, first, last);
    if (mouse) pointer_show();

    const auto draw = [&](int i, bool selected) {
        text_menu_bar_draw(items, first, static_cast<int16_t>(i), col, row, selected, selected_background, background,
                           selected_foreground, foreground);
    };
    for (int i = first; i <= last; ++i) draw(i, i == current);
    const auto select = [&](int16_t to) {
        // Without this, a call for the current item would draw it twice, first unselected.
        if (to == current) return;
        draw(current, false);
        draw(to, true);
        current = to;
    };
    // The item under the pointer, when it is on the bar's row.
    const auto item_at = [&](int x, int y) -> int {
        if (y / 8 + 1 != row || x / 8 < col - 1) return -1;
        const int cell = x / 8 + 1;
        int start = col;
        for (int i = first; i <= last; ++i) {
            const int length = item_length(items, i);
            // With items of 4, 6 and 3 characters from column 20, x 200 is cell 26 and falls in
            // the second item, columns 24 to 29; an item of length 0 never matches.
            if (cell >= start && cell < start + length) return i;
            start += length;
        }
        return -1;
    };

    *sel = menu_wait({.first = first,
                       .last = last,
                       .mouse = mouse,
                       .next_key = key_right,
                       .previous_key = key_left,
                       .function_key_base = 0,
                       .item_at = item_at,
                       .select = select,
                       .current = [&] { return current; }});
    menu_leave(mouse, pointer_shape, cursor);
}

}  // namespace toolkit
