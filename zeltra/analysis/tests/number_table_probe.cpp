// A DOS program of the tests that shows one number table, driven by pcrun:
//
//     number_table_probe view|edit ROWS COLUMNS [FIRST_INDEX [support]]
//
// The value of row i, column j is i + j / 100 (column-major layout); with "support", every odd row is a
// support. After an edit it writes the count and every value ("%g", row by row) to table.out.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dos/toolkit/context.h"
#include "dos/toolkit/low_level.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/pc/program.h"
#include "zeltra/analysis/number_table.h"

int main(int argc, char** argv) {
    pc::start_program(argc, argv);
    if (argc < 4) return 2;
    const bool edit = std::strcmp(argv[1], "edit") == 0;
    zeltra::NumberTable t;
    t.rows = static_cast<int16_t>(std::atoi(argv[2]));
    t.columns = static_cast<int16_t>(std::atoi(argv[3]));
    t.first_index = static_cast<int16_t>(argc > 4 ? std::atoi(argv[4]) : 1);
    const bool support = argc > 5 && std::strcmp(argv[5], "support") == 0;
    std::vector<float> data(static_cast<size_t>(t.rows) * static_cast<size_t>(t.columns) + 1);
    std::vector<int16_t> codes(static_cast<size_t>(t.first_index + t.rows), 1);
    t.data = data;
    for (int i = t.first_index; i < t.first_index + t.rows; ++i) {
        for (int j = 1; j <= t.columns; ++j)
            data[static_cast<size_t>(zeltra::number_table_element(t, i, j))] = static_cast<float>(i + j / 100.0);
        if (support && i % 2 == 1) codes[static_cast<size_t>(i)] = 0;
    }
    t.frame_colour = 10;
    t.background = 1;
    t.entry_background = 2;
    t.cell_colour = 14;
    t.title = " Vo ═════════ So "_cp866;
    t.support_flag = support ? 1 : 0;
    t.node_codes = codes;
    t.support_text = "    О п о р а"_cp866;
    toolkit::use_mouse = toolkit::pointer_driver_present();
    t.mouse = toolkit::use_mouse;

    graph::_setvideomode(graph::_TEXTC80);
    toolkit::set_cursor_shape(toolkit::cursor_hidden);
    if (!edit) {
        zeltra::number_table_view(1, t);
    } else {
        const int count = zeltra::number_table_edit(t);
        if (FILE* out = std::fopen("table.out", "w")) {
            std::fprintf(out, "%d\n", count);
            for (int i = t.first_index; i < t.first_index + t.rows; ++i) {
                for (int j = 1; j <= t.columns; ++j)
                    std::fprintf(out, " %g", static_cast<double>(data[static_cast<size_t>(zeltra::number_table_element(t, i, j))]));
                std::fprintf(out, "\n");
            }
            std::fclose(out);
        }
    }
    pc::end_program();
    return 0;
}
