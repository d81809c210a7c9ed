// The largest model zeltra1's storage holds, for the benchmarks of its files and reports: 100 moving
// nodes, each with a load table of 500 points and its coordinates, and 300 links of stiffness and
// damping degree 12, the last `piecewise_links` of them piecewise, each with a set of its own of four
// records of seven sections of degree 3.
#pragma once

#include <cstdint>

#include "zeltra/model/model_storage.h"

namespace bench_models {

inline zeltra::EditorModel largest_editor_model(int16_t piecewise_links = 0) {
    using namespace zeltra;
    ModelDimensions d;
    d.node_count = 100;
    d.moving_node_count = 100;
    d.polynomial_link_count = static_cast<int16_t>(LINK_CAPACITY - piecewise_links);
    d.piecewise_link_count = piecewise_links;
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
    const int first_piecewise = LINK_CAPACITY - piecewise_links + 1;
    for (int j = 1; j <= LINK_CAPACITY; ++j) {
        const auto a = static_cast<int16_t>((j - 1) % 99 + 1);
        const bool piecewise = j >= first_piecewise;
        m.links[static_cast<size_t>(j)] = {a, static_cast<int16_t>(a + 1),
                                           piecewise ? first_record_of_set(j - first_piecewise + 1) : POLYNOMIAL_LINK};
        if (piecewise) continue;
        for (int k = 0; k <= 12; ++k) {
            m.stiffness_coefficient(j, k) = 1000.0f / static_cast<float>(k + 1) + static_cast<float>(j);
            m.damping_coefficient(j, k) = 0.5f * static_cast<float>(k) + 0.001f * static_cast<float>(j);
        }
    }
    for (int r = 1; r <= 4 * piecewise_links; ++r) {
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

}  // namespace bench_models
