// A DOS program of the tests that edits one graphics number table, driven by pcrun:
//
//     graph_table_probe ROWS COLUMNS [LAYOUT [LEFT TOP BOTTOM [support]]]
//
// The screen is 640 x 350 with the 8 x 14 BIOS font; the value of row i, column j is i + j / 100, in the
// layout given (1 column after column, the default; 0 row after row); with "support", every odd row is a
// support. Afterwards it writes to table.out the count, every value row by row ("%g"), and the data
// array in storage order.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "dos/toolkit/bios_font.h"
#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_number_table.h"
#include "dos/toolkit/graphics_start.h"
#include "platform/pc/cp866.h"
#include "platform/pc/program.h"

int main(int argc, char** argv) {
    pc::start_program(argc, argv);
    if (argc < 3) return 2;
    const auto arg = [&](int i, int otherwise) { return static_cast<int16_t>(argc > i ? std::atoi(argv[i]) : otherwise); };
    toolkit::GraphNumberTable t;
    t.rows = arg(1, 1);
    t.columns = arg(2, 1);
    t.layout = arg(3, toolkit::TABLE_COLUMN_MAJOR);
    t.left_column = arg(4, 1);
    t.top_row = arg(5, 1);
    t.bottom_row = arg(6, 25);
    const bool support = argc > 7 && std::strcmp(argv[7], "support") == 0;
    std::vector<double> data(static_cast<size_t>(t.rows) * static_cast<size_t>(t.columns) + 1);
    std::vector<int16_t> codes(static_cast<size_t>(t.rows) + 1, 1);
    t.data = data;
    for (int i = 1; i <= t.rows; ++i) {
        for (int j = 1; j <= t.columns; ++j)
            data[static_cast<size_t>(toolkit::number_table_element(t, i, j))] = i + j / 100.0;
        if (support && i % 2 == 1) codes[static_cast<size_t>(i)] = 0;
    }
    t.frame_colour = 10;
    t.background = 0;
    t.entry_background = 12;
    t.cell_colour = 14;
    t.title = " Vo ═══ So "_cp866;
    t.support_flag = support ? 1 : 0;
    t.node_codes = codes;
    t.support_text = "Опора"_cp866;

    toolkit::init_graphics_ega43();
    t.mouse = toolkit::use_mouse;
    const int count = toolkit::graph_number_table_edit(t);
    if (FILE* out = std::fopen("table.out", "w")) {
        std::fprintf(out, "%d\n", count);
        for (int i = 1; i <= t.rows; ++i) {
            for (int j = 1; j <= t.columns; ++j) std::fprintf(out, " %g", toolkit::number_table_value(t, i, j));
            std::fprintf(out, "\n");
        }
        for (double v : data) std::fprintf(out, " %g", v);
        std::fprintf(out, "\n");
        std::fclose(out);
    }
    toolkit::restore_bios_font();
    pc::end_program();
    return 0;
}
