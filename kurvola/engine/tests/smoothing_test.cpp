#include "kurvola/engine/smoothing.h"

#include "kurvola/engine/working_state.h"
#include "kurvola/engine/tests/recording_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace kurvola {
namespace {

class SmoothingTest : public ::testing::Test {
protected:
    void SetUp() override { ResetWorkingState(); }
    // A wavy table with some noise, and a corridor of half-width `half` around it.
    void NoisyTable(int n, double half) {
        Ntab = n;
        for (int i = 0; i <= n; ++i) {
            F[i] = std::sin(i * 0.3) + ((i * 7919) % 13 - 6) * 0.03;
            Fmax[i] = F[i] + half;
            Fmin[i] = F[i] - half;
        }
    }
    // A point whose corridor has no width and lies off the function: no run ever converges.
    void NeverInside(int n) {
        NoisyTable(n, 0.05);
        Fmax[5] = Fmin[5] = F[5] + 0.5;
    }
    RecordingHost host;
};

// Dense Gaussian elimination with partial pivoting, the reference for the band solver.
std::vector<double> DenseSolve(std::vector<std::vector<double>> A, std::vector<double> b) {
    const size_t n = b.size();
    for (size_t i = 0; i < n; ++i) {
        size_t p = i;
        for (size_t q = i + 1; q < n; ++q)
            if (std::fabs(A[q][i]) > std::fabs(A[p][i])) p = q;
        std::swap(A[i], A[p]);
        std::swap(b[i], b[p]);
        for (size_t q = i + 1; q < n; ++q) {
            const double f = A[q][i] / A[i][i];
            for (size_t c = i; c < n; ++c) A[q][c] -= f * A[i][c];
            b[q] -= f * b[i];
        }
    }
    std::vector<double> x(n);
    for (size_t i = n; i-- > 0;) {
        double s = b[i];
        for (size_t c = i + 1; c < n; ++c) s -= A[i][c] * x[c];
        x[i] = s / A[i][i];
    }
    return x;
}

TEST_F(SmoothingTest, BandSolveAgreesWithADenseSolveOnRandomBandedSystems) {
    std::mt19937 rng(2024);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    for (int n : {1, 2, 3, 4, 7, 30, 101, kBandMaxVars}) {
        for (int trial = 0; trial < 20; ++trial) {
            BandSystem band;
            band.n = n;
            std::vector<std::vector<double>> dense(n, std::vector<double>(n, 0.0));
            std::vector<double> rhs(n);
            for (int i = 0; i < n; ++i) {
                for (int j = std::max(0, i - 2); j <= std::min(n - 1, i + 2); ++j) {
                    // Weak or vanishing diagonals force row exchanges inside the band.
                    double v = value(rng);
                    if (i == j && trial % 2 == 1) v *= i % 3 == 1 ? 0.0 : 1e-3;
                    band.At(i, j) = dense[i][j] = v;
                }
                band.rhs[i] = rhs[i] = value(rng);
            }
            std::vector<double> x(n, 0.0);
            ASSERT_EQ(BandSolve(band, x), 0) << n << " " << trial;
            const std::vector<double> expected = DenseSolve(dense, rhs);
            double scale = 1.0;
            for (double e : expected) scale = std::max(scale, std::fabs(e));
            for (int i = 0; i < n; ++i) EXPECT_NEAR(x[i], expected[i], 1e-9 * scale) << n << " " << trial << " " << i;
        }
    }
}

TEST_F(SmoothingTest, BandSolveReportsAZeroPivot) {
    // x0 = 1, x2 = 2, x1 + x2 = 5, x3 = 4: row 1 has no diagonal, row 2 is exchanged in.
    BandSystem band;
    band.n = 4;
    band.At(0, 0) = 1.0;
    band.At(1, 2) = 1.0;
    band.At(2, 1) = band.At(2, 2) = 1.0;
    band.At(3, 3) = 1.0;
    band.rhs = {1.0, 2.0, 5.0, 4.0};
    std::vector<double> x(4, 7.0);
    ASSERT_EQ(BandSolve(band, x), 0);
    EXPECT_EQ(x, (std::vector<double>{1.0, 3.0, 2.0, 4.0}));

    BandSystem singular;
    singular.n = 4;
    singular.At(0, 0) = 1.0;
    singular.At(2, 2) = 1.0;
    singular.At(3, 3) = 1.0;  // column 1 is empty
    std::fill(x.begin(), x.end(), 7.0);
    EXPECT_EQ(BandSolve(singular, x), 1);
    EXPECT_EQ(x[0], 7.0);

    BandSystem empty;
    EXPECT_EQ(BandSolve(empty, x), 1);
}

TEST_F(SmoothingTest, SystemWithVanishingRowIsSingular) {
    // h = 3: w0 = -27, w1 = 2.25, w2 = 0 make column 1 exactly zero.
    Column w{}, y{}, r;
    w[0] = -27.0;
    w[1] = 2.25;
    for (int i = 0; i <= 4; ++i) y[i] = i * i;
    r.fill(5.0);
    EXPECT_EQ(SglSplSystem(4, 3.0, w, y, r), 1);
    EXPECT_EQ(r[0], 5.0);
    w[0] = 0.0;
    EXPECT_EQ(SglSplSystem(4, 3.0, w, y, r), 0);
    // With w = 0 the jumps are those of the natural interpolating spline: s = y.
    EXPECT_TRUE(std::isfinite(r[2]));
}

TEST_F(SmoothingTest, ZeroWidthCorridorConvergesAtMinIter) {
    NoisyTable(24, 0.0);
    const int result = SglSplRun(Ntab, dT, F, Fmax, Fmin, Fsgl, 9, 7777);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(SglIter, 9);
    EXPECT_EQ(host.events, 9);  // 9 passes, so 10 solves, the last one tested
    EXPECT_EQ(host.progress, (std::vector<int>(9, 0)));
    for (int i = 0; i <= Ntab; ++i) EXPECT_EQ(Fsgl[i], F[i]) << i;
    EXPECT_TRUE(host.infos.empty());
    EXPECT_EQ(host.log_clears, 1);
    ASSERT_EQ(host.log.size(), 25u);
    // The result lines: j, w, r, Fmax, Fmin.
    Column w{}, r{};
    SglSplSystem(Ntab, dT, w, F, r);
    for (int j = 0; j <= Ntab; ++j) {
        char line[128];
        std::snprintf(line, sizeof line, "%2d. %11.4f %11.4f | %10.4f %10.4f", j, 0.0, r[j], Fmax[j], Fmin[j]);
        EXPECT_EQ(host.log[j], line);
    }
}

TEST_F(SmoothingTest, RunEndsInsideTheCorridor) {
    NoisyTable(24, 0.3);
    EXPECT_EQ(SglSplRun(Ntab, dT, F, Fmax, Fmin, Fsgl, 9, 7777), 0);
    EXPECT_GT(SglIter, 9);
    EXPECT_EQ(host.events, SglIter);
    EXPECT_EQ(host.progress.back(), SglIter * 100 / 7777);
    bool smoothed = false;
    for (int i = 0; i <= Ntab; ++i) {
        EXPECT_LE(Fsgl[i], Fmax[i]) << i;
        EXPECT_GE(Fsgl[i], Fmin[i]) << i;
        smoothed = smoothed || Fsgl[i] != F[i];
    }
    EXPECT_TRUE(smoothed);
    EXPECT_EQ(host.log.size(), 25u);
    EXPECT_EQ(host.log[3].substr(0, 4), " 3. ");
}

// Pseudo-noise in -1..1, the same on every machine.
double Noise(int i) { return ((i * 7919) % 13 - 6) / 6.0; }

// The roughness of the natural cubic spline through v, the integral of its squared second derivative:
// the sum of v[j] times the jump of the third derivative at j.
double Roughness(int N, double h, const Column& v) {
    Column w{}, r{};
    EXPECT_EQ(SglSplSystem(N, h, w, v, r), 0);
    double sum = 0.0;
    for (int j = 0; j <= N; ++j) sum += v[j] * r[j];
    return sum;
}

struct Shape {
    const char* name;
    int n;
    double h;
    std::function<double(int)> f;
    double above, below;  // corridor half-widths; relative to |f| when `relative`
    bool relative = false;
    bool noisy = false;
};

const Shape kShapes[] = {
    {"smooth wave of 41 points, +-0.1", 40, 0.1, [](int i) { return std::sin(i * 0.25); }, 0.1, 0.1},
    {"smooth wave of 41 points, +-0.15", 40, 0.1, [](int i) { return std::sin(i * 0.25); }, 0.15, 0.15},
    {"smooth wave of 101 points", 100, 0.05, [](int i) { return std::sin(i * 0.12) + 0.5 * std::cos(i * 0.05); },
     0.1, 0.1},
    {"noisy sine", 40, 0.1, [](int i) { return std::sin(i * 0.25) + 0.05 * Noise(i); }, 0.1, 0.1, false, true},
    {"noisy line, +-10 %", 30, 0.1, [](int i) { return 2 + 0.05 * i + 0.1 * Noise(i + 3); }, 0.1, 0.1, true, true},
    {"step", 40, 0.1, [](int i) { return i < 20 ? 0.0 : 1.0; }, 0.1, 0.1},
    {"tanh", 40, 0.1, [](int i) { return std::tanh((i - 20) * 0.4); }, 0.05, 0.05},
    {"cubic", 30, 0.1, [](int i) { const double t = i * 0.1 - 1.5; return t * t * t - t; }, 0.05, 0.05},
    {"damped wave", 60, 0.1, [](int i) { return std::exp(-i * 0.05) * std::sin(i * 0.4); }, 0.05, 0.05},
    {"asymmetric corridor", 40, 0.1, [](int i) { return std::sin(i * 0.25) + 0.05 * Noise(i + 5); }, 0.2, 0.05, false,
     true},
};

void PutShape(const Shape& shape, Column& y, Column& upper, Column& lower) {
    for (int i = 0; i <= shape.n; ++i) {
        y[i] = shape.f(i);
        const double scale = shape.relative ? std::fabs(y[i]) : 1.0;
        upper[i] = y[i] + shape.above * scale;
        lower[i] = y[i] - shape.below * scale;
    }
}

TEST_F(SmoothingTest, OrdinaryTablesConvergeInsideTheirCorridorToOneCurveWhateverTheRowOrder) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        Column y{}, upper{}, lower{}, forward{}, reversed{};
        PutShape(shape, y, upper, lower);
        SglSplProgress progress;
        ASSERT_EQ(SglSplRun(shape.n, shape.h, y, upper, lower, forward, 9, 7777, progress), 0);
        EXPECT_LE(SglIter, 100);
        double violation = 0.0;
        for (int j = 0; j <= shape.n; ++j) {
            violation = std::max({violation, forward[j] - upper[j], lower[j] - forward[j]});
            EXPECT_GE(progress.w[j], 0.0) << j;
        }
        EXPECT_EQ(violation, 0.0);

        SglSplProgress again;
        ASSERT_EQ(SglSplRun(shape.n, shape.h, y, upper, lower, reversed, 9, 7777, again, SolveOrder::Reversed), 0);
        for (int j = 0; j <= shape.n; ++j)
            EXPECT_NEAR(reversed[j], forward[j], 1e-6 * (upper[j] - lower[j])) << j;

        // A noisy table is smoothed: the result is less rough than the spline through the table itself.
        if (shape.noisy) {
            EXPECT_LT(Roughness(shape.n, shape.h, forward), Roughness(shape.n, shape.h, y));
        }
    }
}

TEST_F(SmoothingTest, AtTheFixedPointEveryPointUsesNinetyEightPercentOfItsRoom) {
    // Every point pushes against its symmetric corridor: a zigzag on a slow wave.
    const int n = 30;
    Column y{}, upper{}, lower{}, s{};
    for (int i = 0; i <= n; ++i) {
        y[i] = (i % 2 ? 1.0 : -1.0) + 0.3 * std::sin(i * 0.4);
        upper[i] = y[i] + 0.5;
        lower[i] = y[i] - 0.5;
    }
    SglSplProgress progress;
    ASSERT_EQ(SglSplRun(n, 0.1, y, upper, lower, s, 300, 7777, progress), 0);  // tested once, at 300
    Column r{};
    ASSERT_EQ(SglSplSystem(n, 0.1, progress.w, y, r), 0);
    for (int j = 0; j <= n; ++j) {
        const double room = r[j] > 0 ? y[j] - lower[j] : upper[j] - y[j];
        EXPECT_NEAR(std::fabs(s[j] - y[j]), 0.98 * room, 1e-12) << j;
        EXPECT_EQ(s[j] < y[j], r[j] > 0) << j;  // toward the bound on the side the spline moves
    }
}

TEST_F(SmoothingTest, TheVariancesFollowTheRoomOnTheSideTheSplineMoves) {
    Column y{}, upper{}, lower{}, r{}, w{};
    y = {1.0, 1.0, 1.0, 1.0};
    upper = {1.2, 1.2, 1.2, 1.0};
    lower = {0.9, 0.9, 0.9, 1.0};
    r = {2.0, -4.0, 1e-7, 3.0};
    SglSplVariances(3, y, upper, lower, r, w);
    EXPECT_DOUBLE_EQ(w[0], 0.98 * 0.1 / 2.0);   // moving down: the room below
    EXPECT_DOUBLE_EQ(w[1], 0.98 * 0.2 / 4.0);   // moving up: the room above
    EXPECT_DOUBLE_EQ(w[2], 0.98 * 0.1 / 1e-5);  // a vanishing jump takes the floor, not a zero variance
    EXPECT_EQ(w[3], 0.0);                        // no room
}

TEST_F(SmoothingTest, StepNotPositiveStopsBeforeAnyIteration) {
    NoisyTable(10, 0.1);
    for (double h : {0.0, -0.1}) {
        Fsgl.fill(3.0);
        EXPECT_EQ(SglSplRun(Ntab, h, F, Fmax, Fmin, Fsgl, 9, 7777), 1);
        EXPECT_EQ(Fsgl[0], 3.0);
    }
    EXPECT_EQ(host.events, 0);
    EXPECT_TRUE(host.infos.empty());
    EXPECT_TRUE(host.log.empty());
}

TEST_F(SmoothingTest, NotConvergedAfterMaxIterPlusOneSolves) {
    NeverInside(24);
    EXPECT_EQ(SglSplRun(Ntab, dT, F, Fmax, Fmin, Fsgl, 2, 20), 2);
    EXPECT_EQ(host.events, 21);
    EXPECT_EQ(SglIter, 21);
    EXPECT_EQ(host.progress[9], 50);  // 10 * 100 / 20
    EXPECT_EQ(host.progress.back(), 100);
    EXPECT_EQ(host.infos, (std::vector<std::string>{"Процесс не сошелся за 20 итераций"}));
    EXPECT_EQ(host.log.size(), 25u);
    EXPECT_EQ(host.log_clears, 1);
}

TEST_F(SmoothingTest, StopEndsTheRunAfterTheIterationInProgress) {
    NeverInside(24);
    host.stop_after_events = 5;
    EXPECT_EQ(SglSplRun(Ntab, dT, F, Fmax, Fmin, Fsgl, 9, 7777), 3);
    EXPECT_EQ(SglIter, 5);
    EXPECT_EQ(host.events, 5);
    EXPECT_EQ(host.infos, (std::vector<std::string>{"Процесс прернан на итерации 5"}));
    EXPECT_TRUE(host.log.empty());
}

TEST_F(SmoothingTest, ARunGoesOnFromWhereTheLastOneEndedAsOneLongerRunWould) {
    NoisyTable(24, 0.3);
    ASSERT_EQ(SglSplRun(Ntab, dT, F, Fmax, Fmin, Fsgl, 9, 7777), 0);
    const int needed = SglIter;
    const Column whole = Fsgl;
    ASSERT_GT(needed, 12);

    // Not converged within the first limit, then continued: the same iterations, the same ordinates.
    const int first_limit = needed / 2;
    SglSplProgress progress;
    EXPECT_EQ(SglSplRun(Ntab, dT, F, Fmax, Fmin, Fsgl, 9, first_limit, progress), 2);
    EXPECT_EQ(progress.iterations, first_limit + 1);
    host.progress.clear();
    EXPECT_EQ(SglSplRun(Ntab, dT, F, Fmax, Fmin, Fsgl, 9, first_limit, progress), 0);
    EXPECT_EQ(SglIter, needed);
    EXPECT_EQ(progress.iterations, needed);
    for (int i = 0; i <= Ntab; ++i) EXPECT_EQ(Fsgl[i], whole[i]) << i;
    // The bar counts the iterations of the continued run only.
    EXPECT_EQ(host.progress.front(), 100 / first_limit);

    // A stop is reported with the iterations made in all.
    NeverInside(24);
    SglSplProgress stopped;
    EXPECT_EQ(SglSplRun(Ntab, dT, F, Fmax, Fmin, Fsgl, 2, 5, stopped), 2);
    host.stop_after_events = host.events + 2;
    EXPECT_EQ(SglSplRun(Ntab, dT, F, Fmax, Fmin, Fsgl, 2, 5, stopped), 3);
    EXPECT_EQ(host.infos.back(), "Процесс прернан на итерации 8");
}

TEST_F(SmoothingTest, SystemThatCannotBeFormedIsNotConvergedInsteadOfNaN) {
    // A step so small that h*h vanishes: the first solve meets no usable pivot.
    NoisyTable(10, 0.1);
    Fsgl.fill(3.0);
    EXPECT_EQ(SglSplRun(Ntab, 1e-200, F, Fmax, Fmin, Fsgl, 2, 50), 2);
    EXPECT_EQ(host.events, 0);
    EXPECT_EQ(host.infos, (std::vector<std::string>{"Процесс не сошелся за 50 итераций"}));
    for (double s : Fsgl) EXPECT_EQ(s, 3.0);
    for (const std::string& line : host.log) EXPECT_EQ(line.find("nan"), std::string::npos) << line;
}

}  // namespace
}  // namespace kurvola
