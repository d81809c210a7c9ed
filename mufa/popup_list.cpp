/*
 * Shows a box of text rows over the screen and runs its own key and mouse loop until an item is
 * chosen or the list is given up. popup_list works out the geometry in a PopupList, saves the
 * background, draws the frame, the rows and the mark, then turns keys and clicks into a new
 * selection or a result. Drawing and hit testing take their coordinates from the same members, so
 * a layout change has to suit both. While it runs only `top` and the selected index change:
 * select() keeps that index among the shown rows, and mark() relies on it.
 */
#include "mufa/popup_list.h"

#include <algorithm>
#include <cstring>

#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_saved_image.h"
#include "dos/toolkit/graph_text.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/low_level.h"
#include "mufa/message_boxes.h"
#include "platform/graph/graph.h"

namespace mufa {

namespace {

using graph::_GBORDER;
using graph::_GFILLINTERIOR;

// A raised box: filled, `outlines` dark outlines, light upper and left edges inside the outermost.
void raised_box(int x1, int y1, int x2, int y2, int16_t colour, int outlines = 1) {
    // The order counts: the fill, the dark outlines, then the light lines at x1 + 1 and y1 + 1.
    // With two outlines the light lines replace the upper and left sides of the inner dark one.
    graph::_setcolor(colour);
    graph::_rectangle(_GFILLINTERIOR, static_cast<short>(x1 + outlines), static_cast<short>(y1 + outlines),
                      static_cast<short>(x2 - outlines), static_cast<short>(y2 - outlines));
    graph::_setcolor(8);
    for (int k = 0; k < outlines; ++k)
        graph::_rectangle(_GBORDER, static_cast<short>(x1 + k), static_cast<short>(y1 + k), static_cast<short>(x2 - k),
                          static_cast<short>(y2 - k));
    graph::_setcolor(15);
    graph::_moveto(static_cast<short>(x2 - 1), static_cast<short>(y1 + 1));
    graph::_lineto(static_cast<short>(x1 + 1), static_cast<short>(y1 + 1));
    graph::_lineto(static_cast<short>(x1 + 1), static_cast<short>(y2 - 1));
}

struct PopupList {
    toolkit::ItemList items;
    int rows, x, y, x2, y2, row_height, text_width, bar;
    int16_t font_size, box_colour, text_colour, highlight_colour;
    int top = 0;  // the first item shown

    int row_top(int k) const { return y + 5 + row_height * k; }
    // This is x + 8 * text_width + 14 with or without a bar, as x2 already includes the bar's
    // width: two pixels right of the mark's outer frame.
    int items_right() const { return x2 - bar - 6; }
    // The scroll bar's column, inside the box's edges.
    int bar_left() const { return x2 - 3 - bar + 1; }
    int bar_right() const { return x2 - 3; }

    void draw_frame() const {
        raised_box(x, y, x2, y2, box_colour, 2);
        if (bar == 0) return;
        const int by1 = y + 3, by2 = y2 - 3;
        // Three boxes stacked without a gap: the up button takes the first 18 lines, the down
        // button the last 18, the middle what is left. The middle shows no position, so scrolling
        // does not redraw the frame.
        raised_box(bar_left(), by1, bar_right(), by1 + 17, box_colour);
        raised_box(bar_left(), by1 + 18, bar_right(), by2 - 18, box_colour);
        raised_box(bar_left(), by2 - 17, bar_right(), by2, box_colour);
        toolkit::gtext_set_font(toolkit::font_8x8, 8);
        graph::_setcolor(text_colour);
        const char up[] = {24, 0}, down[] = {25, 0};
        const auto glyph_x = static_cast<int16_t>(bar_left() + 2);
        toolkit::gtext_draw_string(up, glyph_x, static_cast<int16_t>(by1 + 5));
        toolkit::gtext_draw_string(down, glyph_x, static_cast<int16_t>(by2 - 12));
    }

    void draw_items() const {
        graph::_setcolor(box_colour);
        graph::_rectangle(_GFILLINTERIOR, static_cast<short>(x + 4), static_cast<short>(y + 3),
                          static_cast<short>(items_right()), static_cast<short>(y2 - 3));
        // Selected on each redraw, because draw_frame leaves the 8x8 font set.
        toolkit::select_widget_font(font_size);
        for (int k = 0; k < rows; ++k) {
            const char* text = items[top + k];
            // The black copy, two pixels right and down, goes first so that the text lies over its
            // shadow.
            graph::_setcolor(0);
            toolkit::gtext_draw_string(text, static_cast<int16_t>(x + 12), static_cast<int16_t>(row_top(k) + 2));
            graph::_setcolor(text_colour);
            toolkit::gtext_draw_string(text, static_cast<int16_t>(x + 10), static_cast<int16_t>(row_top(k)));
        }
    }

    // The double frame around the selected item, in the colour (the box colour takes it away).
    void mark(int selected, int16_t colour) const {
        // Needs `selected` between top and top + rows - 1; another index would put the frame
        // outside the rows.
        const int t = row_top(selected - top);
        const int right = x + 8 * text_width + 12;
        graph::_setcolor(colour);
        graph::_rectangle(_GBORDER, static_cast<short>(x + 5), static_cast<short>(t - 2), static_cast<short>(right),
                          static_cast<short>(t + row_height - 1));
        graph::_rectangle(_GBORDER, static_cast<short>(x + 6), static_cast<short>(t - 1), static_cast<short>(right - 1),
                          static_cast<short>(t + row_height - 2));
    }

    // Moves the selection to an item, scrolling the rows so that it is shown.
    void select(int& selected, int item) {
        // The old frame is removed while `top` is still the one it was drawn with. Scrolling goes
        // just far enough: with 5 rows and top 0, a step from item 4 to item 5 gives top 5 - 5 + 1
        // = 1.
        mark(selected, box_colour);
        selected = item;
        if (selected < top || selected >= top + rows) {
            top = selected < top ? selected : selected - rows + 1;
            draw_items();
        }
        mark(selected, highlight_colour);
    }

    // The item under a point of the rows, or -1.
    int item_at(int px, int py) const {
        if (px < x + 4 || px > items_right() || py < y + 3 || py > y2 - 3) return -1;
        // The box is a little taller than its rows, so the lowest pixels would give an index too
        // far. With 10 rows of 12 a click at y + 132 gives 129 / 12 = 10, which is cut to row 9.
        const int k = std::min((py - (y + 3)) / row_height, rows - 1);
        return top + k;
    }
    bool on_bar(int px, int py) const {
        return bar != 0 && px >= bar_left() && px <= bar_right() && py >= y + 3 && py <= y2 - 3;
    }
};

}  // namespace

int16_t popup_list(toolkit::ItemList items, int16_t current, int16_t visible, int16_t first, int16_t last, int16_t x,
                   int16_t y, int16_t font_size, int16_t box_colour, int16_t text_colour, int16_t highlight_colour) {
    const int16_t cancelled = static_cast<int16_t>(last + 1);
    // Past this check count is at least 1, which the clamp of the rows needs for its bounds to be
    // in order.
    if (last < first) return cancelled;
    const int count = last - first + 1;
    int width = 0;
    for (int i = first; i <= last; ++i) width = std::max(width, static_cast<int>(std::strlen(items[i])));
    PopupList list{};
    list.items = items;
    list.bar = count > visible ? 12 : 0;
    // Never more rows than items, so that top + rows - 1 stays within `last`; a `visible` of 0 or
    // less still gives one row.
    list.rows = std::clamp<int>(visible, 1, count);
    list.row_height = font_size <= 1 ? 12 : font_size == 2 ? 16 : 18;
    list.text_width = width;
    list.x = x;
    list.y = y;
    list.x2 = x + 8 * width + list.bar + 20;
    // One spare pixel a row and 5 for the edges: four rows at font size 2 end at y + 17 * 4 + 5 =
    // y + 73.
    list.y2 = y + (list.row_height + 1) * list.rows + 5;
    list.font_size = font_size;
    list.box_colour = box_colour;
    list.text_colour = text_colour;
    list.highlight_colour = highlight_colour;
    list.top = first;

    toolkit::SavedGraphImage background;
    if (!toolkit::graph_image_save(background, x, y, list.x2, list.y2)) show_no_memory();
    list.draw_frame();
    list.draw_items();
    // The list is not scrolled to reach `current`: with items 0 to 9, four rows and current 6 it
    // starts on item 0.
    int selected = current >= first && current < first + list.rows ? current : first;
    list.mark(selected, highlight_colour);

    int16_t result = cancelled;
    int16_t px = static_cast<int16_t>(x + 10), py = static_cast<int16_t>(list.row_top(0) + 4), ordinary = 1;
    for (bool done = false; !done;) {
        const bool held = list.bar != 0;
        // A left click comes back as 0 and a right click as -1, with its place in px and py. The
        // rectangle is the scroll bar's; its left side is -1 when there is no bar.
        const int16_t key = toolkit::get_key_or_click_graph(
            toolkit::use_mouse, &px, &py, &ordinary, held ? static_cast<int16_t>(list.bar_left()) : -1,
            static_cast<int16_t>(y + 3), static_cast<int16_t>(list.bar_right()), static_cast<int16_t>(list.y2 - 3));
        int move = 0;
        if (key == toolkit::key_escape) {
            done = true;
        } else if (key == toolkit::key_enter) {
            result = static_cast<int16_t>(selected);
            done = true;
        } else if (key == toolkit::key_up) {
            move = -1;
        } else if (key == toolkit::key_down) {
            move = 1;
        } else if (key == 0 || key == -1) {
            const int item = list.item_at(px, py);
            // Tested before the items and before cancelling, so a right click on the bar scrolls
            // as a left one does.
            if (list.on_bar(px, py)) {
                move = py < (y + 3 + list.y2 - 3) / 2 ? -1 : 1;
            } else if (item >= 0 && key == -1) {
                result = static_cast<int16_t>(item);
                done = true;
            } else if (item >= 0) {
                list.select(selected, item);
            } else if (key == -1) {
                done = true;
            }
        }
        // A step past either end is dropped; the selection does not wrap round.
        if (move != 0 && selected + move >= first && selected + move <= last) list.select(selected, selected + move);
        // Held on the bar the list scrolls on, a row a tick.
        if (move != 0 && (key == 0 || key == -1)) toolkit::wait_ticks(1);
    }
    toolkit::graph_image_restore(background);
    return result;
}

}  // namespace mufa
