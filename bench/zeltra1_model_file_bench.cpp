// zeltra1's file work on the largest model the storage holds: 100 nodes, each with a load table of 500
// points, 260 polynomial links of stiffness and damping degree 12 and 40 piecewise links, each with a
// set of four records of seven sections. BM_ReadResizeWrite is what the edit item and a change of the
// base constants cost: the input-data file read, the model resized through the scratch file (every table
// cut by one point), the file written. Goal: 50 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "bench/largest_editor_model.h"
#include "platform/pc/machine.h"
#include "zeltra/model/input_data_file.h"
#include "zeltra/model/resize_scratch_file.h"

namespace {

using namespace zeltra;

EditorModel largest_model() { return bench_models::largest_editor_model(CHARACTERISTIC_SET_CAPACITY); }

// A folder of its own as the current directory, where the scratch file lives, with the model's file.
struct BenchFolder {
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zeltra1_model_file_bench." + std::to_string(getpid()));
    BenchFolder() {
        pc::create_process_machine();
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
        write_input_data_file("MODEL.DAT", largest_model(), nullptr);
    }
    ~BenchFolder() {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(dir);
    }
};

ModelDimensions one_point_less(ModelDimensions d) {
    d.max_table_length = static_cast<int16_t>(d.max_table_length - 1);
    return d;
}

void BM_ReadResizeWrite(benchmark::State& state) {
    BenchFolder folder;
    EditorModel m;
    for (auto _ : state) {
        if (read_input_data_file("MODEL.DAT", m, nullptr) != READ_OK ||
            resize_model(m, one_point_less(m.dimensions), nullptr) != RESIZE_DONE ||
            write_input_data_file("NEXT.DAT", m, nullptr) != 0)
            state.SkipWithError("the model was not read, resized and written");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size("MODEL.DAT"));
}
BENCHMARK(BM_ReadResizeWrite)->Unit(benchmark::kMillisecond);

void BM_Read(benchmark::State& state) {
    BenchFolder folder;
    EditorModel m;
    for (auto _ : state)
        if (read_input_data_file("MODEL.DAT", m, nullptr) != READ_OK) state.SkipWithError("the model was not read");
}
BENCHMARK(BM_Read)->Unit(benchmark::kMillisecond);

void BM_Resize(benchmark::State& state) {
    BenchFolder folder;
    const EditorModel original = largest_model();
    EditorModel m;
    for (auto _ : state) {
        state.PauseTiming();
        m = original;
        state.ResumeTiming();
        if (resize_model(m, one_point_less(m.dimensions), nullptr) != RESIZE_DONE)
            state.SkipWithError("the model was not resized");
    }
}
BENCHMARK(BM_Resize)->Unit(benchmark::kMillisecond);

void BM_Write(benchmark::State& state) {
    BenchFolder folder;
    const EditorModel m = largest_model();
    for (auto _ : state)
        if (write_input_data_file("NEXT.DAT", m, nullptr) != 0) state.SkipWithError("the model was not written");
}
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond);

}  // namespace
