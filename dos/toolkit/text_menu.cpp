/*
 * Draws a framed vertical menu, lets the user pick an item by key or mouse, and writes the result
 * through sel. text_menu sets up pointer and cursor, draws frame, items and shadow, then hands
 * control to menu_wait, which gets callbacks to find the item under the pointer, move the
 * highlight and read the current item. Only select changes the variable current, right after
 * moving the highlight, so the two stay in step.
 */
#include "dos/toolkit/text_menu.h"

#include <algorithm>

#include "dos/toolkit/low_level.h"
#include "dos/toolkit/menu_input.h"
#include "dos/toolkit/text_frames.h"
#include "dos/toolkit/text_region.h"
#include "dos/toolkit/text_video.h"

namespace toolkit {

namespace {

uint8_t menu_shadow_attribute(int shadow) {
    // Shadow 1 gives 1 x 16 + 7 = 23 and shadow 51 gives 1 x 16 + 8 = 24: the same background with
    // foreground 7 or 8.
    return static_cast<uint8_t>(shadow < 50 ? shadow * 16 + 7 : (shadow - 50) * 16 + 8);
}

// Background 4 and foreground 14 make 0x4E; the mask keeps a larger foreground from spilling into
// the background bits.
uint8_t attribute(int foreground, int background) { return static_cast<uint8_t>((background << 4) | (foreground & 0x0F)); }

}  // namespace

void text_menu_draw_items(ItemList items, int16_t first, int16_t last, int16_t width, int16_t col, int16_t row) {
    for (int i = first; i <= last; ++i) text_put_field(row + 1 + i - first, col + 1, items[i], width);
}

void text_menu_move_highlight(int16_t selected, int16_t previous, int16_t first, int16_t last, int16_t width,
                              int16_t col, int16_t row, int16_t selected_background, int16_t background,
                              int16_t selected_foreground, int16_t foreground) {
    // The old row is reset before the new one is marked, so a call with selected equal to
    // previous, as on the first draw, still ends highlighted.
    if (previous >= first && previous <= last)
        text_shade_row(row + 1 + previous - first, col + 1, width, attribute(foreground, background), 0);
    if (selected >= first && selected <= last)
        text_shade_row(row + 1 + selected - first, col + 1, width,
                       attribute(selected_foreground, selected_background), 0);
}

void text_menu(int16_t* sel, ItemList items, int16_t first, int16_t last, int16_t width, int16_t col, int16_t row,
               int16_t full_screen_mouse, int16_t pointer_shape, int16_t shadow, int16_t mouse, int16_t table,
               int16_t selected_background, int16_t background, int16_t selected_foreground, int16_t foreground) {
    if (last < first || !sel) return;
    const int n = last - first + 1;
    if (mouse) {
        menu_use_text_pointer(pointer_shape);
        if (full_screen_mouse)
            pointer_set_range(0, mouse_text_x_max, 0, mouse_text_y_max);
        else
            pointer_set_range(static_cast<int16_t>((col - 1) * 8), static_cast<int16_t>((col + width) * 8),
                              static_cast<int16_t>((row - 1) * 8), static_cast<int16_t>((row + n) * 8));
        pointer_set_position(static_cast<int16_t>(col + 1), static_cast<int16_t>(row + 1));
    }
    const uint16_t cursor = set_cursor_shape(cursor_hidden);
    // An earlier result can be passed back in: after Esc in a menu of 0 to 4, *sel is 5 and the
    // next menu starts on 4.
    int16_t current = std::clamp(*sel, first, last);

    text_frame_single(0, mouse, col, row, width, static_cast<int16_t>(n), foreground, background, table);
    // The items use the colours that text_frame_single has just set.
    text_menu_draw_items(items, first, last, width, col, row);
    if (shadow >= 0) text_box_shadow(col, row, width, n, menu_shadow_attribute(shadow), 0);
    const auto select = [&](int16_t to) {
        text_menu_move_highlight(to, current, first, last, width, col, row, selected_background, background,
                                 selected_foreground, foreground);
        current = to;
    };
    select(current);
    if (mouse) pointer_show();

    // The item on the pointer's text row (cell row y / 8 + 1), when the pointer is over the frame's columns.
    const auto item_at = [&](int x, int y) -> int {
        const int cell_column = x / 8;
        if (cell_column < col - 1 || cell_column > col + width) return -1;
        // With row 5 and first 0 the first item is on cell row 6, so y 40 gives 40 / 8 - 5 + 0 =
        // 0, while the top frame line gives -1 and is refused.
        const int item = y / 8 - row + first;
        return item >= first && item <= last ? item : -1;
    };

    *sel = menu_wait({.first = first,
                       .last = last,
                       .mouse = mouse,
                       .next_key = key_down,
                       .previous_key = key_up,
                       .function_key_base = menu_result_function_key_base,
                       .item_at = item_at,
                       .select = select,
                       .current = [&] { return current; }});
    menu_leave(mouse, pointer_shape, cursor);
}

void text_menu_saved(int16_t* sel, ItemList items, int16_t first, int16_t last, int16_t width, int16_t col,
                     int16_t row, int16_t full_screen_mouse, int16_t pointer_shape, int16_t shadow, int16_t mouse,
                     int16_t table, int16_t selected_background, int16_t background, int16_t selected_foreground,
                     int16_t foreground) {
    // The frame and the shadow: rows row to row + n + 2, columns col to col + width + 3.
    std::unique_ptr<TextRegionSave> under = text_region_save(
        row, static_cast<int16_t>(row + last - first + 3), col, static_cast<int16_t>(width + 5));
    // The menu draws over the cells, so they must be saved before this call and restored after it.
    text_menu(sel, items, first, last, width, col, row, full_screen_mouse, pointer_shape, shadow, mouse, table,
              selected_background, background, selected_foreground, foreground);
    text_region_restore(under, 1);
}

}  // namespace toolkit
