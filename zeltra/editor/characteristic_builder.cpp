#include "zeltra/editor/characteristic_builder.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_menus.h"
#include "dos/toolkit/graphics_start.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/number_fields.h"
#include "dos/toolkit/text_video.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "zeltra/editor/characteristic_graph.h"
#include "zeltra/editor/number_cells.h"
#include "zeltra/model/characteristic.h"
#include "zeltra/model/least_squares.h"
#include "zeltra/viewers/plot_frame.h"

namespace zeltra {

namespace {

using namespace graph;
using toolkit::use_mouse;

// The nine rows of items, from text row 16; their values at column 27.
enum Row : int16_t { COUNT_ROW, SECTION_ROW, DEGREE_ROW, START_ROW, END_ROW, VALUES_ROW, FIT_ROW, PRINT_ROW, EXIT_ROW };
constexpr int16_t ROW_COUNT = 9;
constexpr int16_t FIRST_TEXT_ROW = 16;
constexpr int16_t VALUE_COLUMN = 27;
constexpr int16_t LABEL_COLOUR = 14, CURRENT_COLOUR = 12, ENTRY_COLOUR = 15;
// The graph above the rows.
constexpr int16_t GRAPH_TOP = 14, GRAPH_BOTTOM = 200, GRAPH_SAMPLES = 10;
constexpr int16_t GRAPH_FRAME = 8, GRAPH_CURVE = 10, GRAPH_NUMBERS = 10;
// Clicks on the rows: up to this x, from this y; rows counted 14 pixels each from the top of row 0.
constexpr int16_t ROW_CLICK_RIGHT = 300, ROW_CLICK_TOP = 205, ROWS_TOP = 14 * (FIRST_TEXT_ROW - 1);
// The text fields give values at or below this on Esc.
constexpr double NO_VALUE_LIMIT = -1e30;

float& start_of(PiecewiseCharacteristic& r, int s) { return r.value[static_cast<size_t>(6 * s - 5)]; }
float& end_of(PiecewiseCharacteristic& r, int s) { return r.value[static_cast<size_t>(6 * s - 4)]; }
// The start of section s + 1: for the last section, the slot that repeats its end.
float& next_start_of(PiecewiseCharacteristic& r, int s) { return r.value[static_cast<size_t>(6 * s + 1)]; }
int degree_of(const PiecewiseCharacteristic& r, int s) {
    return std::clamp<int>(r.header[static_cast<size_t>(s)], 0, MAX_SECTION_DEGREE);
}
int count_of(const PiecewiseCharacteristic& r) { return std::clamp<int>(r.section_count(), 0, MAX_SECTIONS); }

void text_at(int16_t row, int16_t column, int16_t colour, const char* text) {
    _settextcolor(colour);
    toolkit::text_put(row, column, text);
}

// Clears the screen from pixel row `top` down and writes the hint lines at the bottom again.
void clear_lower_screen(int16_t top, const CharacteristicLabels& labels) {
    _setcolor(0);
    _rectangle(_GFILLINTERIOR, 0, top, toolkit::screen_max_x, toolkit::screen_max_y);
    text_at(24, 40, 7, labels.hints[0]);
    text_at(25, 40, 7, labels.hints[1]);
}

// The ends of sections first..last, each asked on a line of its own below the text position; an end
// not above its section's start blanks the line and is asked again on it. False on Esc.
bool ask_section_ends(PiecewiseCharacteristic& r, int first, int last, const CharacteristicLabels& labels) {
    for (int s = first; s <= last; ++s) {
        char prompt[96];
        std::snprintf(prompt, sizeof prompt, " Участок %d: %s"_cp866, s, labels.end_label);
        _settextcolor(LABEL_COLOUR);
        _outtext("\n");
        const short row = _gettextposition().row;
        _outtext(prompt);
        for (;;) {
            const float end = toolkit::text_input_float(1);
            if (end < NO_VALUE_LIMIT) return false;
            if (end > start_of(r, s)) {
                end_of(r, s) = end;
                next_start_of(r, s) = end;
                break;
            }
            _settextcolor(CURRENT_COLOUR);
            _settextposition(row, 1);
            _outtext(std::string(50, ' ').c_str());
            _settextposition(row, 1);
            _outtext(prompt);
        }
    }
    return true;
}

// A new record: cleared, then its section count and the sections' ends. The record stays cleared when
// they are not given.
bool ask_new_record(PiecewiseCharacteristic& r, const CharacteristicLabels& labels) {
    r = {};
    char prompt[64];
    std::snprintf(prompt, sizeof prompt, "Количество участков (до %d) = "_cp866, MAX_SECTIONS);
    text_at(2, 2, LABEL_COLOUR, prompt);
    const int16_t count = toolkit::text_input_int(1);
    if (count < 1 || count > MAX_SECTIONS) return false;
    PiecewiseCharacteristic fresh{};
    fresh.header[0] = count;
    if (!ask_section_ends(fresh, 1, count, labels)) return false;
    r = fresh;
    return true;
}

// The points of the current section and the values at them.
struct PointTable {
    std::array<double, MAX_SECTION_DEGREE + 1> x{}, y{};
};

bool fits_float(double v) { return std::isfinite(v) && std::fabs(v) <= FLT_MAX; }

// The section's polynomial through the points: degree 0 takes the one value, the others the least
// squares fit (through degree + 1 points, an interpolation). A fit that fails, or gives a coefficient
// that a float cannot hold, keeps the section's coefficients as they were.
void fit_section(PiecewiseCharacteristic& r, int s, const PointTable& t) {
    const int degree = degree_of(r, s);
    std::array<double, MAX_SECTION_DEGREE + 1> c{};
    if (degree == 0)
        c[0] = t.y[0];
    else if (lsq_polynomial_fit(static_cast<int16_t>(degree), 1, LSQ_ALL_POWERS, 0, static_cast<int16_t>(degree),
                                t.x.data(), t.y.data(), c.data()) != 0)
        return;
    if (!std::all_of(c.begin(), c.begin() + degree + 1, fits_float)) return;
    for (int p = 0; p <= degree; ++p)
        r.value[static_cast<size_t>(6 * s - 3 + p)] = static_cast<float>(c[static_cast<size_t>(p)]);
}

void sample_points(const PiecewiseCharacteristic& r, int s, PointTable& t) { sample_section_points(r, s, t.x, t.y); }

// The values table of the current section: the values at its points, typed over one by one.
void edit_point_values(PointTable& t, int degree, const CharacteristicLabels& labels, int16_t& mx, int16_t& my) {
    _setcolor(0);
    _rectangle(_GFILLINTERIOR, 0, 202, toolkit::screen_max_x, toolkit::screen_max_y);
    const char* const heading = degree == 0   ? "Значение характеристики на участке"_cp866
                                : degree == 1 ? "Значения характеристики в начале и конце участка"_cp866
                                              : "Значения характеристики на участке (с равномерным шагом)"_cp866;
    text_at(FIRST_TEXT_ROW, 2, LABEL_COLOUR, (std::string(heading) + labels.unit).c_str());
    const auto point_row = [](int p) { return static_cast<int16_t>(FIRST_TEXT_ROW + 1 + p); };
    text_at(point_row(degree + 1), 2, LABEL_COLOUR, "<Esc>: Bыxoд"_cp866);
    const int points = degree + 1;
    int p = 0;
    for (;;) {
        for (int q = 0; q < points; ++q) {
            const int16_t colour = q == p ? CURRENT_COLOUR : LABEL_COLOUR;
            text_at(point_row(q), 2, colour, point_label(labels, q).c_str());
            show_builder_real(t.y[static_cast<size_t>(q)], 7, point_row(q), colour, use_mouse);
        }
        double& value = t.y[static_cast<size_t>(p)];
        const double old = value;
        switch (edit_builder_real(value, 0, 7, point_row(p), mx, my, CURRENT_COLOUR, ENTRY_COLOUR, use_mouse)) {
        case toolkit::CELL_ENTER:
            if (value != old) p = (p + 1) % points;
            break;
        case toolkit::CELL_DOWN: p = (p + 1) % points; break;
        case toolkit::CELL_UP: p = (p + points - 1) % points; break;
        case toolkit::CELL_ESC: return;
        case toolkit::CELL_LEFT_CLICK: {
            // A click on a point's row takes that point; one on the Esc line leaves.
            const int row = my / 14 + 1;
            if (row >= point_row(0) && row < point_row(points)) p = row - point_row(0);
            if (row == point_row(points)) return;
            break;
        }
        default: break;
        }
    }
}

void show_hint(int s) {
    char line[40];
    std::snprintf(line, sizeof line, "Сформируйте заново %d-й"_cp866, s);
    text_at(17, 52, 13, line);
    text_at(18, 52, 13, "и соседний участок"_cp866);
}

// An entry on rows 0..4 for the current section; false when it is not valid (nothing changes). A count
// that grows asks the new sections' ends, and Esc there drops the change.
bool take_entry(PiecewiseCharacteristic& r, int16_t row, int16_t& section, double v,
                const CharacteristicLabels& labels) {
    const int count = count_of(r);
    switch (row) {
    case COUNT_ROW: {
        if (v < 1 || v > MAX_SECTIONS) return false;
        const int new_count = static_cast<int>(v);
        if (new_count > count) {
            clear_lower_screen(201, labels);
            _settextposition(15, 1);
            PiecewiseCharacteristic grown = r;
            if (!ask_section_ends(grown, count + 1, new_count, labels)) return false;
            r = grown;
        }
        r.header[0] = static_cast<int16_t>(new_count);
        section = static_cast<int16_t>(std::min<int>(section, new_count));
        return true;
    }
    case SECTION_ROW:
        if (v < 1 || v > count) return false;
        section = static_cast<int16_t>(v);
        return true;
    case DEGREE_ROW:
        if (v < 0 || v > MAX_SECTION_DEGREE) return false;
        r.header[static_cast<size_t>(section)] = static_cast<int16_t>(v);
        return true;
    case START_ROW:
        if (!(v < end_of(r, section))) return false;
        start_of(r, section) = static_cast<float>(v);
        if (section > 1) {
            end_of(r, section - 1) = static_cast<float>(v);
            show_hint(section);
        }
        return true;
    case END_ROW:
        if (!(v > start_of(r, section))) return false;
        end_of(r, section) = static_cast<float>(v);
        next_start_of(r, section) = static_cast<float>(v);
        if (section < count) show_hint(section);
        return true;
    default: return false;
    }
}

// The main loop over the record; the section count when the user leaves.
int16_t run_builder(PiecewiseCharacteristic& r, const CharacteristicLabels& labels, int16_t results_to_files) {
    int16_t row = COUNT_ROW, section = 1;
    int16_t mx = 100, my = 217;
    PointTable points;
    bool lower_screen_used = true;  // written over by a dialog, a table or prompts: cleared at the next turn
    for (;;) {
        if (lower_screen_used) clear_lower_screen(201, labels);
        lower_screen_used = false;
        section = static_cast<int16_t>(std::clamp(static_cast<int>(section), 1, std::max(count_of(r), 1)));
        draw_builder_screen(r, labels, row, section);

        const auto text_row = static_cast<int16_t>(FIRST_TEXT_ROW + row);
        double entered = 0;
        int16_t key;
        if (row <= DEGREE_ROW) {
            int16_t v = row == COUNT_ROW ? r.header[0] : row == SECTION_ROW ? section : r.header[static_cast<size_t>(section)];
            key = edit_builder_int(v, 0, VALUE_COLUMN, text_row, mx, my, CURRENT_COLOUR, ENTRY_COLOUR, use_mouse);
            entered = v;
        } else if (row <= END_ROW) {
            entered = row == START_ROW ? start_of(r, section) : end_of(r, section);
            key = edit_builder_real(entered, 0, VALUE_COLUMN, text_row, mx, my, CURRENT_COLOUR, ENTRY_COLOUR, use_mouse);
        } else {
            int16_t ordinary = 0;
            key = toolkit::get_key_or_click_graph(use_mouse, &mx, &my, &ordinary, -1, 0, 0, 0);
        }

        bool act = key == toolkit::CELL_ENTER;
        switch (key) {
        case toolkit::CELL_LEFT_CLICK:
            if (mx <= ROW_CLICK_RIGHT && my >= ROW_CLICK_TOP && (my - ROWS_TOP) / 14 < ROW_COUNT) {
                row = static_cast<int16_t>((my - ROWS_TOP) / 14);
                act = row >= VALUES_ROW;
            }
            break;
        case toolkit::CELL_DOWN: row = static_cast<int16_t>((row + 1) % ROW_COUNT); break;
        case toolkit::CELL_UP: row = static_cast<int16_t>((row + ROW_COUNT - 1) % ROW_COUNT); break;
        case toolkit::CELL_ESC: return static_cast<int16_t>(count_of(r));
        default: break;
        }
        if (!act) continue;

        switch (row) {
        case VALUES_ROW:
            sample_points(r, section, points);
            edit_point_values(points, degree_of(r, section), labels, mx, my);
            fit_section(r, section, points);
            lower_screen_used = true;
            break;
        case FIT_ROW:
            sample_points(r, section, points);
            fit_section(r, section, points);
            break;
        case PRINT_ROW:
            output_characteristic(r, labels, results_to_files);
            lower_screen_used = true;
            break;
        case EXIT_ROW: return static_cast<int16_t>(count_of(r));
        default:
            // A count that grows asks the new ends over the rows.
            if (row == COUNT_ROW) lower_screen_used = true;
            if (take_entry(r, row, section, entered, labels)) ++row;
            break;
        }
    }
}

// Whether the compression record is formed anew (" Формировать") or copied (" Копировать", Esc).
bool form_compression_record() {
    text_at(16, 40, 15, " Характеристику для сжатия:"_cp866);
    const char* const items[] = {" Формировать"_cp866, " Копировать"_cp866};
    for (;;) {
        int16_t sel = 0;
        toolkit::graph_menu(&sel, items, 0, 1, 13, 389, 225, 1, 0, 1, 0, use_mouse, 4, 1, 15, 14);
        if (sel <= 2) return sel == 0;  // a function key asks again
    }
}

}  // namespace

void sample_section_points(const PiecewiseCharacteristic& record, int s, std::array<double, 4>& x,
                           std::array<double, 4>& y) {
    if (s < 1 || s > MAX_SECTIONS) return;
    const int degree = degree_of(record, s);
    const double start = record.value[static_cast<size_t>(6 * s - 5)], end = record.value[static_cast<size_t>(6 * s - 4)];
    const double h = (end - start) / (degree == 0 ? 1 : degree);
    for (int p = 0; p <= degree; ++p) {
        x[static_cast<size_t>(p)] = start + p * h;
        y[static_cast<size_t>(p)] = evaluate_characteristic(x[static_cast<size_t>(p)], s, record);
    }
}

void draw_builder_screen(const PiecewiseCharacteristic& record, const CharacteristicLabels& labels, int16_t row,
                         int16_t section) {
    double max = 0, min = 0;
    const int16_t drawn = draw_characteristic(record.header[0], record, GRAPH_SAMPLES, GRAPH_FRAME, GRAPH_CURVE,
                                              GRAPH_NUMBERS, 0, GRAPH_TOP, toolkit::screen_max_x, GRAPH_BOTTOM, 0, max, min);
    if (drawn == CHARACTERISTIC_SECTION_TOO_SHORT) text_at(8, 24, 12, " Есть участок с нулевой длиной "_cp866);
    if (drawn == CHARACTERISTIC_EMPTY_RANGE) text_at(8, 24, 12, " Неверно задан аргумент "_cp866);

    const char* const labels_of_rows[ROW_COUNT] = {
        " Количество участков    ="_cp866, " Формируемый участок    ="_cp866, " Степень полинома       ="_cp866,
        labels.start_label,                labels.end_label,                  " Значения функции"_cp866,
        " Построить полином"_cp866,        " П е ч а т ь"_cp866,              " B ы x o д"_cp866,
    };
    const size_t s = static_cast<size_t>(std::clamp<int>(section, 1, MAX_SECTIONS));
    for (int r = 0; r < ROW_COUNT; ++r) {
        const int16_t colour = r == row ? CURRENT_COLOUR : LABEL_COLOUR;
        const auto text_row = static_cast<int16_t>(FIRST_TEXT_ROW + r);
        text_at(text_row, 1, colour, labels_of_rows[r]);
        char value[32] = "";
        switch (r) {
        case COUNT_ROW: std::snprintf(value, sizeof value, "%6d", record.header[0]); break;
        case SECTION_ROW: std::snprintf(value, sizeof value, "%6d", section); break;
        case DEGREE_ROW: std::snprintf(value, sizeof value, "%6d", record.header[s]); break;
        case START_ROW: std::snprintf(value, sizeof value, "%12.4e", static_cast<double>(record.value[6 * s - 5])); break;
        case END_ROW: std::snprintf(value, sizeof value, "%12.4e", static_cast<double>(record.value[6 * s - 4])); break;
        default: continue;
        }
        text_at(text_row, VALUE_COLUMN, colour, value);
    }
}

int16_t build_characteristic(int16_t edit, int16_t link, int16_t kind, int16_t record_index, EditorModel& model,
                             int16_t results_to_files) {
    if (kind < STIFFNESS_IN_TENSION || kind > DAMPING_IN_COMPRESSION) return 0;
    if (record_index < 0 || record_index >= CHARACTERISTIC_RECORD_COUNT) return 0;
    PiecewiseCharacteristic& r = model.characteristics[static_cast<size_t>(record_index)];
    const CharacteristicLabels labels = set_characteristic_labels(kind);

    toolkit::init_graphics_ega43(false);
    // The pointer may still move within the range of the screen the mouse was found on.
    if (use_mouse != 0) toolkit::pointer_set_range(0, toolkit::screen_max_x, 0, toolkit::screen_max_y);
    select_plot_font();
    text_at(24, 40, 7, labels.hints[0]);
    text_at(25, 40, 7, labels.hints[1]);
    char title[96];
    std::snprintf(title, sizeof title, "%s характеристика %s связи %d"_cp866, labels.kind_word, labels.direction_word,
                  link);
    text_at(1, 16, 10, title);
    if (edit == NEW_CHARACTERISTIC && !ask_new_record(r, labels)) return 0;
    return run_builder(r, labels, results_to_files);
}

void build_characteristic_set(int16_t link, EditorModel& model, int16_t results_to_files) {
    if (link < 1 || link > model.link_count()) return;
    const int16_t k = model.links[static_cast<size_t>(link)].link_kind;
    if (k < 0 || k > MAX_LINK_KIND) return;
    auto& records = model.characteristics;
    for (const int16_t tension_kind : {STIFFNESS_IN_TENSION, DAMPING_IN_TENSION}) {
        const auto tension = static_cast<int16_t>(k + tension_kind - 1);
        while (build_characteristic(NEW_CHARACTERISTIC, link, tension_kind, tension, model, results_to_files) <= 0) {
        }
        const auto compression = static_cast<int16_t>(tension + 1);
        if (!form_compression_record() ||
            build_characteristic(NEW_CHARACTERISTIC, link, static_cast<int16_t>(tension_kind + 1), compression, model,
                                 results_to_files) == 0)
            records[static_cast<size_t>(compression)] = records[static_cast<size_t>(tension)];
    }
}

}  // namespace zeltra
