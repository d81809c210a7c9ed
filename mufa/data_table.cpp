/*
 * Shows the input values as a one-column table on the graphics screen and lets the user change
 * them in place. edit_data_table draws everything once, then loops: the current row's editor waits
 * and hands back a key or click code, and that code chooses the next row or ends the loop. The
 * type row opens a popup list, the other rows use a number cell, and both report clicks through
 * the mouse position that the loop owns. The excitation type lives in the caller's variable and in
 * its data slot, so the two must change together with the unit letter on the screen.
 */
#include "mufa/data_table.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "dos/toolkit/calculator_start.h"
#include "dos/toolkit/context.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/number_cell.h"
#include "dos/toolkit/text_video.h"
#include "mufa/popup_list.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"

namespace mufa {

// Only the sign is tested here: 0 sends a row to the popup list, a positive kind to the number
// cell.
const std::array<int16_t, data_rows> data_row_kinds = {0, 2, 3, 4, 5, 6, 7};
// Both names are padded to 14 characters, so either one written over the other leaves no stray
// letters.
const char* const excitation_type_names[2] = {"   Силовое    "_cp866, "Кинематическое"_cp866};

namespace {

constexpr int16_t table_colour = 10;
constexpr int16_t marker_colour = 12;
constexpr int16_t cell_width = 13;
// The frame around the values, and the area whose held button answers at once.
constexpr int16_t frame_x1 = 8 * (value_column - 1) - 5, frame_y1 = 14 * title_row - 8;
// The corners come to (507, 6) and (629, 120): the top line runs through the title's text row and
// the bottom line through the exit row, which covers y 112 to 125.
constexpr int16_t frame_x2 = 629, frame_y2 = 120;

// The list of the types opens over the type row's label.
constexpr int16_t popup_x = 8 * (64 - 7), popup_y = 14 * title_row + 2;

const char* const zero_text = "      0.     ";

std::string formatted(const char* format, double x) {
    char text[48];
    std::snprintf(text, sizeof text, format, x);
    return text;
}

// The magnitude is tested from the largest bound down, so each later test may assume the earlier
// ones failed: 25000 gives 2.5000e+04, 250 gives 250.000, 0.05 gives 0.050000. Zero would fall
// into the exponent form, so data_cell_text takes it out first.
const char* format_of(double x) {
    const double a = std::fabs(x);
    if (a >= 10000.0 || a <= 0.0001) return "%13.4e";
    if (a >= 100.0) return "%13.3f";
    if (a >= 1.0) return "%13.4f";
    return "%13.6f";
}

void put_text(int16_t row, int16_t column, const std::string& text, int16_t colour) {
    if (toolkit::use_mouse) toolkit::pointer_hide();
    toolkit::text_set_colours(colour, 0);
    toolkit::text_put(row, column, text);
    if (toolkit::use_mouse) toolkit::pointer_show();
}

// Adapter without parameters for the F10 entry of data_cell; the 1 is what makes run_calculator
// act.
void start_calculator() { run_calculator(1); }

// The tutor's cell: a double typed in 12 characters over 13 cells, F10 the graphic calculator.
const toolkit::NumberCellVariant data_cell = {toolkit::CellKeys::graphics, toolkit::NumberKind::real, 12, cell_width,
                                              entered_cell_text, toolkit::CellRange::real, start_calculator, false};

int16_t screen_row(int r) { return static_cast<int16_t>(first_data_row + r); }

std::string row_text(const IsolationData& data, int16_t type, int r) {
    if (data_row_kinds[static_cast<std::size_t>(r)] > 0) return data_cell_text(data[r]);
    char text[32];
    std::snprintf(text, sizeof text, "%13s", excitation_type_names[type == force_excitation ? 0 : 1]);
    return text;
}

// The text cell under a pixel.
struct Cell {
    int column, row;
};
// Pixels count from 0 and text cells from 1: x 512, y 14 gives column 65, row 2, the first data
// cell.
Cell cell_at(int16_t x, int16_t y) { return {x / 8 + 1, y / 14 + 1}; }
bool in_value_column(Cell c) { return c.column >= value_column && c.column < value_column + cell_width; }

// The frame goes first because the title and the exit text are written across its top and bottom
// lines.
void draw_table(const IsolationData& data, int16_t type) {
    if (toolkit::use_mouse) toolkit::pointer_hide();
    graph::_setcolor(table_colour);
    graph::_rectangle(graph::_GBORDER, frame_x1, frame_y1, frame_x2, frame_y2);
    if (toolkit::use_mouse) toolkit::pointer_show();
    put_text(exit_row, value_column + 1, "<Esc>-выход"_cp866, table_colour);
    put_text(title_row, value_column + 2, " Данные: "_cp866, table_colour);
    for (int r = 0; r < data_rows; ++r) put_text(screen_row(r), value_column, row_text(data, type, r), table_colour);
}

// The type row: Enter or a right click on it opens the list of the types; any other key or click is
// given back for the table to act on.
int16_t type_row_wait(IsolationData& data, int16_t& type, int16_t& mouse_x, int16_t& mouse_y) {
    for (;;) {
        put_text(screen_row(0), value_column, row_text(data, type, 0), marker_colour);
        int16_t ordinary = 0;
        const int16_t key = toolkit::get_key_or_click_graph(toolkit::use_mouse, &mouse_x, &mouse_y, &ordinary, frame_x1,
                                                            frame_y1, frame_x2, frame_y2);
        const Cell c = cell_at(mouse_x, mouse_y);
        const bool on_type_row = key == toolkit::CELL_RIGHT_CLICK && c.row == screen_row(0) && in_value_column(c);
        if (key != toolkit::key_enter && !on_type_row) {
            // The marker colour is taken off before leaving, since the caller does not repaint the
            // row it moves away from.
            put_text(screen_row(0), value_column, row_text(data, type, 0), table_colour);
            return key;
        }
        // A result above 1 changes nothing; either way the loop repaints the row and waits again.
        const int16_t chosen = popup_list(excitation_type_names, type, 5, 0, 1, popup_x, popup_y, 2, 3, 15, 15);
        if (chosen <= 1) {
            type = chosen;
            data[slot_type_row] = chosen;
            write_amplitude_unit(type);
        }
    }
}

}  // namespace

// The comparison is exact, so 1e-20 appears here as 1.0000e-20, while entered_cell_text shows it
// as zero. Neither changes the stored value.
std::string data_cell_text(double x) {
    if (x == 0.0) return zero_text;
    return formatted(format_of(x), x);
}

std::string entered_cell_text(double x) {
    if (std::fabs(x) <= 1e-15) return zero_text;
    return data_cell_text(x);
}

// Overwrites a single letter: the amplitude label starts at column 40 and its unit is the 24th
// character, hence column 63.
void write_amplitude_unit(int16_t type) {
    put_text(unit_row, unit_column, type == force_excitation ? "H" : "м"_cp866, table_colour);
}

void draw_data_labels(int16_t type) {
    static const char* const labels[data_rows] = {
        "Тип воздействия:"_cp866,         "Масса, кг"_cp866,
        "Жесткость, Н/м"_cp866,           "Демпфирование, Н*с/м"_cp866,
        "Амплитуда воздействия, м"_cp866, "Частота воздействия, 1/c"_cp866,
        "Требуемый Кв"_cp866,
    };
    for (int r = 0; r < data_rows; ++r) put_text(screen_row(r), label_column, labels[r], table_colour);
    // Must follow the loop, because the label's own text ends in the metre sign and would
    // otherwise stand for a force too.
    write_amplitude_unit(type);
}

int16_t edit_number_cell(double& value, int16_t repeat_flag, int16_t column, int16_t row, int16_t& mouse_x,
                         int16_t& mouse_y, int16_t marker, int16_t normal, int16_t area_x1, int16_t area_y1,
                         int16_t area_x2, int16_t area_y2) {
    const toolkit::NumberCellPlace at = toolkit::graph_cell_place(column, row, normal, marker, toolkit::use_mouse,
                                                                  area_x1, area_y1, area_x2, area_y2);
    return toolkit::enter_number_cell(data_cell, value, repeat_flag, at, mouse_x, mouse_y);
}

void run_calculator(int16_t flag) {
    static const std::vector<std::string> arguments = {"-2", "0", "299", "11", "8", "2", "1", "1"};
    if (flag != 0) toolkit::start_graphic_calculator(arguments);
}

int16_t edit_data_table(IsolationData& data, int16_t& type) {
    draw_table(data, type);
    int16_t confirmed = 0;
    int row = 0;
    int16_t mouse_x = 8 * value_column, mouse_y = static_cast<int16_t>(14 * first_data_row);
    for (;;) {
        int16_t key;
        if (data_row_kinds[static_cast<std::size_t>(row)] <= 0) {
            key = type_row_wait(data, type, mouse_x, mouse_y);
        } else {
            key = edit_number_cell(data[row], 0, value_column, screen_row(row), mouse_x, mouse_y, marker_colour,
                                   table_colour, frame_x1, frame_y1, frame_x2, frame_y2);
            // Counts confirmations, not distinct rows: the same cell entered twice adds two, and
            // choosing a type adds none.
            if (key == toolkit::CELL_ENTER) ++confirmed;
        }
        switch (key) {
        case toolkit::CELL_ESC:
            return confirmed;
        case toolkit::CELL_ENTER:
        case toolkit::CELL_DOWN:
            // The rows do not wrap: Enter or Down on the last one stays there, as Up does on the
            // first.
            if (row < data_rows - 1) ++row;
            break;
        case toolkit::CELL_UP:
            if (row > 0) --row;
            break;
        case toolkit::CELL_LEFT_CLICK:
        case toolkit::CELL_RIGHT_CLICK: {
            const Cell c = cell_at(mouse_x, mouse_y);
            // The exit row answers across the whole width of the frame, not just on its text, and
            // to either button.
            if (c.row == exit_row && mouse_x >= frame_x1 && mouse_x <= frame_x2) return confirmed;
            // A click beside the values is ignored. A right click on the type row from a number
            // cell only moves there; the list needs another click or Enter.
            if (in_value_column(c) && c.row >= first_data_row && c.row < first_data_row + data_rows)
                row = c.row - first_data_row;
            break;
        }
        default:  // Left and Right in this one column, Esc after typing: the row stays
            break;
        }
    }
}

}  // namespace mufa
