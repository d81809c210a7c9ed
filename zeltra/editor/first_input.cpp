/*
 * Runs the text-mode dialogue that fills a new model: nodes with their loads and masses, load
 * parameters, link structure, then link coefficients. The order matters, since load parameters are
 * asked by the numbers given to the nodes, and coefficients only for links already entered as
 * polynomial. Counters shared by the steps limit which kinds are still offered. Abandoning a node,
 * load or coefficient prompt throws to enter_new_model, while the link steps report it by their
 * results. Piecewise characteristics are built last, when all prompts have been answered.
 */
#include "zeltra/editor/first_input.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "dos/toolkit/context.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/number_fields.h"
#include "dos/toolkit/text_boxes.h"
#include "dos/toolkit/text_menu.h"
#include "dos/toolkit/text_video.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "zeltra/editor/characteristic_builder.h"
#include "zeltra/editor/editor_screen.h"
#include "zeltra/model/structure_check.h"

namespace zeltra {

namespace {

using namespace graph;

constexpr uint16_t FIELD_CURSOR = 0x0D8E;
constexpr int16_t TEXT_COLOUR = 14;
constexpr int16_t BACKGROUND = 1;
constexpr int16_t ERROR_COLOUR = 12;
constexpr int16_t HEADING_COLOUR = 13;
// "Узел 12 " fills columns 1 to 8, so a menu or prompt from column 9 on leaves the node's label
// standing.
constexpr int16_t MENU_COLUMN = 9;
// Also the column of the answers about parallel links, whose question is written to end before it.
constexpr int16_t LINK_KIND_COLUMN = 35;
// Text that would pass this row scrolls the screen, so remembered row numbers have to be corrected
// with it.
constexpr int16_t LAST_ROW = 25;
// Real fields give values below this on Esc.
constexpr double NO_VALUE_LIMIT = -8e30;

// Thrown by the prompts when the user abandons the input; caught where the input ends.
struct InputAbandoned {};

void colour(int16_t foreground, int16_t background = BACKGROUND) { toolkit::text_set_colours(foreground, background); }

void out(const std::string& text) { _outtext(text.c_str()); }

int16_t current_row() { return _gettextposition().row; }

// The row from the column on blanked; the text position goes there.
void blank_row(int16_t row, int16_t column = 1) {
    // The count reaches column 80: from column 9 it is 81 - 9 = 72 blanks.
    toolkit::text_put_repeated(row, column, ' ', 81 - column);
    _settextposition(row, column);
}

// Makes room for `rows` rows below the current one by scrolling the screen up; the text position stays
// at the start of the (moved) current row. The current row.
int16_t make_room_below(int16_t rows) {
    int16_t row = current_row();
    if (row + rows > LAST_ROW) {
        // At row 24 with 2 rows wanted, 24 + 2 - 25 = 1 line is scrolled and the current row
        // becomes 23. The newlines are written from the last row because only there do they
        // scroll.
        const int lines = row + rows - LAST_ROW;
        _settextposition(LAST_ROW, 1);
        for (int k = 0; k < lines; ++k) _outtext("\n");
        row = static_cast<int16_t>(row - lines);
    }
    _settextposition(row, 1);
    return row;
}

// A menu bar on the row from the column, the cursor hidden; function keys choose nothing. The item, or
// last + 1 for Esc.
int16_t menu_bar(const char* const* items, int16_t first, int16_t last, int16_t column, int16_t row,
                 int16_t selection = -1) {
    toolkit::set_cursor_shape(toolkit::cursor_hidden);
    // A selection below the first item offered, such as the default -1, starts on that first item.
    int16_t sel = selection < first ? first : selection;
    do {
        toolkit::text_menu_bar(&sel, items, first, last, column, row, 0, 0, toolkit::use_mouse, 4, BACKGROUND, 14,
                               14);
    } while (sel >= toolkit::key_f1 && sel <= toolkit::key_f10);
    colour(TEXT_COLOUR);
    return sel;
}

// The number fields at the text position, with the cursor shown while typing.
double real_field(int16_t repeat_while_zero, double esc_value) {
    toolkit::set_cursor_shape(FIELD_CURSOR);
    const double v = toolkit::text_input_real(repeat_while_zero, esc_value, true);
    toolkit::set_cursor_shape(toolkit::cursor_hidden);
    return v;
}

int16_t int_field(int16_t repeat_while_zero) {
    toolkit::set_cursor_shape(FIELD_CURSOR);
    const int16_t v = toolkit::text_input_int(repeat_while_zero);
    toolkit::set_cursor_shape(toolkit::cursor_hidden);
    return v;
}

// A value that must be at least 0 (or, with `positive`, above 0): anything else abandons the input.
float checked_value(int16_t repeat_while_zero, double esc_value, bool positive = false) {
    // The Esc value decides what Esc means to the caller: with -1 it fails the test below and
    // abandons the input, with 0 it passes as an entered zero. Where negative numbers are valid,
    // as for a phase or a coefficient, real_field is called directly instead.
    const double v = real_field(repeat_while_zero, esc_value);
    if (v < 0 || (positive && v == 0)) throw InputAbandoned{};
    return static_cast<float>(v);
}

// A node number of a link, 1 or more: numbers below 1 are asked again in place. False on Esc.
bool node_number(int16_t& number) {
    for (;;) {
        const rccoord at = _gettextposition();
        number = int_field(1);
        // Tested before the range, otherwise Esc would be treated as a number too small and asked
        // again.
        if (number == toolkit::NO_VALUE_INT) return false;
        if (number >= 1) return true;
        toolkit::text_put_repeated(at.row, at.col, ' ', 8);
        _settextposition(at.row, at.col);
    }
}

// The message box, then the text position and colours of the dialogue as they were.
void message(const std::string& text) {
    const rccoord at = _gettextposition();
    toolkit::message_box(text.c_str(), 0, 0, 0, 14, 4, 7);
    colour(TEXT_COLOUR);
    _settextposition(at.row, at.col);
}

// The prompts for nodes, loads and coefficients, working directly on the caller's model and
// counters. Answers are stored as they come, so an abandoned input leaves the model partly filled.
// enter_node must have run for all nodes before enter_load_parameters, and the links must be
// entered before enter_coefficients.
struct NodeInput {
    EditorModel& m;
    FirstInputCounts& counts;

    int16_t ls() const { return m.dimensions.standard_load_count; }
    int16_t lt() const { return m.dimensions.table_load_count; }
    // Places are counted per loaded node, not per distinct load number: two nodes that share load
    // 1 take two places.
    bool standard_place_free() const { return counts.standard_loaded < ls(); }
    bool table_place_free() const { return counts.table_loaded < lt(); }

    int16_t node_type_choice(int16_t row) {
        static const char* const items[] = {" Подвижный узел    "_cp866, " Неподвижная опора "_cp866,
                                            " Подвижная опора   "_cp866};
        // A moving support is offered only while a load place is free, because load_kind_choice
        // gives it no "no load" item.
        const int16_t last = standard_place_free() || table_place_free() ? 2 : 1;
        const int16_t sel = menu_bar(items, 0, last, MENU_COLUMN, row);
        if (sel > last) throw InputAbandoned{};
        return sel == 0 ? MOVING_NODE : sel == 1 ? FIXED_SUPPORT : MOVING_SUPPORT;
    }

    int16_t load_kind_choice(int16_t row, bool moving_node) {
        // With no place left a moving node gets no load without being asked.
        if (!standard_place_free() && !table_place_free()) return LOAD_NONE;
        const char* items[] = {" Вибрация "_cp866, " Sin импульсы "_cp866, "  Трапеции  "_cp866, "  Таблица     "_cp866,
                               " Нет нагрузки "_cp866};
        // Items 0 to 2 are the standard loads, 3 the table and 4 "no load", which a support is not
        // offered. When the tables are used up, "no load" moves to place 3 and the list shortens:
        // a moving node then chooses from 0..3, a support from 0..2.
        int16_t last = moving_node ? 4 : 3;
        if (!table_place_free()) {
            items[3] = " Нет нагрузки "_cp866;
            --last;
        }
        // With the standard loads used up the bar starts at item 3, the table, which must then be
        // free because of the early return above.
        const int16_t first = standard_place_free() ? 0 : 3;
        blank_row(row, MENU_COLUMN);
        const int16_t sel = menu_bar(items, first, last, MENU_COLUMN, row);
        if (sel > last) throw InputAbandoned{};
        int16_t kind = LOAD_NONE;
        // The three standard kinds are consecutive from LOAD_VIBRATION, in the order of the menu
        // items.
        if (sel <= 2) kind = static_cast<int16_t>(LOAD_VIBRATION + sel);
        if (sel == 3 && table_place_free()) kind = LOAD_TABLE;
        // The place is taken here, before the load number is known.
        if (kind == LOAD_TABLE) ++counts.table_loaded;
        if (kind != LOAD_NONE && kind != LOAD_TABLE) ++counts.standard_loaded;
        return kind;
    }

    // The first node before `node` that carries a load with this number, or 0.
    int other_node_with_load(int node, int number) const {
        // Only earlier nodes are searched, since the later records have not been entered yet. The
        // kind of load is not compared here; confirm_same_load_input does that.
        for (int j = 1; j < node; ++j) {
            const NodeRecord& r = m.nodes[static_cast<size_t>(j)];
            if (node_is_loaded(r) && load_number(r.node_code) == number) return j;
        }
        return 0;
    }

    // Asks until the number is acceptable and returns it. The row is a reference because making
    // room for the question about a repeated number can scroll the screen, and the caller goes on
    // writing on the moved row.
    int16_t load_number_input(int node, int16_t& row) {
        const NodeRecord& record = m.nodes[static_cast<size_t>(node)];
        const bool table = record.load_kind == LOAD_TABLE;
        int16_t prompt_colour = TEXT_COLOUR;
        for (;;) {
            colour(prompt_colour);
            blank_row(row, MENU_COLUMN);
            _outtext("Порядковый номер воздействия = "_cp866);
            colour(TEXT_COLOUR);
            const int16_t number = int_field(1);
            if (number == toolkit::NO_VALUE_INT) throw InputAbandoned{};
            prompt_colour = TEXT_COLOUR;
            if (number < 1) continue;
            // The limit by node count also keeps the number inside the arrays that
            // enter_load_parameters sizes by nodes. The prompt itself turns red for this error,
            // whereas the next one writes its text on the row above.
            if (number > m.node_count()) {
                prompt_colour = ERROR_COLOUR;
                continue;
            }
            if (number > (table ? lt() : ls())) {
                colour(ERROR_COLOUR);
                _settextposition(static_cast<short>(row - 1), MENU_COLUMN);
                out(std::string(" Номер больше заданного числа "_cp866) +
                    (table ? "табличных нагрузок!   "_cp866 : "стандартных нагрузок!  "_cp866));
                continue;
            }
            // With at most one standard and one table load, no two nodes can have a load of the
            // same kind, so an equal number is no clash and nothing is asked.
            const int other = ls() > 1 || lt() > 1 ? other_node_with_load(node, number) : 0;
            if (other != 0) {
                _settextposition(row, 1);
                row = make_room_below(2);
                if (confirm_same_load_input(number, static_cast<int16_t>(other), static_cast<int16_t>(node), m, row,
                                            TEXT_COLOUR) != LOAD_NUMBER_ACCEPTED)
                    continue;
            }
            return number;
        }
    }

    // The node's row: its type, load kind, load number and mass.
    void enter_node(int node) {
        colour(TEXT_COLOUR);
        out(format_text("\nУзел %d "_cp866, node));
        int16_t row = current_row();
        NodeRecord& record = m.nodes[static_cast<size_t>(node)];
        // The record starts without a load, and a fixed support is complete with this.
        record = {node_type_choice(row), LOAD_NONE};
        if (record.node_code == FIXED_SUPPORT) return;
        const bool moving = record.node_code == MOVING_NODE;
        if (moving) ++counts.moving_nodes;
        // The kind is stored before the number is asked, because load_number_input reads it from
        // the record to pick the limit. The node code is then multiplied by the number; as that is
        // at least 1, the code keeps its sign, by which enter_load_parameters tells a moving node
        // from a support.
        record.load_kind = load_kind_choice(row, moving);
        if (record.load_kind != LOAD_NONE)
            record.node_code = static_cast<int16_t>(record.node_code * load_number_input(node, row));
        if (!moving) return;
        // The mass prompt takes the node's row from its start.
        blank_row(row);
        // The text begins with a newline, so starting one row higher puts it on the node's own
        // row.
        _settextposition(static_cast<short>(row - 1), 1);
        out(format_text("\nУзел %d Масса [кг] = "_cp866, node));
        // Zero is asked again and Esc abandons, so a stored mass is above zero.
        m.mass[static_cast<size_t>(node)] = checked_value(1, -1);
    }

    void enter_vibration(std::span<float, STANDARD_LOAD_SIZE> load, bool moving_node) {
        _outtext("Вибрация."_cp866);
        // A moving node is loaded by a force in newtons, a support by a displacement in metres.
        _outtext(moving_node ? "  Амплитуда, H = "_cp866 : "  Амплитуда, м = "_cp866);
        load[SL_AMPLITUDE_1] = checked_value(0, 0);
        _outtext("  Частота, гц = "_cp866);
        // For vibration this field holds the frequency, and the first pause field below holds the
        // phase; the pulse loads use the same fields for what their names say.
        load[SL_AMPLITUDE_2] = checked_value(1, -1, true);
        _outtext("  Фаза = "_cp866);
        // A phase may be negative, so only the Esc value, far below any sensible phase, abandons
        // the input.
        const double phase = real_field(0, toolkit::NO_VALUE_DOUBLE);
        if (phase < NO_VALUE_LIMIT) throw InputAbandoned{};
        load[SL_FIRST_PAUSE] = static_cast<float>(phase);
    }

    void enter_pulses(std::span<float, STANDARD_LOAD_SIZE> load, bool moving_node) {
        _outtext("Последовательность импульсов"_cp866);
        _outtext("\n   Количество циклов = "_cp866);
        load[SL_CYCLES] = checked_value(0, 0);
        const char* amplitude = "\n   Амплитуда "_cp866;
        const char* burst = "-го всплеска "_cp866;
        out(format_text(moving_node ? "%s 1%s [H] = " : "%s 1%s [м] = "_cp866, amplitude, burst));
        load[SL_AMPLITUDE_1] = checked_value(0, 0);
        out(format_text(moving_node ? "%s 2%s [H] = " : "%s 2%s [м] = "_cp866, amplitude, burst));
        load[SL_AMPLITUDE_2] = checked_value(0, 0);
        // Each text has one %s for the common beginning, and its place in the list is the offset
        // of its field from SL_FIRST_PAUSE. Reordering the texts would store the durations in the
        // wrong fields.
        static const char* const durations[] = {
            "%s 1-й паузы  [с]      = "_cp866, "%s 1-го нарастания [с] = "_cp866, "%s участка  Const  [с] = "_cp866,
            "%s 1-го убывания   [с] = "_cp866, "%s 2-й паузы [с]       = "_cp866, "%s 2-го нарастания [с] = "_cp866,
            "%s участка  Const  [с] = "_cp866, "%s 2-го убывания   [с] = "_cp866,
        };
        // k = 0 fills SL_FIRST_PAUSE and k = 7 the field seven places on. Esc enters a duration of
        // 0.
        for (int k = 0; k < 8; ++k) {
            out(format_text(durations[k], "\n   Длительность "_cp866));
            load[static_cast<size_t>(SL_FIRST_PAUSE + k)] = checked_value(0, 0);
        }
    }

    void enter_table(int k) {
        _outtext("Воздействие задается таблицей значений"_cp866);
        int16_t last_index = 0;
        for (;;) {
            _outtext("\nЧисло точек, в которых задаются значения ( 0,1,2,...n): n = "_cp866);
            // The answer is the last index, not the number of values: n = 4 asks for five values,
            // 0 to 4, and n = 0 for one.
            last_index = int_field(0);
            if (last_index < 0) throw InputAbandoned{};  // Esc, or a negative length
            if (last_index <= m.dimensions.max_table_length) break;
            message(format_text(" Максимальная длина таблицы задана = %d "_cp866, m.dimensions.max_table_length));
        }
        _outtext("\nШаг [c], с которым задаются значения  dt = "_cp866);
        const float step = checked_value(1, -1);
        _outtext("\nВводите значения:\n"_cp866);
        const std::span<float> values = m.table(k);
        for (int j = 0; j <= last_index; ++j) values[static_cast<size_t>(j)] = checked_value(0, 0);
        // Length and step are stored after the last value, so a table abandoned half way does not
        // get a new length.
        m.table_last_index[static_cast<size_t>(k)] = last_index;
        m.table_step[static_cast<size_t>(k)] = step;
    }

    void enter_load_parameters() {
        colour(HEADING_COLOUR);
        _outtext("\n   Параметры нагрузок:"_cp866);
        colour(TEXT_COLOUR);
        // Standard and table loads are numbered separately, so each has its own marks: standard
        // load 1 and table 1 are different loads. Index 0 is unused.
        std::vector<bool> standard_given(static_cast<size_t>(m.node_count()) + 1, false);
        std::vector<bool> table_given(standard_given.size(), false);
        for (int i = 1; i <= m.node_count(); ++i) {
            const NodeRecord& r = m.nodes[static_cast<size_t>(i)];
            if (!node_is_loaded(r)) continue;
            const auto k = static_cast<size_t>(load_number(r.node_code));
            const bool table = r.load_kind == LOAD_TABLE;
            std::vector<bool>& given = table ? table_given : standard_given;
            // A load shared by several nodes is asked once, at the first of them: if nodes 2 and 5
            // both have standard load 1, node 5 is passed over.
            if (given[k]) continue;
            out(format_text("\nУзел %d. "_cp866, i));
            // The sign of the code selects the units in the prompts. Taking it from the first node
            // is enough, since a number is shared only between nodes of the same type and load
            // kind.
            const bool moving_node = r.node_code > 0;
            if (table)
                enter_table(static_cast<int>(k));
            else if (r.load_kind == LOAD_VIBRATION)
                enter_vibration(m.standard_load(static_cast<int>(k)), moving_node);
            else
                enter_pulses(m.standard_load(static_cast<int>(k)), moving_node);
            given[k] = true;
        }
    }

    void enter_coefficients() {
        const int16_t ds = m.dimensions.stiffness_degree, dd = m.dimensions.damping_degree;
        colour(ERROR_COLOUR);
        _outtext(ds > 0 || dd > 0 ? "\n   Параметры связей, описываемых полиномами:"_cp866
                                  : "\n   Параметры линейных связей:"_cp866);
        // Coefficients may be negative or zero, so only the Esc value abandons the input.
        const auto coefficient = [](float& c) {
            const double v = real_field(0, toolkit::NO_VALUE_DOUBLE);
            if (v < NO_VALUE_LIMIT) throw InputAbandoned{};
            c = static_cast<float>(v);
        };
        for (int j = 1; j <= m.link_count(); ++j) {
            // Piecewise links have no polynomial; their sets are built at the end of
            // enter_new_model.
            if (is_piecewise(m.links[static_cast<size_t>(j)])) continue;
            colour(HEADING_COLOUR);
            out(format_text(ds > 0 ? "\nСвязь %d.  Коэффициенты полинома жесткости:"_cp866
                              : "\nСвязь %d.  Коэффициент жесткости: "_cp866,
                       j));
            colour(TEXT_COLOUR);
            // A degree of 2 asks for C[0], C[1] and C[2]; degree 0 asks for a single C on the
            // heading's row.
            for (int k = 0; k <= ds; ++k) {
                out(ds > 0 ? format_text("\n C[%d] = ", k) : std::string(" C = "));
                coefficient(m.stiffness_coefficient(j, k));
            }
            colour(HEADING_COLOUR);
            _outtext(dd > 0 ? "\nКоэффициенты полинома демпфирования: "_cp866 : "\nКоэффициент демпфирования: "_cp866);
            colour(TEXT_COLOUR);
            for (int k = 0; k <= dd; ++k) {
                out(dd > 0 ? format_text("\n h[%d] = ", k) : std::string(" h = "));
                coefficient(m.damping_coefficient(j, k));
            }
        }
    }
};

// The two nodes of link j on its row, asked until they are a pair of the model. False when abandoned.
bool enter_link_nodes(EditorModel& m, int j, int16_t row) {
    for (;;) {
        colour(TEXT_COLOUR);
        blank_row(row);
        out(format_text("Связь %d  между узлами: "_cp866, j));
        int16_t a = 0, b = 0;
        // Esc at either number leads to the question. Only its first item gives up; the other
        // answers, Esc included, ask for the pair again.
        if (!node_number(a) || !node_number(b)) {
            if (ask_abort_input() == ABANDON_INPUT) return false;
            continue;
        }
        // The smaller number goes first, so 5 and 3 are stored as 3 and 5, and the check against
        // the node count needs to look at b alone.
        if (a > b) std::swap(a, b);
        if (a == b) {
            message(" Одинаковые номера узлов "_cp866);
            continue;
        }
        if (b > m.node_count()) {
            message(" Номер больше числа узлов "_cp866);
            continue;
        }
        // Polynomial is a provisional kind until enter_link_kind settles it.
        m.links[static_cast<size_t>(j)] = {a, b, POLYNOMIAL_LINK};
        return true;
    }
}

// The kind of link j on its row: polynomial, or piecewise with the number of its set on the next row.
// False when abandoned.
bool enter_link_kind(EditorModel& m, int j, int16_t row, FirstInputCounts& counts) {
    static const char* const kinds[] = {" Задается полиномом "_cp866, " Задается по участкам "_cp866};
    const bool polynomial_free = counts.polynomial_links < m.dimensions.polynomial_link_count;
    const bool piecewise_free = counts.piecewise_links < m.dimensions.piecewise_link_count;
    // The kind is asked only while both have places left. With two polynomial places and one
    // piecewise place, once both polynomial links are entered the third is written as piecewise
    // without a menu.
    bool piecewise = !polynomial_free;
    if (polynomial_free && piecewise_free) {
        const int16_t sel = menu_bar(kinds, 0, 1, LINK_KIND_COLUMN, row);
        if (sel > 1) return false;
        piecewise = sel == 1;
    } else {
        _settextposition(row, LINK_KIND_COLUMN);
        _outtext(kinds[piecewise ? 1 : 0]);
    }
    Link& link = m.links[static_cast<size_t>(j)];
    if (!piecewise) {
        link.link_kind = POLYNOMIAL_LINK;
        ++counts.polynomial_links;
        return true;
    }
    _outtext("\n");
    // Read after the newline, which may have scrolled the screen; adding 1 to the link's row would
    // be wrong at the bottom.
    const int16_t set_row = current_row();
    for (;;) {
        blank_row(set_row);
        _outtext("Порядковый номер для массива параметров связи = "_cp866);
        const int16_t set = int_field(1);
        if (set == toolkit::NO_VALUE_INT) return false;
        // Links may name the same set. The limit by capacity keeps the number within the marks of
        // enter_new_model.
        if (set >= 1 && set <= m.link_count() && set <= CHARACTERISTIC_SET_CAPACITY) {
            // The link stores the first record of its set instead of the set's number;
            // set_of_link_kind turns it back.
            link.link_kind = first_record_of_set(set);
            ++counts.piecewise_links;
            return true;
        }
    }
}

// After the structure check found something: its report and the questions. True when the structure is
// to be entered again.
bool structure_to_be_entered_again(const StructureLists& lists, int node_count, int link_count) {
    // Only unwanted parallel links lead to the repair question. Missing nodes are reported, but do
    // not set this.
    bool fault = false;
    colour(ERROR_COLOUR);
    for (int i = 1; i <= node_count; ++i)
        if (lists.nodes[static_cast<size_t>(i)] == 1) out(format_text("\n Узел %d отсутствет в списке структуры !"_cp866, i));
    // Element 0 tells whether there are parallel links at all; elements from 1 on hold the link
    // that each one is parallel to, or 0.
    if (lists.links[0] > 0) {
        colour(HEADING_COLOUR);
        _outtext("\n Параллельные связи:"_cp866);
        for (int j = 1; j <= link_count; ++j)
            if (lists.links[static_cast<size_t>(j)] > 0) out(format_text("\n  %d - %d, ", j, lists.links[static_cast<size_t>(j)]));
        // The question stands on a row of its own, so that its answers at column 35 follow it.
        colour(TEXT_COLOUR);
        _outtext("\n Они должны быть параллельными ?  "_cp866);
        static const char* const answers[] = {" Да "_cp866, " Heт "_cp866};
        // Only the second answer makes it a fault: Esc comes back as 2 and counts as agreement.
        fault = menu_bar(answers, 0, 1, LINK_KIND_COLUMN, current_row()) == 1;
    }
    if (!fault) return false;
    _outtext("\n");
    static const char* const repairs[] = {" Повторить ввод структуры "_cp866, " Исправлю редактором "_cp866};
    // Esc, like the second item, keeps the structure and shows the warning below.
    if (menu_bar(repairs, 0, 1, MENU_COLUMN, current_row()) == 0) return true;
    colour(14, 4);
    _outtext("\n Не забудьте, иначе будут сбои в работе !  "_cp866);
    colour(15);
    _outtext("\n Не запутайтесь теперь с параметрами связей"_cp866);
    colour(TEXT_COLOUR);
    return false;
}

}  // namespace

int16_t ask_abort_input() {
    static const char* const items[] = {"       Прервать ввод данных"_cp866, " Повторить последнюю оперцию ввода"_cp866};
    toolkit::set_cursor_shape(toolkit::cursor_hidden);
    // The bar starts on repeating the entry, so a hasty Enter does not throw the input away.
    int16_t sel = 1;
    do {
        toolkit::text_menu_saved(&sel, items, 0, 1, 34, 35, 21, 0, 0, -1, toolkit::use_mouse, toolkit::code_table, 4, 3,
                                 14, 14);
    } while (sel >= toolkit::menu_result_function_key_base);
    colour(TEXT_COLOUR);
    if (sel == 0) return ABANDON_INPUT;
    return sel == 1 ? REPEAT_ENTRY : ABORT_QUESTION_ESC;
}

int16_t confirm_same_load_input(int16_t number, int16_t other_node, int16_t node, const EditorModel& model,
                                int16_t row, int16_t text_colour) {
    const NodeRecord& other = model.nodes[static_cast<size_t>(other_node)];
    const NodeRecord& self = model.nodes[static_cast<size_t>(node)];
    // The question takes the two rows after this one, so it starts no lower than 25 - 2 = 23.
    const auto first = static_cast<int16_t>(std::min<int>(row, LAST_ROW - 2));
    colour(text_colour);
    _settextposition(first, 1);
    out(format_text("\n Hомер %d встречался для узла %d.         "_cp866, number, other_node));
    int16_t result = LOAD_NUMBER_AGAIN;
    // A number can be shared only by nodes of equal type and load kind, since the parameters are
    // entered once for all of them. Otherwise the user just presses a key and the number is asked
    // again.
    if (other.load_kind == self.load_kind && node_type(other.node_code) == node_type(self.node_code)) {
        colour(14);
        _outtext("\n В данном узле:  "_cp866);
        static const char* const answers[] = {" Такая же нагрузка "_cp866, "  Нет  "_cp866};
        if (menu_bar(answers, 0, 1, 18, static_cast<int16_t>(first + 2)) == 0) result = LOAD_NUMBER_ACCEPTED;
    } else {
        _outtext("\n Tам другой тип воздействия !"_cp866);
        colour(7);
        _outtext(" Нажмите клавишу."_cp866);
        toolkit::read_key_code();
    }
    colour(TEXT_COLOUR);
    // The two rows are cleared so that the next prompts start on blank ones.
    for (int r = first + 1; r <= first + 2; ++r) toolkit::text_put_repeated(r, 1, ' ', 80);
    return result;
}

// Returns 1 when the structure is accepted and 0 when abandoned; in both cases row is the text row
// where the dialogue stopped.
int16_t enter_link_structure(EditorModel& m, int16_t& row, FirstInputCounts& counts) {
    for (;;) {
        colour(TEXT_COLOUR);
        _clearscreen(_GCLEARSCREEN);
        colour(HEADING_COLOUR);
        _settextposition(1, 1);
        _outtext("   Структура связей:"_cp866);
        // Reset on each pass, or a repeated entry would find the places already taken by the
        // previous one.
        counts.polynomial_links = 0;
        counts.piecewise_links = 0;
        for (int j = 1; j <= m.link_count(); ++j) {
            _outtext("\n");
            const int16_t link_row = current_row();
            if (!enter_link_nodes(m, j, link_row) || !enter_link_kind(m, j, link_row, counts)) {
                row = current_row();
                return 0;
            }
        }
        StructureLists lists;
        // The questions come up only when the check finds something.
        const bool again = check_structure(m.node_count(), m.link_count(), m.links, lists) != STRUCTURE_SOUND &&
                           structure_to_be_entered_again(lists, m.node_count(), m.link_count());
        row = current_row();
        if (!again) return 1;
    }
}

// Returns the number of moving nodes, or 0 when the input was abandoned or has no moving node.
// After a 0 the model may be partly filled.
int16_t enter_new_model(EditorModel& m, int16_t results_to_files) {
    FirstInputCounts counts;
    NodeInput input{m, counts};
    toolkit::set_cursor_shape(toolkit::cursor_hidden);
    colour(TEXT_COLOUR);
    _clearscreen(_GCLEARSCREEN);
    _settextposition(1, 13);
    _outtext("Исходные данные по узлам:"_cp866);
    try {
        for (int i = 1; i <= m.node_count(); ++i) input.enter_node(i);
        // A model without a moving node is not kept: nothing that follows could change that.
        if (counts.moving_nodes < 1) return 0;
        // Without places for loads no node can be loaded, so the heading and the pass over the
        // nodes are left out.
        if (input.ls() > 0 || input.lt() > 0) input.enter_load_parameters();
        int16_t row = current_row();
        if (enter_link_structure(m, row, counts) == 0) return 0;
        input.enter_coefficients();
    } catch (const InputAbandoned&) {
        return 0;
    }
    // Stored only once all prompts have been answered.
    m.dimensions.moving_node_count = counts.moving_nodes;
    // Sets are numbered from 1, hence the extra element. If links 2 and 4 name set 1, it is built
    // once, for link 2.
    std::vector<bool> built(CHARACTERISTIC_SET_CAPACITY + 1, false);
    for (int j = 1; j <= m.link_count(); ++j) {
        const Link& link = m.links[static_cast<size_t>(j)];
        if (!is_piecewise(link)) continue;
        const auto set = static_cast<size_t>(set_of_link_kind(link.link_kind));
        if (built[set]) continue;
        build_characteristic_set(static_cast<int16_t>(j), m, results_to_files);
        built[set] = true;
    }
    return counts.moving_nodes;
}

}  // namespace zeltra
