// Smax from a results file: the largest deformation of each link within each record, the file read once.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "zeltra/analysis/results_file.h"
#include "zeltra/analysis/smax_from_results.h"
#include "zeltra/analysis/tests/test_files.h"
#include "zeltra/model/model_storage.h"

namespace {

using namespace zeltra;

// Support 1, moving 2 and 3; link 1 from 1 to 2, link 2 from 3 to 2 (its node a after its node b).
ProgramModel three_nodes() {
    ModelDimensions d;
    d.node_count = 3;
    d.polynomial_link_count = 2;
    ProgramModel m;
    EXPECT_TRUE(create_model_storage(m, d));
    m.links[1] = {1, 2, POLYNOMIAL_LINK};
    m.links[2] = {3, 2, POLYNOMIAL_LINK};
    return m;
}

// A run of the given displacements of nodes 2 and 3, one record each (decimation 1).
void write_run(const std::filesystem::path& path, const std::vector<std::pair<double, double>>& x23) {
    ResultsFileWriter w;
    ASSERT_EQ(w.create(path.string(), {static_cast<int16_t>(x23.size() - 1), 0.001, 1}, 3), RESULTS_WRITTEN);
    for (const auto& [x2, x3] : x23) {
        const double zero[4] = {}, x[4] = {0, 0, x2, x3};
        ASSERT_EQ(w.write_record(zero, zero, x), RESULTS_WRITTEN);
    }
    ASSERT_EQ(w.close(), RESULTS_WRITTEN);
}

TEST(SmaxFromResults, LargestDeformationOfEachLinkWithinEachRecord) {
    const auto dir = analysis_test::scratch_dir("smax_from_results");
    const auto file = dir / "RESULTS.RES";
    // Link 2 is stretched 0.02 in record 1 only; across records (node 3 of record 1 against node 2 of
    // record 2) it would seem 0.
    write_run(file, {{0, 0}, {0.01, 0.03}, {0.03, 0.03}, {-0.02, -0.025}});
    const ProgramModel m = three_nodes();
    std::vector<float> smax = {0, 0.01f, 0.5f};  // maxima start from the values present
    int opened = 0;
    ASSERT_EQ(smax_from_results(file.string(), m, smax, [&] { ++opened; }), SMAX_TAKEN);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(smax[1], 0.03f);
    EXPECT_EQ(smax[2], 0.5f);
    smax = {0, 0, 0};
    ASSERT_EQ(smax_from_results(file.string(), m, smax), SMAX_TAKEN);
    EXPECT_EQ(smax[2], 0.02f);

    // Cut short by a byte, missing, or a run that stopped early: nothing changes.
    const std::string bytes = analysis_test::file_bytes(file);
    analysis_test::write_bytes(file, bytes.substr(0, bytes.size() - 1));
    smax = {0, 7, 7};
    EXPECT_EQ(smax_from_results(file.string(), m, smax), SMAX_DAMAGED);
    EXPECT_EQ(smax, (std::vector<float>{0, 7, 7}));
    opened = 0;
    EXPECT_EQ(smax_from_results((dir / "NONE.RES").string(), m, smax, [&] { ++opened; }), SMAX_NOT_FOUND);
    EXPECT_EQ(opened, 0);
    analysis_test::write_bytes(file, bytes.substr(0, bytes.size() - 3 * 3 * 4));
    EXPECT_EQ(smax_from_results(file.string(), m, smax), SMAX_DAMAGED);
    EXPECT_EQ(smax, (std::vector<float>{0, 7, 7}));
}

}  // namespace
