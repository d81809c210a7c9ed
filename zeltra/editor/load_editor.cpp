/*
 * Edits the loads of a model in graphics mode: one dialogue gives a node its type, load kind and
 * load number, the other edits the parameters behind that number. A node and its load are tied by
 * the node code, whose sign is the node type and whose magnitude is the load number, and by the
 * load kind, which says whether the number refers to a standard load or a load table. The
 * dialogues write into the model as they go, and the first one puts the former load back when the
 * new one is not taken. It also keeps the moving-node count in step with the types. The parameters
 * belong to the load number, so nodes sharing a number share them.
 */
#include "zeltra/editor/load_editor.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_message_panels.h"
#include "dos/toolkit/number_fields.h"
#include "dos/toolkit/text_menu.h"
#include "dos/toolkit/text_video.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "zeltra/editor/editor_screen.h"
#include "zeltra/editor/number_tables.h"

namespace zeltra {

namespace {

using namespace graph;

// The values are the positions in bar_items, so both must change together. EXIT is also passed as
// the last item, and EXIT + 1 is what the bar gives for Esc.
enum Item : int16_t { NODE_TYPE_AND_LOAD, LOAD_PARAMETERS, EXIT };

const char* const bar_items[] = {" Тип узла и воздействия "_cp866, " Параметры нагрузки "_cp866, "   Выход   "_cp866};

// Same order as type_items: the values serve as menu answers, as the preset of the menu and as
// index for the former type's text.
enum TypeItem : int16_t { TYPE_MOVING_NODE, TYPE_FIXED_SUPPORT, TYPE_MOVING_SUPPORT };
const char* const type_items[] = {" Подвижный узел    "_cp866, " Неподвижная опора "_cp866, " Подвижная опора   "_cp866};

// The load kinds 1..4 are items 0..3; item 4, no load, is offered to a moving node only.
const char* const load_items[] = {" Вибрация "_cp866, " Sin импульсы "_cp866, "  Трапеции  "_cp866, "  Таблица  "_cp866,
                                  " Нет нагрузки "_cp866};
// Doubles as the last item of the menu for a moving node; a support's menu ends one item earlier,
// which hides it.
constexpr int16_t NO_LOAD_ITEM = 4;

constexpr int16_t TEXT_COLOUR = 14;

// Gives the menu position for a node code by its sign alone, so -1 and -4 are both a moving
// support.
int16_t type_item_of(int16_t node_code) {
    return node_code > 0 ? TYPE_MOVING_NODE : node_code == 0 ? TYPE_FIXED_SUPPORT : TYPE_MOVING_SUPPORT;
}

// Kinds count from 1 and items from 0, so kind 3 takes load_items[2], the trapezoids. A kind
// outside 1..4 reads as no load instead of indexing past the array.
const char* load_text_of(int16_t load_kind) {
    return load_kind >= LOAD_VIBRATION && load_kind <= LOAD_TABLE ? load_items[load_kind - 1] : load_items[NO_LOAD_ITEM];
}

// Where the panels of the load kind stand, under the load menu.
constexpr int16_t QUESTION_X = 1, QUESTION_Y = 70;

// Shown when the model's dimensions hold no load of the chosen sort, so there is no number the
// user could give.
void no_such_nodes_panel() {
    const char* const lines[] = {" Узлов с таким типом нагрузки нет."_cp866, " Сначала введите изменения в раз-"_cp866,
                                 " дел 'Базовые'.   Нажмите клавишу."_cp866};
    toolkit::graph_message_panel(0, lines, 0, 2, QUESTION_X, QUESTION_Y, 1, 0, 4, 14, toolkit::use_mouse,
                                 toolkit::current_screen_extent());
}

// Whether the user keeps a change of the load kind; the answer bar stands on the panel's fourth line.
bool kind_change_confirmed() {
    const char* const lines[] = {" Вы изменяете тип нагрузки.  В разделе  'Базовые'"_cp866,
                                 " указано достаточное количество узлов с нагрузкой"_cp866, " требуемого типа ?"_cp866, ""};
    // A result other than 0 from the panel counts as No, and the answer bar is then not shown.
    if (toolkit::graph_message_panel(1, lines, 0, 3, QUESTION_X, QUESTION_Y, 1, 0, PANEL_FILL, PANEL_TEXT,
                                     toolkit::use_mouse, toolkit::current_screen_extent()) != 0)
        return false;
    const char* const answers[] = {"  Да  "_cp866, "  Нет  "_cp866};
    // Yes only for the first answer; Esc keeps the old kind just as No does. The answer is held in
    // a variable so that the panel can be closed before returning.
    const bool yes = editor_menu_bar(answers, 1, 200, 112, 0) == 0;
    toolkit::graph_message_panel_close(QUESTION_X, QUESTION_Y, 0);
    return yes;
}

// Another node whose load has this number, or 0.
int other_node_with_load(const EditorModel& m, int node, int number) {
    for (int i = 1; i <= m.node_count(); ++i) {
        const NodeRecord& other = m.nodes[static_cast<size_t>(i)];
        // Compares the number alone and gives the first node that has it; whether kind and type
        // agree as well is left to confirm_same_load. The node itself is passed over, or keeping
        // its own number would look like sharing.
        if (i != node && node_is_loaded(other) && load_number(other.node_code) == number) return i;
    }
    return 0;
}

// The load number for the node of type `sign` and its new load kind, until it is taken or refused:
// whether it was taken.
bool ask_load_number(EditorModel& m, int node, int16_t sign) {
    // The node must already carry its new load kind and the sign of its new type: the kind picks
    // the count to check against, and confirm_same_load compares both with the other node.
    NodeRecord& n = m.nodes[static_cast<size_t>(node)];
    const int count = n.load_kind == LOAD_TABLE ? m.dimensions.table_load_count : m.dimensions.standard_load_count;
    for (;;) {
        // Blanks the row first, because the loop comes back here after a refused shared number and
        // the old digits would still stand there.
        toolkit::text_put(5, 1, std::string(79, ' '));
        toolkit::text_put(5, 1, "Номер воздействия = "_cp866);
        const int16_t number = toolkit::text_input_int(1);
        if (number == toolkit::NO_VALUE_INT) return false;
        // Below 1 as above the count: there is no such load.
        if (number < 1 || number > count) {
            editor_message(format_text("Количество воздействий данного типа = %d"_cp866, count));
            // A number out of range ends the dialogue and lets the caller restore the former load,
            // while a shared number that is refused is asked for again.
            return false;
        }
        const int other = other_node_with_load(m, node, number);
        if (other != 0 && confirm_same_load(m, other, node) != SAME_LOAD_ACCEPTED) continue;
        // Type and number go into one value: sign -1 and number 3 give -3, a moving support with
        // load 3.
        n.node_code = static_cast<int16_t>(sign * number);
        return true;
    }
}

// The node type, then for a moving node or support its load kind and load number. A load not taken
// gives the node its former load kind and load number back; a new node type stays.
void edit_node_type_and_load(EditorModel& m) {
    _settextcolor(TEXT_COLOUR);
    toolkit::text_put(1, 1, "Номер узла = "_cp866);
    const int16_t node = toolkit::text_input_int(1);
    if (node == toolkit::NO_VALUE_INT) return;
    if (node < 1 || node > m.node_count()) {
        editor_message(format_text("Узлов в системе: %d"_cp866, m.node_count()));
        return;
    }
    NodeRecord& n = m.nodes[static_cast<size_t>(node)];
    // A copy, since n is changed step by step below while the former type, kind and number are
    // still needed for presets and for going back.
    const NodeRecord before = n;
    toolkit::text_put(2, 1,
            format_text("Узел %d, был: %s, %s  "_cp866, static_cast<int>(node), type_items[type_item_of(before.node_code)],
                        load_text_of(before.load_kind)));
    _outtext("\nТеперь: "_cp866);
    const int16_t type = editor_menu_bar(type_items, 2, 64, 28, type_item_of(before.node_code));
    // Esc gives a value beyond the last item. Nothing has been changed so far, so leaving here
    // needs no undoing.
    if (type > TYPE_MOVING_SUPPORT) return;

    int16_t& moving = m.dimensions.moving_node_count;
    const bool was_moving = before.node_code > 0;
    if (type == TYPE_FIXED_SUPPORT) {
        // A fixed support has neither number nor load: code 0 drops the old number, and the
        // parameters stored under it are not touched.
        n = {0, LOAD_NONE};
        if (was_moving) --moving;
        return;
    }
    const int16_t sign = type == TYPE_MOVING_NODE ? 1 : -1;
    // The count moves only when the node crosses between moving and not moving; moving node to
    // moving node, or support to support, leaves it alone. It is settled before the load questions
    // because the new type stays even if they are broken off.
    if (sign > 0 && !was_moving) ++moving;
    if (sign < 0 && was_moving) --moving;
    // A fixed support's load kind means nothing: it had no load.
    const int16_t former_kind = before.node_code != 0 ? before.load_kind : static_cast<int16_t>(LOAD_NONE);
    // A fixed support has number 0, and sign * 0 would make the node fixed again. At least 1 keeps
    // the chosen type alive in the sign.
    const int former_number = std::max(1, load_number(before.node_code));
    // Puts back the former kind and number under the new type: a support with code -3 turned into
    // a moving node ends as 3 when the new load is not taken.
    const auto keep_former_load = [&] {
        n.node_code = static_cast<int16_t>(sign * former_number);
        n.load_kind = former_kind;
    };
    // Number 1 stands in until a real one is typed, and it remains for a node without load, where
    // only the sign has a meaning.
    n.node_code = sign;

    const int16_t last = sign > 0 ? NO_LOAD_ITEM : static_cast<int16_t>(NO_LOAD_ITEM - 1);
    // The menu opens on the former kind, so table, kind 4, presets item 3. Without a former load
    // it opens on no load for a moving node and on the first kind for a support, whose menu lacks
    // that item.
    const int16_t preset = former_kind >= LOAD_VIBRATION && former_kind <= LOAD_TABLE ? static_cast<int16_t>(former_kind - 1)
                           : sign > 0                                                 ? NO_LOAD_ITEM
                                                                                      : int16_t{0};
    const int16_t item = editor_menu_bar(load_items, last, 1, 42, preset);
    // Esc lies above the last item offered. The comparison has to use last and not NO_LOAD_ITEM,
    // because for a support Esc would otherwise be taken for an item.
    if (item > last) {
        keep_former_load();
        return;
    }
    const int16_t kind = item == NO_LOAD_ITEM ? static_cast<int16_t>(LOAD_NONE) : static_cast<int16_t>(item + 1);
    const bool table = kind == LOAD_TABLE;
    // Tables and the three standard kinds have separate counts, and no load needs neither. The
    // test comes before the confirmation so that the user is not asked about a change that cannot
    // be made.
    if (kind != LOAD_NONE && (table ? m.dimensions.table_load_count : m.dimensions.standard_load_count) == 0) {
        no_such_nodes_panel();
        keep_former_load();
        return;
    }
    // Choosing the same kind again skips the question but still leads to the load number, which is
    // how a node is given another load of its kind.
    if (kind != former_kind && !kind_change_confirmed()) {
        keep_former_load();
        return;
    }
    // Must be stored before ask_load_number, which reads the kind from the node.
    n.load_kind = kind;
    if (kind == LOAD_NONE) return;
    if (!ask_load_number(m, node, sign)) keep_former_load();
}

// The values 1..count (first_index 1) or 0..count - 1 (first_index 0) of `values` in a one-column
// graphics table from column 58, copied back afterwards.
void edit_values(std::span<float> values, int16_t first_index, int16_t top, int16_t bottom, const std::string& title) {
    // The table edits doubles, so the floats are widened into a copy that holds the entire span,
    // slot 0 included even when first_index is 1.
    std::vector<double> copy(values.begin(), values.end());
    // Four values from index 1 make three rows; eleven values from index 0 make eleven.
    const auto rows = static_cast<int16_t>(values.size() - static_cast<size_t>(first_index));
    edit_double_table(1, first_index, rows, 1, copy, 58, top, bottom, 10, 0, 12, 10, title, toolkit::use_mouse, 0, {}, "");
    std::transform(copy.begin(), copy.end(), values.begin(), [](double v) { return static_cast<float>(v); });
}

// The force flag changes only the unit of the amplitude, newtons for a moving node and metres for
// a support. Four slots are passed with first index 1, so slot 0, the cycle count of the pulse
// loads, is carried along but not offered.
void edit_vibration(std::span<float, STANDARD_LOAD_SIZE> load, bool force) {
    _outtext("Вибрация."_cp866);
    _settextcolor(10);
    toolkit::text_put(3, 44, format_text(force ? "%s [H] " : "%s [м] "_cp866, "Амплитуда"_cp866));
    toolkit::text_put(4, 44, "Частота  [гц] "_cp866);
    toolkit::text_put(5, 44, "Фаза          "_cp866);
    _setcolor(10);
    _rectangle(_GBORDER, 336, 20, 459, 78);
    // Slots 1..3: amplitude, frequency, phase.
    edit_values(load.first(4), 1, 2, 6, "");
}

void edit_pulses(std::span<float, STANDARD_LOAD_SIZE> load, bool force) {
    _outtext("Последовательность импульсов."_cp866);
    _settextcolor(10);
    const char* const amplitude = "Амплитуда"_cp866;
    const char* const burst = "-го всплеска, "_cp866;
    const char* const duration = "Длительность"_cp866;
    // The order is that of the load's slots, because label k stands beside value k of the table. A
    // label moved here would name another parameter without any error.
    const std::string labels[STANDARD_LOAD_SIZE] = {
        "Количество циклов "_cp866,
        format_text(force ? "%s 1%sH   " : "%s 1%sм   "_cp866, amplitude, burst),
        format_text(force ? "%s 2%sH   " : "%s 2%sм   "_cp866, amplitude, burst),
        format_text("%s 1-й паузы, c       "_cp866, duration),
        format_text("%s 1-го нарастания, c "_cp866, duration),
        format_text("%s участка Const, c   "_cp866, duration),
        format_text("%s 1-го убывания, c   "_cp866, duration),
        format_text("%s 2-й паузы, c       "_cp866, duration),
        format_text("%s 2-го нарастания, c "_cp866, duration),
        format_text("%s участка Const, c   "_cp866, duration),
        format_text("%s 2-го убывания, c   "_cp866, duration),
    };
    // Labels start at row 3, one below the table's top row 2, so the eleventh stands on row 13,
    // just above its bottom row 14.
    for (int k = 0; k < STANDARD_LOAD_SIZE; ++k) toolkit::text_put(static_cast<short>(3 + k), 27, labels[k]);
    _setcolor(10);
    _rectangle(_GBORDER, 200, 20, 459, 190);
    edit_values(load, 0, 2, 14, "");
}

// The table's last index and step, then its values 0..last index.
void edit_load_table(EditorModel& m, int k, bool force) {
    _outtext("Воздействие задается таблицей значений. "_cp866);
    _settextcolor(7);
    _outtext("  <Esc> - не менять"_cp866);
    _settextcolor(TEXT_COLOUR);
    // Last index and step are references into the model, so an assignment below takes effect at
    // once. That is why the former last index is kept for the case that no step follows.
    int16_t& last = m.table_last_index[static_cast<size_t>(k)];
    float& step = m.table_step[static_cast<size_t>(k)];
    const int16_t former_last = last;
    toolkit::text_put(2, 1,
                      format_text("Длина таблицы (0,1,2,...n): n = %d;  %s"_cp866, last, "Новое значение = "_cp866));
    const int16_t n = toolkit::text_input_int(0);
    // An entry below 1 keeps the present length, and the dialogue goes on to the step as long as
    // there is a table. A new length is held against the model's maximum before it is stored.
    if (n >= 1) {
        if (n > m.dimensions.max_table_length) {
            editor_message(format_text(" Максимальная длина таблицы задана = %d "_cp866, m.dimensions.max_table_length));
            return;
        }
        last = n;
    } else if (last < 1) {
        return;  // Esc with no table to keep
    }
    toolkit::text_put(3, 1,
                      format_text("Шаг [c],  dt = %g;  %s"_cp866, static_cast<double>(step), "Новое значение = "_cp866));
    const float dt = toolkit::text_input_float(1);
    // Any entry that is not positive keeps the stored step. If that is not positive either, the
    // table has no time scale, and the new length is taken back.
    if (dt > 0) {
        step = dt;
    } else if (!(step > 0)) {
        last = former_last;  // no step: the table is given up
        return;
    }
    // Values run from 0 to the last index, so last = 5 passes six of them and the table shows rows
    // 0 to 5.
    edit_values(m.table(k).first(static_cast<size_t>(last) + 1), 0, 1, 25, force ? " F, H " : " X, м "_cp866);
}

// The parameters of a node's load, by its kind.
void edit_load_parameters(EditorModel& m) {
    // The tests run from the outside in: the node exists, it can carry a load, it has one, and its
    // number lies within the count. Each refusal gives its own message and changes nothing; the
    // storage is indexed only after the last.
    _settextcolor(TEXT_COLOUR);
    toolkit::text_put(1, 1, " Номер узла = "_cp866);
    const int16_t node = toolkit::text_input_int(1);
    if (node == toolkit::NO_VALUE_INT) return;
    if (node < 1 || node > m.node_count()) {
        editor_message(format_text("Узлов в системе: %d"_cp866, m.node_count()));
        return;
    }
    const NodeRecord& n = m.nodes[static_cast<size_t>(node)];
    if (n.node_code == 0) {
        editor_message("Это неподвижная опора"_cp866);
        return;
    }
    if (n.load_kind <= LOAD_NONE || n.load_kind > LOAD_TABLE) {
        editor_message("В этом узле нет внешнего воздействия. Измените 'Тип узла'"_cp866);
        return;
    }
    // A load number beyond its kind's count (the counts were lowered since) has no parameters to edit.
    const int k = load_number(n.node_code);
    const int count = n.load_kind == LOAD_TABLE ? m.dimensions.table_load_count : m.dimensions.standard_load_count;
    if (k > count) {
        editor_message(format_text("Количество воздействий данного типа = %d"_cp866, count));
        return;
    }
    _settextcolor(ERROR_TEXT);
    _outtext("\n Параметры нагрузок:  "_cp866);
    _settextcolor(TEXT_COLOUR);
    toolkit::text_put(1, 1, format_text("Узел %d. "_cp866, static_cast<int>(node)));
    // Decides between force and displacement for all the editors below, which use it for the unit
    // in their labels.
    const bool force = n.node_code > 0;
    switch (n.load_kind) {
    case LOAD_VIBRATION: edit_vibration(m.standard_load(k), force); break;
    case LOAD_TABLE: edit_load_table(m, k, force); break;
    // The kind was limited to 1..4 above, so what is left here are the sine and trapezoid pulses,
    // which share one set of parameters.
    default: edit_pulses(m.standard_load(k), force); break;
    }
}

void draw_strip() {
    _setcolor(1);
    // The strip ends at x = 104, and edit_loads starts the button bar at 105, so the two widths go
    // together.
    _rectangle(_GFILLINTERIOR, 0, EDITOR_STRIP_TOP, 104, 349);
    panel_text("Редактируем:"_cp866, 4, static_cast<int16_t>(EDITOR_STRIP_TOP + 4), 14);
}

}  // namespace

// Reads the kind and type of the node being edited from the model, so the caller has to store them
// before asking. Nothing is changed here; the answer only tells whether the number may be used.
int16_t confirm_same_load(const EditorModel& m, int other_node, int node) {
    const NodeRecord& other = m.nodes[static_cast<size_t>(other_node)];
    const NodeRecord& self = m.nodes[static_cast<size_t>(node)];
    _settextcolor(14);
    _outtext(format_text("\n Этот номер был задан для нагрузки в узле %d"_cp866, other_node).c_str());
    // Sharing a number means sharing its parameters, which makes sense only for the same kind and
    // the same node type: an amplitude in newtons cannot serve as one in metres.
    if (other.load_kind == self.load_kind && node_type(other.node_code) == node_type(self.node_code)) {
        _outtext("\n В данном узле такая же нагрузка ? "_cp866);
        const char* const answers[] = {"  Да  "_cp866, "  Нет  "_cp866};
        int16_t sel = 0;
        // The bar is put on the row where the question has just ended, so the text must be written
        // first. Only the first answer accepts the number.
        toolkit::text_menu_bar(&sel, answers, 0, 1, 36, _gettextposition().row, 0, 0, toolkit::use_mouse, 4, 1, 15, 7);
        _settextcolor(14);
        return sel == 0 ? SAME_LOAD_ACCEPTED : ASK_LOAD_AGAIN;
    }
    _outtext("\nНо там другой тип воздействия !"_cp866);
    return ASK_LOAD_AGAIN;
}

void edit_loads(EditorModel& m, const PictureView& view) {
    int16_t sel = NODE_TYPE_AND_LOAD;
    for (;;) {
        draw_editor_picture(view, m);
        draw_strip();
        // The last choice goes back in as the preset, so the bar opens on the item just used.
        sel = editor_button_bar(sel, bar_items, EXIT, 105, EDITOR_STRIP_TOP);
        switch (sel) {
        case NODE_TYPE_AND_LOAD: edit_node_type_and_load(m); break;
        case LOAD_PARAMETERS: edit_load_parameters(m); break;
        case EXIT:
        case EXIT + 1: return;  // Esc
        // Any other value is replaced by the first item, because sel is handed to the bar again as
        // its starting position.
        default: sel = NODE_TYPE_AND_LOAD; break;  // a function key
        }
    }
}

}  // namespace zeltra
