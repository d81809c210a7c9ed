/*
 * Lets the user type over a number shown in place. enter_number_cell draws the old value, then
 * loops on wait_key, feeding printable keys to a NumberText and echoing the ones it accepts;
 * typed_value turns the text into a number when Enter is pressed. The caller's value is written
 * only there, and the other ways out redraw the old one. The two variant records at the end bind
 * this loop to a key source, a format, a range and a calculator.
 */
#include "dos/toolkit/number_cell.h"

#include <cmath>
#include <cstdio>

#include "dos/toolkit/calculator_start.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/text_video.h"

namespace toolkit {

namespace {

void put_text(int16_t row, int16_t column, const std::string& text, int16_t foreground, int16_t background,
              int16_t mouse) {
    if (mouse) pointer_hide();
    text_set_colours(foreground, background);
    text_put(row, column, text);
    if (mouse) pointer_show();
}

int16_t wait_key(const NumberCellVariant& v, const NumberCellPlace& at, int16_t& x, int16_t& y) {
    if (v.keys == CellKeys::text) return get_key_or_click_text(at.mouse, &x, &y, at.hold_column);
    int16_t ordinary = 0;
    return get_key_or_click_graph(at.mouse, &x, &y, &ordinary, at.hold_x1, at.hold_y1, at.hold_x2, at.hold_y2);
}

// The typed text as a value of the cell's range, or nothing.
std::optional<double> typed_value(const NumberCellVariant& v, const std::string& text) {
    if (v.range == CellRange::int16) {
        const auto n = parse_integer(text, INT16_MIN, INT16_MAX);
        if (!n) return std::nullopt;
        return static_cast<double>(*n);
    }
    return parse_real(text, v.range == CellRange::single);
}

std::string formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

// Each colour pair comes background first, the reverse of put_text and show_number_cell, and the
// compiler cannot notice a swap of the int16_t arguments.
NumberCellPlace text_cell_place(int16_t column, int16_t row, int16_t entry_background, int16_t entry_foreground,
                                int16_t normal_background, int16_t normal_foreground, int16_t mouse,
                                int16_t hold_column) {
    NumberCellPlace at;
    at.column = column;
    at.row = row;
    at.entry_foreground = entry_foreground;
    at.entry_background = entry_background;
    at.normal_foreground = normal_foreground;
    at.normal_background = normal_background;
    at.mouse = mouse;
    at.hold_column = hold_column;
    return at;
}

NumberCellPlace graph_cell_place(int16_t column, int16_t row, int16_t colour, int16_t entry_colour, int16_t mouse,
                                 int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    NumberCellPlace at;
    at.column = column;
    at.row = row;
    at.normal_foreground = colour;
    at.entry_foreground = entry_colour;
    at.mouse = mouse;
    at.hold_x1 = x1;
    at.hold_y1 = y1;
    at.hold_x2 = x2;
    at.hold_y2 = y2;
    return at;
}

void show_number_cell(const NumberCellVariant& variant, double value, int16_t column, int16_t row, int16_t foreground,
                      int16_t background, int16_t mouse) {
    put_text(row, column, variant.text(value), foreground, background, mouse);
}

int16_t enter_number_cell(const NumberCellVariant& v, double& value, int16_t repeat_flag, const NumberCellPlace& at,
                          int16_t& mouse_x, int16_t& mouse_y) {
    const double old_value = value;
    const auto echo = [&](int offset, const std::string& text) {
        put_text(at.row, static_cast<int16_t>(at.column + offset), text, at.entry_foreground, at.entry_background,
                 at.mouse);
    };
    const auto restore = [&] {
        show_number_cell(v, old_value, at.column, at.row, at.normal_foreground, at.normal_background, at.mouse);
    };
    const std::string blank(static_cast<size_t>(v.width), ' ');
    show_number_cell(v, value, at.column, at.row, at.entry_foreground, at.entry_background, at.mouse);
    NumberText field(v.characters, v.typed_max);
    // The later tests of text count on it following the field, so text() has to return a reference
    // to the field's own string.
    const std::string& text = field.text();
    for (;;) {
        const int16_t key = wait_key(v, at, mouse_x, mouse_y);
        switch (key) {
        case key_escape:
            restore();
            return text.empty() ? CELL_ESC : CELL_ESC_TYPED;
        case key_enter: {
            // Enter on an untouched cell does nothing, so the old value cannot be confirmed this
            // way.
            if (text.empty()) break;
            const auto typed = typed_value(v, text);
            if (!typed) break;  // not one whole number of the cell's range: the typing stays
            if (repeat_flag && *typed == 0.0) {
                echo(0, blank);
                field.clear();
                break;
            }
            value = *typed;
            show_number_cell(v, value, at.column, at.row, at.normal_foreground, at.normal_background, at.mouse);
            return CELL_ENTER;
        }
        case key_backspace:
        case key_del:
            if (!text.empty()) {
                field.erase_last();
                // size() is already the shorter length: erasing the 5 of 12.5 leaves 3, the offset
                // of the cell to blank.
                echo(field.size(), " ");
            }
            break;
        case key_f10:
            // The cell is not redrawn afterwards and the typing is kept, so the calculator has to
            // restore the screen itself.
            if (v.calculator) v.calculator();
            break;
        case CELL_TAB:
            if (!v.tab) break;
            restore();
            return CELL_TAB;
        case CELL_UP:
        case CELL_DOWN:
        case CELL_LEFT:
        case CELL_RIGHT:
        case CELL_LEFT_CLICK:
        case CELL_RIGHT_CLICK:
            restore();
            return key;
        default: {
            // The range test comes before the narrowing to char, where a code such as 0x131 would
            // turn into the digit 1.
            if (key < 32 || key > 126) break;
            const bool first = text.empty();
            if (!field.accept(static_cast<char>(key))) break;
            // The old value goes only when a first character is accepted; a refused key leaves it
            // on the screen. first is read before accept, which fills the field.
            if (first) echo(0, blank);
            echo(field.size() - 1, std::string(1, static_cast<char>(key)));
            break;
        }
        }
    }
}

std::string table_cell_text(double value) {
    // The text is 13 characters, as wide as the formatted results, so that it overwrites whatever
    // stood in the cell.
    if (value == 0.0) return "      0.     ";
    return formatted("%13.4e", value);
}

std::string graph_table_cell_text(double value) {
    // Only the display is rounded: 3e-16 shows as 0 while the stored value stays as it is.
    if (std::fabs(value) <= 1e-15) return "      0.     ";
    return formatted("%13.4E", value);
}

// At most 12 characters are typed into 13 cells, so the echo stays inside the cell; 1.5 is then
// shown as 1.5000e+00 after three blanks.
const NumberCellVariant text_table_cell = {CellKeys::text, NumberKind::real, 12, 13, table_cell_text, CellRange::single,
                                           start_text_calculator, true};

const NumberCellVariant graph_table_cell = {CellKeys::graphics, NumberKind::real, 12, 13, graph_table_cell_text,
                                            CellRange::single, start_zeltra1_graphic_calculator, false};

}  // namespace toolkit
