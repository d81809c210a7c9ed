// Test support for the runs of zeltra4: the records of a results file, and the records the dynamics
// engine itself gives for a model, its initial conditions and the run's settings, to compare them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zeltra/analysis/engine.h"
#include "zeltra/analysis/initial_conditions_file.h"
#include "zeltra/analysis/results_file.h"
#include "zeltra/model/input_data_file.h"

namespace analysis_test {

struct Results {
    zeltra::ResultsHeader header;
    std::vector<std::vector<float>> records;  // a, v, x of nodes 1..n
};

inline Results results_of(const std::string& path, int16_t nodes) {
    using namespace zeltra;
    Results r;
    ResultsFileReader reader;
    EXPECT_EQ(reader.open(path, nodes), RESULTS_READ) << path;
    r.header = reader.header();
    std::vector<float> a(nodes + 1), v(nodes + 1), x(nodes + 1);
    while (reader.read_record(a.data(), v.data(), x.data()) == RESULTS_READ) {
        std::vector<float> rec;
        for (const auto* values : {&a, &v, &x}) rec.insert(rec.end(), values->begin() + 1, values->end());
        r.records.push_back(rec);
    }
    return r;
}

// The records of n steps of dt from the initial conditions, every m-th written, with the gravity flag
// given (0: gravity acts), as zeltra4 writes them.
inline std::vector<std::vector<float>> engine_records(const std::string& model_file, const std::string& initial,
                                                      int16_t gravity, int n, double dt, int m) {
    using namespace zeltra;
    ProgramModel model;
    const MessageSink ignore = [](const char*) {};
    EXPECT_EQ(read_program_model(model_file, ModelReader::zeltra4, model, ignore), READ_OK) << model_file;
    const int nodes = model.node_count();
    std::vector<double> x(nodes + 1), v(nodes + 1), a(nodes + 1);
    int16_t flag = 0;
    EXPECT_EQ(read_initial_conditions(initial, model.dimensions.node_count, flag, v.data(), x.data()),
              INITIAL_CONDITIONS_READ)
        << initial;
    const int16_t saved = gravity_flag;
    gravity_flag = gravity;
    const auto record = [&] {
        std::vector<float> rec;
        for (const auto* values : {&a, &v, &x})
            for (int i = 1; i <= nodes; ++i) rec.push_back(static_cast<float>((*values)[static_cast<size_t>(i)]));
        return rec;
    };
    EXPECT_EQ(node_accelerations(0.0, model, x.data(), v.data(), a.data()), ENGINE_OK);
    std::vector<std::vector<float>> records = {record()};
    for (int s = 1; s <= n; ++s) {
        EXPECT_EQ(rk4_step(model, (s - 1) * dt, dt, x.data(), v.data(), a.data()), ENGINE_OK);
        if (s % m == 0) records.push_back(record());
    }
    gravity_flag = saved;
    return records;
}

}  // namespace analysis_test
