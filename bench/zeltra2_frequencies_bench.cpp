// zeltra2's computation on the largest models: both frequency passes of a nonlinear chain of 99 moving
// nodes and 300 links, and Smax from the largest results file (100 nodes, 32768 records, 300 links).
#include "zeltra/analysis/frequency_solver.h"
#include "zeltra/analysis/link_stiffness.h"
#include "zeltra/analysis/results_file.h"
#include "zeltra/analysis/smax_from_results.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

using namespace zeltra;

// Node 1 a fixed support, 99 moving nodes of 1 to 7 kg; 300 polynomial links of stiffness degree 3 that
// stiffen with the stretch: every node to its next three neighbours, and six links of span four.
ProgramModel chain_model() {
    ModelDimensions d;
    d.node_count = 100;
    d.polynomial_link_count = 300;
    d.stiffness_degree = 3;
    ProgramModel m;
    create_model_storage(m, d);
    m.nodes[1] = {FIXED_SUPPORT, LOAD_NONE};
    for (int i = 2; i <= 100; ++i) {
        m.nodes[i] = {MOVING_NODE, LOAD_NONE};
        m.mass[i] = 1.0 + (i % 7);
    }
    int q = 0;
    for (int span = 1; span <= 4; ++span)
        for (int i = 1; i + span <= 100 && q < 300; ++i)
            m.links[++q] = {static_cast<int16_t>(i), static_cast<int16_t>(i + span), POLYNOMIAL_LINK};
    for (q = 1; q <= 300; ++q) {
        m.stiffness_coefficient(q, 0) = 1e4 / (1 + q % 5);
        m.stiffness_coefficient(q, 1) = 1e5;
        m.stiffness_coefficient(q, 3) = 1e8;
    }
    return m;
}

// What zeltra2 computes after the Smax menu: the slots into the scratch file, the smallest stiffnesses
// and the first pass, the slots back, the largest stiffnesses and the second pass, the table and the
// largest step.
void BM_BothPasses(benchmark::State& state) {
    const ProgramModel model = chain_model();
    const std::vector<float> smax(301, 0.01f);
    for (auto _ : state) {
        ProgramModel m = model;
        std::FILE* scratch = std::tmpfile();
        if (!write_stiffness_scratch(m, scratch)) state.SkipWithError("scratch not written");
        min_link_stiffness(m, smax);
        FrequencySolution first = solve_frequency_matrix(m);
        if (!read_stiffness_scratch(scratch, m)) state.SkipWithError("scratch not read");
        std::fclose(scratch);
        max_link_stiffness(m, smax);
        FrequencySolution second = solve_frequency_matrix(m);
        if (first.solver_error != 0 || second.solver_error != 0) state.SkipWithError("SCH failed");
        const std::vector<float> upper = pass_frequencies(second).frequencies;
        const FrequencyTable table = frequency_table(pass_frequencies(first).frequencies, &upper);
        if (table.rows != 99) state.SkipWithError("frequencies missing");
        benchmark::DoNotOptimize(largest_step(table));
    }
}
BENCHMARK(BM_BothPasses)->Unit(benchmark::kMillisecond);

void BM_SmaxFromResults(benchmark::State& state) {
    const ProgramModel model = chain_model();
    const std::string path = (std::filesystem::temp_directory_path() / "zeltra2_bench_results.res").string();
    {
        ResultsFileWriter w;
        std::vector<double> a(101, 0.0), v(101, 0.0), x(101, 0.0);
        if (w.create(path, {32767, 1e-4, 1}, 100) != RESULTS_WRITTEN) state.SkipWithError("not created");
        for (int r = 0; r < 32768; ++r) {
            for (int i = 2; i <= 100; ++i) x[i] = 1e-3 * ((r * 31 + i * 17) % 23 - 11);
            w.write_record(a.data(), v.data(), x.data());
        }
        if (w.close() != RESULTS_WRITTEN) state.SkipWithError("not written");
    }
    for (auto _ : state) {
        std::vector<float> smax(301, 0.0f);
        if (smax_from_results(path, model, smax) != SMAX_TAKEN) state.SkipWithError("not read");
        benchmark::DoNotOptimize(smax.data());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_SmaxFromResults)->Unit(benchmark::kMillisecond);

}  // namespace
