#include "zeltra/editor/model_parameters_editor.h"

#include "dos/toolkit/context.h"
#include "dos/toolkit/number_fields.h"
#include "platform/pc/cp866.h"
#include "zeltra/editor/characteristic_builder.h"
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
        const int16_t side = editor_menu_bar(sides, 1, 12, 25, 0);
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

namespace {

enum Item : int16_t { LINK_TYPE, MASS, STIFFNESS, DAMPING, EXIT };

const char* const bar_items[] = {"  Тип связи  "_cp866, "  Величина массы  "_cp866, "  Жесткость  "_cp866,
                                 "  Демпфирование  "_cp866, "  Выход  "_cp866};

// The item chosen last, where the bar starts the next time.
int16_t last_item = LINK_TYPE;

constexpr int16_t BAR_Y = 334;

// The set a new one follows: the first set whose records all lie above those of the set of kind q.
int16_t kind_after(int16_t q) { return first_record_of_set((q + 10) / 4); }

// Whether a kind is the first record of a set.
bool is_set_kind(int k) { return k >= 1 && (k - 1) % 4 == 0; }

// A polynomial link made piecewise: the first set, a new set, or one that exists. Whether the link
// became piecewise.
bool make_piecewise(EditorModel& m, int16_t link, int16_t results_to_files) {
    ModelDimensions& d = m.dimensions;
    Link& l = m.links[static_cast<size_t>(link)];
    if (d.piecewise_link_count == 0) {
        l.link_kind = first_record_of_set(1);
        ++d.piecewise_link_count;
        --d.polynomial_link_count;
        build_characteristic_set(link, m, results_to_files);
        return true;
    }
    const int16_t q = m.largest_link_kind();  // Q
    panel_text(format_text("Старший номер = %d"_cp866, q), 12, 40);
    const char* const ways[] = {" Формировать"_cp866, " Имеющаяся"_cp866};
    const int16_t way = editor_menu_bar(ways, 1, 12, 54, 0);
    if (way > 1) {
        show_kept_message();
        return false;
    }
    if (way == 0) {
        // The storage holds 40 sets: a 41st would lie beyond its records.
        const int16_t k = kind_after(q);
        if (k > first_record_of_set(CHARACTERISTIC_SET_CAPACITY)) {
            show_kept_message();
            return false;
        }
        l.link_kind = k;
        ++d.piecewise_link_count;
        --d.polynomial_link_count;
        build_characteristic_set(link, m, results_to_files);
        return true;
    }
    int16_t k = q;
    if (d.piecewise_link_count + 1 > 2) {
        panel_text(format_text("Какую: (1 - %d) ="_cp866, q), 12, 68);
        // Only the first record of a set: another number would take records of two sets.
        const int16_t n = panel_input_int(160, 68);
        if (n <= q && is_set_kind(n)) k = n;
    }
    l.link_kind = k;
    ++d.piecewise_link_count;
    --d.polynomial_link_count;
    if (k == 0)
        show_kept_message();  // the records of kind 0 belong to no set
    else
        build_characteristic(EDIT_CHARACTERISTIC, link, STIFFNESS_IN_TENSION, k, m, results_to_files);
    return true;
}

void edit_link_type(EditorModel& m, const PictureView& view, int16_t results_to_files) {
    input_panel(1, 1, 340, 90);
    const int16_t link = ask_number("Номер связи = "_cp866, 128, m.link_count(), "Связей в системе %d."_cp866);
    if (link < 1) return;
    Link& l = m.links[static_cast<size_t>(link)];
    const char* const types[] = {" Полином "_cp866, " По участкам"_cp866};
    const int16_t type = editor_menu_bar(types, 1, 12, 26, is_piecewise(l) ? 1 : 0);
    if (type > 1) {
        show_kept_message();
        return;
    }
    if (type == 1) {
        if (!is_piecewise(l)) make_piecewise(m, link, results_to_files);
        return;
    }
    if (is_piecewise(l)) {
        l.link_kind = POLYNOMIAL_LINK;
        --m.dimensions.piecewise_link_count;
        ++m.dimensions.polynomial_link_count;
    }
    draw_editor_picture(view, m);
    int16_t chosen = link;
    choose_link_coefficients(link, STIFFNESS_LETTER, m, chosen);
}

// The stiffness or damping item: the coefficients, or the chosen record of a piecewise link's set.
void edit_link_coefficients(EditorModel& m, int16_t letter, int16_t results_to_files) {
    int16_t link = 0;
    const int16_t result = choose_link_coefficients(0, letter, m, link);
    if (result != TENSION_CHOSEN && result != COMPRESSION_CHOSEN) return;
    const int16_t kind = static_cast<int16_t>((letter == STIFFNESS_LETTER ? STIFFNESS_IN_TENSION : DAMPING_IN_TENSION) +
                                              (result == COMPRESSION_CHOSEN ? 1 : 0));
    const int16_t first = m.links[static_cast<size_t>(link)].link_kind;
    build_characteristic(EDIT_CHARACTERISTIC, link, kind, static_cast<int16_t>(first + kind - 1), m, results_to_files);
}

}  // namespace

void edit_model_parameters(EditorModel& m, const PictureView& view, int16_t results_to_files) {
    for (;;) {
        draw_editor_picture(view, m);
        const int16_t item = editor_button_bar(last_item, bar_items, EXIT, 0, BAR_Y);
        if (item >= LINK_TYPE && item <= EXIT) last_item = item;
        switch (item) {
        case LINK_TYPE: edit_link_type(m, view, results_to_files); break;
        case MASS: edit_node_mass(m); break;
        case STIFFNESS: edit_link_coefficients(m, STIFFNESS_LETTER, results_to_files); break;
        case DAMPING: edit_link_coefficients(m, DAMPING_LETTER, results_to_files); break;
        case EXIT:
        case EXIT + 1:  // Esc
            blank_row_25();
            return;
        default: break;  // a function key
        }
    }
}

}  // namespace zeltra
