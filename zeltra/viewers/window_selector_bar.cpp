/*
 * Draws a row of item boxes and lets the toolkit's menu_wait run the choice. The box edges are
 * computed once into SelectorBar, and both the drawing and the mouse hit test read them, so the
 * two agree. menu_wait works through the callbacks set here, which share the bar's current item.
 * Two answers come out: *sel tells what ended the wait, the result which item was highlighted
 * then.
 */
#include "zeltra/viewers/window_selector_bar.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_mouse.h"
#include "dos/toolkit/graph_text.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/menu_input.h"
#include "platform/graph/graph.h"

namespace zeltra {

namespace {

// Filled by position in window_selector_bar, so the order of the fields has to match the
// initializer there.
struct SelectorBar {
    toolkit::ItemList items;
    int16_t first, y, height, step;  // step: pixels per character of an item's box
    int16_t selected_box, box, text;
    std::vector<int> left;  // left[i - first]: the left edge of item i's box
    int16_t current;

    int length(int i) const { return items[i] ? static_cast<int>(std::strlen(items[i])) : 0; }
    // One pixel short of the next box's left edge, so neighbours touch without overlapping. For an
    // empty item it lies left of the box's own left edge, so the hit test cannot match it.
    int right(int i) const { return left[static_cast<std::size_t>(i - first)] + step * length(i) - 2; }
};

// Redraws one item, highlighted or not (the old and the new one on every move).
void window_selector_bar_draw(const SelectorBar& bar, int i, bool selected) {
    if (bar.length(i) == 0) return;
    const int l = bar.left[static_cast<std::size_t>(i - bar.first)];
    graph::_setcolor(selected ? bar.selected_box : bar.box);
    graph::_rectangle(graph::_GFILLINTERIOR, static_cast<short>(l), bar.y, static_cast<short>(bar.right(i)),
                      static_cast<short>(bar.y + bar.height));
    graph::_setcolor(bar.text);
    toolkit::gtext_draw_string(bar.items[i], static_cast<int16_t>(l + 1), static_cast<int16_t>(bar.y + 2));
}

}  // namespace

int16_t window_selector_bar(int16_t* sel, toolkit::ItemList items, int16_t first, int16_t last, int16_t x, int16_t y,
                            int16_t font_choice, int16_t full_screen_mouse, int16_t pointer_flag,
                            int16_t selected_box_colour, int16_t box_colour, int16_t text_colour) {
    // An empty range leaves *sel, the font and the mouse as they were.
    if (last < first) return *sel;
    const bool small = font_choice == 1;
    toolkit::select_widget_font(small ? 1 : 2);
    SelectorBar bar{items, first, y, static_cast<int16_t>(small ? 12 : 16), static_cast<int16_t>(small ? 9 : 10),
                    selected_box_colour, box_colour, text_colour, {}, 0};
    int total = 0;
    bar.left.push_back(x);
    for (int i = first; i <= last; ++i) {
        // With x = 52, step 9 and five items of 5 characters the left edges are 52, 96, 140, 184
        // and 228, and the first box covers 52 to 95. One more edge is stored after the last item.
        total += bar.length(i);
        bar.left.push_back(bar.left.back() + bar.step * bar.length(i) - 1);
    }

    const int16_t mouse = toolkit::use_mouse;
    if (mouse) {
        if (pointer_flag > 0) toolkit::use_graph_pointer_shape();
        if (full_screen_mouse) {
            toolkit::pointer_set_range(0, 639, 0, toolkit::screen_max_y);
            // The pointer starts near the middle of the bar but off it: for y = 337 at row 326,
            // above the boxes, and below them when y is 33 or less.
            toolkit::pointer_set_position(static_cast<int16_t>(x + bar.step * total / 2),
                                          static_cast<int16_t>(y > 33 ? y - 11 : y + 20));
        } else {
            toolkit::pointer_set_range(x, static_cast<int16_t>(x + bar.step * total), y,
                                       static_cast<int16_t>(y + bar.height));
            toolkit::pointer_set_position(x, y);
        }
    }
    // Taken before the first box is drawn, since drawing changes the colour; it is put back at the
    // end.
    const short colour = graph::_getcolor();
    // *sel may hold an Esc or function-key value from an earlier call; clamping keeps the
    // highlight on a real item.
    bar.current = std::clamp(*sel, first, last);
    for (int i = first; i <= last; ++i) window_selector_bar_draw(bar, i, i == bar.current);
    if (mouse) toolkit::pointer_show();

    toolkit::MenuWait wait;
    wait.first = first;
    wait.last = last;
    wait.mouse = mouse;
    wait.next_key = toolkit::key_right;
    wait.previous_key = toolkit::key_left;
    wait.item_at = [&](int px, int py) {
        if (py < y || py > y + bar.height + 2 || px < x) return -1;
        for (int i = first; i <= last; ++i)
            if (px >= bar.left[static_cast<std::size_t>(i - first)] && px <= bar.right(i)) return i;
        return -1;
    };
    wait.select = [&](int16_t item) {
        // Selecting the highlighted item again redraws nothing; otherwise just the two boxes
        // concerned are repainted.
        if (item == bar.current) return;
        window_selector_bar_draw(bar, bar.current, false);
        bar.current = item;
        window_selector_bar_draw(bar, item, true);
    };
    wait.current = [&] { return bar.current; };
    *sel = toolkit::menu_wait(wait);

    if (mouse) toolkit::pointer_hide();
    graph::_setcolor(colour);
    // Stays within first..last even when *sel does not: F1 on item 3 gives *sel = 59 and the
    // result 3.
    return bar.current;
}

}  // namespace zeltra
