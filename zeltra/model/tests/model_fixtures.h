// The models of the golden input-data files in tests/data, built in memory, and small file helpers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "zeltra/model/model_storage.h"

namespace zeltra::testing {

inline std::string read_bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

inline std::filesystem::path golden(const char* name) { return std::filesystem::path(TEST_DATA_DIR) / name; }

// A fresh directory of the running test under the test output folder.
inline std::filesystem::path test_directory() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::path(TEST_OUTPUT_DIR) / "zeltra_model" / (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline ModelDimensions make_dimensions(int16_t nn, int16_t nm, int16_t np, int16_t ns, int16_t ds, int16_t dd,
                                       int16_t ls, int16_t lt, int16_t tmax) {
    ModelDimensions d;
    d.node_count = nn;
    d.moving_node_count = nm;
    d.polynomial_link_count = np;
    d.piecewise_link_count = ns;
    d.stiffness_degree = ds;
    d.damping_degree = dd;
    d.standard_load_count = ls;
    d.table_load_count = lt;
    d.max_table_length = tmax;
    return d;
}

inline PiecewiseCharacteristic make_record(std::vector<int16_t> degrees, std::vector<std::array<float, 6>> sections) {
    PiecewiseCharacteristic r;
    r.header[0] = static_cast<int16_t>(sections.size());
    for (size_t s = 0; s < degrees.size(); ++s) r.header[s + 1] = degrees[s];
    for (size_t s = 0; s < sections.size(); ++s)
        for (size_t k = 0; k < 6; ++k) r.value[6 * s + 1 + k] = sections[s][k];
    // What a reader puts after the last section.
    r.value[6 * sections.size() + 1] = sections.back()[1];
    return r;
}

// loads_and_sets.dat: both load counts positive, a fixed support with a load kind, a node whose table
// block is an empty one, a polynomial link and two links sharing one characteristic set (one record
// with seven sections).
template <typename Real>
ModelStorage<Real> loads_and_sets_model() {
    ModelStorage<Real> m;
    EXPECT_TRUE(create_model_storage(m, make_dimensions(4, 2, 1, 2, 1, 0, 2, 1, 2)));
    m.dimensions.max_link_kind = 1;
    m.nodes[1] = {1, LOAD_VIBRATION};
    m.nodes[2] = {0, LOAD_SINE_PULSES};
    m.nodes[3] = {-1, LOAD_TABLE};
    m.nodes[4] = {2, LOAD_SINE_PULSES};
    m.mass[1] = Real(2.5);
    m.mass[4] = Real(1);
    const Real sl1[] = {1, 100, 12.5, 0.25, 0, 0, 0, 0, 0, 0, 0};
    const Real sl2[] = {3, 10, -5, Real(0.1), Real(0.01), Real(0.02), Real(0.03), Real(0.5), Real(0.01), Real(0.02), Real(0.03)};
    std::copy(std::begin(sl1), std::end(sl1), m.standard_load(1).begin());
    std::copy(std::begin(sl2), std::end(sl2), m.standard_load(2).begin());
    m.table_last_index[1] = 2;
    m.table_step[1] = Real(0.001);
    m.table(1)[1] = Real(0.5);
    m.table(1)[2] = Real(-1e-07);
    m.links[1] = {1, 2, POLYNOMIAL_LINK};
    m.links[2] = {1, 3, 1};
    m.links[3] = {3, 4, 1};
    m.stiffness_coefficient(1, 0) = 1000;
    m.stiffness_coefficient(1, 1) = Real(0.3);
    m.damping_coefficient(1, 0) = 2;
    m.characteristics[1] = make_record({1, 0}, {{0, 0.01f, 100, 5000, 0, 0}, {0.01f, 0.05f, 150, 0, 0, 0}});
    m.characteristics[2] = make_record({0}, {{0, 1, 200, 0, 0, 0}});
    std::vector<std::array<float, 6>> seven;
    const float bounds[] = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f};
    for (int s = 0; s < 7; ++s) seven.push_back({bounds[s], bounds[s + 1], float(s + 1), 0, 0, 0});
    m.characteristics[3] = make_record({0, 0, 0, 0, 0, 0, 0}, seven);
    m.characteristics[4] = make_record({3}, {{0, 2, 1, 2, 3, 4}});
    m.picture_scale = 0.5f;
    m.coordinate(2, 0) = 1;
    m.coordinate(3, 1) = 1;
    m.coordinate(4, 2) = 1.5f;
    return m;
}

// no_loads.dat: no loads at all, stiffness and damping of degree 0.
inline EditorModel no_loads_model() {
    EditorModel m;
    EXPECT_TRUE(create_model_storage(m, make_dimensions(2, 1, 1, 0, 0, 0, 0, 0, 0)));
    m.nodes[1] = {1, LOAD_NONE};
    m.nodes[2] = {-1, LOAD_NONE};
    m.mass[1] = 3;
    m.links[1] = {1, 2, POLYNOMIAL_LINK};
    m.stiffness_coefficient(1, 0) = 5000;
    m.damping_coefficient(1, 0) = 10;
    m.picture_scale = 2;
    m.coordinate(2, 2) = 1;
    return m;
}

}  // namespace zeltra::testing
