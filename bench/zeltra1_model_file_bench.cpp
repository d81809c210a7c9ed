// zeltra1's file work on the largest model the storage holds: 100 nodes, each with a load table of 500
// points, 260 polynomial links of stiffness and damping degree 12 and 40 piecewise links, each with a
// set of four records of seven sections. BM_ReadResizeWrite is what the edit item and a change of the
// base constants cost: the input-data file read, the model resized through the scratch file (every table
// cut by one point), the file written. Goal: 50 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "platform/pc/machine.h"
#include "zeltra/model/input_data_file.h"
#include "zeltra/model/resize_scratch_file.h"

namespace {

using namespace zeltra;

EditorModel largest_model() {
    ModelDimensions d;
    d.node_count = 100;
    d.moving_node_count = 100;
    d.polynomial_link_count = 260;
    d.piecewise_link_count = 40;
    d.stiffness_degree = 12;
    d.damping_degree = 12;
    d.table_load_count = 100;
    d.max_table_length = 500;
    EditorModel m;
    create_model_storage(m, d);
    for (int i = 1; i <= 100; ++i) {
        const auto ii = static_cast<size_t>(i);
        m.nodes[ii] = {static_cast<int16_t>(i), LOAD_TABLE};
        m.mass[ii] = 1.0f + 0.25f * static_cast<float>(i);
        m.table_last_index[ii] = 500;
        m.table_step[ii] = 0.001f;
        for (int j = 0; j <= 500; ++j) m.table(i)[static_cast<size_t>(j)] = 0.37f * static_cast<float>(j - 250) / static_cast<float>(i);
        for (int axis = 0; axis < 3; ++axis) m.coordinate(i, axis) = 0.1f * static_cast<float>(i + axis);
    }
    m.picture_scale = 10;
    for (int j = 1; j <= 300; ++j) {
        const auto a = static_cast<int16_t>((j - 1) % 99 + 1);
        const bool piecewise = j > 260;
        m.links[static_cast<size_t>(j)] = {a, static_cast<int16_t>(a + 1),
                                           piecewise ? first_record_of_set(j - 260) : POLYNOMIAL_LINK};
        if (piecewise) continue;
        for (int k = 0; k <= 12; ++k) {
            m.stiffness_coefficient(j, k) = 1000.0f / static_cast<float>(k + 1) + static_cast<float>(j);
            m.damping_coefficient(j, k) = 0.5f * static_cast<float>(k) + 0.001f * static_cast<float>(j);
        }
    }
    for (int r = 1; r <= 4 * CHARACTERISTIC_SET_CAPACITY; ++r) {
        PiecewiseCharacteristic& c = m.characteristics[static_cast<size_t>(r)];
        c.header[0] = MAX_SECTIONS;
        for (int s = 1; s <= MAX_SECTIONS; ++s) {
            c.header[static_cast<size_t>(s)] = MAX_SECTION_DEGREE;
            c.value[static_cast<size_t>(6 * s - 5)] = 0.01f * static_cast<float>(s - 1);
            c.value[static_cast<size_t>(6 * s - 4)] = 0.01f * static_cast<float>(s);
            for (int k = 0; k < 4; ++k) c.value[static_cast<size_t>(6 * s - 3 + k)] = 100.0f * static_cast<float>(r + k);
        }
        c.value[6 * MAX_SECTIONS + 1] = 0.07f;
    }
    return m;
}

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
