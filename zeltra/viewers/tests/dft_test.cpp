/*
 * Checks the Fourier coefficients of a series in three ways: against series whose lines are known
 * beforehand, against the plain sum worked out in long double, and for the limit on the number of
 * lines. transform() owns the arrays and hands them to dft_coefficients, which may lower or
 * replace the line count through its pointer. The last test covers the choice of the largest
 * amplitude.
 */
#include "zeltra/viewers/dft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "zeltra/viewers/amplitude_spectrum.h"

namespace {

using zeltra::dft_coefficients;

// The coefficients by the formula itself, one cosine and sine a term, in long double.
void direct(const std::vector<float>& x, int m, std::vector<long double>& a, std::vector<long double>& b) {
    const int n = static_cast<int>(x.size());
    a.assign(static_cast<std::size_t>(m) + 1, 0);
    b.assign(static_cast<std::size_t>(m) + 1, 0);
    for (int i = 0; i <= m; ++i) {
        const long double t = 2 * 3.1415926L * i / n;
        for (int j = 0; j < n; ++j) {
            a[static_cast<std::size_t>(i)] += x[static_cast<std::size_t>(j)] * std::cos(j * t);
            b[static_cast<std::size_t>(i)] += x[static_cast<std::size_t>(j)] * std::sin(j * t);
        }
        a[static_cast<std::size_t>(i)] *= 2.0L / n;
        b[static_cast<std::size_t>(i)] *= 2.0L / n;
    }
}

// The result of one transform: m is the line count after the call, not the one asked for, and cut
// is the call's return value, 1 when the count was changed.
struct Lines {
    std::vector<double> a, b;
    int32_t m;
    int16_t cut;
};
Lines transform(const std::vector<float>& x, int32_t m) {
    Lines l;
    l.m = m;
    l.a.assign(x.size() / 2 + 2, 0);
    l.b.assign(x.size() / 2 + 2, 0);
    l.cut = dft_coefficients(static_cast<int32_t>(x.size()), &l.m, x.data(), l.a.data(), l.b.data());
    return l;
}

TEST(DftCoefficients, ASineAndAConstantGiveTheirLines) {
    std::vector<float> sine(20), constant(20, 1.5f);
    for (int j = 0; j < 20; ++j) sine[static_cast<std::size_t>(j)] = static_cast<float>(2 * std::sin(2 * M_PI * 3 * j / 20));
    const Lines s = transform(sine, 10);
    EXPECT_EQ(s.cut, 0);
    for (int i = 0; i <= 10; ++i) {
        const double amplitude = std::hypot(s.a[static_cast<std::size_t>(i)], s.b[static_cast<std::size_t>(i)]);
        EXPECT_NEAR(amplitude, i == 3 ? 2.0 : 0.0, 1e-6) << i;
    }
    const Lines c = transform(constant, 10);
    EXPECT_NEAR(c.a[0], 3.0, 1e-12);  // twice the mean
    EXPECT_EQ(c.b[0], 0.0);
    for (int i = 1; i <= 10; ++i)
        EXPECT_LT(std::hypot(c.a[static_cast<std::size_t>(i)], c.b[static_cast<std::size_t>(i)]), 1e-6) << i;
}

TEST(DftCoefficients, ALineCountBeyondHalfIsCut) {
    const std::vector<float> x(20, 1.0f);
    // A negative count is treated like one that is too large: both become 20 / 2 = 10. Asking for
    // exactly 10 is not a cut.
    for (const int32_t asked : {15, -1}) {
        const Lines l = transform(x, asked);
        EXPECT_EQ(l.cut, 1) << asked;
        EXPECT_EQ(l.m, 10) << asked;
    }
    EXPECT_EQ(transform(x, 10).cut, 0);
}

// The turned cosines and sines agree with one cosine and sine a term, over series long enough for many
// turns between the fresh starts, and of odd and even length.
TEST(DftCoefficients, AgreesWithTheDirectFormula) {
    // A fixed seed, so that a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(-3.0f, 5.0f);
    for (const int n : {21, 1000, 3001}) {
        std::vector<float> x(static_cast<std::size_t>(n));
        float largest = 0;
        for (float& v : x) {
            v = value(random);
            largest = std::max(largest, std::fabs(v));
        }
        const Lines l = transform(x, n / 2);
        std::vector<long double> a, b;
        direct(x, n / 2, a, b);
        double worst = 0;
        for (int i = 0; i <= n / 2; ++i) {
            worst = std::max(worst, static_cast<double>(std::fabs(l.a[static_cast<std::size_t>(i)] - a[static_cast<std::size_t>(i)])));
            worst = std::max(worst, static_cast<double>(std::fabs(l.b[static_cast<std::size_t>(i)] - b[static_cast<std::size_t>(i)])));
        }
        // The bound grows with the data: values stay below 5 in size, so the error must stay under
        // 5e-9.
        EXPECT_LT(worst, 1e-9 * largest) << n;
    }
}

TEST(LargestLine, TheFirstOfEqualAmplitudesWins) {
    EXPECT_EQ(zeltra::largest_line(std::vector<float>{0, 1, 3, 2, 3}), 2);
    EXPECT_EQ(zeltra::largest_line(std::vector<float>{0, 0, 0}), 0);
    EXPECT_EQ(zeltra::largest_line(std::vector<float>{9, 1}), 1);  // line 0, the mean, takes no part
}

}  // namespace
