#include "dos/toolkit/graph_menus.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_frames.h"
#include "dos/toolkit/graph_mouse.h"
#include "dos/toolkit/graph_text.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/menu_input.h"
#include "platform/graph/graph.h"

namespace toolkit {

using namespace graph;

namespace {

int item_length(ItemList items, int i) { return items[i] ? static_cast<int>(std::strlen(items[i])) : 0; }

void fill_box(int x1, int y1, int x2, int y2) {
    _rectangle(_GFILLINTERIOR, static_cast<short>(x1), static_cast<short>(y1), static_cast<short>(x2),
               static_cast<short>(y2));
}

// The bar's items side by side: item i's box from left[i] to left[i] + 8 length - 2.
struct Bar {
    ItemList items;
    int16_t first, last, y, height, text_offset;
    int16_t selected_box, box, selected_text, text;
    std::vector<int> left;  // left[i - first]; one more entry for the end of the last item
    int16_t current;
};

// Redraws one item of the bar, selected or not (the old and the new selection on every move).
void graph_menu_bar_draw(const Bar& bar, int i, bool selected) {
    const int l = bar.left[static_cast<std::size_t>(i - bar.first)];
    const int length = item_length(bar.items, i);
    if (length == 0) return;
    _setcolor(selected ? bar.selected_box : bar.box);
    fill_box(l, bar.y, l + 8 * length - 2, bar.y + bar.height);
    _setcolor(selected ? bar.selected_text : bar.text);
    gtext_draw_string(bar.items[i], static_cast<int16_t>(l + 1), static_cast<int16_t>(bar.y + bar.text_offset));
}

// The graphics menus leave with the plain scan code of F1 to F10.
MenuWait graph_menu_wait(int16_t first, int16_t last, int16_t mouse, int16_t next_key, int16_t previous_key) {
    MenuWait wait;
    wait.first = first;
    wait.last = last;
    wait.mouse = mouse;
    wait.next_key = next_key;
    wait.previous_key = previous_key;
    wait.function_key_base = 0;
    return wait;
}

}  // namespace

int16_t graph_menu_line_height(int16_t font_size) { return font_size <= 1 ? 12 : font_size == 2 ? 16 : 18; }

void graph_menu_bar(int16_t* sel, ItemList items, int16_t first, int16_t last, int16_t x, int16_t y,
                    int16_t font_size, int16_t full_screen_mouse, int16_t pointer_flag, int16_t mouse,
                    int16_t selected_box_colour, int16_t box_colour, int16_t selected_text_colour,
                    int16_t text_colour) {
    if (last < first) return;
    select_widget_font(font_size);
    Bar bar{items, first, last, y, graph_menu_line_height(font_size), static_cast<int16_t>(font_size <= 1 ? 2 : 1),
            selected_box_colour, box_colour, selected_text_colour, text_colour, {}, 0};
    int total = 0;
    bar.left.push_back(x);
    for (int i = first; i <= last; ++i) {
        total += item_length(items, i);
        bar.left.push_back(bar.left.back() + 8 * item_length(items, i) - 1);
    }
    if (mouse) {
        if (pointer_flag > 0) use_graph_pointer_shape();
        if (full_screen_mouse) {
            pointer_set_range(0, 639, 0, screen_max_y);
            pointer_set_position(static_cast<int16_t>(x + 4 * total), static_cast<int16_t>(y > 33 ? y - 11 : y + 20));
        } else {
            pointer_set_range(x, static_cast<int16_t>(x + 8 * total), y, static_cast<int16_t>(y + bar.height));
            pointer_set_position(x, y);
        }
    }
    const short colour = _getcolor();
    bar.current = std::clamp(*sel, first, last);
    for (int i = first; i <= last; ++i) graph_menu_bar_draw(bar, i, i == bar.current);
    if (mouse) pointer_show();

    MenuWait wait = graph_menu_wait(first, last, mouse, key_right, key_left);
    wait.item_at = [&](int px, int py) {
        if (py < y || py > y + bar.height + 2 || px < x) return -1;
        for (int i = first; i <= last; ++i) {
            const int l = bar.left[static_cast<std::size_t>(i - first)];
            if (px >= l && px <= l + 8 * item_length(items, i) - 2) return i;
        }
        return -1;
    };
    wait.select = [&](int16_t item) {
        if (item == bar.current) return;
        graph_menu_bar_draw(bar, bar.current, false);
        bar.current = item;
        graph_menu_bar_draw(bar, item, true);
    };
    wait.current = [&] { return bar.current; };
    *sel = menu_wait(wait);

    _setcolor(colour);
    if (mouse) leave_graph_mouse(pointer_flag, screen_max_y);
}

namespace {

struct Menu {
    ItemList items;
    int16_t first, width, x, y, height;
    int16_t highlight, panel, selected_text, text;
    int16_t current;
};

// The item padded with blanks (or cut) to the menu's width.
std::string padded_item(ItemList items, int i, int width) {
    std::string s = items[i] ? std::string(items[i]) : std::string();
    s.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
    return s;
}

// Draws item i on its box: the highlight box for the selected one, the panel colour for the others;
// right_end is where the box ends (the first drawing and later moves reach apart).
void draw_menu_item(const Menu& m, int i, bool selected, int right_end, bool paint_plain) {
    const int row_top = m.y + m.height * (i - m.first);
    if (selected || paint_plain) {
        _setcolor(selected ? m.highlight : m.panel);
        fill_box(m.x + 8, row_top + 6, right_end, row_top + m.height + 6);
    }
    _setcolor(selected ? m.selected_text : m.text);
    gtext_draw_string(padded_item(m.items, i, m.width).c_str(), static_cast<int16_t>(m.x + 11),
                      static_cast<int16_t>(row_top + 8));
}

// Redraws the old and the new highlighted item.
void graph_menu_draw_items(const Menu& m, int old_item, int new_item) {
    draw_menu_item(m, old_item, false, m.x + 8 * m.width + 12, true);
    draw_menu_item(m, new_item, true, m.x + 8 * m.width + 12, true);
}

}  // namespace

void graph_menu(int16_t* sel, ItemList items, int16_t first, int16_t last, int16_t width, int16_t x, int16_t y,
                int16_t full_screen_mouse, int16_t pointer_flag, int16_t font_size, int16_t depth, int16_t mouse,
                int16_t highlight_colour, int16_t panel_colour, int16_t selected_text_colour, int16_t text_colour) {
    if (last < first) return;
    const int16_t h = graph_menu_line_height(font_size);
    const int n = last - first + 1;
    select_widget_font(font_size);
    if (mouse) {
        if (pointer_flag > 0) use_graph_pointer_shape();
        if (full_screen_mouse) {
            pointer_set_range(0, 639, 0, screen_max_y);
            pointer_set_position(0, 0);
        } else {
            pointer_set_range(static_cast<int16_t>(x + 4), static_cast<int16_t>(x + 8 * (width + 1) + 2),
                              static_cast<int16_t>(y + 4), static_cast<int16_t>(y + h * n + 4));
            pointer_set_position(static_cast<int16_t>(x + 4), static_cast<int16_t>(y + 4));
        }
    }
    Menu m{items, first, width, x, y, h, highlight_colour, panel_colour, selected_text_colour, text_colour,
           std::clamp(*sel, first, last)};

    // The panel with its inner outline in the text colour (never the bevel of a flat panel); a deep one
    // gets a band in the highlight colour between its outline and the inner one.
    const int x2 = x + 8 * width + 18, y2 = y + h * n + 12;
    graph_panel_frame(x, y, static_cast<int16_t>(x2), static_cast<int16_t>(y2), std::max<int16_t>(depth, 1),
                      panel_colour, text_colour);
    if (depth > 1) {
        _setcolor(highlight_colour);
        _floodfill(static_cast<short>(x + 5), static_cast<short>(y + 1), text_colour);
    }
    for (int i = first; i <= last; ++i) draw_menu_item(m, i, i == m.current, x + 8 * width + 10, false);
    if (mouse) pointer_show();

    MenuWait wait = graph_menu_wait(first, last, mouse, key_down, key_up);
    wait.item_at = [&](int px, int py) {
        // Rows are counted from half a line below the panel's top; above that the unsigned count is huge.
        const unsigned long row = static_cast<unsigned long>(static_cast<uint16_t>(py - y - (h + 1) / 2)) / h;
        const int column = px / 8 * 8;
        if (row > static_cast<unsigned long>(last - first) || column < x + 4 || column > x + 8 * (width + 1))
            return -1;
        return static_cast<int>(first + row);
    };
    wait.select = [&](int16_t item) {
        if (item == m.current) return;
        graph_menu_draw_items(m, m.current, item);
        m.current = item;
    };
    wait.current = [&] { return m.current; };
    *sel = menu_wait(wait);

    if (mouse) leave_graph_mouse(pointer_flag, screen_max_y);
}

}  // namespace toolkit
