#include "zeltra/analysis/number_table.h"

#include "dos/toolkit/number_text.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/low_level.h"
#include "platform/dos/program_start.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"

namespace zeltra {

namespace {

using namespace graph;
using toolkit::get_key_or_click_text;
using toolkit::pointer_hide;
using toolkit::pointer_show;

constexpr int LABEL_WIDTH = 5;   // "%4d."
constexpr int CELL_OFFSET = 6;   // first value column from the left frame column
constexpr int MAX_CELL_TEXT = 12;

void put_text(int row, int column, const std::string& text) {
    _settextposition(static_cast<short>(row), static_cast<short>(column));
    _outtext(text.c_str());
}

void set_colours(int foreground, int background) {
    _settextcolor(static_cast<short>(foreground));
    _setbkcolor(background);
}

int last_row(const NumberTable& t) { return t.first_index + t.rows - 1; }

bool is_support_cell(const NumberTable& t, int row, int column) {
    if (t.support_flag != 1 || column != 1) return false;
    if (row < 0 || static_cast<size_t>(row) >= t.node_codes.size()) return false;
    return t.node_codes[static_cast<size_t>(row)] < 1;
}

float cell_value(const NumberTable& t, int row, int column) {
    const long e = number_table_element(t, row, column);
    return e < 0 ? 0.0f : t.data[static_cast<size_t>(e)];
}

int cell_row(const NumberTableGeometry& g, const NumberTableScroll& s, int row) {
    return g.first_cell_row + row - s.first_row;
}

int last_visible_row(const NumberTableGeometry& g, const NumberTableScroll& s) { return s.first_row + g.visible_rows - 1; }

int middle_row(const NumberTable& t) { return (t.top_row + t.bottom_row) / 2; }

// The frame, the exit label, the title and the scroll bar: everything but the cells.
void draw_frame(const NumberTable& t, const NumberTableGeometry& g, const char* exit_label) {
    const int c0 = t.left_column;
    number_table_frame(t.mouse, static_cast<int16_t>(c0), t.top_row, static_cast<int16_t>(g.right_column - c0 - 1),
                       static_cast<int16_t>(g.inner_height), t.frame_colour, t.background, 1);
    set_colours(t.frame_colour, t.background);
    put_text(t.bottom_row, c0 + (g.right_column - c0) / 2 - 6, exit_label);
    if (!t.title.empty()) {
        const int column = c0 + (NUMBER_CELL_WIDTH * g.shown_columns - static_cast<int>(t.title.size())) / 2 + 5;
        put_text(t.top_row, std::max(column, c0 + 1), t.title);
    }
    if (g.scroll_bar) {
        put_text(t.top_row + 4, g.right_column, "\x18");
        put_text(t.bottom_row - 4, g.right_column, "\x19");
        for (int r = t.top_row + 5; r <= t.bottom_row - 5; ++r) put_text(r, g.right_column, "\xB1");
    }
}

enum class Move { up, down, left, right };

// Moves the editor's current cell, scrolling the visible part when the cell leaves it; true when the
// visible part changed and must be drawn again.
bool move_current(const NumberTable& t, const NumberTableGeometry& g, NumberTableScroll& s, int& row, int& column,
                  Move move) {
    switch (move) {
        case Move::down:
            if (row >= last_row(t)) return false;
            ++row;
            if (row > last_visible_row(g, s)) {
                ++s.first_row;
                return true;
            }
            return false;
        case Move::up:
            if (row <= t.first_index) return false;
            --row;
            if (row < s.first_row) {
                --s.first_row;
                return true;
            }
            return false;
        case Move::right:
            if (column >= t.columns) return false;
            ++column;
            if (column > s.first_column + g.shown_columns - 1) {
                ++s.first_column;
                return true;
            }
            return false;
        case Move::left:
            if (column <= 1) return false;
            --column;
            if (column < s.first_column) {
                --s.first_column;
                return true;
            }
            return false;
    }
    return false;
}

// The view scrolls without a current cell: the visible rows and shown columns move by one.
bool scroll_view(const NumberTable& t, const NumberTableGeometry& g, NumberTableScroll& s, Move move) {
    switch (move) {
        case Move::down:
            if (last_visible_row(g, s) >= last_row(t)) return false;
            ++s.first_row;
            return true;
        case Move::up:
            if (s.first_row <= t.first_index) return false;
            --s.first_row;
            return true;
        case Move::right:
            if (s.first_column + g.shown_columns - 1 >= t.columns) return false;
            ++s.first_column;
            return true;
        case Move::left:
            if (s.first_column <= 1) return false;
            --s.first_column;
            return true;
    }
    return false;
}

// Where the pointer goes when the next wait starts: where the user last clicked.
int16_t pointer_column = 1;
int16_t pointer_row = 1;

}  // namespace

NumberTableGeometry number_table_geometry(const NumberTable& t) {
    NumberTableGeometry g;
    const int c0 = t.left_column;
    const int fit = (71 - c0) / NUMBER_CELL_WIDTH;
    if (fit < t.columns) {
        g.shown_columns = std::max(fit, 0);
        g.header_row = true;
    } else {
        g.shown_columns = t.columns;
    }
    g.right_column = c0 + NUMBER_CELL_WIDTH * g.shown_columns + 8;
    g.inner_height = std::max(t.bottom_row - t.top_row - 1, 0);
    // The header row takes one of the inner rows, so that no table row falls on the bottom frame line.
    const int room = std::max(g.inner_height - (g.header_row ? 1 : 0), 0);
    g.visible_rows = std::clamp(static_cast<int>(t.rows), 0, room);
    g.first_cell_row = t.top_row + (g.header_row ? 2 : 1);
    g.scroll_bar = t.bottom_row - t.top_row > 15 && t.rows > room;
    return g;
}

long number_table_element(const NumberTable& t, int row, int column) {
    if (row < t.first_index || row > last_row(t) || column < 1 || column > t.columns) return -1;
    const long e = t.layout == TABLE_COLUMN_MAJOR ? row + static_cast<long>(t.rows) * (column - 1)
                                                  : t.first_index + static_cast<long>(t.columns) * (row - t.first_index) +
                                                        column - 1;
    return e < static_cast<long>(t.data.size()) ? e : -1;
}

std::string number_cell_text(float value) {
    if (value == 0.0f) return "      0.     ";
    char text[64];
    std::snprintf(text, sizeof text, "%13.4e", static_cast<double>(value));
    return text;
}

int number_cell_column(const NumberTable& t, const NumberTableScroll& s, int column) {
    return t.left_column + CELL_OFFSET + NUMBER_CELL_WIDTH * (column - s.first_column);
}

void number_table_frame(int16_t mouse, int16_t column, int16_t row, int16_t inner_width, int16_t inner_height,
                        int16_t foreground, int16_t background, int16_t glyph_table) {
    // top-left, top-right, bottom-right, bottom-left, horizontal, left vertical, right vertical
    std::array<char, 7> g = {'\xC9', '\xBB', '\xBC', '\xC8', '\xCD', '\xBA', '\xBA'};
    if (glyph_table == 2) {
        g[1] = '\xD7';
        g[2] = '\xD8';
        g[6] = '\xC7';
    } else if (glyph_table == 0) {
        g = {'\x90', '\x91', '\x92', '\x93', '\x94', '\x95', '\x95'};
    }
    if (inner_width < 0 || inner_height < 0) return;
    if (mouse) pointer_hide();
    set_colours(foreground, background);
    const std::string horizontal(static_cast<size_t>(inner_width), g[4]);
    put_text(row, column, g[0] + horizontal + g[1]);
    const std::string inside = g[5] + std::string(static_cast<size_t>(inner_width), ' ') + g[6];
    for (int r = row + 1; r <= row + inner_height; ++r) put_text(r, column, inside);
    put_text(row + inner_height + 1, column, g[3] + horizontal + g[2]);
    if (mouse) pointer_show();
}

void number_cell_show(float value, int16_t column, int16_t row, int16_t background, int16_t foreground, int16_t mouse) {
    if (mouse) pointer_hide();
    set_colours(foreground, background);
    put_text(row, column, number_cell_text(value));
    if (mouse) pointer_show();
}

void number_table_draw(const NumberTable& t, const NumberTableScroll& s) {
    const NumberTableGeometry g = number_table_geometry(t);
    if (t.mouse) pointer_hide();
    set_colours(t.cell_colour, t.background);
    if (g.header_row) {
        const std::string blank(static_cast<size_t>(NUMBER_CELL_WIDTH), ' ');
        for (int k = 0; k < g.shown_columns; ++k) {
            const int column = s.first_column + k;
            char number[16];
            std::snprintf(number, sizeof number, "%d", column);
            const int at = number_cell_column(t, s, column);
            put_text(t.top_row + 1, at, blank);
            put_text(t.top_row + 1, at + 6, number);
        }
    }
    for (int k = 0; k < g.visible_rows; ++k) {
        const int row = s.first_row + k;
        char label[16];
        std::snprintf(label, sizeof label, "%4d.", row);
        put_text(g.first_cell_row + k, t.left_column + 1, std::string(label).substr(0, LABEL_WIDTH));
        for (int j = 0; j < g.shown_columns; ++j) {
            const int column = s.first_column + j;
            const int at = number_cell_column(t, s, column);
            if (is_support_cell(t, row, column)) {
                char text[64];
                std::snprintf(text, sizeof text, "%13s", t.support_text.c_str());
                put_text(g.first_cell_row + k, at, std::string(text).substr(0, NUMBER_CELL_WIDTH));
            } else {
                put_text(g.first_cell_row + k, at, number_cell_text(cell_value(t, row, column)));
            }
        }
    }
    if (t.mouse) pointer_show();
}

void number_table_view(int16_t interactive, const NumberTable& t) {
    const NumberTableGeometry g = number_table_geometry(t);
    NumberTableScroll s{t.first_index, 1};
    draw_frame(t, g, interactive ? " <Ecs> - выход "_cp866 : " <Ecs> - exit ");
    number_table_draw(t, s);
    if (!interactive) return;
    for (;;) {
        const int key = get_key_or_click_text(t.mouse, &pointer_column, &pointer_row, static_cast<int16_t>(g.right_column));
        bool changed = false;
        switch (key) {
            case 27:
                return;
            case 80: changed = scroll_view(t, g, s, Move::down); break;
            case 72: changed = scroll_view(t, g, s, Move::up); break;
            case 77: changed = scroll_view(t, g, s, Move::right); break;
            case 75: changed = scroll_view(t, g, s, Move::left); break;
            case 0:
                if (pointer_column == g.right_column) {
                    if (pointer_row < middle_row(t)) changed = scroll_view(t, g, s, Move::up);
                    if (pointer_row > middle_row(t)) changed = scroll_view(t, g, s, Move::down);
                } else if (pointer_row == t.bottom_row && pointer_column > t.left_column + CELL_OFFSET &&
                           pointer_column < g.right_column - 2) {
                    return;
                }
                break;
            default:
                break;
        }
        if (changed) number_table_draw(t, s);
    }
}

int16_t number_table_edit(NumberTable& t) {
    const NumberTableGeometry g = number_table_geometry(t);
    NumberTableScroll s{t.first_index, 1};
    draw_frame(t, g, " <Ecs> - exit ");
    number_table_draw(t, s);
    int16_t confirmed = 0;
    int row = t.first_index;
    int column = 1;
    if (t.rows < 1 || t.columns < 1 || g.shown_columns < 1 || g.visible_rows < 1) {
        // Nothing to enter: wait for the way out only.
        for (;;) {
            const int key = get_key_or_click_text(t.mouse, &pointer_column, &pointer_row, 0);
            if (key == 27 || (key == 0 && pointer_row == t.bottom_row)) return confirmed;
        }
    }
    for (;;) {
        const int16_t at_column = static_cast<int16_t>(number_cell_column(t, s, column));
        const int16_t at_row = static_cast<int16_t>(cell_row(g, s, row));
        int key;
        if (is_support_cell(t, row, column)) {
            key = get_key_or_click_text(t.mouse, &pointer_column, &pointer_row, static_cast<int16_t>(g.right_column));
            if (key == CELL_ENTER) key = CELL_DOWN;  // a support cell confirms no value
        } else {
            const long e = number_table_element(t, row, column);
            float value = e < 0 ? 0.0f : t.data[static_cast<size_t>(e)];
            key = number_cell_edit(value, 0, at_column, at_row, pointer_column, pointer_row, t.entry_background,
                                   t.cell_colour, t.background, t.cell_colour, static_cast<int16_t>(g.right_column),
                                   t.mouse);
            if (e >= 0) t.data[static_cast<size_t>(e)] = value;
            if (key == CELL_ENTER) ++confirmed;
        }
        bool changed = false;
        switch (key) {
            case CELL_ESC:
                return confirmed;
            case CELL_ENTER:
            case CELL_DOWN: changed = move_current(t, g, s, row, column, Move::down); break;
            case CELL_UP: changed = move_current(t, g, s, row, column, Move::up); break;
            case CELL_RIGHT: changed = move_current(t, g, s, row, column, Move::right); break;
            case CELL_LEFT: changed = move_current(t, g, s, row, column, Move::left); break;
            case CELL_LEFT_CLICK: {
                const int c = pointer_column;
                const int r = pointer_row;
                if (c == g.right_column) {
                    if (r < middle_row(t)) changed = move_current(t, g, s, row, column, Move::up);
                    if (r > middle_row(t)) changed = move_current(t, g, s, row, column, Move::down);
                } else if (r == t.bottom_row && c > t.left_column && c < g.right_column) {
                    return confirmed;
                } else {
                    const int first_cell_column = t.left_column + CELL_OFFSET;
                    const int k = r - g.first_cell_row;
                    const int j = c - first_cell_column;
                    if (k >= 0 && k < g.visible_rows && j >= 0 && j < NUMBER_CELL_WIDTH * g.shown_columns &&
                        s.first_row + k <= last_row(t)) {
                        row = s.first_row + k;
                        column = s.first_column + j / NUMBER_CELL_WIDTH;
                    }
                }
                break;
            }
            default:  // Tab, a right click, Esc after typing: stay on the cell
                break;
        }
        if (changed) number_table_draw(t, s);
    }
}

int16_t number_cell_edit(float& value, int16_t repeat_flag, int16_t column, int16_t row, int16_t& click_column,
                         int16_t& click_row, int16_t entry_background, int16_t entry_foreground,
                         int16_t normal_background, int16_t normal_foreground, int16_t right_frame_column,
                         int16_t mouse) {
    const float old_value = value;
    const auto echo = [&](int at, const std::string& text) {
        if (mouse) pointer_hide();
        set_colours(entry_foreground, entry_background);
        put_text(row, at, text);
        if (mouse) pointer_show();
    };
    number_cell_show(value, column, row, entry_background, entry_foreground, mouse);
    toolkit::NumberText field(toolkit::NumberKind::real, MAX_CELL_TEXT);
    const std::string& text = field.text();
    for (;;) {
        const int key = get_key_or_click_text(mouse, &click_column, &click_row, right_frame_column);
        switch (key) {
            case 27:
                number_cell_show(old_value, column, row, normal_background, normal_foreground, mouse);
                return text.empty() ? CELL_ESC : CELL_ESC_TYPED;
            case 13: {
                const auto typed = toolkit::parse_real(text, true);
                if (text.empty() || !typed) break;
                if (repeat_flag && *typed == 0.0) {
                    echo(column, std::string(NUMBER_CELL_WIDTH, ' '));
                    field.clear();
                    break;
                }
                value = static_cast<float>(*typed);
                number_cell_show(value, column, row, normal_background, normal_foreground, mouse);
                return CELL_ENTER;
            }
            case 8:
            case 83:
                if (!text.empty()) {
                    field.erase_last();
                    echo(column + static_cast<int>(text.size()), " ");
                }
                break;
            case 68:
                start_calculator();
                break;
            case 9:
            case 72:
            case 80:
            case 77:
            case 75:
            case 0:
            case -1:
                number_cell_show(old_value, column, row, normal_background, normal_foreground, mouse);
                return static_cast<int16_t>(key);
            default: {
                const char c = static_cast<char>(key);
                if (key < 32 || key > 126) break;
                const bool first = text.empty();
                if (!field.accept(c)) break;
                if (first) echo(column, std::string(NUMBER_CELL_WIDTH, ' '));
                echo(column + static_cast<int>(text.size()) - 1, std::string(1, c));
                break;
            }
        }
    }
}

void start_calculator() {
    static const std::vector<std::string> arguments = {"0", "1", "0", "7", "8", "8", "8", "7", "1", "0", "1"};
    dos::run_child("tomvaru", true, arguments);
}

}  // namespace zeltra
