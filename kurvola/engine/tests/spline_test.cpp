/*
 * Checks the cubic spline routines: building coefficients from a table, tabulating the value,
 * derivatives and integrals on the refined grid, and evaluating at a single argument. Each test
 * sets Ntab, dT and Drob first, builds the spline into SplB, SplC and SplD, then calls a
 * tabulating routine that writes a curve into GrfVal at a given offset. Results are compared with
 * closed formulas or with sums computed independently here. The settings are globals, so they must
 * be in place before the table is made and must not change before the curve is read.
 */
#include "kurvola/engine/spline.h"

#include "kurvola/engine/working_state.h"
#include "kurvola/engine/tests/recording_host.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kurvola {
namespace {

// The state is reset before each test, so settings from one test do not reach the next. The host
// member registers itself on construction and records any integration constant that is reported.
class SplineTest : public ::testing::Test {
protected:
    void SetUp() override { ResetWorkingState(); }
    // A table of f at the nodes i*dT.
    template <typename Fn>
    static Column Table(Fn f) {
        // Reads the current Ntab and dT, so both must be set before the call; entries past Ntab
        // stay zero.
        Column y{};
        for (int i = 0; i <= Ntab; ++i) y[i] = f(i * dT);
        return y;
    }
    RecordingHost host;
};

double Cubic(double x) { return 1 + 2 * x - 3 * x * x + 0.5 * x * x * x; }
double CubicPr1(double x) { return 2 - 6 * x + 1.5 * x * x; }
double CubicPr2(double x) { return -6 + 3 * x; }

// A cubic must come back exactly, ends included. This rules out natural end conditions, which
// would force the second derivative to 0 at x = 0, where this cubic has -6.
TEST_F(SplineTest, CubicIsReproducedWithItsDerivativesEndsIncluded) {
    Ntab = 10;
    dT = 0.3;
    Drob = 3;
    const Column y = Table(Cubic);
    ASSERT_EQ(SplBuild(Ntab, dT, y, SplB, SplC, SplD), 0);
    for (int i = 0; i <= Ntab; ++i) {
        const double x = i * dT;
        EXPECT_NEAR(SplB[i], CubicPr1(x), 1e-10) << i;
        // On interval i the spline is y + B*u + C*u*u + D*u*u*u with u measured from node i, so C
        // is half the second derivative and D is the cubic coefficient, 0.5 here.
        EXPECT_NEAR(SplC[i], CubicPr2(x) / 2, 1e-10) << i;
        EXPECT_NEAR(SplD[i], 0.5, 1e-9) << i;
    }
    // Each curve takes Ntab * Drob + 1 = 31 values, so offsets 0, 1010 and 2020 keep the three
    // apart.
    SplTab(0, y, SplB, SplC, SplD);
    SplTabPr1(1010, SplB, SplC, SplD);
    SplTabPr2(2020, SplC, SplD);
    for (int k = 0; k <= 30; ++k) {
        const double x = k * dT / Drob;
        EXPECT_NEAR(GrfVal[k], Cubic(x), 1e-10) << k;
        EXPECT_NEAR(GrfVal[1010 + k], CubicPr1(x), 1e-10) << k;
        EXPECT_NEAR(GrfVal[2020 + k], CubicPr2(x), 1e-9) << k;
        if (k % Drob == 0) {
            EXPECT_EQ(GrfVal[k], y[k / Drob]) << k;  // nodes exactly
        }
    }
    for (double x : {0.05, 0.31, 1.7, 2.95, 3.0})
        EXPECT_NEAR(SplValAt(x, y, SplB, SplC, SplD), Cubic(x), 1e-10) << x;
}

TEST_F(SplineTest, LinesAndTheThreePointParabola) {
    // One step leaves only two points and two steps only three, too few to determine a cubic, so
    // these lengths are tested beside an ordinary one.
    for (int n : {1, 2, 5}) {
        Ntab = n;
        dT = 0.5;
        Drob = 4;
        const Column y = Table([](double x) { return 3 - 2 * x; });
        ASSERT_EQ(SplBuild(Ntab, dT, y, SplB, SplC, SplD), 0) << n;
        for (int i = 0; i <= n; ++i) {
            EXPECT_NEAR(SplB[i], -2.0, 1e-12) << n;
            EXPECT_NEAR(SplC[i], 0.0, 1e-12) << n;
            EXPECT_NEAR(SplD[i], 0.0, 1e-12) << n;
        }
        SplTabPr1(0, SplB, SplC, SplD);
        for (int k = 0; k <= n * Drob; ++k) EXPECT_NEAR(GrfVal[k], -2.0, 1e-12) << n;
    }
    // Three points: the parabola through them, one second derivative on the whole grid.
    Ntab = 2;
    const Column y = Table([](double x) { return 1 + x - 4 * x * x; });
    ASSERT_EQ(SplBuild(Ntab, dT, y, SplB, SplC, SplD), 0);
    // dT = 0.5 and Drob = 4 remain from the loop, so the last grid index is 2 * 4 = 8. The second
    // derivative of 1 + x - 4x² is -8 everywhere.
    SplTabPr2(0, SplC, SplD);
    for (int k = 0; k <= 8; ++k) EXPECT_NEAR(GrfVal[k], -8.0, 1e-12) << k;
    EXPECT_NEAR(SplValAt(0.25, y, SplB, SplC, SplD), 1 + 0.25 - 0.25, 1e-12);
}

TEST_F(SplineTest, TooShortTableWritesNothing) {
    Column y{}, b, c, d;
    b.fill(9.0);
    c.fill(9.0);
    d.fill(9.0);
    // Zero steps give no interval, and kMaxSteps + 1 steps would need one point more than a Column
    // holds. Both return 1 and leave the outputs at 9.
    EXPECT_EQ(SplBuild(0, 0.1, y, b, c, d), 1);
    EXPECT_EQ(SplBuild(kMaxSteps + 1, 0.1, y, b, c, d), 1);
    EXPECT_EQ(b[0], 9.0);
    EXPECT_EQ(c[0], 9.0);
    EXPECT_EQ(d[0], 9.0);
}

TEST_F(SplineTest, ValueNearANodeIsTheNodeValue) {
    Ntab = 6;
    dT = 0.2;
    const Column y = Table([](double x) { return std::sin(5 * x); });
    SplBuild(Ntab, dT, y, SplB, SplC, SplD);
    // The argument is 3e-8 past node 3, close enough to return the table value exactly rather than
    // a rounded cubic. The 6e-7 offset used further down is already evaluated as a cubic.
    EXPECT_EQ(SplValAt(3 * 0.2 * (1 + 5e-8), y, SplB, SplC, SplD), y[3]);
    EXPECT_EQ(SplValAt(3 * 0.2 * (1 - 5e-8), y, SplB, SplC, SplD), y[3]);
    EXPECT_EQ(SplValAt(5e-8, y, SplB, SplC, SplD), y[0]);
    EXPECT_EQ(SplValAt(1.2, y, SplB, SplC, SplD), y[6]);
    const double off = 3 * dT * (1 + 1e-6);  // far enough: the cubic of interval 3
    const double u = off - 3 * dT;
    EXPECT_DOUBLE_EQ(SplValAt(off, y, SplB, SplC, SplD), ((SplD[3] * u + SplC[3]) * u + SplB[3]) * u + y[3]);
}

TEST_F(SplineTest, IntegralAgainstACompositeTrapezoid) {
    Ntab = 8;
    dT = 0.25;
    Drob = 2;
    const Column y = Table([](double x) { return std::exp(x) * std::cos(x); });
    SplBuild(Ntab, dT, y, SplB, SplC, SplD);
    CI1 = 0.125;
    // The first argument selects the integration constant, here CI1, which becomes the curve's
    // value at its first point; the second is the offset in GrfVal.
    SplTabInt(1, 0, y, SplB, SplC, SplD);
    // Independent: 20 trapezoids per grid step over the spline's own pieces.
    auto piece = [&](double x) {
        // The 1e-9 keeps an argument rounded just below a node from falling into the previous
        // interval. The clamp puts the right end in the last interval: x = 2 gives i = 7 and u =
        // 0.25.
        int i = std::min(static_cast<int>(std::floor(x / dT + 1e-9)), Ntab - 1);
        const double u = x - i * dT;
        return y[i] + SplB[i] * u + SplC[i] * u * u + SplD[i] * u * u * u;
    };
    const double h = dT / (20 * Drob);
    double sum = 0.0;
    EXPECT_NEAR(GrfVal[0], 0.125, 1e-15);
    for (int j = 1; j <= 20 * Ntab * Drob; ++j) {
        sum += (piece((j - 1) * h) + piece(j * h)) * h / 2;
        if (j % 20 == 0) {
            EXPECT_NEAR(GrfVal[j / 20], sum + 0.125, 1e-12) << j / 20;
        }
    }
    // And it is close to the exact integral of the table's function.
    auto exact = [](double x) { return (std::exp(x) * (std::cos(x) + std::sin(x)) - 1) / 2; };
    // Grid index 16 is Ntab * Drob, the end of the table at x = 2. The looser tolerance allows for
    // the spline and the trapezoids both being approximations.
    EXPECT_NEAR(GrfVal[16], exact(2.0) + 0.125, 1e-3);
}

TEST_F(SplineTest, ConstantTableIntegratesToCTAndItsSecondIntegralCarriesCI1) {
    Ntab = 12;
    dT = 0.1;
    Drob = 1;
    const Column y = Table([](double) { return 2.0; });
    SplBuild(Ntab, dT, y, SplB, SplC, SplD);
    CI1 = 0.5;
    CI2 = 0.25;
    SplTabInt(1, 0, y, SplB, SplC, SplD);
    double node1 = 0.0;  // twenty trapezoids over the first interval
    for (int j = 0; j < 20; ++j) node1 += (2.0 + 2.0) * (dT / 20) / 2;
    EXPECT_DOUBLE_EQ(GrfVal[1], node1 + 0.5);
    // Integrates the curve at offset 0 into the one at 101. CI1 is already part of the source
    // curve, so it returns as the linear term 0.5 * t, while CI2 is the value at t = 0.
    SplTabInt2Resplined(0, 101);
    for (int k = 0; k <= Ntab; ++k) {
        const double t = k * dT;
        EXPECT_NEAR(GrfVal[k], 2 * t + 0.5, 1e-12) << k;
        EXPECT_NEAR(GrfVal[101 + k], t * t + 0.5 * t + 0.25, 1e-12) << k;
    }
    // CI_MNK is 0 after the reset, so no constant is fitted and the host is told nothing.
    EXPECT_TRUE(host.constants.empty());
}

TEST_F(SplineTest, SecondIntegralOfACubicIsNearTheExactOne) {
    Ntab = 20;
    dT = 0.1;
    Drob = 5;
    const Column y = Table(Cubic);
    SplBuild(Ntab, dT, y, SplB, SplC, SplD);
    CI1 = 0.0;
    CI2 = 0.0;
    SplTabInt(1, 0, y, SplB, SplC, SplD);
    SplTabInt2Resplined(0, 2 * GridBlockLen());
    for (int k = 0; k <= 100; k += 10) {
        const double x = k * dT / Drob;
        const double i2 = x * x / 2 + x * x * x / 3 - x * x * x * x / 4 + x * x * x * x * x / 40;
        EXPECT_NEAR(GrfVal[2 * GridBlockLen() + k], i2, 1e-5) << k;
    }
}

TEST_F(SplineTest, FittedIntegrationConstantMakesTheMeanZero) {
    Ntab = 10;
    dT = 0.2;
    Drob = 3;
    for (int k = 0; k < kGridSize; ++k) GrfArg[k] = k * dT / Drob;
    const Column y = Table([](double x) { return 1 + x; });
    SplBuild(Ntab, dT, y, SplB, SplC, SplD);
    CI_MNK = 1;
    SplTabInt(2, 0, y, SplB, SplC, SplD);
    // The constant that brings a curve closest to zero in least squares is minus its mean over the
    // grid points. For t + t²/2 at 31 points on 0..2 the mean is about 1.678, so CI2 becomes about
    // -1.678.
    double mean = 0.0;
    for (int k = 0; k <= 30; ++k) {
        const double t = k * dT / Drob;
        mean += t + t * t / 2;
    }
    mean /= 31;
    ASSERT_EQ(host.constants.size(), 1u);
    EXPECT_EQ(host.constants[0].first, 2);
    EXPECT_NEAR(host.constants[0].second, -mean, 1e-9);
    EXPECT_EQ(CI2, host.constants[0].second);
    EXPECT_EQ(CI1, 0.0);
    double sum = 0.0;
    for (int k = 0; k <= 30; ++k) sum += GrfVal[k];
    EXPECT_NEAR(sum, 0.0, 1e-12);
}

TEST_F(SplineTest, ResplinedSecondDerivativeInterpolatesItsNodeValues) {
    Ntab = 12;
    dT = 0.25;
    Drob = 4;
    const Column y = Table([](double x) { return std::sin(2 * x) + 0.3 * x * x * x * x; });
    SplBuild(Ntab, dT, y, SplB, SplC, SplD);
    SplTabPr2Resplined(0, SplC, SplD);
    for (int i = 0; i <= Ntab; ++i) EXPECT_DOUBLE_EQ(GrfVal[i * Drob], 2 * SplC[i]) << i;
    // Between the nodes it is the cubic of the auxiliary spline, not the raw linear piece.
    Column nodes{};
    for (int i = 0; i <= Ntab; ++i) nodes[i] = 2 * SplC[i];
    const double u = 0.25 * 2 / 4;  // grid point 2 of interval 5
    EXPECT_NEAR(GrfVal[5 * Drob + 2], nodes[5] + Spl2B[5] * u + Spl2C[5] * u * u + Spl2D[5] * u * u * u, 1e-12);
    // Guards against tabulating the original spline's own second derivative, which is linear
    // between nodes and agrees with the re-splined curve at the nodes.
    EXPECT_NE(GrfVal[5 * Drob + 2], 2 * SplC[5] + 6 * SplD[5] * u);

    // A cubic's second derivative is linear, so the re-spline leaves it exact.
    const Column cubic = Table(Cubic);
    SplBuild(Ntab, dT, cubic, SplB, SplC, SplD);
    SplTabPr2Resplined(1010, SplC, SplD);
    for (int k = 0; k <= 48; ++k) EXPECT_NEAR(GrfVal[1010 + k], CubicPr2(k * dT / Drob), 1e-9) << k;
}

}  // namespace
}  // namespace kurvola
