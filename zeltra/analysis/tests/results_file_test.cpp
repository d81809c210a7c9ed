/*
 * Checks that a run's states survive the trip from ResultsFileWriter to disk and back through
 * ResultsFileReader and read_last_results_state, and that short, overlong or damaged files end
 * with the right result code. Most tests let write_run fill a file from the a_of, v_of and x_of
 * formulas, then read it back or first patch its bytes. The file holds a 12-byte header and then
 * float32 records of 12 bytes per node, without the node count, so a reader must be given the
 * count the writer had. State arrays are indexed from 1, hence their one extra element.
 */
#include "zeltra/analysis/results_file.h"

#include "tests/test_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace zeltra;
using analysis_test::entries_in;
using analysis_test::file_bytes;
using analysis_test::scratch_dir;
using analysis_test::write_bytes;

// State of record r for node i: distinct values for a, v and x.
double a_of(int r, int i) { return 1.0 + r + 0.25 * i; }
// The results are small multiples of 1/8, which float32 holds exactly, so the tests can compare
// with EXPECT_EQ after the narrowing from double.
double v_of(int r, int i) { return -2.0 * r - i; }
double x_of(int r, int i) { return 0.5 * r + 0.125 * i; }

// The number of records is separate from what the header promises, because close accepts a run
// with fewer or more; the tests use this to build stopped and overlong runs. An ASSERT here leaves
// only this helper, not the test that called it.
void write_run(const std::string& path, ResultsHeader header, int16_t nodes, int records) {
    ResultsFileWriter w;
    ASSERT_EQ(w.create(path, header, nodes), RESULTS_WRITTEN);
    for (int r = 0; r < records; ++r) {
        std::vector<double> a(nodes + 1), v(nodes + 1), x(nodes + 1);
        for (int i = 1; i <= nodes; ++i) {
            a[i] = a_of(r, i);
            v[i] = v_of(r, i);
            x[i] = x_of(r, i);
        }
        ASSERT_EQ(w.write_record(a.data(), v.data(), x.data()), RESULTS_WRITTEN);
    }
    ASSERT_EQ(w.close(), RESULTS_WRITTEN);
}

TEST(ResultsFile, HeaderBytesAndSizeOfACompleteRun) {
    const auto dir = scratch_dir("results_layout");
    const std::string path = (dir / "RES.DAT").string();
    const ResultsHeader header{10, 0.5, 3};
    // Step 0 is recorded, then every decimation-th step: 10 / 3 + 1 = 4 records, for steps 0, 3, 6
    // and 9. With a decimation above the point count, step 0 alone remains: 5 / 7 + 1 = 1.
    ASSERT_EQ(results_record_count(header), 4);
    EXPECT_EQ(results_record_count({5, 0.1, 7}), 1);
    write_run(path, header, 2, results_record_count(header));

    const std::string bytes = file_bytes(path);
    ASSERT_EQ(bytes.size(), 12u + 48u * 2u);
    // The fields are packed without padding: int16 point count at offset 0, the double step at 2,
    // int16 decimation at 10. The explicit length 12 is needed because the bytes contain zeros, at
    // which a plain literal would end.
    const std::string expected_header("\x0A\x00" "\x00\x00\x00\x00\x00\x00\xE0\x3F" "\x03\x00", 12);
    EXPECT_EQ(bytes.substr(0, 12), expected_header);
    // Record 0 starts with a of node 1 = 1.25f, then a of node 2 = 1.5f (float32, little-endian).
    EXPECT_EQ(bytes.substr(12, 8), std::string("\x00\x00\xA0\x3F" "\x00\x00\xC0\x3F", 8));
    EXPECT_EQ(entries_in(dir), 1u);
}

TEST(ResultsFile, ReadsRecordsBackInOrder) {
    const auto dir = scratch_dir("results_read");
    const std::string path = (dir / "RES.DAT").string();
    write_run(path, {10, 0.001, 3}, 3, 4);

    ResultsFileReader r;
    ASSERT_EQ(r.open(path, 3), RESULTS_READ);
    EXPECT_EQ(r.header().point_count, 10);
    // The step is stored as a double, so even 0.001 comes back bit for bit.
    EXPECT_EQ(r.header().time_step, 0.001);
    EXPECT_EQ(r.header().decimation, 3);
    std::vector<float> a(4), v(4), x(4);
    for (int rec = 0; rec < 4; ++rec) {
        ASSERT_EQ(r.read_record(a.data(), v.data(), x.data()), RESULTS_READ);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(a[i], static_cast<float>(a_of(rec, i)));
            EXPECT_EQ(v[i], static_cast<float>(v_of(rec, i)));
            EXPECT_EQ(x[i], static_cast<float>(x_of(rec, i)));
        }
    }
    EXPECT_EQ(r.read_record(a.data(), v.data(), x.data()), RESULTS_END);
    EXPECT_EQ(r.records_read(), 4);
}

TEST(ResultsFile, ShortRunAndTrailingBytesEndTheRecords) {
    const auto dir = scratch_dir("results_short");
    const std::string path = (dir / "RES.DAT").string();
    // A run that failed: the header asks for 10 steps, two records and part of a third are there;
    // records beyond what a complete run holds are not read either.
    write_run(path, {10, 0.01, 1}, 2, 2);
    // A record of two nodes takes 24 bytes, so these 10 cannot make a third one.
    write_bytes(path, file_bytes(path) + std::string(10, '\0'));
    const std::string beyond = (dir / "LONG.DAT").string();
    // Two points with decimation 2 promise 2 / 2 + 1 = 2 records, and a third is written.
    write_run(beyond, {2, 0.01, 2}, 2, 3);

    for (const auto& [file, complete] : {std::pair{path, 2}, std::pair{beyond, 2}}) {
        ResultsFileReader r;
        ASSERT_EQ(r.open(file, 2), RESULTS_READ);
        std::vector<float> a(3), v(3), x(3);
        int count = 0;
        while (r.read_record(a.data(), v.data(), x.data()) == RESULTS_READ) ++count;
        EXPECT_EQ(count, complete) << file;
        EXPECT_EQ(r.read_record(a.data(), v.data(), x.data()), RESULTS_END);
    }
}

TEST(ResultsFile, RewindReadsTheSameRecordsAgain) {
    const auto dir = scratch_dir("results_rewind");
    const std::string path = (dir / "RES.DAT").string();
    write_run(path, {10, 0.01, 3}, 2, 3);  // one record short of the four the header promises
    ResultsFileReader r;
    ASSERT_EQ(r.open(path, 2), RESULTS_READ);
    std::vector<float> a(3), v(3), x(3);
    for (int pass = 0; pass < 2; ++pass) {
        int count = 0;
        while (r.read_record(a.data(), v.data(), x.data()) == RESULTS_READ) {
            EXPECT_EQ(x[2], static_cast<float>(x_of(count, 2))) << pass;
            ++count;
        }
        EXPECT_EQ(count, 3) << pass;
        EXPECT_EQ(r.records_read(), 3) << pass;
        // Rewinding also works after the end was reached, and sets the record count back to 0.
        ASSERT_EQ(r.rewind(), RESULTS_READ) << pass;
        EXPECT_EQ(r.records_read(), 0);
        EXPECT_EQ(r.header().decimation, 3);
    }

    // A header that no longer passes closes the file; without an open file there is nothing to rewind.
    write_bytes(path, std::string("\x0A\x00", 2));
    // Rewind checks the header afresh: the two bytes left hold only the point count.
    EXPECT_EQ(r.rewind(), RESULTS_DAMAGED);
    EXPECT_EQ(r.read_record(a.data(), v.data(), x.data()), RESULTS_END);
    EXPECT_EQ(r.rewind(), RESULTS_NOT_FOUND);
}

TEST(ResultsFile, DamagedFilesAreRefused) {
    const auto dir = scratch_dir("results_damaged");
    const std::string good = (dir / "GOOD.DAT").string();
    write_run(good, {4, 0.01, 1}, 1, 2);
    const std::string bytes = file_bytes(good);
    // Overwrites bytes in a copy of the good file without changing its length, so each case
    // differs from it in one field.
    auto with = [&](size_t offset, const std::string& patch) {
        std::string b = bytes;
        b.replace(offset, patch.size(), patch);
        return b;
    };
    struct Case {
        const char* name;
        std::string bytes;
        int16_t node_count;
    };
    const std::string nan64("\x00\x00\x00\x00\x00\x00\xF8\x7F", 8);
    // The negative step changes byte 9 alone, the top byte of the little-endian double: 0x3F
    // becomes 0xBF, which sets the sign and gives -0.01. The last two cases keep the good bytes
    // and are refused for the node count passed to open.
    const std::vector<Case> header_cases = {
        {"short header", bytes.substr(0, 11), 1},
        {"zero points", with(0, std::string("\x00\x00", 2)), 1},
        {"negative points", with(0, std::string("\xFF\xFF", 2)), 1},
        {"zero decimation", with(10, std::string("\x00\x00", 2)), 1},
        {"step not finite", with(2, nan64), 1},
        {"negative step", with(9, "\xBF"), 1},
        {"no nodes", bytes, 0},
        {"too many nodes", bytes, 101},
    };
    for (const Case& c : header_cases) {
        const std::string path = (dir / "BAD.DAT").string();
        write_bytes(path, c.bytes);
        ResultsFileReader r;
        EXPECT_EQ(r.open(path, c.node_count), RESULTS_DAMAGED) << c.name;
        float a[2], v[2], x[2];
        EXPECT_EQ(r.read_record(a, v, x), RESULTS_END) << c.name;
    }

    // A non-finite value in the second record: the first reads, the second is damage.
    const std::string path = (dir / "NAN.DAT").string();
    // Skips the header (12), the first record (12) and a and v of the second (8), so the NaN lands
    // in x of its only node.
    write_bytes(path, with(12 + 12 + 8, std::string("\x00\x00\xC0\x7F", 4)));
    ResultsFileReader r;
    ASSERT_EQ(r.open(path, 1), RESULTS_READ);
    float a[2], v[2], x[2];
    EXPECT_EQ(r.read_record(a, v, x), RESULTS_READ);
    EXPECT_EQ(r.read_record(a, v, x), RESULTS_DAMAGED);
    // Damage is reported once; after it the reader only gives the end.
    EXPECT_EQ(r.read_record(a, v, x), RESULTS_END);

    EXPECT_EQ(r.open((dir / "MISSING.DAT").string(), 1), RESULTS_NOT_FOUND);
}

// The state a run ended in: the last record of a complete run; a run that stopped early, a damaged file
// or a missing one leave the arrays alone.
TEST(ResultsFile, LastStateIsTheLastRecordOfACompleteRun) {
    const auto dir = scratch_dir("results_last");
    const std::string complete = (dir / "DONE.DAT").string(), cut = (dir / "CUT.DAT").string(),
                      header = (dir / "HEAD.DAT").string(), damaged = (dir / "NAN.DAT").string();
    write_run(complete, {10, 0.01, 4}, 2, 3);  // records after steps 0, 4 and 8
    write_run(cut, {10, 0.01, 4}, 2, 3);
    // Keeps two whole records and 20 of the third's 24 bytes, so only x of node 2 is lacking; a
    // nearly whole last record still counts as a short run.
    write_bytes(cut, file_bytes(cut).substr(0, 12 + 2 * 24 + 20));
    write_bytes(header, file_bytes(complete).substr(0, 11));
    std::string nan_bytes = file_bytes(complete);
    nan_bytes.replace(12 + 2 * 24 + 20, 4, std::string("\x00\x00\xC0\x7F", 4));  // x of node 2, record 2
    write_bytes(damaged, nan_bytes);

    std::vector<float> v(3, 9.0f), x(3, 9.0f);
    ASSERT_EQ(read_last_results_state(complete, 2, v.data(), x.data()), RESULTS_READ);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(v[static_cast<size_t>(i)], static_cast<float>(v_of(2, i)));
        EXPECT_EQ(x[static_cast<size_t>(i)], static_cast<float>(x_of(2, i)));
    }
    const auto kept = v;
    for (const auto& [path, result] : {std::pair{cut, RESULTS_SHORT}, std::pair{header, RESULTS_DAMAGED},
                                       std::pair{damaged, RESULTS_DAMAGED},
                                       std::pair{(dir / "NONE.DAT").string(), RESULTS_NOT_FOUND}}) {
        EXPECT_EQ(read_last_results_state(path, 2, v.data(), x.data()), result) << path;
        EXPECT_EQ(v, kept);
    }
}

TEST(ResultsFile, OldFileStaysUntilTheNewOneIsClosed) {
    const auto dir = scratch_dir("results_replace");
    const std::string path = (dir / "RES.DAT").string();
    write_bytes(path, "old");
    {
        ResultsFileWriter w;
        ASSERT_EQ(w.create(path, {3, 0.1, 1}, 1), RESULTS_WRITTEN);
        const double a[] = {0, 1}, v[] = {0, 2}, x[] = {0, 3};
        ASSERT_EQ(w.write_record(a, v, x), RESULTS_WRITTEN);
        // A value float32 cannot hold is refused and writes nothing of its record.
        const double huge[] = {0, 1e39}, inf[] = {0, std::numeric_limits<double>::infinity()};
        // 1e39 is finite as a double but above the float32 maximum of about 3.4e38. In the next
        // call the bad value sits in x, so a and v must not be written before the whole record has
        // been checked.
        EXPECT_EQ(w.write_record(huge, v, x), RESULTS_OUT_OF_RANGE);
        EXPECT_EQ(w.write_record(a, v, inf), RESULTS_OUT_OF_RANGE);
        EXPECT_EQ(file_bytes(path), "old");
        ASSERT_EQ(w.close(), RESULTS_WRITTEN);
    }
    // The header and the one accepted record of one node: the refused records left no bytes.
    EXPECT_EQ(file_bytes(path).size(), 12u + 12u);
    EXPECT_EQ(entries_in(dir), 1u);

    // A writer given up before its close leaves the old file and no scratch file behind.
    {
        ResultsFileWriter w;
        ASSERT_EQ(w.create(path, {3, 0.1, 1}, 1), RESULTS_WRITTEN);
    }
    // Still the 24 bytes of the earlier run; the abandoned file had a header but no record.
    EXPECT_EQ(file_bytes(path).size(), 24u);
    EXPECT_EQ(entries_in(dir), 1u);

    ResultsFileWriter w;
    EXPECT_EQ(w.create((dir / "no-such-dir" / "RES.DAT").string(), {3, 0.1, 1}, 1), RESULTS_NOT_CREATED);
    // After a failed create, close repeats the failure instead of reporting a written file.
    EXPECT_EQ(w.close(), RESULTS_NOT_CREATED);
}

}  // namespace
