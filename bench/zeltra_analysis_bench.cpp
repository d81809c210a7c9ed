// The dynamics engine on the largest model the storage holds, a full integration run with every
// record written, and the eigenvalue solver on a 100 x 100 matrix.
#include "zeltra/analysis/eigen_solver.h"
#include "zeltra/analysis/engine.h"
#include "zeltra/analysis/results_file.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

namespace {

using namespace zeltra;

// 100 nodes in a chain (node 1 a fixed support) joined by 300 polynomial links of stiffness and damping
// degree 12: every node to its next three neighbours, and six links of span four.
ProgramModel chain_model() {
    ModelDimensions d;
    d.node_count = 100;
    d.polynomial_link_count = 300;
    d.stiffness_degree = 12;
    d.damping_degree = 12;
    ProgramModel m;
    create_model_storage(m, d);
    m.nodes[1] = {FIXED_SUPPORT, LOAD_NONE};
    for (int i = 2; i <= 100; ++i) {
        m.nodes[i] = {MOVING_NODE, LOAD_NONE};
        m.mass[i] = 1.0;
    }
    int q = 0;
    for (int span = 1; span <= 4; ++span)
        for (int i = 1; i + span <= 100 && q < 300; ++i) m.links[++q] = {static_cast<int16_t>(i), static_cast<int16_t>(i + span), POLYNOMIAL_LINK};
    for (q = 1; q <= 300; ++q)
        for (int j = 0; j <= 12; ++j) {
            m.stiffness_coefficient(q, j) = 1e4 / (j + 1);
            m.damping_coefficient(q, j) = 1.0 / (j + 1);
        }
    return m;
}

struct ChainState {
    std::vector<double> x = std::vector<double>(101, 0.0), v = std::vector<double>(101, 0.0),
                        a = std::vector<double>(101, 0.0);
    ChainState() {
        for (int i = 2; i <= 100; ++i) x[i] = 1e-3 * ((i * 37) % 11 - 5);
    }
};

void BM_Rk4StepChain(benchmark::State& state) {
    gravity_flag = 0;
    const ProgramModel m = chain_model();
    ChainState s;
    const double dt = 1e-4;
    double t = 0.0;
    for (auto _ : state) {
        if (rk4_step(m, t, dt, s.x.data(), s.v.data(), s.a.data()) != ENGINE_OK) state.SkipWithError("diverged");
        t += dt;
        benchmark::DoNotOptimize(s.x.data());
    }
}
BENCHMARK(BM_Rk4StepChain);

// 32767 steps with a record after every step, as a run with decimation 1 writes them.
void BM_FullRunChain(benchmark::State& state) {
    gravity_flag = 0;
    const ProgramModel m = chain_model();
    const std::string path = (std::filesystem::temp_directory_path() / "zeltra_bench_results.dat").string();
    const int16_t steps = 32767;
    const double dt = 1e-4;
    for (auto _ : state) {
        ChainState s;
        ResultsFileWriter w;
        if (node_accelerations(0.0, m, s.x.data(), s.v.data(), s.a.data()) != ENGINE_OK ||
            w.create(path, {steps, dt, 1}, 100) != RESULTS_WRITTEN ||
            w.write_record(s.a.data(), s.v.data(), s.x.data()) != RESULTS_WRITTEN) {
            state.SkipWithError("start failed");
            break;
        }
        for (int i = 1; i <= steps; ++i) {
            if (rk4_step(m, (i - 1) * dt, dt, s.x.data(), s.v.data(), s.a.data()) != ENGINE_OK ||
                w.write_record(s.a.data(), s.v.data(), s.x.data()) != RESULTS_WRITTEN) {
                state.SkipWithError("step failed");
                break;
            }
        }
        if (w.close() != RESULTS_WRITTEN) state.SkipWithError("close failed");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_FullRunChain)->Unit(benchmark::kMillisecond)->Iterations(3);

void run_sch(benchmark::State& state, const std::vector<double>& matrix) {
    std::vector<double> work(matrix.size()), wr(100), wi(100);
    for (auto _ : state) {
        work = matrix;
        if (SCH(100, work.data(), wr.data(), wi.data()) != 0) state.SkipWithError("SCH failed");
        benchmark::DoNotOptimize(wr.data());
    }
}

void BM_SchRandom100(benchmark::State& state) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> entry(-1.0, 1.0);
    std::vector<double> m(100 * 100);
    for (double& v : m) v = entry(rng);
    run_sch(state, m);
}
BENCHMARK(BM_SchRandom100)->Unit(benchmark::kMillisecond);

// The mass-divided stiffness matrix of a chain of 100 masses, as the natural-frequency pass builds it.
void BM_SchChain100(benchmark::State& state) {
    std::vector<double> m(100 * 100, 0.0);
    for (int i = 0; i < 100; ++i) {
        const double mass = 1.0 + (i % 7);
        m[i * 100 + i] = -2000.0 / mass;
        if (i > 0) m[i * 100 + i - 1] = 1000.0 / mass;
        if (i < 99) m[i * 100 + i + 1] = 1000.0 / mass;
    }
    run_sch(state, m);
}
BENCHMARK(BM_SchChain100)->Unit(benchmark::kMillisecond);

}  // namespace
