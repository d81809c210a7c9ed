// zeltra1's reports of the largest model the storage holds, written to a text file: 100 nodes, each with
// a load table of 500 points, and 300 polynomial links of stiffness and damping degree 12, with the node
// coordinates. The input-data report, and the tables item's print of the masses and coefficients. Goal:
// 50 ms each.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "dos/toolkit/report_output.h"
#include "platform/pc/machine.h"
#include "zeltra/editor/input_data_report.h"
#include "zeltra/editor/tables_editor.h"

namespace {

using namespace zeltra;

EditorModel largest_model() {
    ModelDimensions d;
    d.node_count = 100;
    d.moving_node_count = 100;
    d.polynomial_link_count = 300;
    d.stiffness_degree = 12;
    d.damping_degree = 12;
    d.table_load_count = 100;
    d.max_table_length = 500;
    EditorModel m;
    create_model_storage(m, d);
    for (int i = 1; i <= 100; ++i) {
        m.nodes[static_cast<size_t>(i)] = {static_cast<int16_t>(i), LOAD_TABLE};
        m.mass[static_cast<size_t>(i)] = 1.0f + 0.25f * static_cast<float>(i);
        m.table_last_index[static_cast<size_t>(i)] = 500;
        m.table_step[static_cast<size_t>(i)] = 0.001f;
        for (int j = 0; j <= 500; ++j) m.table(i)[static_cast<size_t>(j)] = 0.37f * static_cast<float>(j - 250) / static_cast<float>(i);
        for (int axis = 0; axis < 3; ++axis) m.coordinate(i, axis) = 0.1f * static_cast<float>(i + axis);
    }
    for (int j = 1; j <= 300; ++j) {
        m.links[static_cast<size_t>(j)] = {static_cast<int16_t>((j - 1) % 99 + 1), static_cast<int16_t>((j - 1) % 99 + 2),
                                           POLYNOMIAL_LINK};
        for (int k = 0; k <= 12; ++k) {
            m.stiffness_coefficient(j, k) = 1000.0f / static_cast<float>(k + 1) + static_cast<float>(j);
            m.damping_coefficient(j, k) = 0.5f * static_cast<float>(k) + 0.001f * static_cast<float>(j);
        }
    }
    return m;
}

// Writes the model's text with `write` to a file in a scratch folder, once per iteration.
template <typename Write>
void write_to_file(benchmark::State& state, const char* name, Write write) {
    pc::create_process_machine();
    const auto dir = std::filesystem::temp_directory_path() / ("input_data_report_bench." + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    const EditorModel m = largest_model();
    for (auto _ : state) {
        toolkit::ReportOutput out;
        out.open_file(name, false, 1);
        write(m, out);
        if (!out.close()) state.SkipWithError("the text was not written");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(dir / name));
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
}

void BM_InputDataReportToFile(benchmark::State& state) {
    write_to_file(state, "REPORT.TXT", [](const EditorModel& m, toolkit::ReportOutput& out) {
        write_input_data_report(m, out);
        write_node_coordinates(m, out);
    });
}
BENCHMARK(BM_InputDataReportToFile)->Unit(benchmark::kMillisecond);

void BM_ModelParametersPrintToFile(benchmark::State& state) {
    write_to_file(state, "PARAMS.TXT", write_model_parameters);
}
BENCHMARK(BM_ModelParametersPrintToFile)->Unit(benchmark::kMillisecond);

}  // namespace
