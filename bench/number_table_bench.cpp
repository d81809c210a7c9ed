// zeltra1's graphics number table on the 640 x 350 screen with the 8 x 14 BIOS font: a full redraw of
// 23 rows of 5 columns (frame, texts and cells) and a scroll by one row (the move and the redraw of the
// cells it causes). Goal: 5 ms each.
#include <benchmark/benchmark.h>

#include <vector>

#include "dos/toolkit/graph_number_table.h"
#include "dos/toolkit/graphics_start.h"
#include "platform/pc/cp866.h"
#include "platform/pc/machine.h"

namespace {

using namespace toolkit;

struct Table {
    std::vector<double> data;
    GraphNumberTable table;

    Table() : data(5 * 30 + 1) {
        table.rows = 30;
        table.columns = 5;
        table.frame_colour = 10;
        table.entry_background = 12;
        table.cell_colour = 14;
        table.title = " Таблица "_cp866;
        table.data = data;
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = 1.0 + static_cast<double>(i) / 7.0;
    }
};

void ega_screen() {
    pc::create_process_machine();
    init_graphics_ega43(false);
}

void BM_GraphTableFullRedraw(benchmark::State& state) {
    ega_screen();
    Table t;
    const NumberTableGeometry g = number_table_geometry(t.table);
    for (auto _ : state) {
        draw_graph_table_frame(t.table, g);
        draw_number_table_texts(t.table, g, " <Ecs> - выход "_cp866);
        graph_number_table_draw(t.table, NumberTableScroll{1, 1});
    }
    state.counters["visible_rows"] = g.visible_rows;
}
BENCHMARK(BM_GraphTableFullRedraw)->Unit(benchmark::kMillisecond);

void BM_GraphTableScrollOneRow(benchmark::State& state) {
    ega_screen();
    Table t;
    const NumberTableGeometry g = number_table_geometry(t.table);
    for (auto _ : state) {
        // From the last visible row one further down: the rows scroll by one.
        NumberTableScroll s{1, 1};
        int row = g.visible_rows;
        int column = 1;
        if (move_current_cell(t.table, g, s, row, column, TableMove::down)) graph_number_table_draw(t.table, s);
        benchmark::DoNotOptimize(s.first_row);
    }
}
BENCHMARK(BM_GraphTableScrollOneRow)->Unit(benchmark::kMillisecond);

}  // namespace
