/*
 * Runs the text-mode menu over the model's masses, link coefficients and load tables, and prints
 * the parameters. Every editor returns how many values it stored, and the loop adds these up for
 * the caller. Masses and load values are edited in place in the model, while coefficients go
 * through a column-ordered copy. The load items first ask for a node and work on the table its
 * load refers to.
 */
#include "zeltra/editor/tables_editor.h"

#include <algorithm>
#include <array>
#include <vector>

#include "dos/toolkit/context.h"
#include "dos/toolkit/number_fields.h"
#include "dos/toolkit/text_boxes.h"
#include "dos/toolkit/text_frames.h"
#include "dos/toolkit/text_menu.h"
#include "dos/toolkit/text_video.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "zeltra/editor/editor_screen.h"
#include "zeltra/editor/number_tables.h"

namespace zeltra {

namespace {

using namespace graph;

// The values index the menu's items, so the order of both lists must agree; EXIT + 1 is what the
// menu leaves for Esc.
enum Item : int16_t { MASSES, STIFFNESS, DAMPING, PRINT, LOAD_VALUES, TABLE_STEP, TABLE_LENGTH, EXIT };

const char* const menu_items[] = {"  Массы"_cp866,        "  Жесткости"_cp866, "  Демпфирования"_cp866,
                                  "  Печать"_cp866,       "  Воздействие"_cp866, "  Шаг таблицы"_cp866,
                                  "  Длина таблицы"_cp866, "  Выход"_cp866};

// The tables: frame 10 on blue, the cell being entered 14 on cyan.
int16_t edit_table(int16_t columns, int16_t first_index, int16_t rows, std::span<float> values, int16_t left,
                   const char* title, std::span<const int16_t> marks, const char* mark_text) {
    // The layout flag 1 means column after column, which edit_coefficients relies on when it fills
    // its copy. Empty marks switch the support flag off, so every row can be entered.
    return edit_float_table(columns, first_index, rows, 1, values, left, 1, 25, 10, 1, 3, 14, title, toolkit::use_mouse,
                            marks.empty() ? 0 : 1, marks, mark_text);
}

// Node codes are gathered by node number, with element 0 unused, to match the table's first index
// of 1. A code below 1 makes the row a support, whose mass cannot be entered.
int16_t edit_masses(EditorModel& m) {
    std::array<int16_t, NODE_CAPACITY + 1> codes{};
    for (int i = 1; i <= m.node_count(); ++i) codes[static_cast<size_t>(i)] = m.nodes[static_cast<size_t>(i)].node_code;
    return edit_table(1, 1, static_cast<int16_t>(m.node_count()), m.mass, 29, " Maccы, кг "_cp866, codes,
                      "O п o p a"_cp866);
}

// The coefficients of every link through a copy with one column per coefficient; a piecewise link's row
// is marked and its first cell cannot be entered.
int16_t edit_coefficients(EditorModel& m, bool stiffness) {
    const int links = m.link_count();
    const int degree = stiffness ? m.dimensions.stiffness_degree : m.dimensions.damping_degree;
    const auto coefficient = [&](int i, int j) -> float& {
        return stiffness ? m.stiffness_coefficient(i, j) : m.damping_coefficient(i, j);
    };
    // Element i + links * j holds coefficient j of link i, with i counted from 1. For 3 links of
    // degree 1, link 2's coefficient 1 is at 2 + 3 * 1 = 5, the last used index is 6, and the size
    // is 4 * 3 = 12.
    std::vector<float> copy(static_cast<size_t>((links + 1) * (degree + 2)));
    std::array<int16_t, LINK_CAPACITY + 1> marks{};
    for (int i = 1; i <= links; ++i) {
        // The table passes over rows marked below 1, so a piecewise link gets 0 and any other link
        // its own number, which is at least 1.
        marks[static_cast<size_t>(i)] = is_piecewise(m.links[static_cast<size_t>(i)]) ? int16_t{0} : static_cast<int16_t>(i);
        for (int j = 0; j <= degree; ++j) copy[static_cast<size_t>(i + links * j)] = coefficient(i, j);
    }
    const int16_t stored = edit_table(static_cast<int16_t>(degree + 1), 1, static_cast<int16_t>(links), copy, 1,
                                      stiffness ? " Жесткость "_cp866 : " Демпфирование "_cp866, marks, "He полином"_cp866);
    // The copy goes back whatever the count says; values not entered return unchanged.
    for (int i = 1; i <= links; ++i)
        for (int j = 0; j <= degree; ++j) coefficient(i, j) = copy[static_cast<size_t>(i + links * j)];
    return stored;
}

void write_coefficients(const EditorModel& m, bool stiffness, toolkit::ReportOutput& out) {
    const int degree = stiffness ? m.dimensions.stiffness_degree : m.dimensions.damping_degree;
    if (stiffness)
        out.write(degree > 0 ? "\n\n     Коэффициенты полиномов жесткости [Co] = [Н/м]:\n"_cp866
                             : "\n\n     Коэффициенты жесткости [Н/м]:\n"_cp866);
    else
        out.write(degree > 0 ? "\n\n     Коэффициенты полиномов демпфирования [Ho] = [H*c/м]:\n"_cp866
                             : "\n\n     Коэффициенты демпфирования [H*c/м]:\n"_cp866);
    for (int i = 1; i <= m.link_count(); ++i) {
        out.print("\n%5d. ", i);
        for (int j = 0; j <= degree; ++j) {
            out.print(" %11.3e", static_cast<double>(stiffness ? m.stiffness_coefficient(i, j) : m.damping_coefficient(i, j)));
            // Breaks the line after every sixth coefficient and indents the continuation under the
            // first one.
            if ((j + 1) % 6 == 0) out.write("\n       ");
        }
    }
}

void print_parameters(const EditorModel& m, int16_t results_to_files) {
    toolkit::ReportOutput out;
    // If the output does not open, nothing is written and there is nothing to close.
    if (out.open(results_to_files, 1) != toolkit::ReportOpen::opened) return;
    write_model_parameters(m, out);
    out.close();
}

void message(const char* text) { toolkit::message_box(text, 0, 0, 18, 14, 4, 7); }

// The node of a load table, asked in a grey window: its table's number, or 0 (back to the menu).
int table_of_node(const EditorModel& m) {
    // A result of 0 can stand for "no table" because load tables are numbered from 1. Callers must
    // test for it before indexing with the result.
    toolkit::text_window(10, 16, 50, 18, -1, 7, 0, 0, toolkit::code_table);
    _settextcolor(0);
    _setbkcolor(7);
    toolkit::text_put(17, 12, "Номер узла = "_cp866);
    const int16_t node = toolkit::text_input_int(1);
    // Back to yellow on blue before any return, since the step and length prompts that follow are
    // written in the current colours.
    _settextcolor(14);
    _setbkcolor(1);
    if (node < 1 || node > m.node_count()) return 0;
    const NodeRecord& n = m.nodes[static_cast<size_t>(node)];
    const int k = load_number(n.node_code);
    // The node must carry a table load and its number must lie within the model's tables, because
    // callers use it directly as an index.
    if (n.load_kind != LOAD_TABLE || k < 1 || k > m.dimensions.table_load_count) {
        message("  В указанном узле нет воздействия, заданного таблицей "_cp866);
        return 0;
    }
    return k;
}

int16_t edit_table_values(EditorModel& m) {
    const int k = table_of_node(m);
    if (k == 0) return 0;
    const int last = m.table_last_index[static_cast<size_t>(k)];
    if (last < 1) {
        message("  Задайте длину таблицы  "_cp866);
        return 0;
    }
    // The stored length is the last index, and values count from 0: a last index of 10 gives 11
    // rows, 0 to 10.
    return edit_table(1, 0, static_cast<int16_t>(last + 1), m.table(k).first(static_cast<size_t>(last) + 1), 29,
                      " F, [H] ", {}, "");
}

int16_t edit_table_step(EditorModel& m) {
    const int k = table_of_node(m);
    if (k == 0) return 0;
    float& step = m.table_step[static_cast<size_t>(k)];
    toolkit::text_put(20, 14,
                      format_text("Шаг таблицы = %g c  "_cp866, static_cast<double>(step)) + "Новое значение = "_cp866);
    const float dt = toolkit::text_input_float(1);
    // Written as a negation so that NaN is refused along with zero and negative steps; a plain dt
    // <= 0 would let NaN through.
    if (!(dt > 0)) return 0;
    step = dt;
    return 1;
}

int16_t edit_table_length(EditorModel& m) {
    const int k = table_of_node(m);
    if (k == 0) return 0;
    int16_t& last = m.table_last_index[static_cast<size_t>(k)];
    toolkit::text_put(20, 14, format_text("Длина таблицы = %d  "_cp866, last) + "Новое значение = "_cp866);
    const int16_t n = toolkit::text_input_int(1);
    // Tested before the range, so an abandoned entry returns quietly instead of raising the
    // maximum length message.
    if (n == toolkit::NO_VALUE_INT) return 0;
    // A last index below 1 is refused too: a negative one would make the file unreadable.
    if (n < 1 || n > m.dimensions.max_table_length) {
        message(format_text(" Максимальная длина таблицы задана = %d "_cp866, m.dimensions.max_table_length).c_str());
        return 0;
    }
    // Just the last index moves; the table's values are not touched. Shortening from 20 to 10
    // hides values 11 to 20, and lengthening again shows them.
    last = n;
    return 1;
}

}  // namespace

void write_model_parameters(const EditorModel& m, toolkit::ReportOutput& out) {
    out.write("\n     Параметры модели:\n\n     Массы [кг]:\n"_cp866);
    for (int i = 1; i <= m.node_count(); ++i) {
        const int16_t code = m.nodes[static_cast<size_t>(i)].node_code;
        // The sign of the node code picks the line: positive is a node with a mass, negative a
        // movable support, zero a fixed one.
        if (code > 0)
            out.print("\n%5d.  %.3f", i, static_cast<double>(m.mass[static_cast<size_t>(i)]));
        else
            out.print(code < 0 ? "\n%5d.  Опора подвижная"_cp866 : "\n%5d.  Опора неподвижная"_cp866, i);
    }
    write_coefficients(m, true, out);
    write_coefficients(m, false, out);
    out.write("\n");
}

// The selection lives outside the loop, so the menu reopens on the item used last. The return
// value is the total of stored values; printing adds nothing to it.
int16_t edit_tables(EditorModel& m, int16_t results_to_files) {
    int changes = 0;
    int16_t sel = MASSES;
    for (;;) {
        // The background colour must be set before clearing, as the clear fills the screen with
        // it.
        _setbkcolor(1);
        _clearscreen(_GCLEARSCREEN);
        toolkit::text_menu(&sel, menu_items, MASSES, EXIT, 17, 30, 10, 0, 0, 0, toolkit::use_mouse, toolkit::code_table, 4,
                           3, 14, 14);
        // Sets yellow on blue again after the menu, for the items that write text without choosing
        // colours.
        _setbkcolor(1);
        _settextcolor(14);
        switch (sel) {
        case MASSES: changes += edit_masses(m); break;
        case STIFFNESS: changes += edit_coefficients(m, true); break;
        case DAMPING: changes += edit_coefficients(m, false); break;
        case PRINT: print_parameters(m, results_to_files); break;
        case LOAD_VALUES: changes += edit_table_values(m); break;
        case TABLE_STEP: changes += edit_table_step(m); break;
        case TABLE_LENGTH: changes += edit_table_length(m); break;
        case EXIT:
        // The total is kept in an int and capped, since 40000 changes cast to int16_t would come
        // out negative and no longer read as a count.
        case EXIT + 1: return static_cast<int16_t>(std::min(changes, 32767));  // Esc
        default: sel = MASSES; break;  // a function key
        }
    }
}

}  // namespace zeltra
