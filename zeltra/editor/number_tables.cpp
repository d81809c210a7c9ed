/*
 * Packs zeltra1's argument list into the number table record of the analysis programs and runs
 * that table's editor on it.
 */
#include "zeltra/editor/number_tables.h"

#include "zeltra/analysis/number_table.h"

namespace zeltra {

int16_t edit_float_table(int16_t columns, int16_t first_index, int16_t rows, int16_t layout, std::span<float> matrix,
                         int16_t f, int16_t g, int16_t h, int16_t l, int16_t m, int16_t o, int16_t t,
                         const std::string& title, int16_t mouse, int16_t support_flag,
                         std::span<const int16_t> node_codes, const std::string& support_text) {
    NumberTable table;
    // The cast assigns just the base part of the table; the values must be attached separately.
    // They are a span, so entries land directly in the caller's floats.
    static_cast<toolkit::NumberTableShape&>(table) = toolkit::number_table_shape(
        columns, first_index, rows, layout, f, g, h, l, m, o, t, title, mouse, support_flag, node_codes, support_text);
    table.data = matrix;
    return number_table_edit(table);
}

}  // namespace zeltra
