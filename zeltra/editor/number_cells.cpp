/*
 * Turns numbers into cell text and runs their entry through the toolkit's cell routines. Three
 * variant records fix the key set, number kind, width, text function and accepted range. Each show
 * or edit function pairs one record with a place on the graphics or text screen and hands both to
 * the toolkit. Integer values pass through a double on the way, in one shared helper; reals go
 * straight through by reference.
 */
#include "zeltra/editor/number_cells.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace zeltra {

namespace {

using toolkit::CellKeys;
using toolkit::CellRange;
using toolkit::NumberCellPlace;
using toolkit::NumberKind;

// Both branches give 12 characters, the width in the cell's record, so a redrawn value covers the
// old one: 0.05 becomes "  5.0000E-02", and anything within 1e-15 of zero becomes the padded "0."
// instead of an exponent form.
std::string builder_real_text(double value) {
    if (std::fabs(value) <= 1e-15) return "     0.     ";
    char text[64];
    std::snprintf(text, sizeof text, "%12.4E", value);
    return text;
}

// The cell's value arrives as a double; the cast drops any fraction, and "%6d" right-aligns the
// rest, so -42 gives "   -42".
std::string integer_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%6d", static_cast<int>(value));
    return text;
}

// The toolkit edits a double, so the value is widened, edited and narrowed again. The copy back
// follows every ending key, not just Enter.
int16_t edit_integer(const toolkit::NumberCellVariant& variant, int16_t& value, int16_t repeat_flag,
                     const NumberCellPlace& at, int16_t& x, int16_t& y) {
    double v = value;
    const int16_t key = toolkit::enter_number_cell(variant, v, repeat_flag, at, x, y);
    value = static_cast<int16_t>(v);  // the cell takes only 16-bit values
    return key;
}

}  // namespace

// The text function here must keep to the record's width of 12. The header's extern declarations
// give these const records external linkage; without them each would be private to its source
// file.
const toolkit::NumberCellVariant builder_real_cell = {CellKeys::graphics, NumberKind::real, 12, 12, builder_real_text,
                                                      CellRange::single, nullptr, false};
const toolkit::NumberCellVariant constant_cell = {CellKeys::text, NumberKind::integer, 6, 6, integer_text,
                                                  CellRange::int16, nullptr, false};
const toolkit::NumberCellVariant builder_int_cell = {CellKeys::graphics, NumberKind::integer, 6, 6, integer_text,
                                                     CellRange::int16, nullptr, false};

void show_builder_real(double value, int16_t column, int16_t row, int16_t colour, int16_t mouse) {
    toolkit::show_number_cell(builder_real_cell, value, column, row, colour, 0, mouse);
}

int16_t edit_builder_real(double& value, int16_t repeat_flag, int16_t column, int16_t row, int16_t& x, int16_t& y,
                          int16_t colour, int16_t entry_colour, int16_t mouse, int16_t x1, int16_t y1, int16_t x2,
                          int16_t y2) {
    // The caller's double is passed on by reference, so no copy back is needed as with the
    // integers.
    return toolkit::enter_number_cell(builder_real_cell, value, repeat_flag,
                                      toolkit::graph_cell_place(column, row, colour, entry_colour, mouse, x1, y1, x2, y2), x, y);
}

void show_builder_int(int16_t value, int16_t column, int16_t row, int16_t colour, int16_t mouse) {
    toolkit::show_number_cell(builder_int_cell, value, column, row, colour, 0, mouse);
}

int16_t edit_builder_int(int16_t& value, int16_t repeat_flag, int16_t column, int16_t row, int16_t& x, int16_t& y,
                         int16_t colour, int16_t entry_colour, int16_t mouse, int16_t x1, int16_t y1, int16_t x2,
                         int16_t y2) {
    return edit_integer(builder_int_cell, value, repeat_flag,
                        toolkit::graph_cell_place(column, row, colour, entry_colour, mouse, x1, y1, x2, y2), x, y);
}

void show_constant_cell(int16_t value, int16_t column, int16_t row, int16_t foreground, int16_t background,
                        int16_t mouse) {
    toolkit::show_number_cell(constant_cell, value, column, row, foreground, background, mouse);
}

int16_t edit_constant_cell(int16_t& value, int16_t repeat_flag, int16_t column, int16_t row, int16_t& click_column,
                           int16_t& click_row, int16_t entry_background, int16_t entry_foreground,
                           int16_t normal_background, int16_t normal_foreground, int16_t mouse) {
    return edit_integer(constant_cell, value, repeat_flag,
                        toolkit::text_cell_place(column, row, entry_background, entry_foreground, normal_background,
                                                 normal_foreground, mouse),
                        click_column, click_row);
}

}  // namespace zeltra
