/*
 * Shows lines of text in a panel and either waits once for a key or click or hands control to a
 * menu bar placed below the lines. The order is fixed: measure the text, save the screen beneath,
 * draw, wait, restore. The saved image is local, so nothing is held between calls.
 */
#include "dos/toolkit/graph_message_box.h"

#include <algorithm>
#include <cstring>

#include "dos/toolkit/graph_frames.h"
#include "dos/toolkit/graph_menus.h"
#include "dos/toolkit/graph_saved_image.h"
#include "dos/toolkit/graph_text.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/key_wait.h"
#include "platform/graph/graph.h"

namespace toolkit {

namespace {

int text_length(const char* s) { return s ? static_cast<int>(std::strlen(s)) : 0; }

// The box height counts full steps, but the lines are set one pixel closer: 13, 15 or 17 pixels
// apart.
int16_t box_line_step(int16_t font_size) { return font_size <= 1 ? 14 : font_size == 2 ? 16 : 18; }

}  // namespace

int16_t graph_message_box(int16_t type, ItemList lines, int16_t first, int16_t last, int16_t* choice,
                          ItemList buttons, int16_t first_button, int16_t last_button, int16_t x, int16_t y,
                          int16_t full_screen_mouse, int16_t pointer_flag, int16_t font_size, int16_t depth,
                          int16_t mouse, int16_t selected_button_colour, int16_t panel_colour,
                          int16_t selected_text_colour, int16_t text_colour, ScreenExtent extent) {
    // A type outside 1 to 3 behaves like 0: no buttons and no saved background.
    const bool with_buttons = type == 2 || type == 3;
    const bool saves = type == 1 || type == 3;
    int n = std::max(last - first + 1, 0);
    int w = 0;
    for (int i = first; i <= last; ++i) w = std::max(w, text_length(lines[i]));
    const int longest_line = w;
    int button_total = 0;
    if (with_buttons) {
        for (int i = first_button; i <= last_button; ++i) button_total += text_length(buttons[i]);
        w = std::max(w, button_total);
        ++n;
    }
    select_widget_font(font_size);
    const int s = box_line_step(font_size);
    // The corner is moved onto the screen before the box is sized, so that the lines stay on the box
    // and inside the background it saves.
    x = std::max<int16_t>(x, 0);
    y = std::max<int16_t>(y, 0);
    const int x2 = std::min<int>(x + 8 * w + 25, extent_max_x(extent));
    const int y2 = std::min<int>(y + (n + 1) * s + 4, extent_max_y(extent));

    SavedGraphImage background;
    // The saved area reaches depth pixels further up and to the right, where a deep panel's
    // slanted edge is drawn. Saving must come before drawing.
    if (saves && !graph_image_save(background, x, y - depth, x2 + depth, y2)) return 1;

    graph_panel_frame(x, y, static_cast<int16_t>(x2), static_cast<int16_t>(y2), depth, panel_colour, text_colour);
    // The first line lands at y + 12 for the 8x8 font (13 - 1), y + 10 for the 8x14 (15 - 5) and y
    // + 12 for the 8x16 (17 - 5).
    const int base = font_size <= 1 ? y - 1 : y - 5;
    graph::_setcolor(text_colour);
    for (int i = first; i <= last; ++i)
        gtext_draw_string(lines[i] ? lines[i] : "", static_cast<int16_t>(x + 12),
                          static_cast<int16_t>((s - 1) * (i - first + 1) + base));

    if (with_buttons) {
        // Half the spare width at 8 pixels a character is 4 per character: a longest line of 30
        // and buttons of 10 in total start the bar at x + 92.
        const int bar_x = button_total < longest_line ? x + 4 * (longest_line - button_total) + 12 : x + 12;
        const int bar_y = (s - 1) * (last - first + 2) + base + 1;
        int16_t no_choice = 0;  // a caller without a place for the choice still gets its bar
        // Unselected buttons take the panel colour, so they blend into the panel and only the
        // selected one stands out.
        graph_menu_bar(choice ? choice : &no_choice, buttons, first_button, last_button, static_cast<int16_t>(bar_x),
                       static_cast<int16_t>(bar_y), font_size, full_screen_mouse, pointer_flag, mouse,
                       selected_button_colour, panel_colour, selected_text_colour, text_colour);
    } else {
        int16_t px = static_cast<int16_t>(x2), py = static_cast<int16_t>(y2), ordinary = 0;
        get_key_or_click_graph(mouse, &px, &py, &ordinary, -1, 0, 0, 0);
    }
    graph_image_restore(background);
    return 0;
}

}  // namespace toolkit
