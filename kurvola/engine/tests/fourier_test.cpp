/*
 * Checks the Fourier coefficients, the curves computed from them and the phase formula against
 * closed forms. A typical test fills the table F and the globals Ntab, dT, Drob and Nfur, lets
 * FourCoef fill FourA and FourB, and then has the FourSer functions write curves into blocks of
 * GrfVal. The order matters, because the curves read the coefficients and Nfur from shared state.
 * The integrals also use CI1 and CI2, and replace them when CI_MNK is 1.
 */
#include "kurvola/engine/fourier.h"

#include "kurvola/engine/working_state.h"
#include "kurvola/engine/tests/recording_host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kurvola {
namespace {

class FourierTest : public ::testing::Test {
protected:
    void SetUp() override { ResetWorkingState(); }
    // The grid as the graph commands fill it.
    static void FillGridArgs() {
        for (int k = 0; k < kGridSize; ++k) GrfArg[k] = k * dT / Drob;
    }
    RecordingHost host;
};

// The count is passed by reference and must lie in 0..N/2, with integer division: N = 25 allows
// 12, and N = 1 allows 0. Result 1 reports the replacement and is not a failure.
TEST_F(FourierTest, HarmonicCountOutOfRangeIsReplacedByHalfTheTable) {
    struct Case {
        int N, n_in, n_out, result;
    };
    for (const Case& c : {Case{24, -1, 12, 1}, Case{24, 13, 12, 1}, Case{24, 12, 12, 0}, Case{24, 0, 0, 0},
                          Case{25, 13, 12, 1}, Case{100, 51, 50, 1}, Case{1, 1, 0, 1}}) {
        int n = c.n_in;
        EXPECT_EQ(FourCoef(c.N, n, F, FourA, FourB), c.result) << c.N << " " << c.n_in;
        EXPECT_EQ(n, c.n_out) << c.N << " " << c.n_in;
    }
}

TEST_F(FourierTest, ConstantTableIsItsOwnSeriesWithZeroDerivatives) {
    Ntab = 24;
    Drob = 10;
    for (int j = 0; j <= Ntab; ++j) F[j] = 2.5;
    Nfur = -1;
    ASSERT_EQ(FourCoef(Ntab, Nfur, F, FourA, FourB), 1);
    // The zeroth coefficient is twice the mean; the series adds half of it, which gives back 2.5.
    EXPECT_NEAR(FourA[0], 5.0, 1e-12);
    for (int i = 1; i <= 12; ++i) {
        EXPECT_NEAR(FourA[i], 0.0, 1e-10) << i;
        EXPECT_NEAR(FourB[i], 0.0, 1e-10) << i;
    }
    EXPECT_EQ(FourB[0], 0.0);
    FourSer(0);
    // Blocks start 1010 values apart. The longest curve, 100 steps of 10 parts, has 1001 values,
    // so neighbouring curves cannot overlap.
    FourSerPr1(1010);
    FourSerPr2(2020);
    for (int k = 0; k <= 240; ++k) {
        EXPECT_NEAR(GrfVal[k], 2.5, 1e-9) << k;
        EXPECT_NEAR(GrfVal[1010 + k], 0.0, 1e-9) << k;
        // The bound is looser because rounding errors are multiplied by w squared: harmonic 12
        // over T = 2.4 has w = 31.4, so the factor is about 987.
        EXPECT_NEAR(GrfVal[2020 + k], 0.0, 1e-7) << k;
    }
    EXPECT_EQ(GrfVal[241], 0.0);
}

TEST_F(FourierTest, SingleHarmonicWithItsDerivativesAndIntegrals) {
    Ntab = 20;
    dT = 0.05;
    Drob = 10;
    const double pi = std::numbers::pi;
    const double w = 2 * pi * 2 / (Ntab * dT);  // harmonic 2
    for (int j = 0; j <= Ntab; ++j) F[j] = 3 * std::cos(2 * 2 * pi * j / Ntab) + 4 * std::sin(2 * 2 * pi * j / Ntab);
    Nfur = 10;
    ASSERT_EQ(FourCoef(Ntab, Nfur, F, FourA, FourB), 0);
    for (int i = 0; i <= 10; ++i) {
        EXPECT_NEAR(FourA[i], i == 2 ? 3.0 : 0.0, 1e-9) << i;
        EXPECT_NEAR(FourB[i], i == 2 ? 4.0 : 0.0, 1e-9) << i;
    }
    CI1 = 0.7;
    CI2 = -0.3;
    FourSer(0);
    FourSerPr1(1010);
    FourSerPr2(2020);
    FourSerInt1(3030);
    FourSerInt2(4040);
    for (int k = 0; k <= 200; ++k) {
        const double t = k * dT / Drob;
        const double c = std::cos(w * t), s = std::sin(w * t);
        EXPECT_NEAR(GrfVal[k], 3 * c + 4 * s, 1e-8) << k;
        EXPECT_NEAR(GrfVal[1010 + k], w * (-3 * s + 4 * c), 1e-7) << k;
        EXPECT_NEAR(GrfVal[2020 + k], -w * w * (3 * c + 4 * s), 1e-5) << k;
        // The sine and cosine terms are plain antiderivatives, not shifted to start at zero, so at
        // t = 0 the value is CI1 - 4/w = 0.7 - 0.318, not CI1.
        EXPECT_NEAR(GrfVal[3030 + k], (3 * s - 4 * c) / w + 0.7, 1e-9) << k;
        EXPECT_NEAR(GrfVal[4040 + k], 0.7 * t - (3 * c + 4 * s) / (w * w) - 0.3, 1e-9) << k;
    }
    EXPECT_TRUE(host.constants.empty());
}

TEST_F(FourierTest, AlternatingTableIsNotReproducedAtThePoints) {
    Ntab = 8;
    for (int j = 0; j <= Ntab; ++j) F[j] = j % 2 == 0 ? 1.0 : -1.0;
    Nfur = 4;
    FourCoef(Ntab, Nfur, F, FourA, FourB);
    EXPECT_NEAR(FourA[4], 2.0, 1e-12);  // the factor is 2/N also for N/2
    FourSer(0);
    // The eight products of +1 or -1 with themselves sum to 8, and 2/8 of that is 2, so the curve
    // has twice the height of the table. Drob is 1 after the reset, which makes GrfVal[1] table
    // point 1.
    EXPECT_NEAR(GrfVal[0], 2.0, 1e-11);
    EXPECT_NEAR(GrfVal[1], -2.0, 1e-11);
}

TEST_F(FourierTest, IntegralsOfAConstantTermAreTAndHalfTSquared) {
    Ntab = 10;
    dT = 0.3;
    Drob = 2;
    FourA.fill(0.0);
    FourB.fill(0.0);
    FourA[0] = 2.0;  // A0/2 = 1
    Nfur = 5;
    CI2 = 0.4;
    FourSerInt1(0);
    FourSerInt2(1010);
    for (int k = 0; k <= 20; ++k) {
        const double t = k * dT / Drob;
        EXPECT_NEAR(GrfVal[k], t, 1e-12);
        EXPECT_NEAR(GrfVal[1010 + k], t * t / 2 + 0.4, 1e-12);
    }
}

TEST_F(FourierTest, FittedConstantsGiveIntegralsOfZeroMean) {
    Ntab = 16;
    dT = 0.1;
    Drob = 4;
    FillGridArgs();
    for (int j = 0; j <= Ntab; ++j) F[j] = 1.0 + std::sin(k2Pi * j / Ntab) + 0.5 * std::cos(3 * k2Pi * j / Ntab);
    Nfur = 8;
    FourCoef(Ntab, Nfur, F, FourA, FourB);
    CI_MNK = 1;
    CI1 = 100.0;  // replaced by the fit
    const int last = 64;

    FourSerInt1(0);
    // Independent: the integral without constant, and its mean.
    const double T = Ntab * dT;
    // The mean is taken over the 65 grid points, ends included, and not as an integral over T,
    // because the fitted constant is minus exactly this average.
    double mean = 0.0;
    for (int k = 0; k <= last; ++k) {
        const double t = k * dT / Drob;
        double v = FourA[0] * t / 2;
        for (int j = 1; j <= Nfur; ++j) {
            const double w = k2Pi * j / T;
            v += (FourA[j] * std::sin(w * t) - FourB[j] * std::cos(w * t)) / w;
        }
        mean += v;
    }
    mean /= last + 1;
    ASSERT_EQ(host.constants.size(), 1u);
    EXPECT_EQ(host.constants[0].first, 1);
    EXPECT_NEAR(host.constants[0].second, -mean, 1e-12);
    EXPECT_EQ(CI1, host.constants[0].second);
    double sum = 0.0;
    for (int k = 0; k <= last; ++k) sum += GrfVal[k];
    EXPECT_NEAR(sum / (last + 1), 0.0, 1e-12);

    FourSerInt2(1010);  // carries the fitted CI1 and fits CI2
    ASSERT_EQ(host.constants.size(), 2u);
    EXPECT_EQ(host.constants[1].first, 2);
    EXPECT_EQ(CI2, host.constants[1].second);
    sum = 0.0;
    for (int k = 0; k <= last; ++k) sum += GrfVal[1010 + k];
    EXPECT_NEAR(sum / (last + 1), 0.0, 1e-12);
    EXPECT_TRUE(host.infos.empty());
}

TEST_F(FourierTest, CurvesStayInsideTheGridAtTheLargestSizes) {
    Ntab = 100;
    Drob = 10;
    for (int j = 0; j <= Ntab; ++j) F[j] = std::sin(0.1 * j);
    Nfur = 50;
    FourCoef(Ntab, Nfur, F, FourA, FourB);
    FourSer(4 * GridBlockLen());  // the fifth block ends at the last value
    EXPECT_NE(GrfVal[kGridValues - 1 - 9], 0.0);
    // A harmonic count beyond the coefficients is not followed.
    Nfur = 70;
    FourSer(0);
    EXPECT_TRUE(std::isfinite(GrfVal[1000]));
    // A block that would run past the grid is not written.
    GrfVal.fill(0.0);
    // With N*Drob = 1000 the curve needs 1001 values, so from this start its last index would be
    // kGridValues, one past the end. The whole block is refused, not just its last value.
    FourSer(kGridValues - 1000);
    EXPECT_EQ(GrfVal[kGridValues - 1], 0.0);
}

// The phase is atan(a/b) until b vanishes; then it is plus or minus a rounded half pi by the sign
// of b alone. For a = -1, b = -1e-20 the quotient is positive, yet the result is negative. At b =
// -1e-19 the quotient is still used, and the 4-ulp comparison can tell its result from the rounded
// constant.
TEST(HarmonicPhase, FollowsTheSignOfTheSineCoefficientWhenItVanishes) {
    const struct {
        double a, b, phase;
    } cases[] = {
        {-1.0, 0.0, 1.5707963267945}, {-1.0, -1e-20, -1.5707963267945}, {2.0, 1e-20, 1.5707963267945},
        {1.0, 2.0, std::atan(0.5)},   {1.0, -1e-19, std::atan(-1e19)},   {0.0, 0.0, 1.5707963267945},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(HarmonicPhase(c.a, c.b), c.phase) << c.a << " " << c.b;
    EXPECT_DOUBLE_EQ(HarmonicAmplitude(3, -4), 5);
}

}  // namespace
}  // namespace kurvola
