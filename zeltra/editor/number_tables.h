// zeltra1's number tables: the text table of floats (the analysis programs' number table, with zeltra1's
// arguments) and the graphics table of doubles (the toolkit's). Both take, in this order: columns, first
// index (0 or 1), rows, layout flag (1 column after column, 0 row after row), the values, the frame's left
// column f, top row g and bottom row h, the frame and text colour l, background m, the background o and
// text colour t of the cell being entered, title, mouse flag, support flag, node codes and support
// text; and return the number of values stored with Enter. With the support flag 1, column 1 of a row
// whose node code is below 1 shows the support text and is passed over.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "dos/toolkit/graph_number_table.h"

namespace zeltra {

// Text mode; F10 in a cell starts tomvaru.
int16_t edit_float_table(int16_t columns, int16_t first_index, int16_t rows, int16_t layout, std::span<float> matrix,
                         int16_t f, int16_t g, int16_t h, int16_t l, int16_t m, int16_t o, int16_t t,
                         const std::string& title, int16_t mouse, int16_t support_flag,
                         std::span<const int16_t> node_codes, const std::string& support_text);

// Graphics mode (640 x 350, 8 x 14 BIOS font); F10 in a cell starts tomvirla. In graphics the cell being
// entered is drawn in colour o, the others in t.
using toolkit::edit_double_table;

}  // namespace zeltra
