/*
 * Carries out the tutor's menu commands. They ask through button columns, the data table or a
 * small panel with a number field, then change shared settings or data and redraw what depends on
 * them. The graphs go through data_ready first, which opens the data table when a value is
 * missing. Settings and shown_graph outlive the command that sets them, and the drawing code reads
 * them directly, so a new graph scale has to be stored before the graph is redrawn.
 */
#include "mufa/menu_commands.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_buttons.h"
#include "dos/toolkit/graph_message_panels.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/number_fields.h"
#include "mufa/data_table.h"
#include "mufa/main_screen.h"
#include "mufa/screen_module.h"
#include "mufa/screen_output.h"
#include "mufa/settings_file.h"
#include "mufa/vector_drawing.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"

namespace mufa {

namespace {

// A panel of three lines over the status line with a number field on its second line; the panel is
// closed by the caller.
constexpr int16_t panel_lines = 3;
void open_value_panel(const char* const (&lines)[panel_lines], int16_t x, int16_t y) {
    fill_rectangle(1, 0, status_line_y, 639, toolkit::screen_max_y);
    toolkit::graph_message_panel(1, lines, 0, panel_lines - 1, x, y, 1, 0, 2, 15, toolkit::use_mouse,
                                 toolkit::current_screen_extent());
    graph::_setcolor(15);
}

// Called after a changed value has been stored. With the flag at 0 the new value holds in memory
// but is not saved here.
void save_if_kept() {
    if (save_settings_flag != 0) save_settings();
}

void ask_graph_scale() {
    char first[80];
    std::snprintf(first, sizeof first, "Относительный масштаб графиков АЧХ и Кв: Mг = %.1f"_cp866, graph_scale);
    const char* const lines[panel_lines] = {first, "Новое значение Мг ="_cp866, "< Esc >: отказ от ввода."_cp866};
    // Centres the panel by its longest line, with 16 of the 640 pixels left for its margins. At a
    // scale of 1.0 that line has 49 characters, so x = (624 - 392) / 2 = 116.
    const auto x = static_cast<int16_t>((624 - 8 * static_cast<int>(std::strlen(first))) / 2);
    const auto y = static_cast<int16_t>(status_line_y - 56);
    open_value_panel(lines, x, y);
    // The field starts 24 pixels beyond the width of its label: 19 characters of 8 pixels are 152,
    // and 152 + 24 = 176. ask_slowdown has a label of 16 characters and so uses 128 + 24 = 152.
    const double v = toolkit::graph_input_double(static_cast<int16_t>(x + 176), static_cast<int16_t>(y + 20), 1, 2);
    // Closed before the value is judged, so that none of the returns below leaves the panel on the
    // screen.
    toolkit::graph_message_panel_close(x, y, 0);
    if (v == toolkit::NO_VALUE_DOUBLE) return;
    if (!graph_scale_acceptable(v)) {
        status_message("Это не серьезно."_cp866, 1, 12);
        return;
    }
    // An unchanged scale needs neither a save nor a redraw.
    if (v == graph_scale) return;
    graph_scale = v;
    save_if_kept();
    // draw_graph takes the scale from graph_scale, so this has to follow the assignment. With no
    // graph shown it draws nothing.
    draw_graph(shown_graph);
}

void ask_slowdown() {
    char first[40];
    std::snprintf(first, sizeof first, "Замедление = %d"_cp866, slowdown);
    const char* const lines[panel_lines] = {first, "Новое значение ="_cp866, "< Esc >: отказ от ввода."_cp866};
    constexpr int16_t x = 212;
    const auto y = static_cast<int16_t>(status_line_y - 56);
    open_value_panel(lines, x, y);
    const int16_t v = toolkit::graph_input_int(x + 152, static_cast<int16_t>(y + 20), 0, 2);
    toolkit::graph_message_panel_close(x, y, 0);
    if (v < 0) return;  // Esc and an empty field too
    if (!slowdown_acceptable(v)) {
        pc::ring_bell(pc::machine());
        return;
    }
    slowdown = v;
    save_if_kept();
}

}  // namespace

// The arguments carry the caller's pointer, not a copy of the selection, so the variable behind
// sel must live until the button bar has finished.
toolkit::ButtonBarArgs tutor_buttons(int16_t* sel, toolkit::ItemList items, int16_t last, int16_t x, int16_t y) {
    toolkit::ButtonBarArgs buttons;
    buttons.sel = sel;
    buttons.items = items;
    buttons.first = 0;
    buttons.last = last;
    buttons.x = x;
    buttons.y = y;
    buttons.font_size = video_class;
    buttons.mouse = toolkit::use_mouse;
    buttons.selected_face = 15;
    buttons.face = 9;
    buttons.selected_text = 0;
    buttons.text = 14;
    buttons.frame_line_colour = 0;
    buttons.extent = toolkit::current_screen_extent();
    return buttons;
}

int16_t choose_button(toolkit::ItemList items, int16_t count, int16_t x, int16_t y, int16_t start) {
    int16_t sel = start;
    toolkit::graph_button_column(tutor_buttons(&sel, items, static_cast<int16_t>(count - 1), x, y));
    // A selection past the end, as after Esc, becomes the last item: with 4 items, 4 gives 3.
    // Callers then need no separate test for Esc, as long as their last item is the exit.
    return sel >= count ? static_cast<int16_t>(count - 1) : sel;
}

const char* settings_state_item() {
    return save_settings_flag != 0 ? "Настройку сохранять"_cp866 : "Настройку не сохранять"_cp866;
}

const char* missing_datum_message(const IsolationData& d) {
    static const std::array<const char*, 6> messages = {
        "Не задана масса."_cp866,
        "Не задана жесткость."_cp866,
        "Не задано демпфирование."_cp866,
        "Не задана амплитуда воздействия."_cp866,
        "Не задана частота воздействия."_cp866,
        "Не задан требуемый Кв"_cp866,
    };
    // The messages stand in slot order, from slot_mass to slot_required_kv, so a reordered slot
    // needs its message moved too. If mass is set and stiffness is 0, the loop stops at index 1.
    // The negated comparison also counts a NaN as missing.
    for (int slot = slot_mass; slot <= slot_required_kv; ++slot)
        if (!(d[slot] > 0.0)) return messages[static_cast<std::size_t>(slot - slot_mass)];
    return nullptr;
}

int16_t status_message(const char* text, int16_t wait, int16_t colour) {
    toolkit::gtext_set_font(toolkit::font_8x8, 8);
    return show_status_message(0, 24, text, wait, colour, 1);
}

void data_command() {
    fill_rectangle(1, 0, 0, 288, 130);
    draw_scheme();
    fill_rectangle(0, 304, 0, 639, 126);
    graph::_setcolor(10);
    graph::_rectangle(graph::_GBORDER, 308, 6, 509, 120);
    draw_data_labels(excitation_type);
    char hint[96];
    // Codes 25 and 24 are the down and up arrows of the PC character set.
    std::snprintf(hint, sizeof hint, "Готов к вводу. Выбор: <%c>,<%c>. Тип воздействия: <Enter>."_cp866, 25, 24);
    status_message(hint, 0, 7);
    edit_data_table(isolation_data, excitation_type);
    // The table's leftovers, a graph drawn for the old data and a scheme of the old type, all go with the
    // rebuilt screen.
    draw_main_screen();
}

bool data_ready() {
    const char* missing = missing_datum_message(isolation_data);
    if (missing == nullptr) return true;
    status_message(missing, 1, 12);
    data_command();
    // False even if the table has just been filled in: the user is back at the main screen and
    // chooses the command again.
    return false;
}

void graph_command(int16_t graph) {
    if (!data_ready()) return;
    draw_graph(graph);
    // Noted so that draw_main_screen brings the graph back after another command has covered it.
    shown_graph = graph;
}

void print_command() {
    static const char* const outputs[] = {"На печать"_cp866, "В файл"_cp866, "Выход"_cp866};
    static const char* const regions[] = {"Схему"_cp866,   "Уравнения"_cp866,  "Исходные данные"_cp866,
                                          "Решение"_cp866, "График"_cp866,     "Весь экран"_cp866,
                                          "Выход"_cp866};
    struct Rect {
        int16_t x1, y1, x2, y2;
    };
    // One rectangle for each region before the exit item, in menu order: "Решение" is item 3 and
    // takes rows 233 to 331 of the left half. The exit, item 6, has no rectangle and must return
    // before the lookup.
    static constexpr Rect rects[] = {{0, 0, 320, 126},   {0, 127, 320, 180}, {0, 181, 320, 232},
                                     {0, 233, 320, 331}, {319, 0, 639, 333}, {0, 0, 639, 333}};
    const int16_t output = choose_button(outputs, 3, 416, static_cast<int16_t>(status_line_y - 3 * menu_row_height - 3));
    if (output == 2) return;
    const int16_t region = choose_button(regions, 7, 392, static_cast<int16_t>(status_line_y - 7 * menu_row_height - 8));
    if (region == 6) return;
    // Blanks the status line and what lies below it before the region is taken from the screen.
    fill_rectangle(1, 0, status_line_y, 639, toolkit::screen_max_y);
    const Rect& r = rects[region];
    if (output == 0)
        print_screen_region(r.x1, r.y1, r.x2, r.y2);
    else
        save_screen_bmp(1, r.x1, r.y1, r.x2, r.y2);
}

void settings_command() {
    int16_t start = 0;
    for (;;) {
        // Built anew on each pass, because the third item's text follows the flag that case 2
        // switches.
        const char* const items[] = {"Масштаб"_cp866, "Замедление"_cp866, settings_state_item(), "Выход"_cp866};
        // The text for "not saving" is 3 characters or 24 pixels longer, so its column starts 12
        // pixels further left and keeps the same centre.
        const auto x = static_cast<int16_t>(save_settings_flag != 0 ? 458 : 446);
        const int16_t item = choose_button(items, 4, x, static_cast<int16_t>(status_line_y - 4 * menu_row_height - 5), start);
        switch (item) {
        case 0: ask_graph_scale(); return;
        case 1: ask_slowdown(); return;
        case 2:
            save_settings_flag = static_cast<int16_t>(save_settings_flag != 0 ? 0 : 1);
            // Called directly, not through save_if_kept, which would skip the save just when the
            // flag has been switched off.
            save_settings();
            // The column opens again on the item just switched; the other choices leave the
            // command.
            start = item;
            break;
        default: return;
        }
    }
}

}  // namespace mufa
