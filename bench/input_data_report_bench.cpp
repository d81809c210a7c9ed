// zeltra1's reports of the largest model the storage holds, written to a text file: 100 nodes, each with
// a load table of 500 points, and 300 polynomial links of stiffness and damping degree 12, with the node
// coordinates. The input-data report, and the tables item's print of the masses and coefficients. Goal:
// 50 ms each.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "bench/largest_editor_model.h"
#include "dos/toolkit/report_output.h"
#include "platform/pc/machine.h"
#include "zeltra/editor/input_data_report.h"
#include "zeltra/editor/tables_editor.h"

namespace {

using namespace zeltra;

EditorModel largest_model() { return bench_models::largest_editor_model(); }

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
