/*
 * Checks a least-squares polynomial fit and a Gaussian elimination solver on small systems whose
 * answers can be worked out by hand. Both return 0 when they deliver a solution and 1 when they do
 * not. Their index arguments are inclusive, so the caller passes a last index and not a count.
 */
#include "zeltra/model/least_squares.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using zeltra::gauss_eliminate;
using zeltra::LSQ_ALL_POWERS;
using zeltra::lsq_polynomial_fit;

TEST(LeastSquaresFit, InterpolatesDegreePlusOnePoints) {
    {
        const double x[] = {0.0, 1.0, 2.0}, y[] = {0.0, 1.0, 4.0};
        // The nines make sure that the zeros expected below come from the fit and not from the
        // initial values.
        double c[3] = {9, 9, 9};
        ASSERT_EQ(lsq_polynomial_fit(2, 1, LSQ_ALL_POWERS, 0, 2, x, y, c), 0);
        EXPECT_NEAR(c[0], 0.0, 1e-12);
        EXPECT_NEAR(c[1], 0.0, 1e-12);
        EXPECT_NEAR(c[2], 1.0, 1e-12);
    }
    {
        // y = 2 - 3x + 0.5x^2 + 4x^3 on a characteristic-sized section; points taken from index 1 on.
        auto cubic = [](double v) { return 2.0 - 3.0 * v + 0.5 * v * v + 4.0 * v * v * v; };
        // The pair of 99s at index 0 lies outside the range 1..4 and would spoil the fit if it
        // were read.
        const double x[] = {99.0, 0.01, 0.02, 0.03, 0.04};
        const double y[] = {99.0, cubic(0.01), cubic(0.02), cubic(0.03), cubic(0.04)};
        double c[4] = {};
        ASSERT_EQ(lsq_polynomial_fit(3, 1, LSQ_ALL_POWERS, 1, 4, x, y, c), 0);
        // The tolerance widens with the power because x is small: an error of 1e-2 in c[3] moves
        // the value at 0.04 by only 6.4e-7.
        EXPECT_NEAR(c[0], 2.0, 1e-7);
        EXPECT_NEAR(c[1], -3.0, 1e-5);
        EXPECT_NEAR(c[2], 0.5, 1e-3);
        EXPECT_NEAR(c[3], 4.0, 1e-2);
        for (double v : {0.015, 0.035}) EXPECT_NEAR(c[0] + c[1] * v + c[2] * v * v + c[3] * v * v * v, cubic(v), 1e-9);
    }
}

TEST(LeastSquaresFit, DegreeZeroAndOneAreMeanAndRegressionLine) {
    const double x[] = {0.0, 1.0, 2.0, 3.0}, y[] = {1.0, 3.0, 2.0, 6.0};
    double c[2] = {};
    ASSERT_EQ(lsq_polynomial_fit(0, 1, LSQ_ALL_POWERS, 0, 3, x, y, c), 0);
    EXPECT_DOUBLE_EQ(c[0], 3.0);
    ASSERT_EQ(lsq_polynomial_fit(1, 1, LSQ_ALL_POWERS, 0, 3, x, y, c), 0);
    // The means are 1.5 and 3, the sum of products of deviations is 7 and that of squares 5: slope
    // 7 / 5 = 1.4, intercept 3 - 1.4 * 1.5 = 0.9.
    EXPECT_NEAR(c[1], 1.4, 1e-12);
    EXPECT_NEAR(c[0], 0.9, 1e-12);
}

TEST(LeastSquaresFit, SingularOrUnknownModeKeepsCoefficients) {
    const double x[] = {0.0, 1.0}, y[] = {0.0, 1.0};
    double c[3] = {7, 8, 9};
    // Three coefficients cannot be determined from two points, so the system is singular.
    EXPECT_EQ(lsq_polynomial_fit(2, 1, LSQ_ALL_POWERS, 0, 1, x, y, c), 1);
    EXPECT_EQ(lsq_polynomial_fit(1, 0, LSQ_ALL_POWERS, 0, 1, x, y, c), 1);
    EXPECT_EQ(lsq_polynomial_fit(1, 1, 1, 0, 1, x, y, c), 1);
    EXPECT_EQ(c[0], 7.0);
    EXPECT_EQ(c[1], 8.0);
    EXPECT_EQ(c[2], 9.0);
}

TEST(GaussEliminate, ZeroLeadingPivotExchangesRows) {
    // Indices 1..2 in rows of stride 3: [[0, 1], [2, 3]] x = [1, 8].
    std::vector<double> a = {0, 0, 0, 0, 0, 1, 0, 2, 3};
    std::vector<double> b = {0, 1, 8}, x(3, 0.0);
    // With the rows exchanged, the second unknown is 1 and the first (8 - 3) / 2 = 2.5.
    ASSERT_EQ(gauss_eliminate(a.data(), b.data(), x.data(), 2, 1, 3), 0);
    EXPECT_DOUBLE_EQ(x[1], 2.5);
    EXPECT_DOUBLE_EQ(x[2], 1.0);
}

TEST(GaussEliminate, ZeroBasedSystemSolves) {
    // Unknowns 0..2: the order is the last index, not the count.
    std::vector<double> a = {4, 1, 1, 1, 2, 3, 2, 1, 1};
    const std::vector<double> solution = {1.0, -2.0, 3.0};
    std::vector<double> b(3, 0.0), x(3, 0.0);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) b[r] += a[r * 3 + c] * solution[c];
    ASSERT_EQ(gauss_eliminate(a.data(), b.data(), x.data(), 2, 0, 3), 0);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(x[i], solution[i], 1e-9) << i;
}

TEST(GaussEliminate, SingularSystemsFail) {
    struct Case {
        const char* name;
        std::vector<double> a;  // stride 3, indices 1..n
        int16_t n;
    };
    // Order 0 with first index 1 is an empty system and counts as a failure. In the last case the
    // second row is twice the first, so elimination leaves a zero pivot.
    const std::vector<Case> cases = {
        {"order 0", {0, 0, 0, 0, 1, 0, 0, 0, 1}, 0},
        {"1x1 below 1e-26", {0, 0, 0, 0, 5e-27, 0, 0, 0, 0}, 1},
        {"column without a usable pivot", {0, 0, 0, 0, 1e-31, 1, 0, 1e-31, 1}, 2},
        {"dependent rows", {0, 0, 0, 0, 1, 2, 0, 2, 4}, 2},
    };
    for (const Case& c : cases) {
        std::vector<double> a = c.a, b = {0, 1, 1}, x(3, 0.0);
        EXPECT_EQ(gauss_eliminate(a.data(), b.data(), x.data(), c.n, 1, 3), 1) << c.name;
    }
    // The counterpart of the 5e-27 case: a pivot of 2e-26 is still accepted.
    std::vector<double> a = {0, 0, 0, 0, 2e-26, 0, 0, 0, 0}, b = {0, 1, 0}, x(3, 0.0);
    EXPECT_EQ(gauss_eliminate(a.data(), b.data(), x.data(), 1, 1, 3), 0);
    EXPECT_DOUBLE_EQ(x[1], 0.5e26);
}

}  // namespace
