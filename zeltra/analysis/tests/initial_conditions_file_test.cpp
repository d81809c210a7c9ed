/*
 * Checks that initial conditions survive the way from the writers through a text file and back,
 * and that failures change nothing. Four writers turn different source data into one layout, a
 * flag followed by a velocity and a displacement for each node, and the reader puts these into
 * arrays indexed from 1. Flag and arrays start from marker values, so a refused read that touched
 * them would show. The tests that write also count the entries of their scratch directory, which
 * catches temporary files left behind.
 */
#include "zeltra/analysis/initial_conditions_file.h"

#include "platform/dos/testing/write_fault_cases.h"
#include "tests/test_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace zeltra;
using analysis_test::entries_in;
using analysis_test::file_bytes;
using analysis_test::scratch_dir;
using analysis_test::write_bytes;

struct ReadBack {
    int16_t result;
    // No file in these tests holds a flag of -5, so finding it after a read means the flag was not
    // written.
    int16_t flag = -5;
    std::vector<double> v, x;
};

ReadBack read_back(const std::string& path, int16_t nodes) {
    // Sized nodes + 1 because the reader fills indices 1 to nodes; 99 occurs in none of the files.
    ReadBack r{0, -5, std::vector<double>(nodes + 1, 99.0), std::vector<double>(nodes + 1, 99.0)};
    r.result = read_initial_conditions(path, nodes, r.flag, r.v.data(), r.x.data());
    return r;
}

TEST(InitialConditionsFile, EachFormWritesItsTextAndReadsBackAsPairs) {
    const auto dir = scratch_dir("ic_forms");
    const std::string path = (dir / "NU.DAT").string();
    // Element 0 is a placeholder, as the writers take nodes 1 to 3. The floats go out as short
    // decimals, so -0.001f is read back as the double -0.001 and not as the widened float.
    const float fv[] = {0, 0.5f, 0, -1.25f}, fx[] = {0, -0.001f, 1.5e-5f, 2};
    const double dx[] = {0, -0.00981, 0, -0.0196};
    // Used by the state table: node 1 with code 1 gets its pair written, while nodes 2 and 3 with
    // codes 0 and -2 come out as 0 0, although node 3 has -1.25 and 2.
    const int16_t codes[] = {0, 1, 0, -2};

    struct Case {
        const char* name;
        std::function<int16_t(const std::string&)> write;
        const char* text;
        int16_t flag;
        // These have no placeholder at index 0, hence the i - 1 in the comparison.
        std::vector<double> v, x;
    };
    const std::vector<Case> cases = {
        {"zero", [&](const std::string& p) { return write_zero_initial_conditions(p, 3); },
         " 1\n 0 0 0\n 0 0 0\n", 1, {0, 0, 0}, {0, 0, 0}},
        {"previous run",
         [&](const std::string& p) { return write_previous_run_initial_conditions(p, 3, fv, fx); },
         " 1\n 0.5 -0.001 0 1.5e-05 -1.25 2\n", 1, {0.5, 0, -1.25}, {-0.001, 1.5e-5, 2}},
        {"static deflection",
         [&](const std::string& p) { return write_static_deflection_initial_conditions(p, 0, 3, dx); },
         " 0\n 0 -0.00981 0 0 0 -0.0196\n", 0, {0, 0, 0}, {-0.00981, 0, -0.0196}},
        {"state table",
         [&](const std::string& p) { return write_table_initial_conditions(p, 1, 3, codes, fv, fx); },
         " 1\n 0.5 -0.001 0 0 0 0\n", 1, {0.5, 0, 0}, {-0.001, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.write(path), INITIAL_CONDITIONS_WRITTEN);
        EXPECT_EQ(file_bytes(path), c.text);
        const ReadBack r = read_back(path, 3);
        ASSERT_EQ(r.result, INITIAL_CONDITIONS_READ);
        EXPECT_EQ(r.flag, c.flag);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_DOUBLE_EQ(r.v[i], c.v[i - 1]) << i;
            EXPECT_DOUBLE_EQ(r.x[i], c.x[i - 1]) << i;
        }
    }
    EXPECT_EQ(entries_in(dir), 1u);
}

TEST(InitialConditionsFile, ReaderTakesAnyLayoutAndRefusesBadFiles) {
    const auto dir = scratch_dir("ic_read");
    const std::string path = (dir / "NU.DAT").string();
    struct Case {
        const char* name;
        const char* text;
        int16_t result;
    };
    const std::vector<Case> cases = {
        {"CR LF and tabs", " 1\r\n 1.5\t-2e-3\r\n+3 4\r\n", INITIAL_CONDITIONS_READ},
        {"extra numbers are left", "0 1.5 -0.002 3 4 5 6", INITIAL_CONDITIONS_READ},
        {"fewer pairs than nodes", " 1\n 1 2 3\n", INITIAL_CONDITIONS_SHORT},
        {"empty", "", INITIAL_CONDITIONS_SHORT},
        {"not a number", " 1\n 1 2 x 4\n", INITIAL_CONDITIONS_DAMAGED},
        {"number with junk", " 1\n 1 2 3.5q 4\n", INITIAL_CONDITIONS_DAMAGED},
        {"nan", " 1\n 1 2 nan 4\n", INITIAL_CONDITIONS_DAMAGED},
        {"infinity", " 1\n 1 inf 3 4\n", INITIAL_CONDITIONS_DAMAGED},
        {"flag beyond 16 bits", " 70000\n 1 2 3 4\n", INITIAL_CONDITIONS_DAMAGED},
        {"flag not an integer", " 1.0\n 1 2 3 4\n", INITIAL_CONDITIONS_DAMAGED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_bytes(path, c.text);
        // Two nodes need five words, the flag and two pairs. Numbers after those are ignored, and
        // four words are too few.
        const ReadBack r = read_back(path, 2);
        ASSERT_EQ(r.result, c.result);
        if (c.result == INITIAL_CONDITIONS_READ) {
            EXPECT_EQ(r.v[1], 1.5);
            EXPECT_EQ(r.x[1], -0.002);
            EXPECT_EQ(r.v[2], 3.0);
            EXPECT_EQ(r.x[2], 4.0);
        } else {
            // Reading is all or nothing: with x in the second pair, the flag and the first pair
            // are good by themselves, yet neither reaches the caller.
            EXPECT_EQ(r.flag, -5);
            EXPECT_EQ(r.v, std::vector<double>(3, 99.0));
            EXPECT_EQ(r.x, std::vector<double>(3, 99.0));
        }
    }
    EXPECT_EQ(read_back((dir / "MISSING.DAT").string(), 2).result, INITIAL_CONDITIONS_NOT_FOUND);
}

// Read into floats, a value beyond the float range makes the file damaged and changes nothing.
TEST(InitialConditionsFile, FloatReaderRefusesWhatAFloatCannotHold) {
    const auto dir = scratch_dir("ic_float");
    const std::string path = (dir / "NU.DAT").string();
    const struct {
        const char* text;
        int16_t result;
    } cases[] = {
        {" 0\n 0.5 -3e38 0 1e-50\n", INITIAL_CONDITIONS_READ},
        {" 1\n 0.5 -4e38 0 1\n", INITIAL_CONDITIONS_DAMAGED},
        {" 1\n 0.5 1 1e39 1\n", INITIAL_CONDITIONS_DAMAGED},
        {" 1\n 0.5 1 x 1\n", INITIAL_CONDITIONS_DAMAGED},
        {" 1\n 0.5 1\n", INITIAL_CONDITIONS_SHORT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        write_bytes(path, c.text);
        int16_t flag = -5;
        std::vector<float> v(3, 9.0f), x(3, 9.0f);
        // The float pointers select the float reader. The largest float is about 3.4e38, so -3e38
        // fits and -4e38 does not; 1e-50 is too small for a float but is accepted as 0.
        ASSERT_EQ(read_initial_conditions(path, 2, flag, v.data(), x.data()), c.result);
        if (c.result == INITIAL_CONDITIONS_READ) {
            EXPECT_EQ(flag, 0);
            EXPECT_EQ(v, (std::vector<float>{9.0f, 0.5f, 0.0f}));
            EXPECT_EQ(x, (std::vector<float>{9.0f, -3e38f, 0.0f}));
        } else {
            EXPECT_EQ(flag, -5);
            EXPECT_EQ(v, std::vector<float>(3, 9.0f));
            EXPECT_EQ(x, std::vector<float>(3, 9.0f));
        }
    }
}

TEST(InitialConditionsFile, FailedWriteKeepsTheOldFile) {
    const auto dir = scratch_dir("ic_fail");
    // The folder "none" does not exist and the writer must not create it, or the count at the end
    // of the test would be 2.
    EXPECT_EQ(write_zero_initial_conditions((dir / "none" / "NU.DAT").string(), 2), INITIAL_CONDITIONS_NOT_CREATED);
    // A directory of that name cannot be replaced by a file: it is refused and nothing is left over.
    std::filesystem::create_directory(dir / "NU.DAT");
    EXPECT_EQ(write_zero_initial_conditions((dir / "NU.DAT").string(), 2), INITIAL_CONDITIONS_NOT_CREATED);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "NU.DAT"));
    EXPECT_EQ(entries_in(dir), 1u);
}

TEST(InitialConditionsFile, EachFailingStepOfTheWriteKeepsTheOldFile) {
    const auto dir = scratch_dir("ic_faults");
    const std::string path = (dir / "NU.DAT").string();
    const double x[] = {0, 0.5, -0.25};
    for (const std::string& fault : write_fault_test::step_faults) {
        SCOPED_TRACE(fault);
        // Renewed for each fault, before the fault is set up. A write that got through would leave
        // flag 0 with 0.5 and -0.25, which cannot be mistaken for this text.
        write_bytes(path, " 1\n 0 0 0 0\n");
        write_fault_test::InjectedFault injected(fault);
        EXPECT_EQ(write_static_deflection_initial_conditions(path, 0, 2, x), INITIAL_CONDITIONS_NOT_CREATED);
        EXPECT_EQ(file_bytes(path), " 1\n 0 0 0 0\n");
        EXPECT_EQ(entries_in(dir), 1u);
    }
}

}  // namespace
