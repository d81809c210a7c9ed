/*
 * Checks the eigenvalue solver SCH and its helpers against matrices whose spectrum is known,
 * either in closed form, by construction from chosen roots, or through the trace and determinant.
 * Matrices are flat row-major vectors; solve() hands a copy to SCH, and expect_eigenvalues() sorts
 * the results before comparing, so only the tests that index wr and wi directly depend on the
 * solver's order. The iteration limit is a global of the solver, and the one test that changes it
 * does so through a scope guard.
 */
#include "zeltra/analysis/eigen_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <random>
#include <vector>

namespace {

using zeltra::SCH;
using Complex = std::complex<double>;

struct Eigenvalues {
    int16_t result;
    std::vector<double> wr, wi;
};

// The matrix is taken by value because SCH gets a writable pointer to it. The order comes from the
// element count, 9 values giving n = 3. The 12345.0 fill marks entries the solver never wrote,
// which the test of an early stop relies on.
Eigenvalues solve(std::vector<double> matrix) {
    const auto n = static_cast<int16_t>(std::lround(std::sqrt(static_cast<double>(matrix.size()))));
    Eigenvalues e{0, std::vector<double>(n, 12345.0), std::vector<double>(n, 12345.0)};
    e.result = SCH(n, matrix.data(), e.wr.data(), e.wi.data());
    return e;
}

// Orders by real part, then imaginary part, so a conjugate pair comes out with its negative member
// first, the reverse of the solver's own order.
std::vector<Complex> sorted(const Eigenvalues& e) {
    std::vector<Complex> z;
    for (size_t i = 0; i < e.wr.size(); ++i) z.emplace_back(e.wr[i], e.wi[i]);
    std::sort(z.begin(), z.end(), [](Complex a, Complex b) {
        return a.real() != b.real() ? a.real() < b.real() : a.imag() < b.imag();
    });
    return z;
}

void expect_eigenvalues(const std::vector<double>& matrix, std::vector<Complex> expected, double tolerance) {
    const Eigenvalues e = solve(matrix);
    ASSERT_EQ(e.result, 0);
    std::sort(expected.begin(), expected.end(), [](Complex a, Complex b) {
        return a.real() != b.real() ? a.real() < b.real() : a.imag() < b.imag();
    });
    const std::vector<Complex> got = sorted(e);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].real(), expected[i].real(), tolerance) << "eigenvalue " << i;
        EXPECT_NEAR(got[i].imag(), expected[i].imag(), tolerance) << "eigenvalue " << i;
    }
}

// Companion matrix of the monic polynomial with these roots (real ones, and pairs a +- bi).
std::vector<double> companion(const std::vector<Complex>& roots) {
    std::vector<Complex> poly{1.0};  // highest power first
    // Multiplies the polynomial by (x - r) for one root after another: roots 1 and 2 take {1} to
    // {1, -1} and then to {1, -3, 2}.
    for (Complex r : roots) {
        std::vector<Complex> next(poly.size() + 1, 0.0);
        for (size_t i = 0; i < poly.size(); ++i) {
            next[i] += poly[i];
            next[i + 1] -= r * poly[i];
        }
        poly = next;
    }
    const size_t n = roots.size();
    std::vector<double> m(n * n, 0.0);
    // The first row holds the negated coefficients below the leading one, {3, -2} for roots 1 and
    // 2. Only real parts are kept, so a complex root must be listed together with its conjugate.
    for (size_t c = 0; c < n; ++c) m[c] = -poly[c + 1].real();
    for (size_t r = 1; r < n; ++r) m[r * n + r - 1] = 1.0;
    return m;
}

TEST(EigenSolver, SmallMatricesWithKnownEigenvalues) {
    const double r2 = 1000.0 * std::sqrt(2.0);
    struct Case {
        const char* name;
        std::vector<double> matrix;
        std::vector<Complex> expected;
    };
    const std::vector<Case> cases = {
        {"diagonal", {-4, 0, 0, -9}, {-4.0, -9.0}},
        {"two masses", {-2000, 1000, 1000, -2000}, {-1000.0, -3000.0}},
        {"free pair", {-1000, 1000, 1000, -1000}, {0.0, -2000.0}},
        {"three masses", {-2000, 1000, 0, 1000, -2000, 1000, 0, 1000, -2000}, {-2000.0, -2000.0 - r2, -2000.0 + r2}},
        {"one element", {7.5}, {7.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tolerance is 3e-6, scaled to eigenvalues in the thousands.
        expect_eigenvalues(c.matrix, c.expected, 1e-9 * 3000.0);
    }
}

TEST(EigenSolver, RotationGivesConjugatePairPositiveFirst) {
    // The characteristic polynomial is x^2 + 1, so the roots are +i and -i; the unsorted result is
    // checked because callers may rely on the positive one coming first.
    const Eigenvalues e = solve({0, 1, -1, 0});
    ASSERT_EQ(e.result, 0);
    EXPECT_NEAR(e.wr[0], 0.0, 1e-15);
    EXPECT_NEAR(e.wr[1], 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(e.wi[0], 1.0);
    EXPECT_DOUBLE_EQ(e.wi[1], -1.0);
}

TEST(EigenSolver, DiagonalAndTriangularAreReadOffExactly) {
    // Balancing isolates every row, so no iteration touches the values.
    for (const std::vector<double>& m : {std::vector<double>{-4, 0, 0, -9},
                                         std::vector<double>{3, 5, -2, 1, 0, -1, 4, 8, 0, 0, 7, -6, 0, 0, 0, 2}}) {
        const Eigenvalues e = solve(m);
        ASSERT_EQ(e.result, 0);
        const size_t n = e.wr.size();
        // Both lists are sorted since the order of isolated values is not part of the check, but
        // the comparison itself is exact, without a tolerance.
        std::vector<double> diagonal, found = e.wr;
        for (size_t i = 0; i < n; ++i) diagonal.push_back(m[i * n + i]);
        std::sort(diagonal.begin(), diagonal.end());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, diagonal);
        EXPECT_EQ(e.wi, std::vector<double>(n, 0.0));
    }
}

TEST(EigenSolver, CompanionMatrixRoots) {
    const std::vector<Complex> roots = {1.0, 2.0, -3.0, Complex(0.5, 2.0), Complex(0.5, -2.0), Complex(-1.0, 1.0),
                                        Complex(-1.0, -1.0)};
    expect_eigenvalues(companion(roots), roots, 1e-8);
}

TEST(EigenSolver, BadlyScaledSimilarityTransform) {
    // D A D^-1 has the eigenvalues of A; without balancing the scale spread of 1e16 spoils them.
    const std::vector<Complex> roots = {4.0, -1.0, Complex(2.0, 3.0), Complex(2.0, -3.0), 0.25};
    const std::vector<double> a = companion(roots);
    const std::vector<double> d = {1.0, 1e8, 1e-8, 1e4, 1e-4};
    const size_t n = d.size();
    std::vector<double> scaled(n * n);
    // Entry (r, c) is multiplied by d[r] / d[c], so the factors run from 1e-16 to 1e16.
    for (size_t r = 0; r < n; ++r)
        for (size_t c = 0; c < n; ++c) scaled[r * n + c] = d[r] * a[r * n + c] / d[c];
    expect_eigenvalues(scaled, roots, 1e-8);

    std::vector<double> balanced = scaled, scale(n + 1);
    // Neither -1 is a valid outcome, so both bounds must really be written. The full range 0..n-1
    // means that no row could be isolated and the whole matrix was scaled.
    int16_t low = -1, igh = -1;
    zeltra::balance_matrix(static_cast<int16_t>(n), balanced.data(), low, igh, scale.data());
    EXPECT_EQ(low, 0);
    EXPECT_EQ(igh, static_cast<int16_t>(n - 1));
    double largest = 0.0, smallest = 1e300;
    // Zeros are left out, as they stay zero under any scaling and would make the ratio
    // meaningless.
    for (double v : balanced)
        if (v != 0.0) {
            largest = std::max(largest, std::fabs(v));
            smallest = std::min(smallest, std::fabs(v));
        }
    EXPECT_LT(largest / smallest, 1e6);
}

// Determinant by elimination with partial pivoting, in long double.
long double determinant(std::vector<long double> m, size_t n) {
    long double det = 1.0L;
    for (size_t c = 0; c < n; ++c) {
        size_t p = c;
        for (size_t r = c + 1; r < n; ++r)
            if (std::fabs(m[r * n + c]) > std::fabs(m[p * n + c])) p = r;
        // A row exchange flips the sign of the determinant.
        if (p != c) {
            for (size_t k = 0; k < n; ++k) std::swap(m[c * n + k], m[p * n + k]);
            det = -det;
        }
        det *= m[c * n + c];
        // With partial pivoting a zero pivot means the rest of the column is zero too, so the
        // matrix is singular; returning here also keeps the division below from being reached.
        if (m[c * n + c] == 0.0L) return 0.0L;
        for (size_t r = c + 1; r < n; ++r) {
            const long double f = m[r * n + c] / m[c * n + c];
            for (size_t k = c; k < n; ++k) m[r * n + k] -= f * m[c * n + k];
        }
    }
    return det;
}

// The eigenvalues of any matrix sum to its trace and multiply to its determinant, so random
// matrices can be checked without knowing their spectrum. The fixed seed repeats the same matrices
// on every run.
TEST(EigenSolver, RandomMatricesKeepTraceAndDeterminant) {
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> entry(-1.0, 1.0);
    for (size_t n : {3u, 6u, 9u, 14u, 25u}) {
        SCOPED_TRACE(n);
        std::vector<double> m(n * n);
        for (double& v : m) v = entry(rng);
        double trace = 0.0;
        for (size_t i = 0; i < n; ++i) trace += m[i * n + i];
        const long double det = determinant(std::vector<long double>(m.begin(), m.end()), n);

        const Eigenvalues e = solve(m);
        ASSERT_EQ(e.result, 0);
        Complex sum = 0.0, product = 1.0;
        for (size_t i = 0; i < n; ++i) {
            sum += Complex(e.wr[i], e.wi[i]);
            product *= Complex(e.wr[i], e.wi[i]);
            // A complex pair must sit in neighbouring places with equal real parts and exactly
            // opposite imaginary parts. The ASSERT keeps i + 1 inside the vectors.
            if (e.wi[i] > 0.0) {
                ASSERT_LT(i + 1, n);
                EXPECT_EQ(e.wr[i + 1], e.wr[i]);
                EXPECT_EQ(e.wi[i + 1], -e.wi[i]);
            }
        }
        EXPECT_NEAR(sum.real(), trace, 1e-10 * n);
        EXPECT_NEAR(sum.imag(), 0.0, 1e-10 * n);
        // The tolerance is relative for determinants above 1 in size and absolute below that.
        EXPECT_NEAR(product.real(), static_cast<double>(det), 1e-9 * std::max(1.0, std::fabs(static_cast<double>(det))));
        EXPECT_NEAR(product.imag(), 0.0, 1e-9 * std::max(1.0, std::fabs(static_cast<double>(det))));
    }
}

// Sets the solver's global limit for one scope and puts 30 back on leaving it, even when an ASSERT
// ends the test early.
struct IterationLimit {
    explicit IterationLimit(int16_t limit) { zeltra::qr_iteration_limit = limit; }
    ~IterationLimit() { zeltra::qr_iteration_limit = 30; }
};

TEST(EigenSolver, GivingUpReportsTheIndexAndKeepsWhatWasFound) {
    // Row 3 is isolated by the balancing (eigenvalue 5); the chain above it needs iterations.
    const std::vector<double> m = {-2000, 1000, 0, 3, 1000, -2000, 1000, 1, 0, 1000, -2000, 2, 0, 0, 0, 5};
    {
        // With no iterations allowed the solver stops at index 2, the last row of the chain. The
        // value of row 3 is already stored by then, while wr[0] still holds the fill from solve().
        IterationLimit none(0);
        const Eigenvalues e = solve(m);
        EXPECT_EQ(e.result, 2);
        EXPECT_EQ(e.wr[3], 5.0);
        EXPECT_EQ(e.wi[3], 0.0);
        EXPECT_EQ(e.wr[0], 12345.0);
    }
    const Eigenvalues e = solve(m);
    EXPECT_EQ(e.result, 0);
    EXPECT_EQ(e.wr[3], 5.0);
}

TEST(EigenSolver, TransferSignAndMachineEpsilon) {
    // The size comes from the first argument and the sign from the second, with a second argument
    // of 0 counting as positive.
    EXPECT_EQ(zeltra::transfer_sign(-3.0, 2.0), 3.0);
    EXPECT_EQ(zeltra::transfer_sign(3.0, -0.5), -3.0);
    EXPECT_EQ(zeltra::transfer_sign(-3.0, 0.0), 3.0);
    EXPECT_EQ(zeltra::machine_epsilon(), std::ldexp(1.0, -52));
}

}  // namespace
