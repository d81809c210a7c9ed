// zeltra5's end-to-end tests: a task folder with a small model of tests/data, a results file written by
// the test with the results writer, and the status file naming them; the values the records hold; and
// what the program leaves, read back.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/pc/dump.h"
#include "platform/screen/testing/pcrun_session.h"
#include "zeltra/analysis/results_file.h"
#include "zeltra/model/input_data_file.h"

namespace zeltra5_test {

using pcrun_test::PcrunSession;
namespace fs = std::filesystem;

inline const std::string zeltra5 = PROGRAM_DIR "/zeltra5";
inline const fs::path fixtures = TEST_DATA_DIR;

// Node i's acceleration, velocity and displacement in record r: distinct for each, the displacements
// small and of both signs, so that links are seen stretched and compressed.
inline double acceleration_of(int r, int i) { return 1.0 + r + 0.25 * i; }
inline double velocity_of(int r, int i) { return -2.0 * r - i; }
inline double displacement_of(int r, int i) { return 0.002 * (((r * 7 + i * 3) % 11) - 5); }

using RecordValue = std::function<double(int block, int r, int i)>;
inline double standard_value(int block, int r, int i) {
    return block == 0 ? acceleration_of(r, i) : block == 1 ? velocity_of(r, i) : displacement_of(r, i);
}

// Writes `records` records of node_count nodes under the header.
inline void write_results(const fs::path& path, zeltra::ResultsHeader header, int16_t node_count, int records,
                          const RecordValue& value = standard_value) {
    zeltra::ResultsFileWriter w;
    ASSERT_EQ(w.create(path.string(), header, node_count), zeltra::RESULTS_WRITTEN);
    for (int r = 0; r < records; ++r) {
        std::vector<double> a(node_count + 1), v(node_count + 1), x(node_count + 1);
        for (int i = 1; i <= node_count; ++i) {
            a[i] = value(0, r, i);
            v[i] = value(1, r, i);
            x[i] = value(2, r, i);
        }
        ASSERT_EQ(w.write_record(a.data(), v.data(), x.data()), zeltra::RESULTS_WRITTEN);
    }
    ASSERT_EQ(w.close(), zeltra::RESULTS_WRITTEN);
}

// A task folder: the model as MODEL.DAT, the status file TASK.STA naming it and RESULTS.RES, output to
// files (1) or to the printer (0).
inline PcrunSession task(const std::string& name, const std::string& model = "five_nodes.dat", int to_files = 1) {
    PcrunSession s("zeltra5_" + name);
    s.copy_in(fixtures / model, "MODEL.DAT");
    s.write("TASK.STA", "MODEL.DAT\n\nRESULTS.RES\n 0 1 " + std::to_string(to_files) + "\n");
    return s;
}

inline zeltra::ProgramModel model_of(const std::string& model = "five_nodes.dat") {
    zeltra::ProgramModel m;
    EXPECT_EQ(zeltra::read_program_model((fixtures / model).string(), zeltra::ModelReader::zeltra5, m,
                                         [](const char*) {}),
              zeltra::READ_OK);
    return m;
}

inline pc::IndexedImage image(const PcrunSession& s, const std::string& dump) {
    pc::IndexedImage im;
    EXPECT_TRUE(pc::read_indexed_png((s.dir / "dumps" / (dump + ".png")).string(), im)) << dump;
    return im;
}

// The table text zeltra5 writes: the header, "\n", then for each column "\n%5d" and "  %11.3e" per row.
inline std::string table_text(const std::string& header, const std::vector<std::vector<float>>& rows) {
    std::string t = header + "\n";
    char cell[32];
    for (std::size_t c = 0; c < rows[0].size(); ++c) {
        std::snprintf(cell, sizeof cell, "\n%5d", static_cast<int>(c));
        t += cell;
        for (const auto& row : rows) {
            std::snprintf(cell, sizeof cell, "  %11.3e", row[c]);
            t += cell;
        }
    }
    return t + "\n";
}

inline float record_time(int r, double dt, int m) { return static_cast<float>(static_cast<double>(r) * dt * m); }

// The keys that name a new text file (or BMP) in a name field holding `old_length` characters.
inline std::string new_name(const std::string& name, int old_length = 5) {
    std::string keys;
    for (int i = 0; i < old_length; ++i) keys += "BS ";
    return keys + "\"" + name + "\" Enter\n";
}

}  // namespace zeltra5_test
