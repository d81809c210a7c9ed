/*
 * Wraps the toolkit's graphics calls with the colours, fonts and sizes that the screens over the
 * model picture have in common. Callers draw the picture, open a panel, put texts or number fields
 * into it and let short messages stand for some ticks. The wrappers keep no state of their own,
 * but the current colour, font and text position they set stay in force afterwards.
 */
#include "zeltra/editor/editor_screen.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_buttons.h"
#include "dos/toolkit/graph_frames.h"
#include "dos/toolkit/graph_menus.h"
#include "dos/toolkit/graph_message_box.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/number_fields.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"

namespace zeltra {

using namespace graph;

std::string format_text(const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    // A longer result is cut to 255 characters and still ends in a zero.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

void draw_editor_picture(const PictureView& view, const EditorModel& m) {
    draw_structure(view, static_cast<int16_t>(m.node_count()), static_cast<int16_t>(m.link_count()), m.nodes, m.links,
                   m.picture_scale, m.coordinates);
}

int16_t editor_button_bar(int16_t selection, toolkit::ItemList items, int16_t last, int16_t x, int16_t y) {
    int16_t sel = selection;
    // The row works on the local copy through this pointer and leaves its result there, so the
    // caller's selection is not changed.
    toolkit::ButtonBarArgs bar;
    bar.sel = &sel;
    bar.items = items;
    bar.first = 0;
    bar.last = last;
    bar.x = x;
    bar.y = y;
    bar.font_size = 1;
    bar.full_screen_mouse = 1;
    bar.mouse = toolkit::use_mouse;
    bar.selected_face = 15;
    bar.face = 9;
    bar.selected_text = 0;
    bar.text = 14;
    bar.frame_line_colour = 9;
    bar.width = 0;      // to the right edge of the screen
    bar.save_mode = 2;  // the picture is drawn anew after the bar
    bar.extent = toolkit::current_screen_extent();
    toolkit::graph_button_row(bar);
    return sel;
}

int16_t editor_menu_bar(toolkit::ItemList items, int16_t last, int16_t x, int16_t y, int16_t selection) {
    int16_t sel = selection;
    toolkit::graph_menu_bar(&sel, items, 0, last, x, y, 1, 0, 0, toolkit::use_mouse, 4, 3, 15, 0);
    // Whatever falls outside 0..last, function keys included, is folded into last + 1, so callers
    // have one value to test for "nothing chosen".
    return sel >= 0 && sel <= last ? sel : static_cast<int16_t>(last + 1);
}

void input_panel(int16_t x1, int16_t y1, int16_t x2, int16_t y2) { toolkit::graph_frame(x1, y1, x2, y2, PANEL_FILL, PANEL_LINE); }

void panel_text(const char* text, int16_t x, int16_t y, int16_t colour) {
    // Font and direction are set at each call, so the text does not depend on what was drawn
    // before.
    toolkit::gtext_set_font(toolkit::font_8x8, 8);
    toolkit::gtext_set_direction(toolkit::gtext_left_to_right);
    _setcolor(colour);
    toolkit::gtext_draw_string(text, x, y);
}

void panel_text(const std::string& text, int16_t x, int16_t y, int16_t colour) { panel_text(text.c_str(), x, y, colour); }

void show_for_ticks(const std::string& text, int16_t x, int16_t y, int16_t colour, uint16_t ticks) {
    panel_text(text, x, y, colour);
    toolkit::wait_ticks(ticks);
    _setcolor(PANEL_FILL);
    // A character is 8 x 8 pixels: 25 characters at x = 12, y = 48 are wiped from (12, 48) to (12
    // + 200 - 1, 55) = (211, 55).
    _rectangle(_GFILLINTERIOR, x, y, static_cast<short>(x + 8 * static_cast<int>(text.size()) - 1), static_cast<short>(y + 7));
}

void show_kept_message() { show_for_ticks("Сохранено старое значение"_cp866, 12, 48, PANEL_TEXT, 12); }

void editor_message(const std::string& text, bool keep_background) {
    const char* const lines[] = {text.c_str()};
    // The estimated box width centres it: 20 characters give 8 * 20 + 25 = 185, hence x = (640 -
    // 185) / 2 = 227.
    const auto width = static_cast<int16_t>(8 * static_cast<int>(text.size()) + 25);
    toolkit::graph_message_box(keep_background ? 1 : 0, lines, 0, 0, nullptr, nullptr, 0, -1, static_cast<int16_t>((640 - width) / 2), 150, 1,
                               0, 1, 0, toolkit::use_mouse, 4, 4, 15, 14, toolkit::current_screen_extent());
}

int16_t panel_input_int(int16_t x, int16_t y) {
    _setcolor(PANEL_TEXT);
    return toolkit::graph_input_int(x, y, 1, PANEL_FILL);
}

double panel_input_float(int16_t x, int16_t y, int16_t repeat_while_zero) {
    _setcolor(PANEL_TEXT);
    return toolkit::graph_input_float(x, y, repeat_while_zero, PANEL_FILL);
}

// An exact comparison is enough, because widening the float constant to double loses nothing.
bool is_no_value(double v) { return v == static_cast<double>(toolkit::NO_VALUE_FLOAT); }

void blank_row_25() {
    char blanks[80];
    // 79 blanks, not 80: the last column of the bottom row is left alone.
    std::memset(blanks, ' ', 79);
    blanks[79] = '\0';
    _settextposition(25, 1);
    _outtext(blanks);
}

}  // namespace zeltra
