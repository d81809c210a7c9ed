/*
 * Enters a VGA or EGA graphics mode and keeps the layout values that belong to it in globals.
 * select_graphics_mode tries the modes and passes the matching ScreenValues to take_screen_values,
 * which sets this module's globals and the toolkit's screen limits together. The status message,
 * the yes/no question and the status text line place themselves by those values, so a mode has to
 * be selected before they draw. Waiting goes through wait_key_or_click, which
 * install_screen_services also hands to the toolkit as its hook.
 */
#include "mufa/screen_module.h"

#include <cstring>

#include "dos/toolkit/bios_font.h"
#include "dos/toolkit/context.h"
#include "dos/toolkit/graphics_start.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/hooks.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/text_boxes.h"
#include "mufa/vector_drawing.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"
#include "platform/pc/video.h"
#include "zeltra/viewers/panels/plain_panels.h"

namespace mufa {

// 0 until a mode is entered, then 1 for EGA and 2 for VGA, the numbers select_graphics_mode
// returns. ask_yes_no also passes it on as the font size of its buttons.
int16_t video_class = 0;
int16_t slowdown = 0;
int16_t save_settings_flag = 0;
int16_t character_height = 14;
int16_t text_rows = 25;
int16_t status_line_y = 334;
int16_t menu_row_height = 16;
int16_t shown_graph = -1;
std::array<double, 5> aspect_factors = {1.4, 1.4, 1.4, 1.7, 1.0};

namespace {

constexpr std::array<double, 5> ega_aspects = {1.4, 1.4, 1.4, 1.7, 1.0};
constexpr std::array<double, 5> vga_aspects = {1.0, 1.0, 1.0, 1.2, 1.3714285714285714};

struct ScreenValues {
    int16_t video_class, character_height, max_y, text_rows, status_line_y, menu_row_height;
    const std::array<double, 5>* aspects;
};
// The text rows fill the screen height: 25 * 14 = 350 lines here, 30 * 16 = 480 for VGA. The band
// from status_line_y to max_y is as high as a menu row, 16 lines here and 24 for VGA.
constexpr ScreenValues ega_values = {1, 14, 349, 25, 334, 16, &ega_aspects};
constexpr ScreenValues vga_values = {2, 16, 479, 30, 456, 24, &vga_aspects};

void take_screen_values(const ScreenValues& v) {
    video_class = v.video_class;
    character_height = v.character_height;
    toolkit::screen_max_x = 639;
    toolkit::screen_max_y = v.max_y;
    text_rows = v.text_rows;
    status_line_y = v.status_line_y;
    menu_row_height = v.menu_row_height;
    aspect_factors = *v.aspects;
    screen_aspect = aspect_factors[2];
}

// Has to follow take_screen_values, since the pointer's range uses the new screen_max_y. A nonzero
// keep_mouse leaves use_mouse as it was, so a mouse turned off earlier stays off.
void take_mouse(int16_t keep_mouse) {
    if (keep_mouse == 0) toolkit::use_mouse = toolkit::pointer_driver_present();
    if (toolkit::use_mouse != 0) toolkit::pointer_set_range(0, 639, 0, toolkit::screen_max_y);
}

int16_t wait_hook(int16_t) { return wait_key_or_click(); }

}  // namespace

// Restores the starting values, which are the EGA layout with no mode entered. The video mode, the
// toolkit's screen limits and screen_aspect are left as they are.
void reset_screen_module() {
    video_class = 0;
    slowdown = 0;
    save_settings_flag = 0;
    character_height = 14;
    text_rows = 25;
    status_line_y = 334;
    menu_row_height = 16;
    shown_graph = -1;
    aspect_factors = ega_aspects;
}

// ega_only skips the VGA attempt, vga_only ends after it, and other requests go on to EGA. When
// the result is 0 the layout values have not been changed.
int16_t select_graphics_mode(int16_t request, int16_t keep_mouse) {
    if (request != ega_only) {
        if (graph::_setvideomoderows(graph::_VRES16COLOR, 30) != 0) {
            take_screen_values(vga_values);
            // Saved before the 8x16 font is installed over it. The graphics renderer has its own
            // font, set next to the smaller 8x14.
            toolkit::save_bios_font();
            toolkit::install_bios_font(toolkit::font_8x16, 16);
            toolkit::gtext_set_font(toolkit::font_8x14, 14);
            take_mouse(keep_mouse);
            return 2;
        }
        if (request == vga_only) return 0;
    }
    // The 43-row mode with the 8x14 font installed: 25 rows of Cyrillic text, the 8x8 font for the renderer.
    if (toolkit::init_graphics_ega43(false) != 0) {
        take_screen_values(ega_values);
        take_mouse(keep_mouse);
        return 1;
    }
    // Only this request reports the failure on the screen and waits for a key; with the others the
    // caller learns it from the 0 alone.
    if (request == vga_first) {
        graph::_outtext("\nThe need graphics mode not found");
        graph::_outtext("\nНет нужного графического режима"_cp866);
        graph::_outtext("\nНажмите любую клавишу\n"_cp866);
        toolkit::read_key_code();
    }
    return 0;
}

void install_screen_services() {
    toolkit::hooks.wait_key_or_click = wait_hook;
    zeltra::install_plain_panels();
}

int16_t wait_key_or_click() { return toolkit::wait_key_or_click_default(1); }

int16_t show_status_message(int16_t partial, int16_t x, const char* text, int16_t wait, int16_t colour,
                            int16_t background) {
    // CP866 text has one byte a character, so 8 * length is its width in pixels.
    const int length = static_cast<int>(std::strlen(text));
    graph::_setcolor(background);
    // Partly: the text and a blank after it, with the prompt that follows two places on when waiting.
    if (partial == 0)
        graph::_rectangle(graph::_GFILLINTERIOR, 1, status_line_y, 638, toolkit::screen_max_y);
    else
        graph::_rectangle(graph::_GFILLINTERIOR, x, status_line_y,
                          static_cast<short>(x + 8 * (length + (wait == 1 ? 18 : 1))), toolkit::screen_max_y);
    graph::_setcolor(colour);
    toolkit::gtext_draw_string(text, x, static_cast<int16_t>(status_line_y + 4));
    // Without waiting for a key the message still stands for 8 ticks before the caller can draw
    // over it.
    if (wait == 0) {
        toolkit::wait_ticks(8);
        return 0;
    }
    // Text colour 12 also asks for the bell, but only for a message that waits.
    if (colour == 12) pc::ring_bell(pc::machine());
    // The prompt is normally in colour 7, which would vanish on a background of 7.
    graph::_setcolor(background == 7 ? 8 : 7);
    // The 16 characters of the prompt start two places after the text and so end at length + 18,
    // the width filled above. A text of 10 characters has its prompt from x + 96 to x + 224.
    toolkit::gtext_draw_string("Нажмите клавишу."_cp866, static_cast<int16_t>(x + 8 * (length + 2)),
                               static_cast<int16_t>(status_line_y + 4));
    return wait_key_or_click();
}

int16_t ask_yes_no(const char* question, int16_t initial, int16_t question_background, int16_t question_colour,
                   int16_t selected_face, int16_t face, int16_t selected_text, int16_t text, int16_t frame_colour) {
    if (video_class == 1)
        toolkit::gtext_set_font(toolkit::font_8x8, 8);
    else
        toolkit::gtext_set_font(toolkit::font_8x14, 14);
    // Called without waiting, so the question stands alone for 8 ticks before the buttons appear.
    show_status_message(0, 12, question, 0, question_colour, question_background);
    const int length = static_cast<int>(std::strlen(question));
    // The question starts at 12, which leaves 12 pixels between its end and the frame: 20
    // characters end at 172 and the frame runs from 184 to 352. Its lower side stays open at the
    // screen's edge.
    const auto bx = static_cast<short>(8 * length + 24);
    const short bottom = toolkit::screen_max_y;
    graph::_setcolor(frame_colour);
    graph::_moveto(bx, bottom);
    graph::_lineto(bx, static_cast<short>(status_line_y - 1));
    graph::_lineto(static_cast<short>(bx + 168), static_cast<short>(status_line_y - 1));
    graph::_lineto(static_cast<short>(bx + 168), bottom);

    static const char* const answers[] = {"  Да  "_cp866, "  Нет  "_cp866};
    int16_t sel = initial;
    toolkit::ButtonBarArgs row;
    row.sel = &sel;
    row.items = answers;
    row.first = 0;
    row.last = 1;
    row.x = bx;
    row.y = status_line_y;
    row.font_size = video_class;
    row.full_screen_mouse = 1;
    row.mouse = toolkit::use_mouse;
    row.selected_face = selected_face;
    row.face = face;
    row.selected_text = selected_text;
    row.text = text;
    row.width = length >= 60 ? -1 : 0;
    row.extent = toolkit::current_screen_extent();
    toolkit::graph_button_row(row);
    // Index 0 is "Да", so 0 means yes; whatever else the button row leaves in sel counts as no.
    return sel == 0 ? 0 : 1;
}

// The background is used only on the last text row in graphics mode, where the whole height of the
// status band is cleared. Text columns count from 1, so pixel 8 * column is the left edge of
// column + 1.
void status_text_line(int16_t column, int16_t row, int16_t background, int16_t colour, int16_t column_after) {
    if (pc::graphics_mode(pc::machine().video) && row == text_rows) {
        graph::_setcolor(background);
        graph::_rectangle(graph::_GFILLINTERIOR, static_cast<short>(8 * column), status_line_y, 639,
                          toolkit::screen_max_y);
    }
    graph::_settextcolor(colour);
    graph::_settextposition(row, column_after);
}

// The button row gets the item coded as a negative number: old item 2 goes as -103, new item 3 as
// -4. The two codes cannot meet while items stay below 100. The bar is a copy, so the caller's own
// sel pointer is not changed.
void move_menu_highlight(int16_t new_item, int16_t old_item, toolkit::ButtonBarArgs bar) {
    int16_t sel = static_cast<int16_t>(-old_item - 101);
    bar.sel = &sel;
    toolkit::graph_button_row(bar);
    sel = static_cast<int16_t>(-new_item - 1);
    toolkit::graph_button_row(bar);
}

}  // namespace mufa
