/*
 * Checks polynomial fitting, the linear solver and the evaluation of fitted polynomials against
 * hand-derived results. MnkFit takes a degree, the first and last point index, the data and room
 * for the coefficients, lowest power first; the evaluators take those coefficients back.
 * GaussSolve is tested alone, with 1-based matrices. The grid functions write curves into GrfVal
 * and share CI1, CI2 and CI_MNK with the rest of the program, so the first integral must be
 * computed before the second when constants are fitted.
 */
#include "kurvola/engine/least_squares.h"

#include "kurvola/engine/working_state.h"
#include "kurvola/engine/tests/recording_host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kurvola {
namespace {

class LeastSquaresTest : public ::testing::Test {
protected:
    void SetUp() override { ResetWorkingState(); }
    RecordingHost host;
};

TEST_F(LeastSquaresTest, PowerCountsTheConstantColumnAtZeroAndFlushesTinyBases) {
    struct Case {
        double x;
        int k;
        double value;
    };
    // Exponent 0 gives 1 even for base 0, which the constant column of a fit relies on. A base of
    // 5e-12 counts as zero for higher powers, while -2e-11 is still multiplied out to 4e-22.
    for (const Case& c : {Case{0.0, 0, 1.0}, Case{5e-12, 3, 0.0}, Case{5e-12, 0, 1.0}, Case{2.0, 10, 1024.0},
                          Case{-3.0, 3, -27.0}, Case{1.5, 1, 1.5}, Case{-2e-11, 2, 4e-22}})
        EXPECT_DOUBLE_EQ(MnkPow(c.x, c.k), c.value) << c.x << "^" << c.k;
}

TEST_F(LeastSquaresTest, DegreeZeroIsTheMeanAndDegreeOneTheRegressionLine) {
    const std::vector<double> X = {0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0};
    const std::vector<double> Y = {1.0, 2.5, 1.5, 4.0, 3.0, 5.5, 4.5};
    double mean[1] = {0.0};
    // Both indices are inclusive, so 0 and 6 mean seven points. Degree 0 needs room for one
    // coefficient, their mean 22/7.
    ASSERT_EQ(MnkFit(0, 0, 6, X, Y, mean), 0);
    EXPECT_NEAR(mean[0], 22.0 / 7.0, 1e-12);

    // The regression line from its closed form.
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t k = 0; k < X.size(); ++k) {
        sx += X[k];
        sy += Y[k];
        sxx += X[k] * X[k];
        sxy += X[k] * Y[k];
    }
    const double n = 7.0;
    // The sums are sx = 10.5, sy = 22, sxx = 22.75 and sxy = 42, so the slope is 63/49 = 1.2857
    // and the intercept 8.5/7 = 1.2143.
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const double intercept = (sy - slope * sx) / n;
    double line[2] = {0.0, 0.0};
    ASSERT_EQ(MnkFit(1, 0, 6, X, Y, line), 0);
    EXPECT_NEAR(line[0], intercept, 1e-12);
    EXPECT_NEAR(line[1], slope, 1e-12);
}

TEST_F(LeastSquaresTest, PolynomialDataAreFittedExactly) {
    // Degree 4 through 21 points of a degree-4 polynomial, and degree N through N+1 points.
    const double p[5] = {1.0, -2.0, 0.5, 3.0, -0.75};
    auto poly = [&](double x) { return p[0] + x * (p[1] + x * (p[2] + x * (p[3] + x * p[4]))); };
    std::vector<double> X, Y;
    for (int k = 0; k <= 20; ++k) {
        X.push_back(k * 0.1);
        Y.push_back(poly(k * 0.1));
    }
    // Starts at zero so that the check of c[5] shows that a fit of degree 4 stores nothing beyond
    // its five coefficients.
    MnkCoefs c{};
    ASSERT_EQ(MnkFit(4, 0, 20, X, Y, c), 0);
    for (int i = 0; i <= 4; ++i) EXPECT_NEAR(c[i], p[i], 1e-7) << i;
    EXPECT_EQ(c[5], 0.0);

    ASSERT_EQ(MnkFit(4, 0, 4, X, Y, c), 0);  // 5 points, degree 4: interpolation
    for (int k = 0; k <= 4; ++k) EXPECT_NEAR(MnkVal(X[k], 4, c), Y[k], 1e-9);
}

TEST_F(LeastSquaresTest, DegreeHundredFitsInTheArraysAndBeyondIsRefused) {
    for (int i = 0; i <= kMaxSteps; ++i) T[i] = i * 0.01;
    for (int i = 0; i <= kMaxSteps; ++i) F[i] = 1.0 + T[i];
    CoefMNK.fill(7.0);
    // Powers up to 100 on 0..1 make the system nearly singular, so solved and refused are both
    // accepted. What counts is that 101 coefficients fit and that a refusal leaves the output as
    // it was.
    const int result = MnkFit(100, 0, 100, T, F, CoefMNK);
    ASSERT_TRUE(result == 0 || result == 1);
    if (result == 1) {
        EXPECT_EQ(CoefMNK[100], 7.0);  // refused as singular: untouched
    } else {
        EXPECT_NE(CoefMNK[100], 7.0);  // all 101 coefficients written
    }

    MnkCoefs c;
    // The sevens show that a refused call stores nothing. In the calls below, degree 2 needs three
    // coefficients but finds room for two, and last index 101 would mean 102 points.
    c.fill(7.0);
    EXPECT_EQ(MnkFit(101, 0, 100, T, F, c), 1);
    double small[2] = {7.0, 7.0};
    EXPECT_EQ(MnkFit(2, 0, 100, T, F, small), 1);    // more coefficients than room
    EXPECT_EQ(MnkFit(1, 0, 101, T, F, small), 1);    // more points than the arrays hold
    EXPECT_EQ(MnkFit(-1, 0, 100, T, F, small), 1);
    EXPECT_EQ(small[0], 7.0);
    EXPECT_EQ(c[0], 7.0);
}

TEST_F(LeastSquaresTest, GaussSolvesKnownSystemsAndDetectsSingularOnes) {
    auto load = [](GaussMatrix& A, GaussVector& r, const std::vector<std::vector<double>>& rows,
                   const std::vector<double>& rhs) {
        for (size_t i = 0; i < rows.size(); ++i) {
            // Shifts the 0-based test data to the solver's 1-based rows and columns.
            for (size_t j = 0; j < rows.size(); ++j) A[i + 1][j + 1] = rows[i][j];
            r[i + 1] = rhs[i];
        }
    };
    {  // 2x + y - z = 8, -3x - y + 2z = -11, -2x + y + 2z = -3: x = 2, y = 3, z = -1
        GaussMatrix A{};
        GaussVector r{}, x{};
        load(A, r, {{2, 1, -1}, {-3, -1, 2}, {-2, 1, 2}}, {8, -11, -3});
        ASSERT_EQ(GaussSolve(A, r, x, 3), 0);
        EXPECT_NEAR(x[1], 2.0, 1e-12);
        EXPECT_NEAR(x[2], 3.0, 1e-12);
        EXPECT_NEAR(x[3], -1.0, 1e-12);
        EXPECT_EQ(x[0], 0.0);  // 1-based: index 0 is not used
    }
    {  // zero leading pivot: the first row below with a usable element is exchanged in
        GaussMatrix A{};
        GaussVector r{}, x{};
        // The first two rows have 0 in column 1, so the search must pass over row 2 and bring up
        // row 3 with its 4.
        load(A, r, {{0, 2, 1}, {0, 1, 3}, {4, 1, 1}}, {5, 10, 8});  // x = 1, y = 1, z = 3
        ASSERT_EQ(GaussSolve(A, r, x, 3), 0);
        EXPECT_NEAR(x[1], 1.0, 1e-12);
        EXPECT_NEAR(x[2], 1.0, 1e-12);
        EXPECT_NEAR(x[3], 3.0, 1e-12);
    }
    struct Singular {
        std::vector<std::vector<double>> rows;
        std::vector<double> rhs;
    };
    const Singular singular[] = {
        {{{1, 2, 3}, {2, 4, 6}, {1, 1, 1}}, {1, 2, 3}},  // dependent rows: last pivot vanishes
        {{{0, 1}, {0, 2}}, {1, 2}},                      // a zero column
        {{{1e-27}}, {1}},                                // 1x1 below 1e-26
    };
    for (const Singular& s : singular) {
        GaussMatrix A{};
        GaussVector r{}, x;
        // The nines show that a system found singular leaves the solution vector unwritten.
        x.fill(9.0);
        load(A, r, s.rows, s.rhs);
        EXPECT_EQ(GaussSolve(A, r, x, static_cast<int>(s.rows.size())), 1) << s.rows.size();
        EXPECT_EQ(x[1], 9.0);
    }
    GaussMatrix A{};
    GaussVector r{}, x{};
    // Just above the pivot limit of 1e-26, so this system is still solved: 4e-26 / 2e-26 = 2.
    A[1][1] = 2e-26;
    r[1] = 4e-26;
    ASSERT_EQ(GaussSolve(A, r, x, 1), 0);
    EXPECT_DOUBLE_EQ(x[1], 2.0);
    EXPECT_EQ(GaussSolve(A, r, x, 0), 1);
    EXPECT_EQ(GaussSolve(A, r, x, kMnkTerms + 1), 1);
}

TEST_F(LeastSquaresTest, EvaluatorsAgainstTheCalculusOfACubic) {
    const MnkCoefs c = {1.0, -2.0, 0.5, 3.0};  // 1 - 2x + x^2/2 + 3x^3
    CI1 = 5.0;
    for (double x : {0.0, 0.3, -1.2, 2.0}) {
        EXPECT_NEAR(MnkVal(x, 3, c), 1 - 2 * x + 0.5 * x * x + 3 * x * x * x, 1e-12);
        EXPECT_NEAR(MnkValPr1(x, 3, c), -2 + x + 9 * x * x, 1e-12);
        EXPECT_NEAR(MnkValPr2(x, 3, c), 1 + 18 * x, 1e-12);
        // The first integral starts at 0 and leaves CI1 out, although it is 5 here; the second one
        // carries it as 5x. Neither adds CI2. At x = 2 they give 11.3333 and 14.8.
        EXPECT_NEAR(MnkInt1At(x, 3, c), x - x * x + x * x * x / 6 + 0.75 * x * x * x * x, 1e-12);
        EXPECT_NEAR(MnkInt2At(x, 3, c),
                    5 * x + x * x / 2 - x * x * x / 3 + x * x * x * x / 24 + 0.15 * x * x * x * x * x, 1e-12);
    }
    // The degree argument limits the terms used, so a second derivative at degree 1 and a first
    // derivative at degree 0 are exactly 0 despite the nonzero higher coefficients.
    EXPECT_EQ(MnkValPr2(1.7, 1, c), 0.0);
    EXPECT_EQ(MnkValPr1(1.7, 0, c), 0.0);
    EXPECT_EQ(MnkInt1At(0.0, 3, c), 0.0);
    EXPECT_EQ(MnkInt2At(0.0, 3, c), 0.0);
}

TEST_F(LeastSquaresTest, GridIntegralsTakeTheirConstantGivenOrFitted) {
    Ntab = 10;
    dT = 0.2;
    Drob = 3;
    const double step = dT / Drob;
    const MnkCoefs c = {1.0, 0.5};  // 1 + x/2
    const int last = 30;
    for (int k = 0; k <= last; ++k) GrfArg[k] = k * step;

    CI1 = 0.25;
    CI2 = -1.0;
    // With CI_MNK at 0 the given constants are added as they are and none is reported to the host.
    // Ten steps of three parts give points 0..30.
    MnkTabInt1(0, 1, step, c);
    MnkTabInt2(1010, 1, step, c);
    MnkTab(2020, 1, step, c);
    MnkTabPr1(3030, 1, step, c);
    for (int k = 0; k <= last; ++k) {
        const double x = k * step;
        EXPECT_NEAR(GrfVal[k], x + x * x / 4 + 0.25, 1e-12);
        EXPECT_NEAR(GrfVal[1010 + k], 0.25 * x + x * x / 2 + x * x * x / 12 - 1.0, 1e-12);
        EXPECT_NEAR(GrfVal[2020 + k], 1 + x / 2, 1e-12);
        EXPECT_NEAR(GrfVal[3030 + k], 0.5, 1e-12);
    }
    EXPECT_EQ(GrfVal[last + 1], 0.0);  // nothing past the curve
    EXPECT_TRUE(host.constants.empty());

    CI_MNK = 1;
    MnkTabInt1(0, 1, step, c);
    // The mean of the integral without its constant over all 31 points; the fitted CI1 must be its
    // negative, and the 0.25 set earlier plays no part.
    double mean = 0.0;
    for (int k = 0; k <= last; ++k) mean += (k * step) + (k * step) * (k * step) / 4;
    mean /= last + 1;
    ASSERT_EQ(host.constants.size(), 1u);
    EXPECT_EQ(host.constants[0].first, 1);
    EXPECT_NEAR(host.constants[0].second, -mean, 1e-12);
    EXPECT_EQ(CI1, host.constants[0].second);
    double block_mean = 0.0;
    for (int k = 0; k <= last; ++k) block_mean += GrfVal[k];
    // This is the plain sum, not divided by the number of points; it vanishes exactly when the
    // mean does.
    EXPECT_NEAR(block_mean, 0.0, 1e-12);

    MnkTabInt2(0, 1, step, c);  // uses the CI1 just fitted, then fits CI2
    ASSERT_EQ(host.constants.size(), 2u);
    EXPECT_EQ(host.constants[1].first, 2);
    EXPECT_EQ(CI2, host.constants[1].second);
    block_mean = 0.0;
    for (int k = 0; k <= last; ++k) block_mean += GrfVal[k];
    EXPECT_NEAR(block_mean, 0.0, 1e-12);
    EXPECT_TRUE(host.infos.empty());
}

}  // namespace
}  // namespace kurvola
