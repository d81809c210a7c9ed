/*
 * Fits polynomials and evaluates them, with their derivatives and integrals, at one point or over
 * the grid. MnkFit sums the normal equations and leaves them to GaussSolve; the point functions
 * take the coefficients, and the MnkTab functions run them through FillGrid into the shared
 * GrfVal. Both grid integrals finish in ApplyIntegrationConstant, which itself calls MnkFit with
 * degree 0. MnkInt2At reads CI1, so when constants are fitted the first integral has to be made
 * before the second.
 */
#include "kurvola/engine/least_squares.h"

#include "kurvola/engine/engine_host.h"

#include <algorithm>
#include <cmath>

namespace kurvola {

namespace {

// Degree actually evaluated: never beyond the coefficients given.
int UsableDegree(int m, std::span<const double> c) { return std::min(m, static_cast<int>(c.size()) - 1); }

template <typename Eval>
void FillGrid(int blk, double step, Eval eval) {
    if (!GridCurveFits(blk)) return;
    const int last = GridLast();
    for (int k = 0; k <= last; ++k) GrfVal[blk + k] = eval(k * step);
}

}  // namespace

double MnkPow(double x, int k) {
    if (k <= 0) return 1.0;
    if (std::fabs(x) < 1e-11) return 0.0;
    double p = x;
    for (int i = 1; i < k; ++i) p *= x;
    return p;
}

int MnkFit(int m, int first, int last, std::span<const double> X, std::span<const double> Y, std::span<double> c) {
    if (m < 0 || m > kMaxMnkDegree || static_cast<size_t>(m) >= c.size()) return 1;
    if (first < 0 || last < first || static_cast<size_t>(last) >= X.size() || static_cast<size_t>(last) >= Y.size())
        return 1;
    const int n = m + 1;
    GaussMatrix A{};
    GaussVector r{};
    GaussVector x{};
    // Row i belongs to the power i - 1, so A[i][j] sums x^(i+j-2) and r[i] sums y * x^(i-1). The
    // points (0, 1) and (1, 3) with m = 1 give the rows 2, 1 and 1, 1 with r = 4, 3, and the
    // solution is c = 1, 2.
    for (int k = first; k <= last; ++k) {
        const double xk = X[k];
        const double yk = Y[k];
        for (int i = 1; i <= n; ++i) {
            const double pi = MnkPow(xk, i - 1);
            for (int j = 1; j <= n; ++j) A[i][j] += pi * MnkPow(xk, j - 1);
            r[i] += pi * yk;
        }
    }
    if (GaussSolve(A, r, x, n) != 0) return 1;
    std::fill(c.begin(), c.begin() + n, 0.0);
    for (int i = 1; i <= n; ++i) c[i - 1] = x[i];
    return 0;
}

int GaussSolve(GaussMatrix& A, GaussVector& r, GaussVector& x, int n) {
    if (n < 1 || n > kMnkTerms) return 1;
    if (n == 1) {
        if (std::fabs(A[1][1]) < 1e-26) return 1;
        x[1] = r[1] / A[1][1];
        return 0;
    }
    GaussMatrix U{};
    GaussVector y{};
    for (int i = 1; i <= n - 1; ++i) {
        // Rows are exchanged only when the diagonal element is practically zero, and the first
        // usable row below is taken, not the largest. If there is none, the test after the search
        // decides: an element between 1e-99 and 1e-30 still serves as pivot.
        if (std::fabs(A[i][i]) < 1e-30) {
            for (int k = i + 1; k <= n; ++k) {
                if (std::fabs(A[k][i]) >= 1e-30) {
                    for (int p = 1; p <= n; ++p) std::swap(A[i][p], A[k][p]);
                    std::swap(r[i], r[k]);
                    break;
                }
            }
        }
        if (std::fabs(A[i][i]) < 1e-99) return 1;
        y[i] = r[i] / A[i][i];
        for (int j = i + 1; j <= n; ++j) {
            // The right side is reduced before the loop below, whose last pass (p = i) turns
            // A[j][i] into zero.
            r[j] -= y[i] * A[j][i];
            // Column i last, so that the multiplier A[j][i] stays valid for the others.
            for (int p = n; p >= i; --p) {
                U[i][p] = A[i][p] / A[i][i];
                A[j][p] -= A[j][i] * U[i][p];
            }
        }
    }
    if (std::fabs(A[n][n]) < 1e-99) return 1;
    GaussVector solution{};
    solution[n] = r[n] / A[n][n];
    // U has 1 on its diagonal, since each of its rows was divided by the pivot, so these steps
    // need no division.
    for (int s = n - 1; s >= 1; --s) {
        double sum = 0.0;
        for (int p = s + 1; p <= n; ++p) sum += U[s][p] * solution[p];
        solution[s] = y[s] - sum;
    }
    for (int i = 1; i <= n; ++i) x[i] = solution[i];
    return 0;
}

double MnkVal(double x, int m, std::span<const double> c) {
    // An empty c makes the degree -1, and the value is then 0.
    m = UsableDegree(m, c);
    if (m < 0) return 0.0;
    double v = c[0];
    for (int i = 1; i <= m; ++i) v += c[i] * MnkPow(x, i);
    return v;
}

double MnkValPr1(double x, int m, std::span<const double> c) {
    m = UsableDegree(m, c);
    if (m < 1) return 0.0;
    double v = c[1];
    for (int i = 2; i <= m; ++i) v += i * c[i] * MnkPow(x, i - 1);
    return v;
}

double MnkValPr2(double x, int m, std::span<const double> c) {
    m = UsableDegree(m, c);
    if (m < 2) return 0.0;
    double v = 2.0 * c[2];
    for (int i = 3; i <= m; ++i) v += i * (i - 1) * c[i] * MnkPow(x, i - 2);
    return v;
}

double MnkInt1At(double x, int m, std::span<const double> c) {
    m = UsableDegree(m, c);
    double v = 0.0;
    // For c = 1, 2 at x = 3 this is 3 + 2 * 9 / 2 = 12.
    for (int i = 0; i <= m; ++i) v += c[i] * MnkPow(x, i + 1) / (i + 1);
    return v;
}

double MnkInt2At(double x, int m, std::span<const double> c) {
    m = UsableDegree(m, c);
    double v = CI1 * x;
    for (int i = 0; i <= m; ++i) v += c[i] * MnkPow(x, i + 2) / ((i + 1) * (i + 2));
    return v;
}

void MnkTab(int blk, int m, double step, std::span<const double> c) {
    FillGrid(blk, step, [&](double x) { return MnkVal(x, m, c); });
}

void MnkTabPr1(int blk, int m, double step, std::span<const double> c) {
    FillGrid(blk, step, [&](double x) { return MnkValPr1(x, m, c); });
}

void MnkTabPr2(int blk, int m, double step, std::span<const double> c) {
    FillGrid(blk, step, [&](double x) { return MnkValPr2(x, m, c); });
}

void MnkTabInt1(int blk, int m, double step, std::span<const double> c) {
    FillGrid(blk, step, [&](double x) { return MnkInt1At(x, m, c); });
    ApplyIntegrationConstant(1, blk, "Не удалость определить по МНК константу 1-го интегрирования");
}

void MnkTabInt2(int blk, int m, double step, std::span<const double> c) {
    FillGrid(blk, step, [&](double x) { return MnkInt2At(x, m, c); });
    ApplyIntegrationConstant(2, blk, "Не удалость определить по МНК константу 2-го интегрирования");
}

void ApplyIntegrationConstant(int order, int blk, const std::string& failure_text) {
    if (!GridCurveFits(blk)) return;
    const int last = GridLast();
    double& constant = order == 1 ? CI1 : CI2;
    if (CI_MNK == 1) {
        // The curve is copied to the shared MnkY, whose previous contents are lost. With degree 0
        // MnkPow gives 1 for each point, so the values in GrfArg do not matter and c0 becomes the
        // mean: a curve 1, 2, 3 gives the constant -2 and ends as -1, 0, 1.
        std::copy(GrfVal.begin() + blk, GrfVal.begin() + blk + last + 1, MnkY.begin());
        double c0[1] = {0.0};
        if (MnkFit(0, 0, last, GrfArg, MnkY, c0) == 0) {
            constant = -c0[0];
            Host().SetIntegrationConstant(order, constant);
        } else {
            Host().ShowInfo(failure_text);
        }
    }
    for (int k = 0; k <= last; ++k) GrfVal[blk + k] += constant;
}

}  // namespace kurvola
