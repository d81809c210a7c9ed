/*
 * Fits a polynomial by summing powers of x into the normal equations and solving them by
 * elimination with back substitution. The fit hands gauss_eliminate matrices it builds itself, and
 * copies the solution out only after success. Matrix rows, columns and unknowns count from 1,
 * leaving index 0 as padding, while the points keep the caller's indices and the coefficients
 * start at 0.
 */
#include "zeltra/model/least_squares.h"

#include "dos/toolkit/power.h"

#include <cmath>
#include <new>
#include <utility>
#include <vector>

namespace zeltra {

namespace {

constexpr double single_pivot_limit = 1e-26;
// A pivot below this is exchanged if a lower row offers a larger one; the system is given up only
// below pivot_limit. With no such row, a pivot of 1e-40 is still divided by.
constexpr double exchange_limit = 1e-30;
constexpr double pivot_limit = 1e-99;

}  // namespace

int16_t gauss_eliminate(double* matrix, double* rhs, double* solution, int16_t n, int16_t first,
                        int16_t row_stride) {
    if (n < 1) return 1;
    auto a = [&](int r, int c) -> double& { return matrix[r * row_stride + c]; };
    if (n == 1) {
        if (std::fabs(a(1, 1)) < single_pivot_limit) return 1;
        solution[1] = rhs[1] / a(1, 1);
        return 0;
    }

    // Normalised upper triangle and the normalised right side of each pivot row.
    const int size = n + 1;
    std::vector<double> upper, y;
    try {
        upper.assign(static_cast<size_t>(size) * size, 0.0);
        y.assign(size, 0.0);
    } catch (const std::bad_alloc&) {
        return 1;
    }
    auto u = [&](int r, int c) -> double& { return upper[r * size + c]; };

    for (int i = first; i <= n - 1; ++i) {
        // Takes the first lower row that passes, not the largest. The right side moves with its
        // row, or the equations would no longer match.
        if (std::fabs(a(i, i)) < exchange_limit) {
            for (int k = i + 1; k <= n; ++k) {
                if (std::fabs(a(k, i)) < exchange_limit) continue;
                for (int c = first; c <= n; ++c) std::swap(a(i, c), a(k, c));
                std::swap(rhs[i], rhs[k]);
                break;
            }
        }
        if (std::fabs(a(i, i)) < pivot_limit) return 1;
        // Rows (2, 3) and (3, 5) with right side 8, 13: y is 4, u is 1.5, the second row becomes
        // 0.5 = 1, giving the solution 1, 2.
        y[i] = rhs[i] / a(i, i);
        for (int j = i + 1; j <= n; ++j) {
            rhs[j] -= a(j, i) * y[i];
            // Column i last, so that the row's multiplier a(j, i) stays valid for the others.
            for (int k = n; k >= i; --k) {
                u(i, k) = a(i, k) / a(i, i);
                a(j, k) -= a(j, i) * u(i, k);
            }
        }
    }
    if (std::fabs(a(n, n)) < pivot_limit) return 1;
    // First write to the solution, after the last pivot check, so a singular result leaves it
    // untouched.
    solution[n] = rhs[n] / a(n, n);
    for (int i = n - 1; i >= first; --i) {
        double sum = 0.0;
        for (int k = i + 1; k <= n; ++k) sum += u(i, k) * solution[k];
        solution[i] = y[i] - sum;
    }
    return 0;
}

int16_t lsq_polynomial_fit(int16_t degree, int16_t with_constant, int16_t power_set, int16_t first_point,
                           int16_t last_point, const double* x, const double* y, double* coefficients) {
    if (degree < 0 || with_constant != 1 || power_set != LSQ_ALL_POWERS) return 1;
    const int m = degree + 1;
    const int stride = m + 2;
    std::vector<double> normal, rhs, solution;
    try {
        normal.assign(static_cast<size_t>(stride) * stride, 0.0);
        rhs.assign(stride, 0.0);
        solution.assign(stride, 0.0);
    } catch (const std::bad_alloc&) {
        return 1;
    }
    // An empty point range leaves the matrix zero, which the solver reports as singular.
    for (int p = first_point; p <= last_point; ++p) {
        for (int i = 1; i <= m; ++i) {
            const double xi = toolkit::power_d_one(x[p], static_cast<int16_t>(i - 1));
            for (int j = 1; j <= m; ++j)
                normal[i * stride + j] += xi * toolkit::power_d_one(x[p], static_cast<int16_t>(j - 1));
            rhs[i] += y[p] * xi;
        }
    }
    if (gauss_eliminate(normal.data(), rhs.data(), solution.data(), static_cast<int16_t>(m), 1,
                        static_cast<int16_t>(stride)) != 0)
        return 1;
    for (int k = 0; k <= degree; ++k) coefficients[k] = solution[k + 1];
    return 0;
}

}  // namespace zeltra
