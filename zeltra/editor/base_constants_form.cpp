/*
 * Lets the user edit eight whole-number model dimensions in place on a text screen and hands them
 * back once confirmed. The record is first turned into an array in row order, and the same row
 * number then picks a value, its limits, its label and its screen line. The input loop works on a
 * private copy of that array, testing each typed value before storing it and the whole set again
 * on leaving. The caller's array changes after a confirmed exit and on no other path, and the
 * caller then turns it back into a record.
 */
#include "zeltra/editor/base_constants_form.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "dos/toolkit/context.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/number_cell.h"
#include "dos/toolkit/text_frames.h"
#include "dos/toolkit/text_menu.h"
#include "dos/toolkit/text_video.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "zeltra/editor/help_start.h"
#include "zeltra/editor/number_cells.h"

namespace zeltra {

// The order must follow BaseConstantRow, since the row number picks the label. A missing entry
// would be a null pointer, which the length scan in enter_base_constants cannot take. The header's
// extern declaration gives this const array external linkage.
const BaseConstantLabels base_constant_labels = {
    "Количество узлов"_cp866,
    "Kоличество связей, описываемых полиномами"_cp866,
    "Cтепень полиномов жесткости"_cp866,
    "Cтепень полиномов демпфирования"_cp866,
    "Kоличество связей, описываемых по участкам"_cp866,
    "Kоличество различных 'стандарных' нагрузок"_cp866,
    "Kоличество нагрузок,  задаваемых таблицами"_cp866,
    "Наибольшее число точек в таблицах"_cp866,
};

// The list is positional, so it must keep the order of BaseConstantRow. Two swapped fields would
// still compile and would trade values on the form, while base_constants_from reads by row name.
BaseConstantValues base_constant_values(const BaseConstants& b) {
    return {b.node_count,         b.polynomial_link_count, b.stiffness_degree,   b.damping_degree,
            b.piecewise_link_count, b.standard_load_count, b.table_load_count, b.max_table_length};
}

BaseConstants base_constants_from(const BaseConstantValues& v) {
    BaseConstants b;
    b.node_count = v[ROW_NODES];
    b.polynomial_link_count = v[ROW_POLYNOMIAL_LINKS];
    b.stiffness_degree = v[ROW_STIFFNESS_DEGREE];
    b.damping_degree = v[ROW_DAMPING_DEGREE];
    b.piecewise_link_count = v[ROW_PIECEWISE_LINKS];
    b.standard_load_count = v[ROW_STANDARD_LOADS];
    b.table_load_count = v[ROW_TABLE_LOADS];
    b.max_table_length = v[ROW_TABLE_LENGTH];
    return b;
}

BaseConstantForm set_base_constant_limits(const BaseConstants& current) {
    BaseConstantForm form;
    form.values = base_constant_values(current);
    // The copy runs for the length of the source, so BASE_CONSTANT_LIMITS must hold no more than
    // the eight entries that form.limits has room for.
    std::copy(BASE_CONSTANT_LIMITS.begin(), BASE_CONSTANT_LIMITS.end(), form.limits.begin());
    return form;
}

// Both limits are inclusive. The two link rows are tested against each other's present value, so
// with a capacity of 50, say, 30 and 21 fail on either row. To give one kind more room when the
// storage is full, the other count has to be lowered first. The sum is worked out in int, so two
// int16_t values cannot overflow it.
bool base_constant_acceptable(const BaseConstantValues& values, const BaseConstantLimits& limits, int row) {
    const int16_t v = values[static_cast<size_t>(row)];
    if (v < limits[static_cast<size_t>(row)].min || v > limits[static_cast<size_t>(row)].max) return false;
    // The link storage holds both kinds of links together.
    if (row == ROW_POLYNOMIAL_LINKS || row == ROW_PIECEWISE_LINKS)
        return values[ROW_POLYNOMIAL_LINKS] + values[ROW_PIECEWISE_LINKS] <= LINK_CAPACITY;
    return true;
}

namespace {

constexpr uint16_t FIELD_CURSOR = 0x0D8E;
constexpr uint16_t INVALID_TICKS = 38;
// Lines below the eight values.
constexpr int HELP_LINE = BASE_CONSTANT_COUNT;
constexpr int EXIT_LINE = BASE_CONSTANT_COUNT + 1;
constexpr int LINE_COUNT = BASE_CONSTANT_COUNT + 2;

// Where everything of the form stands, from its top left and its longest label.
struct Layout {
    int16_t top, left, label_width;
    // References, not copies: a Layout must not outlive the arguments of the enter_base_constants
    // call that builds it.
    const BaseConstantColours& colours;
    const BaseConstantLabels& labels;

    // With left 10 and label_width 42, lines cover columns 12 to 61, the six digits stand in 56 to
    // 61 and the right edge is 63. These widths depend on each other and on the padding in
    // draw_line, so change them together.
    int16_t right() const { return static_cast<int16_t>(left + label_width + 11); }
    // Ten lines plus the two edges: with top 5, the lines take rows 6 to 15 and the bottom edge is
    // row 16.
    int16_t bottom() const { return static_cast<int16_t>(top + LINE_COUNT + 1); }
    int16_t line_row(int line) const { return static_cast<int16_t>(top + 1 + line); }
    int16_t line_column() const { return static_cast<int16_t>(left + 2); }
    int16_t line_width() const { return static_cast<int16_t>(label_width + 8); }
    int16_t value_column() const { return static_cast<int16_t>(left + label_width + 4); }
    // Centres a nine-character hint on the top edge: left 10 and label_width 42 give column 32, so
    // the hint covers 32 to 40 of a form spanning 10 to 63.
    int16_t hint_column() const { return static_cast<int16_t>(left + (10 + label_width) / 2 - 4); }
};

const char* line_label(const Layout& at, int line) {
    if (line == HELP_LINE) return "Помощь"_cp866;
    if (line == EXIT_LINE) return "Bыxoд"_cp866;
    return at.labels[static_cast<size_t>(line)];
}

// A line across the form: a blank, its label, and for the eight values the value ("%6d").
void draw_line(const Layout& at, const BaseConstantValues& values, int line, bool current) {
    if (current)
        toolkit::text_set_colours(at.colours.current_foreground, at.colours.current_background);
    else
        toolkit::text_set_colours(at.colours.form_foreground, at.colours.form_background);
    std::string text(1, ' ');
    text += line_label(at, line);
    // Pads to the leading blank, the longest label and one more blank, so the digits begin exactly
    // at value_column, where the edit cell is opened.
    text.resize(static_cast<size_t>(at.label_width + 2), ' ');
    if (line < BASE_CONSTANT_COUNT) {
        char value[16];
        // Six places hold any int16_t, even -32768, so the value never outgrows its column.
        std::snprintf(value, sizeof value, "%6d", values[static_cast<size_t>(line)]);
        text += value;
    }
    toolkit::text_put_field(at.line_row(line), at.line_column(), text.c_str(), at.line_width());
}

void draw_form(const Layout& at, const BaseConstantValues& values, int current, const BaseConstantNote& note) {
    // text_window takes column before row, while text_put takes row before column. The full-screen
    // window comes first because it wipes what was there, and the form's window comes after the
    // note, so it covers a note placed under it.
    toolkit::text_window(1, 1, 80, 25, -1, at.colours.screen_background, at.colours.screen_frame, 0, toolkit::code_table);
    toolkit::text_set_colours(at.colours.title, at.colours.screen_background);
    toolkit::text_put(2, 29, "Ввод базовых констант."_cp866);
    if (note.text != nullptr) {
        toolkit::text_set_colours(note.colour, at.colours.screen_background);
        toolkit::text_put(note.row, note.column, note.text);
    }
    toolkit::text_window(at.left, at.top, at.right(), at.bottom(), -1, at.colours.form_background,
                         at.colours.form_foreground, 0, toolkit::code_table);
    for (int line = 0; line < LINE_COUNT; ++line) draw_line(at, values, line, line == current);
}

// " Недопустимое значение " blinking over the exit line, then the exit line as it was.
void show_invalid(const Layout& at) {
    toolkit::text_set_colours(static_cast<int16_t>(at.colours.current_foreground + 16), at.colours.current_background);
    toolkit::text_put(at.line_row(EXIT_LINE), at.line_column(), " Недопустимое значение "_cp866);
    toolkit::wait_ticks(INVALID_TICKS);
    toolkit::text_set_colours(at.colours.form_foreground, at.colours.form_background);
    toolkit::text_put(at.line_row(EXIT_LINE), at.line_column(), "  Bыxoд                 "_cp866);
}

// The line a click at (column, row) lies on, or -1 for a click outside the form's lines.
int clicked_line(const Layout& at, int16_t column, int16_t row) {
    if (column < at.left || column > at.right()) return -1;
    const int line = row - at.line_row(0);
    return line >= 0 && line < LINE_COUNT ? line : -1;
}

bool confirm_changes() {
    toolkit::text_window(18, 18, 62, 20, -1, 5, 15, 0, toolkit::code_table);
    toolkit::text_set_colours(14, 5);
    toolkit::text_put(19, 20, "Изменения в данных:"_cp866);
    const char* const answers[] = {" Подтверждаю "_cp866, "  Нет  "_cp866};
    int16_t choice = 0;
    toolkit::text_menu_bar(&choice, answers, 0, 1, 40, 19, 0, 0, toolkit::use_mouse, 4, 5, 14, 15);
    // Index 0 is the confirming answer; any other index leaves the caller's values alone.
    return choice == 0;
}

}  // namespace

int16_t enter_base_constants(BaseConstantValues& values, const BaseConstantLimits& limits,
                             const BaseConstantLabels& labels, int16_t top_row, int16_t left_column,
                             const BaseConstantColours& colours, const BaseConstantNote& note) {
    BaseConstantValues work = values;
    const uint16_t saved_cursor = toolkit::get_cursor_shape();
    size_t longest = 0;
    // CP866 uses one byte per character, so strlen gives the width in screen columns.
    for (const char* label : labels) longest = std::max(longest, std::strlen(label));
    const Layout at{top_row, left_column, static_cast<int16_t>(longest), colours, labels};

    int current = 0;
    // Counts accepted entries, not rows that differ: storing the same row twice counts 2.
    int16_t changes = 0;
    draw_form(at, work, current, note);
    // The old line is redrawn unmarked while current still names it, then the new one is marked.
    // Adding LINE_COUNT before the remainder wraps both ways: -1 becomes 9, the exit line, and 10
    // becomes 0.
    const auto move_to = [&](int line) {
        draw_line(at, work, current, false);
        current = (line + LINE_COUNT) % LINE_COUNT;
        draw_line(at, work, current, true);
    };
    const auto help = [&] {
        start_help();
        draw_form(at, work, current, note);
    };
    // Typed values were tested when stored, so a failure here comes from a value the caller passed
    // in. The first such row ends the form with result 1 and without a confirmation, and entries
    // made so far are dropped with the working copy.
    const auto leave = [&]() -> int16_t {
        for (int line = 0; line < BASE_CONSTANT_COUNT; ++line) {
            if (base_constant_acceptable(work, limits, line)) continue;
            move_to(line);
            show_invalid(at);
            toolkit::set_cursor_shape(saved_cursor);
            return BASE_CONSTANTS_OUT_OF_RANGE;
        }
        int16_t result = BASE_CONSTANTS_UNCHANGED;
        toolkit::set_cursor_shape(toolkit::cursor_hidden);
        if (changes > 0 && confirm_changes()) {
            values = work;
            // Three stored entries return -3. A refusal returns 0, the same as no entries at all.
            result = static_cast<int16_t>(-changes);
        }
        toolkit::set_cursor_shape(saved_cursor);
        return result;
    };

    for (;;) {
        // Needed on each turn, because draw_line leaves the current line's colours set. Both hints
        // are nine characters wide, so either fully overwrites the other.
        toolkit::text_set_colours(at.colours.form_foreground, at.colours.form_background);
        const bool value_line = current < BASE_CONSTANT_COUNT;
        toolkit::text_put(at.top, at.hint_column(), value_line ? " Bводите "_cp866 : " <Enter> ");
        int16_t click_column = at.value_column(), click_row = at.line_row(current);
        int16_t key = 0;
        if (value_line) {
            toolkit::set_cursor_shape(FIELD_CURSOR);
            // The cell edits a copy, so leaving the line by an arrow, a click or Esc drops digits
            // that were not entered.
            int16_t typed = work[static_cast<size_t>(current)];
            key = edit_constant_cell(typed, 0, at.value_column(), at.line_row(current), click_column, click_row,
                                     at.colours.current_background, 15, at.colours.current_background,
                                     at.colours.current_foreground, toolkit::use_mouse);
            if (key == toolkit::CELL_ENTER) {
                // The whole array is tried, not just the one value, because a link row is judged
                // together with the other link row.
                BaseConstantValues tried = work;
                tried[static_cast<size_t>(current)] = typed;
                if (base_constant_acceptable(tried, limits, current)) {
                    work = tried;
                    ++changes;
                    move_to(current + 1);
                } else {
                    // Puts the stored value back over the refused digits.
                    draw_line(at, work, current, true);
                    show_invalid(at);
                }
                continue;
            }
        } else {
            toolkit::set_cursor_shape(toolkit::cursor_hidden);
            key = toolkit::get_key_or_click_text(toolkit::use_mouse, &click_column, &click_row, 0);
        }
        switch (key) {
            case toolkit::CELL_LEFT_CLICK: {
                const int line = clicked_line(at, click_column, click_row);
                if (line < 0) break;
                // Moving comes before the action, so the redraw after help marks the clicked line.
                // A click on a value line just selects it, while one on the help or exit line acts
                // at once.
                move_to(line);
                if (line == HELP_LINE) help();
                if (line == EXIT_LINE) return leave();
                break;
            }
            case toolkit::key_up: move_to(current - 1); break;
            case toolkit::key_down: move_to(current + 1); break;
            case toolkit::key_escape: return leave();
            case toolkit::key_f1: help(); break;  // the value lines' cell takes no F1
            case toolkit::key_enter:  // the help and exit lines
                if (current == HELP_LINE) help();
                if (current == EXIT_LINE) return leave();
                break;
            default: break;  // Esc after typing, the other keys and a right click keep the line
        }
    }
}

}  // namespace zeltra
