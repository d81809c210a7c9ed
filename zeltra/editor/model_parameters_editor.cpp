#include "zeltra/editor/model_parameters_editor.h"

#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_menus.h"
#include "dos/toolkit/number_fields.h"
#include "platform/pc/cp866.h"
#include "zeltra/editor/editor_screen.h"

namespace zeltra {

namespace {

// A number typed in a panel's field at (x, 12) for one of `count` things: the number; 0 after the kept
// message (Esc, or below 1); -1 after `too_many` (above the count) stood for 18 ticks.
int16_t ask_number(const char* prompt, int16_t x, int count, const char* too_many) {
    panel_text(prompt, 12, 12);
    const int16_t n = panel_input_int(x, 12);
    if (n == toolkit::NO_VALUE_INT || n < 1) {
        show_kept_message();
        return 0;
    }
    if (n > count) {
        show_for_ticks(format_text(too_many, count), 12, 24, ERROR_TEXT, 18);
        return -1;
    }
    return n;
}

// The menu bar of the panels at (x, y): the item chosen, or last + 1 for Esc and the function keys.
int16_t panel_menu(toolkit::ItemList items, int16_t last, int16_t x, int16_t y, int16_t selection) {
    int16_t sel = selection;
    toolkit::graph_menu_bar(&sel, items, 0, last, x, y, 1, 0, 0, toolkit::use_mouse, 4, 3, 15, 0);
    return sel >= 0 && sel <= last ? sel : static_cast<int16_t>(last + 1);
}

// A polynomial link's coefficients 0..degree, each kept on Esc.
void edit_coefficient_rows(const char* letter, int degree, float* coefficient) {
    for (int j = 0; j <= degree; ++j) {
        const auto y = static_cast<int16_t>(24 * j + 24);
        panel_text(format_text("%s[%d] = %g,  новое значение:"_cp866, letter, j, static_cast<double>(coefficient[j])), 12, y);
        panel_text(format_text("%s[%d] = ", letter, j), 12, static_cast<int16_t>(y + 12));
        const double v = panel_input_float(80, static_cast<int16_t>(y + 12), 0);
        if (is_no_value(v))
            show_for_ticks("Сохранено"_cp866, 80, static_cast<int16_t>(y + 12), PANEL_TEXT, 12);
        else
            coefficient[j] = static_cast<float>(v);
    }
}

}  // namespace

int16_t choose_link_coefficients(int16_t preset_link, int16_t letter, EditorModel& m, int16_t& link) {
    const bool stiffness = letter == STIFFNESS_LETTER;
    const int degree = stiffness ? m.dimensions.stiffness_degree : m.dimensions.damping_degree;
    input_panel(1, 1, 320, static_cast<int16_t>(24 * degree + 86));
    link = preset_link;
    if (link == 0) {
        link = ask_number("Номер связи = "_cp866, 120, m.link_count(), "Связей в системе %d."_cp866);
        if (link == 0) return NO_LINK_CHOSEN;
        if (link < 0) return COEFFICIENTS_DONE;
    }
    if (link < 1 || link > m.link_count()) return NO_LINK_CHOSEN;
    const Link& l = m.links[static_cast<size_t>(link)];
    if (is_piecewise(l)) {
        if (l.link_kind == 0) {  // no set to open
            show_kept_message();
            return COEFFICIENTS_DONE;
        }
        const char* const sides[] = {" Растяжение "_cp866, " Сжатие "_cp866};
        const int16_t side = panel_menu(sides, 1, 12, 25, 0);
        if (side > 1) return COEFFICIENTS_DONE;
        return side == 0 ? TENSION_CHOSEN : COMPRESSION_CHOSEN;
    }
    float* row = stiffness ? &m.stiffness_coefficient(link, 0) : &m.damping_coefficient(link, 0);
    edit_coefficient_rows(stiffness ? "C" : "H", degree, row);
    return COEFFICIENTS_DONE;
}

void edit_node_mass(EditorModel& m) {
    input_panel(1, 1, 320, 72);
    const int16_t node = ask_number("Номер узла = "_cp866, 120, m.node_count(), "Узлов в системе %d."_cp866);
    if (node < 1) return;
    if (m.nodes[static_cast<size_t>(node)].node_code < 1) {
        show_for_ticks("Это опора !"_cp866, 20, 24, ERROR_TEXT, 18);
        return;
    }
    float& mass = m.mass[static_cast<size_t>(node)];
    panel_text(format_text("Масса %d, старое значение = %g кг"_cp866, node, static_cast<double>(mass)), 12, 24);
    panel_text("Новое значение [кг] = "_cp866, 12, 36);
    const double v = panel_input_float(200, 36, 1);
    if (!is_no_value(v) && v > 0)
        mass = static_cast<float>(v);
    else
        show_kept_message();
}

}  // namespace zeltra
