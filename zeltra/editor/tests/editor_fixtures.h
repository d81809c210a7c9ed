// The models the editors' tests work on, built in memory, and the probe run over one of them under pcrun.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/pc/cp866.h"
#include "platform/pc/dump.h"
#include "platform/screen/testing/pcrun_session.h"
#include "zeltra/model/input_data_file.h"
#include "zeltra/model/tests/model_fixtures.h"

namespace editors_test {

using namespace zeltra;

using zeltra::testing::make_dimensions;

// Five nodes in a ring of five polynomial links (1-2, 2-3, 3-4, 4-5, 1-5): node 1 a fixed support, node 2
// a moving node with vibration 1, node 3 one with sine pulses 3, node 4 a moving support with table 2,
// node 5 a moving node without load. Stiffness degree 1 (link j: 100 j, 100 j + 1), damping degree 0.
inline EditorModel ring_model() {
    EditorModel m;
    EXPECT_TRUE(create_model_storage(m, make_dimensions(5, 3, 5, 0, 1, 0, 3, 2, 5)));
    m.nodes[1] = {0, LOAD_NONE};
    m.nodes[2] = {1, LOAD_VIBRATION};
    m.nodes[3] = {3, LOAD_SINE_PULSES};
    m.nodes[4] = {-2, LOAD_TABLE};
    m.nodes[5] = {1, LOAD_NONE};
    m.mass[2] = 2;
    m.mass[3] = 3;
    m.mass[5] = 5;
    const float vibration[] = {0, 10, 5, 0.5f, 0, 0, 0, 0, 0, 0, 0};
    const float pulses[] = {2, 1, 2, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
    std::copy(std::begin(vibration), std::end(vibration), m.standard_load(1).begin());
    std::copy(std::begin(pulses), std::end(pulses), m.standard_load(3).begin());
    m.table_last_index[2] = 3;
    m.table_step[2] = 0.01f;
    for (int j = 0; j <= 3; ++j) m.table(2)[static_cast<size_t>(j)] = static_cast<float>(j + 1);
    const Link links[] = {{1, 2, -1}, {2, 3, -1}, {3, 4, -1}, {4, 5, -1}, {1, 5, -1}};
    for (int j = 1; j <= 5; ++j) {
        m.links[static_cast<size_t>(j)] = links[j - 1];
        m.stiffness_coefficient(j, 0) = static_cast<float>(100 * j);
        m.stiffness_coefficient(j, 1) = static_cast<float>(100 * j + 1);
        m.damping_coefficient(j, 0) = static_cast<float>(j);
    }
    for (int i = 1; i <= 5; ++i) m.coordinate(i, 0) = static_cast<float>(i - 1);
    m.picture_scale = 4;
    return m;
}

// Three nodes, no standard loads and one load table: node 1 a moving node with table 1 (last index 0,
// step 0.1), node 2 a fixed support, node 3 a moving node without load; link 1 (1-2) a polynomial of
// stiffness degree `ds`, link 2 (2-3) piecewise with set 1.
inline EditorModel table_model(int16_t ds = 2) {
    EditorModel m;
    EXPECT_TRUE(create_model_storage(m, make_dimensions(3, 2, 1, 1, ds, 0, 0, 1, 5)));
    m.nodes[1] = {1, LOAD_TABLE};
    m.nodes[2] = {0, LOAD_NONE};
    m.nodes[3] = {1, LOAD_NONE};
    m.mass[1] = 1.5f;
    m.mass[3] = 2;
    m.table_step[1] = 0.1f;
    m.links[1] = {1, 2, -1};
    m.links[2] = {2, 3, 1};
    for (int k = 0; k <= ds; ++k) m.stiffness_coefficient(1, k) = static_cast<float>(1000 * (k + 1));
    m.damping_coefficient(1, 0) = 0.5f;
    for (int r = 1; r <= 4; ++r) {
        PiecewiseCharacteristic& c = m.characteristics[static_cast<size_t>(r)];
        c.header[0] = 1;
        c.value[2] = 1;  // 0..1
        c.value[3] = static_cast<float>(r);
        c.value[7] = 1;
    }
    for (int i = 1; i <= 3; ++i) m.coordinate(i, 0) = static_cast<float>(i - 1);
    m.picture_scale = 2;
    return m;
}

// A CP866 text as UTF-8, its line ends kept.
inline std::string text_utf8(const std::string& cp866_text) {
    std::string utf8;
    for (const char c : cp866_text)
        utf8 += static_cast<unsigned char>(c) < 128 ? std::string(1, c) : cp866::to_utf8(std::string(1, c));
    return utf8;
}

inline bool write_model(const std::string& path, const EditorModel& m) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    const bool written = write_input_data(f, m);
    return std::fclose(f) == 0 && written;
}

inline EditorModel read_model(const std::string& path) {
    EditorModel m;
    FILE* f = std::fopen(path.c_str(), "r");
    EXPECT_NE(f, nullptr) << path;
    if (!f) return m;
    EXPECT_EQ(read_input_data(f, m), READ_OK) << path;
    std::fclose(f);
    return m;
}

// The probe over a model, in a session of its own: MODEL.DAT in, OUT.DAT out.
struct EditorRun : pcrun_test::PcrunSession {
    EditorRun(const std::string& name, const EditorModel& model) : PcrunSession("model_editors_" + name) {
        EXPECT_TRUE(write_model((dir / "MODEL.DAT").string(), model));
    }
    int run(const std::string& editor, const std::string& script, const char* results_to_files = "1") {
        return PcrunSession::run(script, MODEL_EDITORS_PROBE, {editor, "MODEL.DAT", "OUT.DAT", results_to_files});
    }
    EditorModel result() const { return read_model((dir / "OUT.DAT").string()); }
    std::string editor_out() const { return file("editor.out"); }
    pc::IndexedImage png(const std::string& dump) const {
        pc::IndexedImage image;
        EXPECT_TRUE(pc::read_indexed_png((dir / "dumps" / (dump + ".png")).string(), image)) << dump;
        return image;
    }
};

}  // namespace editors_test
