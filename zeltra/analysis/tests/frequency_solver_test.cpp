// zeltra2's frequency passes: the matrix of the moving nodes against closed forms, its refusals, the
// frequencies of the eigenvalues, the pairing of the two passes, the largest step and the report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/pc/cp866.h"
#include "zeltra/analysis/eigen_solver.h"
#include "zeltra/analysis/frequency_solver.h"
#include "zeltra/analysis/link_stiffness.h"
#include "zeltra/model/input_data_file.h"

namespace {

using namespace zeltra;

// Nodes by code and mass, linear links (node a, node b, stiffness).
struct Spring {
    // Node numbers count from 1 in the order of the nodes list, since linear_model stores its
    // first node at index 1.
    int16_t a, b;
    double k;
};
// Codes, masses and link ends go into the model unchecked, so a test can hand the solver a mass of
// 0 or a link to node 0.
ProgramModel linear_model(const std::vector<std::pair<int16_t, double>>& nodes, const std::vector<Spring>& springs) {
    ModelDimensions d;
    d.node_count = static_cast<int16_t>(nodes.size());
    d.polynomial_link_count = static_cast<int16_t>(springs.size());
    ProgramModel m;
    EXPECT_TRUE(create_model_storage(m, d));
    for (size_t i = 0; i < nodes.size(); ++i) {
        m.nodes[i + 1] = {nodes[i].first, LOAD_NONE};
        m.mass[i + 1] = nodes[i].second;
    }
    for (size_t j = 0; j < springs.size(); ++j) {
        m.links[j + 1] = {springs[j].a, springs[j].b, POLYNOMIAL_LINK};
        stiffness_slot(m, static_cast<int>(j) + 1) = springs[j].k;
    }
    return m;
}

// Sorted angular frequencies squared (-eigenvalues) of a solved model.
std::vector<double> omega_squared(const ProgramModel& m) {
    // The expectations here are non-fatal because ASSERT macros need a function returning void, so
    // callers assert the size before they index the result. Negating and sorting gives an
    // ascending list that does not depend on the order in which the solver delivers its
    // eigenvalues.
    const FrequencySolution s = solve_frequency_matrix(m);
    EXPECT_EQ(s.result, FREQUENCIES_SOLVED);
    EXPECT_EQ(s.solver_error, 0);
    std::vector<double> w;
    for (size_t i = 0; i < s.wr.size(); ++i) {
        EXPECT_EQ(s.wi[i], 0.0);
        w.push_back(-s.wr[i]);
    }
    std::sort(w.begin(), w.end());
    return w;
}

TEST(FrequencySolver, TwoMassChainAgainstItsClosedForm) {
    // support - k1 - m1 - k2 - m2: omega^2 = (a +- sqrt(a^2 - 4 k1 k2 / (m1 m2))) / 2, a = (k1 + k2)/m1 + k2/m2
    const double k1 = 1000, k2 = 3000, m1 = 2, m2 = 0.5;
    // Node 1 is the support, so two eigenvalues remain. Here a = 4000 / 2 + 3000 / 0.5 = 8000 and
    // root = sqrt(64e6 - 12e6), about 7211, which gives squares near 394 and 7606.
    const ProgramModel m = linear_model({{0, 0}, {1, m1}, {1, m2}}, {{1, 2, k1}, {2, 3, k2}});
    const double a = (k1 + k2) / m1 + k2 / m2;
    const double root = std::sqrt(a * a - 4 * k1 * k2 / (m1 * m2));
    const std::vector<double> w = omega_squared(m);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_NEAR(w[0], (a - root) / 2, 1e-9 * a);
    EXPECT_NEAR(w[1], (a + root) / 2, 1e-9 * a);

    // The fixture of the two masses: 2.35647 and 7.60082 Hz with 2 pi as 6.2832.
    ProgramModel fixture;
    ASSERT_EQ(read_program_model(TEST_DATA_DIR "/zeltra4/two_masses.dat", ModelReader::zeltra2, fixture, nullptr), READ_OK);
    // Not const, because pass_frequencies writes near-zero eigenvalues back into the solution as
    // 0.
    FrequencySolution s = solve_frequency_matrix(fixture);
    std::vector<float> f = pass_frequencies(s).frequencies;
    std::sort(f.begin(), f.end());
    EXPECT_NEAR(f[0], 2.35647, 5e-6);
    EXPECT_NEAR(f[1], 7.60082, 5e-6);
}

TEST(FrequencySolver, SupportsAreHeldAtRestWhereverTheyStand) {
    // moving 1 - support 2 - moving 3, and a link between two supports: two separate oscillators.
    const ProgramModel m =
        linear_model({{1, 1}, {0, 0}, {1, 4}, {-1, 0}}, {{1, 2, 100}, {2, 3, 400}, {2, 4, 1e6}});
    // Both oscillators give 100: 100 / 1 for node 1 and 400 / 4 for node 3, so a repeated
    // eigenvalue must come out twice. The 1e6 link joins nodes with codes 0 and -1, both held at
    // rest, and must add nothing.
    const std::vector<double> w = omega_squared(m);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_NEAR(w[0], 100, 1e-9);
    EXPECT_NEAR(w[1], 100, 1e-9);
}

TEST(FrequencySolver, HundredMovingNodesAllGetTheirFrequencies) {
    // A free chain of N equal masses: omega_k = 2 sqrt(k/m) sin(k pi / 2N), k = 0..N-1.
    std::vector<std::pair<int16_t, double>> nodes(100, {1, 2.0});
    std::vector<Spring> springs;
    for (int16_t i = 1; i < 100; ++i) springs.push_back({i, static_cast<int16_t>(i + 1), 5000});
    const std::vector<double> w = omega_squared(linear_model(nodes, springs));
    ASSERT_EQ(w.size(), 100u);
    for (int k = 0; k < 100; ++k) {
        // The sine grows with k up to 99, so the closed form follows the ascending order of w. At
        // k = 0 the free chain moves as a rigid body and omega is 0; the largest square lies just
        // under 10000, to which the tolerance is scaled.
        const double omega = 2 * std::sqrt(5000 / 2.0) * std::sin(k * std::numbers::pi / 200);
        EXPECT_NEAR(w[static_cast<size_t>(k)], omega * omega, 1e-7 * 10000) << k;
    }
}

TEST(FrequencySolver, RefusesZeroMassesAndLinkEndsOutsideTheModel) {
    const FrequencySolution masses = solve_frequency_matrix(linear_model({{1, 0}, {1, -1}, {1, 1}}, {{1, 2, 1}}));
    EXPECT_EQ(masses.result, FREQUENCIES_ZERO_MASSES);
    EXPECT_EQ(masses.zero_masses, 2);
    // Supports' masses are not looked at.
    EXPECT_EQ(solve_frequency_matrix(linear_model({{0, 0}, {1, 1}}, {{1, 2, 1}})).result, FREQUENCIES_SOLVED);

    // The second link names node 0. Indices are reported counted from 0, so its ends 0 and 2 come
    // back as ll = 0 - 1 = -1 and pp = 2 - 1 = 1.
    const FrequencySolution index = solve_frequency_matrix(linear_model({{1, 1}, {1, 1}}, {{1, 2, 1}, {0, 2, 1}}));
    EXPECT_EQ(index.result, FREQUENCIES_BAD_INDEX);
    EXPECT_EQ(index.ll, -1);
    EXPECT_EQ(index.pp, 1);
    EXPECT_EQ(frequency_failure_text(index), "\n Hедопустимый индекс:  ll = -1, pp = 1 "_cp866);
}

TEST(FrequencySolver, SolverFailureIsToldAndThePassGoesOn) {
    const ProgramModel chain = linear_model({{1, 1}, {1, 1}, {1, 1}}, {{1, 2, 1000}, {2, 3, 1000}});
    EXPECT_EQ(frequency_failure_text(solve_frequency_matrix(chain)), "");
    qr_iteration_limit = 0;
    const FrequencySolution s = solve_frequency_matrix(chain);
    // The limit is global, so it goes back to 30 before the ASSERT below, which could leave the
    // test early and pass a limit of 0 on to later solves.
    qr_iteration_limit = 30;
    EXPECT_EQ(s.result, FREQUENCIES_SOLVED);
    ASSERT_GT(s.solver_error, 0);
    EXPECT_EQ(frequency_failure_text(s), "\n Сбой в SCH, err = "_cp866 + std::to_string(s.solver_error));
}

TEST(FrequencySolver, EigenvaluesToFrequencies) {
    FrequencySolution s;
    // The first value is small enough to be taken as 0. The second is (3 * 6.2832) squared, giving
    // 3 Hz, and 4 shows that a positive eigenvalue is used by its magnitude: 2 / 6.2832. Imaginary
    // parts of 0.06 and -0.06 count as complex while 0.05 does not, hence 2.
    s.wr = {-0.00009, -6.2832 * 6.2832 * 9, 4, -1};
    s.wi = {0, 0.06, -0.06, 0.05};
    const PassFrequencies p = pass_frequencies(s);
    EXPECT_EQ(p.complex_count, 2);
    EXPECT_EQ(s.wr[0], 0.0);
    EXPECT_EQ(p.frequencies, (std::vector<float>{0.0f, 3.0f, static_cast<float>(2 / 6.2832), static_cast<float>(1 / 6.2832)}));
}

TEST(FrequencySolver, PassesPairedRankByRank) {
    const struct {
        const char* what;
        std::vector<float> first, second;  // second empty: one pass
        int16_t rows;
        // Stored column by column, the sorted first pass before the second: {2, 5, 3, 6} means the
        // rows 2 to 3 and 5 to 6. A row is dropped when its upper bound is 0, so 0 to 2.35647
        // stays.
        std::vector<float> data;
    } cases[] = {
        {"one pass: ascending, zeros dropped", {0, 7.6f, 2.3f, 1e-16f}, {}, 2, {2.3f, 7.6f}},
        {"one pass, every frequency 0", {0, 0}, {}, 0, {}},
        {"two passes, as many zeros", {5, 0, 2}, {6, 3, 0}, 2, {2, 5, 3, 6}},
        // support - 1000 - 1 kg - cubic - 2 kg: the cubic link has no stiffness at rest, so the first pass
        // has a zero frequency more than the second.
        {"the lower pass has more zeros", {5.03291f, 0}, {2.35647f, 7.60082f}, 2, {0, 5.03291f, 2.35647f, 7.60082f}},
        {"no upper bound above 0", {0, 0}, {0, 0}, 0, {}},
    };
    for (const auto& c : cases) {
        const FrequencyTable t = frequency_table(c.first, c.second.empty() ? nullptr : &c.second);
        EXPECT_EQ(t.columns, c.second.empty() ? 1 : 2) << c.what;
        EXPECT_EQ(t.rows, c.rows) << c.what;
        EXPECT_EQ(t.data, c.data) << c.what;
    }
    std::vector<float> row = {3, 0, 1e-16f, 2, 0};
    // The result counts the entries above zero, here 2 and 3. The 1e-16 is left out of the count
    // but keeps its value and its place in the order.
    EXPECT_EQ(sort_frequencies(row), 2);
    EXPECT_EQ(row, (std::vector<float>{0, 0, 1e-16f, 2, 3}));
    std::vector<float> zeros = {0, 0, 0};
    EXPECT_EQ(sort_frequencies(zeros), 0);
}

TEST(FrequencySolver, LargestStepAndReport) {
    const FrequencyTable one = frequency_table({7.60082f, 2.35647f}, nullptr);
    const std::optional<double> dt = largest_step(one);
    ASSERT_TRUE(dt);
    EXPECT_NEAR(*dt, 0.08 / 7.60082, 1e-9);
    EXPECT_EQ(frequency_report(one, dt),
              "\n         Собственные частоты [гц]:\n"
              "\n    1.    2.356e+00"
              "\n    2.    7.601e+00"
              "\n\n  Максимальный шаг расчета = 0.0105252 c.\n"_cp866);

    const std::vector<float> upper = {2.35647f, 7.60082f};
    const FrequencyTable two = frequency_table({5.03291f, 0}, &upper);
    EXPECT_EQ(two.highest, static_cast<double>(7.60082f));
    EXPECT_EQ(frequency_report(two, std::nullopt),
              "\n         Диапазоны резонансных частот [гц]:\n"
              "\n    1.    0.000e+00      2.356e+00"
              "\n    2.    5.033e+00      7.601e+00"_cp866);

    // The step is 0.08 divided by the highest frequency, so a table without a frequency above 0
    // has no step to offer.
    EXPECT_FALSE(largest_step(frequency_table({0, 0}, nullptr)));
}

}  // namespace
