/*
 * Draws kalmedra's title, menus, prompts and name dialog with the toolkit, and supplies its waits
 * for input. Bar height, fonts and text rows are worked out from adapter_class at each call, so
 * they follow a change of video mode by themselves. Each menu fills a block of arguments from one
 * common style, overrides what differs, and gets the choice back through a pointer to its own
 * selection.
 */
#include "dos/utils/kalmedra/screen_module.h"

#include <algorithm>
#include <cstring>

#include "dos/toolkit/context.h"
#include "dos/toolkit/fill_pattern.h"
#include "dos/toolkit/graph_buttons.h"
#include "dos/toolkit/graph_message_panels.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/hooks.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/line_editors.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/screen_extent.h"
#include "dos/toolkit/text_boxes.h"
#include "dos/utils/kalmedra/kalmedra_state.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"

namespace kalmedra {

int16_t bar_height() { return static_cast<int16_t>(8 * adapter_class + 8); }

namespace {

// The argument is ignored and 1 always passed on, so a toolkit dialog that asks for another form
// still gets this one.
int16_t graphics_wait(int16_t) { return toolkit::wait_key_or_click_default(1); }

// Text in the bitmap renderer over a black copy (dx, dy) away.
void shadowed_text(const char* text, int x, int y, int16_t colour, int dx, int dy) {
    // The shadow goes first, since the text has to cover it where the two overlap.
    graph::_setcolor(0);
    toolkit::gtext_draw_string(text, static_cast<int16_t>(x + dx), static_cast<int16_t>(y + dy));
    graph::_setcolor(colour);
    toolkit::gtext_draw_string(text, static_cast<int16_t>(x), static_cast<int16_t>(y));
}

toolkit::ButtonBarArgs menu_style(int16_t* sel, toolkit::ItemList items, int16_t first, int16_t last, int16_t x,
                                  int16_t y) {
    toolkit::ButtonBarArgs bar;
    // The block keeps the caller's pointer and the bar writes the choice through it, so the
    // variable must outlive the call that runs the bar.
    bar.sel = sel;
    bar.items = items;
    bar.first = first;
    bar.last = last;
    bar.x = x;
    bar.y = y;
    bar.font_size = adapter_class;
    bar.full_screen_mouse = 1;
    bar.mouse = toolkit::use_mouse;
    bar.selected_face = 15;
    bar.face = 9;
    bar.selected_text = 0;
    bar.text = 14;
    bar.extent = toolkit::current_screen_extent();
    return bar;
}

}  // namespace

void install_wait_key_or_click() { toolkit::hooks.wait_key_or_click = &graphics_wait; }

int16_t bmp_title_screen() {
    const int16_t max_x = toolkit::screen_max_x;
    const int16_t max_y = toolkit::screen_max_y;
    toolkit::fill_screen_pattern(2, 2, 0);
    toolkit::fill_screen_pattern(0, 2, 0);
    // Four nested frames, each one pixel further in: the outer two in colour 2, the inner two in
    // colour 10.
    for (int inset = 0; inset < 4; ++inset) {
        graph::_setcolor(inset < 2 ? 2 : 10);
        graph::_rectangle(graph::_GBORDER, static_cast<short>(inset), static_cast<short>(inset),
                          static_cast<short>(max_x - inset), static_cast<short>(max_y - inset));
    }
    const char* const title[] = {"Просмотр, обработка"_cp866, "и печать графических"_cp866, "файлов формата BMP"_cp866};
    toolkit::gtext_set_font(toolkit::font_8x16, 16);
    toolkit::gtext_set_scale(3, 3);
    for (int i = 0; i < 3; ++i) {
        const auto length = static_cast<int>(std::strlen(title[i]));
        // At scale 3 a character is 24 pixels wide: the 19 characters of the first line take 456,
        // so it starts at x = 92. The lines are 48 pixels high and 60 apart, which leaves 12
        // between them.
        shadowed_text(title[i], (640 - 24 * length) / 2, 70 + 60 * i, 14, -4, 3);
    }
    toolkit::gtext_set_scale(2, 1);
    shadowed_text("Для входа нажмите любую клавишу"_cp866, 64, max_y - 40, 11, -3, 2);
    shadowed_text("<Esc>: выход"_cp866, 224, max_y - 22, 11, -3, 2);
    // Scale and font are settings that outlast this screen, so the enlarged title scale is taken
    // back before anything else is drawn.
    toolkit::gtext_set_scale(1, 1);
    toolkit::gtext_set_font(toolkit::font_8x8, 8);
    const int16_t key = toolkit::wait_key_or_click(1);
    graph::_clearscreen(graph::_GCLEARSCREEN);
    return key;
}

int16_t menu_column(int16_t sel, toolkit::ItemList items, int16_t first, int16_t last, int16_t x, int16_t y) {
    return coloured_column(sel, items, first, last, x, y, {15, 9, 0, 14, 9});
}

int16_t coloured_column(int16_t sel, toolkit::ItemList items, int16_t first, int16_t last, int16_t x, int16_t y,
                        const ColumnColours& colours) {
    // sel is this function's own copy: the column changes it, and the caller sees the choice only
    // in the return value.
    toolkit::ButtonBarArgs column = menu_style(&sel, items, first, last, x, y);
    column.selected_face = colours.selected_face;
    column.face = colours.face;
    column.selected_text = colours.selected_text;
    column.text = colours.text;
    column.frame_line_colour = colours.frame_line;
    column.width = -1;
    column.save_mode = 0;
    toolkit::graph_button_column(column);
    return sel;
}

int16_t menu_row(int16_t sel, toolkit::ItemList items, int16_t first, int16_t last, int16_t x, int16_t width,
                 int16_t save_mode) {
    toolkit::ButtonBarArgs row = menu_style(&sel, items, first, last, x, 0);
    row.frame_line_colour = 0;
    row.width = width;
    row.save_mode = save_mode;
    toolkit::graph_button_row(row);
    return sel;
}

void bar_prompt(const char* text, int16_t x, int16_t x2) {
    const int16_t bottom = static_cast<int16_t>(bar_height() - 1);
    graph::_setcolor(0);
    // The full width is blackened first, so nothing of the menu bar or an earlier, longer prompt
    // remains to the right of the blue box.
    graph::_rectangle(graph::_GFILLINTERIOR, 0, 0, toolkit::screen_max_x, bottom);
    graph::_setcolor(1);
    graph::_rectangle(graph::_GFILLINTERIOR, 0, 0, x2, bottom);
    prompt_text(text, x);
}

void prompt_text(const char* text, int16_t x) {
    if (adapter_class == adapter_class_vga)
        toolkit::gtext_set_font(toolkit::font_8x16, 16);
    else
        toolkit::gtext_set_font(toolkit::font_8x14, 14);
    graph::_setcolor(14);
    // The row also depends on the class: 14 pixels from row 1 fit the 16-row bar, and 16 pixels
    // from row 2 fit the 24-row one.
    toolkit::gtext_draw_string(text, x, adapter_class);
}

int16_t wait_key_or_click_at(int16_t* x, int16_t* y) {
    int16_t ordinary = 0;
    const int16_t code = toolkit::get_key_or_click_graph(toolkit::use_mouse, x, y, &ordinary, -1, 0, 0, 0);
    // Only a key asks for the pointer's present place. After a click, *x and *y keep what the wait
    // stored, since the pointer may have moved on by now.
    if (code > 0 && toolkit::use_mouse != 0) {
        toolkit::MouseState s{};
        toolkit::pointer_state(&s);
        *x = s.x;
        *y = s.y;
    }
    return code;
}

int16_t ask_bmp_file_name(char* buffer, int16_t capacity, int16_t y) {
    // There must be room for at least one character and the ending zero.
    if (capacity < 2) return 0;
    const char* const line[] = {" Имя файла =                                          "_cp866};
    const auto x = static_cast<int16_t>((624 - 8 * static_cast<int>(std::strlen(line[0]))) / 2);
    toolkit::graph_message_panel(1, line, 0, 0, x, y, 2, 0, 7, 0, toolkit::use_mouse, toolkit::current_screen_extent());
    std::memset(buffer, 0, static_cast<std::size_t>(capacity));
    // At most capacity - 1 characters are copied over the zeros, so the text stays ended even in a
    // short buffer: a capacity of 4 gives ".BM".
    std::strncpy(buffer, ".BMP", static_cast<std::size_t>(capacity - 1));
    // The limit leaves room for the ending zero: a capacity of 50 allows 40 characters, one of 20
    // allows 19.
    const auto length = static_cast<int16_t>(std::min(40, capacity - 1));
    const int16_t edits = toolkit::graph_input_string(buffer, length, static_cast<int16_t>(x + 112),
                                                      static_cast<int16_t>(y + 8), 0, 7, 14, 0);
    toolkit::graph_message_panel_close(x, y, 0);
    // The preset left untouched does not count as a name, and neither does a line that was
    // emptied.
    return edits > 0 && buffer[0] != '\0' ? 1 : 0;
}

}  // namespace kalmedra
