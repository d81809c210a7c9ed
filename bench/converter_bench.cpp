// converter's conversion of the largest old input-data file the storage holds: 100 nodes, each loaded
// and so followed by a standard load of the 100 and a table of the 100 with 501 points, 300 links of
// stiffness and damping degree 12, the picture and the coordinates. The old file is read whole and the
// current one written through the replacing writer (its flush to the disk included). Goal: 0.2 s.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "zeltra/model/legacy_input_file.h"

namespace {

using namespace zeltra;

void write_largest_legacy_file(const std::string& path) {
    std::ofstream out(path);
    out << "100 100 300 12 12 100 100 500\n";
    for (int i = 1; i <= 100; ++i) {
        out << i << ' ' << (i % 2 ? LOAD_VIBRATION : LOAD_TABLE) << ' ' << 1.0 + 0.25 * i << '\n';
        for (int f = 0; f < STANDARD_LOAD_SIZE; ++f) out << ' ' << 0.125 * (f + 1) * i;
        out << '\n' << 500 << ' ' << 0.001 << '\n';
        for (int j = 0; j <= 500; ++j) out << ' ' << 0.37 * (j - 250) / i;
        out << '\n';
    }
    for (int j = 1; j <= 300; ++j) out << ' ' << (j - 1) % 99 + 1 << ' ' << (j - 1) % 99 + 2;
    out << '\n';
    for (int j = 1; j <= 300; ++j) {
        for (int k = 0; k <= 25; ++k) out << ' ' << 1000.0 * j / (k + 1);
        out << '\n';
    }
    out << "10\n";
    for (int i = 1; i <= 100; ++i) out << ' ' << 0.1 * i << " 0 " << -0.05 * i;
    out << '\n';
}

void BM_ConvertLargestModel(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("converter_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string source = (dir / "LARGEST.OLD").string();
    const std::string output = (dir / "LARGEST.DAT").string();
    write_largest_legacy_file(source);
    ProgramModel model;
    for (auto _ : state) {
        if (read_legacy_input_file(source, model) != READ_OK || write_input_data_file(output, model, nullptr) != 0) {
            state.SkipWithError("the conversion failed");
            break;
        }
    }
    state.counters["source_kb"] = static_cast<double>(std::filesystem::file_size(source)) / 1024.0;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ConvertLargestModel)->Unit(benchmark::kMillisecond);

}  // namespace
