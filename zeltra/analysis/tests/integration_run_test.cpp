/*
 * Runs integrate_motion on small models and judges it by its outcome and by the results file it
 * leaves. A model and a starting state go in; records_of reads the file back into flat float
 * records, which are compared with steps taken directly through the engine or with known
 * positions. A run that cannot start, create its file or finish writing must keep the previous
 * file, whereas a diverging run replaces it with the records gained so far. Gravity is a global
 * flag that the divergence test switches off for its own duration.
 */
#include "zeltra/analysis/integration_run.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "zeltra/analysis/engine.h"
#include "zeltra/analysis/results_file.h"
#include "zeltra/analysis/tests/test_files.h"

namespace {

using namespace zeltra;
using analysis_test::entries_in;
using analysis_test::file_bytes;
using analysis_test::scratch_dir;
using analysis_test::write_bytes;

// The destructor also runs when an ASSERT leaves the test early, so the flag does not reach later
// tests. It sets 0 and not the value found before, so these objects must not be nested.
struct NoGravity {
    NoGravity() { gravity_flag = 1; }
    ~NoGravity() { gravity_flag = 0; }
};

// Node 1 a fixed support; masses of 1 and 2 kg at nodes 2 and 3 on two linear spring-dampers.
ProgramModel two_masses() {
    ModelDimensions d;
    d.node_count = 3;
    d.moving_node_count = 2;
    d.polynomial_link_count = 2;
    ProgramModel m;
    EXPECT_TRUE(create_model_storage(m, d));
    m.nodes[1] = {FIXED_SUPPORT, LOAD_NONE};
    m.nodes[2] = {MOVING_NODE, LOAD_NONE};
    m.nodes[3] = {MOVING_NODE, LOAD_NONE};
    m.mass[2] = 1.0;
    m.mass[3] = 2.0;
    m.links[1] = {1, 2, POLYNOMIAL_LINK};
    m.links[2] = {2, 3, POLYNOMIAL_LINK};
    for (int q = 1; q <= 2; ++q) {
        m.stiffness_coefficient(q, 0) = 1000.0;
        m.damping_coefficient(q, 0) = 1.0;
    }
    return m;
}

NodeState initial_state(int nodes) {
    NodeState s(nodes);
    for (int i = 2; i <= nodes; ++i) {
        s.x[i] = 0.01 * i;
        s.v[i] = -0.1;
    }
    return s;
}

std::vector<std::vector<float>> records_of(const std::string& path, int16_t nodes, ResultsHeader& header) {
    ResultsFileReader r;
    EXPECT_EQ(r.open(path, nodes), RESULTS_READ);
    header = r.header();
    std::vector<std::vector<float>> records;
    std::vector<float> a(nodes + 1), v(nodes + 1), x(nodes + 1);
    // Any result but RESULTS_READ ends the loop, so a broken tail shows up as fewer records and
    // not as a failure here.
    while (r.read_record(a.data(), v.data(), x.data()) == RESULTS_READ) {
        std::vector<float> rec;
        for (const auto* values : {&a, &v, &x}) rec.insert(rec.end(), values->begin() + 1, values->end());
        records.push_back(rec);
    }
    return records;
}

// Keeps the order of records_of, all a, then all v, then all x, and narrows to float, so that the
// two can be compared exactly.
std::vector<float> record_of(const NodeState& s) {
    std::vector<float> rec;
    for (const auto* values : {&s.a, &s.v, &s.x})
        for (size_t i = 1; i < values->size(); ++i) rec.push_back(static_cast<float>((*values)[i]));
    return rec;
}

TEST(IntegrationRun, RecordsFollowTheDecimationAndMatchTheEngineSteps) {
    const auto dir = scratch_dir("integration_records");
    const ProgramModel model = two_masses();
    struct Case {
        int16_t n, m;
        size_t records;
    };
    // A record is written at the start and after every M-th step, 1 + n / M in whole numbers: 10
    // and 3 give 4 (steps 0, 3, 6 and 9), while 5 and 7 give the start alone.
    for (const Case c : {Case{10, 3, 4}, Case{5, 7, 1}, Case{6, 1, 7}, Case{6, 6, 2}}) {
        SCOPED_TRACE(testing::Message() << "n=" << c.n << " M=" << c.m);
        const std::string path = (dir / "RESULTS.DAT").string();
        NodeState state = initial_state(3);
        std::vector<int> progress;
        const IntegrationResult r =
            integrate_motion(model, {c.n, 0.001, c.m}, state, path, [&](int s) { progress.push_back(s); });
        EXPECT_EQ(r.outcome, INTEGRATION_DONE);
        EXPECT_EQ(r.records, static_cast<int32_t>(c.records));
        EXPECT_EQ(progress.size(), static_cast<size_t>(c.n) + 1);

        // The same steps taken with the engine directly.
        NodeState own = initial_state(3);
        // The start record holds accelerations too, so they are computed before it is taken. The
        // steps below get the time at their beginning, (s - 1) * 0.001.
        ASSERT_EQ(node_accelerations(0.0, model, own.x.data(), own.v.data(), own.a.data()), ENGINE_OK);
        std::vector<std::vector<float>> expected = {record_of(own)};
        for (int s = 1; s <= c.n; ++s) {
            ASSERT_EQ(rk4_step(model, (s - 1) * 0.001, 0.001, own.x.data(), own.v.data(), own.a.data()), ENGINE_OK);
            if (s % c.m == 0) expected.push_back(record_of(own));
        }
        ResultsHeader header;
        EXPECT_EQ(records_of(path, 3, header), expected);
        EXPECT_EQ(header.point_count, c.n);
        EXPECT_EQ(header.time_step, 0.001);
        EXPECT_EQ(header.decimation, c.m);
        // A header of 12 bytes, then 3 nodes times 3 values times 4 bytes = 36 per record; n = 10
        // with M = 3 makes 156.
        EXPECT_EQ(file_bytes(path).size(), 12u + c.records * 36u);
        EXPECT_EQ(entries_in(dir), 1u) << "a temporary file was left";
    }
}

// One free mass without gravity leaving at 30 m/s with dt = 1 s passes 111 m inside step 4.
ProgramModel free_mass() {
    ModelDimensions d;
    d.node_count = 1;
    d.moving_node_count = 1;
    ProgramModel m;
    EXPECT_TRUE(create_model_storage(m, d));
    m.nodes[1] = {MOVING_NODE, LOAD_NONE};
    m.mass[1] = 1.0;
    return m;
}

TEST(IntegrationRun, DivergenceKeepsTheRecordsBeforeTheFailingStep) {
    NoGravity no_gravity;
    const auto dir = scratch_dir("integration_divergence");
    const std::string path = (dir / "RESULTS.DAT").string();
    write_bytes(path, "old results");
    NodeState state(1);
    state.v[1] = 30.0;
    const IntegrationResult r = integrate_motion(free_mass(), {10, 1.0, 1}, state, path, nullptr);
    EXPECT_EQ(r.outcome, INTEGRATION_DIVERGED);
    // The four records are the start and steps 1 to 3, with x = 0, 30, 60 and 90; step 4 would end
    // at 120. The header still tells the 10 steps asked for.
    EXPECT_EQ(r.failed_step, 4);
    EXPECT_EQ(r.records, 4);
    ResultsHeader header;
    const auto records = records_of(path, 1, header);
    EXPECT_EQ(header.point_count, 10);
    ASSERT_EQ(records.size(), 4u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(records[k][2], 30.0f * k);  // x after step k
    EXPECT_EQ(entries_in(dir), 1u);
}

TEST(IntegrationRun, FailureAtTheStartOrNoFileLeavesTheOldFile) {
    const auto dir = scratch_dir("integration_start");
    const std::string path = (dir / "RESULTS.DAT").string();
    write_bytes(path, "old results");

    // A force beyond 1e30 N at t = 0.
    ProgramModel model = two_masses();
    // Node 2 starts at 0.02, so link 1 alone pulls with 2e38 N.
    model.stiffness_coefficient(1, 0) = 1e40;
    NodeState state = initial_state(3);
    EXPECT_EQ(integrate_motion(model, {10, 0.001, 1}, state, path, nullptr).outcome, INTEGRATION_FAILED_AT_START);

    // Accelerations that float32 cannot hold at t = 0.
    model = two_masses();
    // The forces are ordinary here, some 10 N on node 2, but divided by 1e-40 they give about
    // 1e41, beyond the float maximum of about 3.4e38.
    model.mass[2] = 1e-40;
    state = initial_state(3);
    EXPECT_EQ(integrate_motion(model, {10, 0.001, 1}, state, path, nullptr).outcome, INTEGRATION_FAILED_AT_START);

    state = initial_state(3);
    EXPECT_EQ(integrate_motion(two_masses(), {10, 0.001, 1}, state, (dir / "NO" / "R.DAT").string(), nullptr).outcome,
              INTEGRATION_NOT_CREATED);
    EXPECT_EQ(file_bytes(path), "old results");
    EXPECT_EQ(entries_in(dir), 1u);
}

TEST(IntegrationRun, AWriteErrorIsReportedAndTheOldFileStays) {
    const auto dir = scratch_dir("integration_write_error");
    const std::string path = (dir / "RESULTS.DAT").string();
    write_bytes(path, "old results");
    // In a child whose files may not grow beyond 4 KiB, a run of 1000 records of 36 bytes fails to write.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default SIGXFSZ ends the process; once ignored, a write past the limit fails with an
        // error that the run can report.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        NodeState state = initial_state(3);
        // The outcome travels to the parent as the exit status. _exit skips exit handlers and
        // stream flushing, so the test program's closing work is not done a second time in the
        // child.
        _exit(integrate_motion(two_masses(), {1000, 0.0001, 1}, state, path, nullptr).outcome);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), INTEGRATION_NOT_WRITTEN);
    EXPECT_EQ(file_bytes(path), "old results");
    EXPECT_EQ(entries_in(dir), 1u);
}

}  // namespace
