/*
 * Computes the eigenvalues of a real general matrix in three stages that work in place on the
 * caller's row-major array. SCH runs them in order: balancing isolates eigenvalues and evens out
 * row and column sizes, elimination brings the block low..igh to Hessenberg form, and shifted QR
 * steps split off one or two eigenvalues at a time from the bottom. Each stage relies on the form
 * the previous one leaves, and low and igh, both 0-based and inclusive, carry the active range
 * between them. The matrix contents are destroyed.
 */
#include "zeltra/analysis/eigen_solver.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

namespace zeltra {

// QR steps allowed before each split; the count restarts after one or two eigenvalues are found.
// It is compared for equality, so it must not be negative.
int16_t qr_iteration_limit = 30;

namespace {

// Scaling by powers of 16 changes just the exponent of a binary floating-point number, so
// balancing adds no rounding error short of overflow or underflow.
constexpr double radix = 16.0;
constexpr double radix_squared = 256.0;
constexpr double balance_convergence = 0.95;

// Row-major view of the caller's n x n matrix.
struct MatrixView {
    double* data;
    int n;
    double& operator()(int r, int c) const { return data[r * n + c]; }
};

// Swaps rows and columns j and m together, which preserves the eigenvalues, and records the
// partner in scale[m]. The loops stop at l and start at k because the entries left out are zeros
// from earlier isolations.
void exchange(const MatrixView& a, int j, int m, int k, int l, double* scale) {
    scale[m] = j;
    if (j == m) return;
    for (int i = 0; i <= l; ++i) std::swap(a(i, j), a(i, m));
    for (int i = k; i < a.n; ++i) std::swap(a(j, i), a(m, i));
}

}  // namespace

// The magnitude of a with the sign of b; a zero b, including -0.0, counts as positive.
double transfer_sign(double a, double b) {
    return b >= 0.0 ? std::fabs(a) : -std::fabs(a);
}

double machine_epsilon() {
    // Each sum goes through memory so that no wider register format can make it look larger than 1.
    double e = 1.0;
    volatile double sum = 1.0 + e;
    while (sum > 1.0) {
        e /= 2.0;
        sum = 1.0 + e;
    }
    // The loop ends at the first power of two that no longer changes 1.0, so the result is the one
    // before it: e stops at 2^-53 for IEEE doubles and 2^-52 is returned.
    return 2.0 * e;
}

void balance_matrix(int16_t n16, double* matrix, int16_t& low, int16_t& igh, double* scale) {
    const int n = n16;
    const MatrixView a{matrix, n};
    int k = 0;
    int l = n - 1;

    // Rows whose off-diagonal part in columns 0..l is zero isolate an eigenvalue at the bottom.
    for (bool found = true; found && l >= 0;) {
        found = false;
        for (int j = l; j >= 0; --j) {
            bool zero_row = true;
            for (int i = 0; i <= l && zero_row; ++i)
                if (i != j && a(j, i) != 0.0) zero_row = false;
            if (!zero_row) continue;
            exchange(a, j, l, k, l, scale);
            // The last remaining row always counts as isolated, so the matrix has been permuted to
            // triangular form and there is nothing to scale.
            if (l == 0) {
                low = static_cast<int16_t>(k);
                igh = static_cast<int16_t>(l);
                return;
            }
            --l;
            found = true;
            // The search restarts with the smaller range, since removing a column may leave a zero
            // row among those already passed.
            break;
        }
    }

    // Columns whose off-diagonal part in rows k..l is zero isolate one at the top.
    for (bool found = true; found;) {
        found = false;
        for (int j = k; j <= l; ++j) {
            bool zero_column = true;
            for (int i = k; i <= l && zero_column; ++i)
                if (i != j && a(i, j) != 0.0) zero_column = false;
            if (!zero_column) continue;
            exchange(a, j, k, k, l, scale);
            // The block cannot shrink to one row here: each row left by the first loop has a
            // non-zero off-diagonal entry, and it does not lie in a column removed as zero.
            ++k;
            found = true;
            break;
        }
    }

    for (int i = k; i <= l; ++i) scale[i] = 1.0;
    // Sweeps until no row is rescaled. Example: column sum c = 1 and row sum r = 256 give f = 16;
    // the row is divided by 16 and the column multiplied by 16, so both sums become 16.
    for (bool changed = true; changed;) {
        changed = false;
        for (int i = k; i <= l; ++i) {
            double c = 0.0;
            double r = 0.0;
            for (int j = k; j <= l; ++j) {
                if (j == i) continue;
                c += std::fabs(a(j, i));
                r += std::fabs(a(i, j));
            }
            // A zero sum would keep one of the two loops below running forever.
            if (c == 0.0 || r == 0.0) continue;
            const double s = c + r;
            double f = 1.0;
            double g = r / radix;
            while (c < g) {
                f *= radix;
                c *= radix_squared;
            }
            g = r * radix;
            while (c >= g) {
                f /= radix;
                c /= radix_squared;
            }
            // c already carries the factor f squared, so (c + r) / f is the sum after scaling; the
            // change is made only if it saves more than 5 percent.
            if ((c + r) / f < balance_convergence * s) {
                g = 1.0 / f;
                scale[i] *= f;
                changed = true;
                for (int j = k; j < n; ++j) a(i, j) *= g;
                for (int j = 0; j <= l; ++j) a(j, i) *= f;
            }
        }
    }
    low = static_cast<int16_t>(k);
    igh = static_cast<int16_t>(l);
}

// Clears each column below the subdiagonal by elimination with pivoting. Every row operation is
// paired with the inverse column operation, which keeps the eigenvalues.
void reduce_to_hessenberg(int16_t n16, int16_t low, int16_t igh, double* matrix, int16_t* interchanges) {
    const int n = n16;
    const MatrixView a{matrix, n};
    for (int m = low + 1; m <= igh - 1; ++m) {
        const int mm1 = m - 1;
        double x = 0.0;
        int pivot_row = m;
        for (int j = m; j <= igh; ++j) {
            // Choosing the largest entry as pivot keeps each multiplier y at magnitude 1 or less,
            // which limits error growth.
            if (std::fabs(a(j, mm1)) > std::fabs(x)) {
                x = a(j, mm1);
                pivot_row = j;
            }
        }
        interchanges[m] = static_cast<int16_t>(pivot_row);
        if (pivot_row != m) {
            for (int j = mm1; j < n; ++j) std::swap(a(pivot_row, j), a(m, j));
            for (int j = 0; j <= igh; ++j) std::swap(a(j, pivot_row), a(j, m));
        }
        if (x == 0.0) continue;
        for (int i = m + 1; i <= igh; ++i) {
            double y = a(i, mm1);
            if (y == 0.0) continue;
            y /= x;
            // The multiplier is kept in the place of the eliminated entry, so positions below the
            // subdiagonal are not zero after this stage.
            a(i, mm1) = y;
            for (int j = m; j < n; ++j) a(i, j) -= y * a(m, j);
            for (int j = 0; j <= igh; ++j) a(j, m) += y * a(j, i);
        }
    }
}

// Works upwards from row igh: finds where the matrix splits, takes off a block of one or two rows,
// or else does a double QR step and looks again. The eigenvalues go to wr and wi at the index of
// their row.
void hessenberg_qr_eigenvalues(int16_t n16, int16_t low, int16_t igh, double* matrix, double* wr,
                               double* wi, int16_t& error) {
    const int n = n16;
    const MatrixView a{matrix, n};
    static const double machep = machine_epsilon();
    error = 0;

    double norm = 0.0;
    for (int i = 0; i < n; ++i) {
        for (int j = std::max(i - 1, 0); j < n; ++j) norm += std::fabs(a(i, j));
        // Rows outside low..igh were isolated by balancing, so their diagonal entries already are
        // eigenvalues.
        if (i < low || i > igh) {
            wr[i] = a(i, i);
            wi[i] = 0.0;
        }
    }

    int en = igh;
    // Sum of the exceptional shifts subtracted from the diagonal; it is added back to each
    // eigenvalue found.
    double t = 0.0;
    while (en >= low) {
        int its = 0;
        const int na = en - 1;
        const int enm2 = na - 1;
        for (;;) {
            // A single small subdiagonal element splits the matrix at l.
            int l = en;
            for (; l > low; --l) {
                double s = std::fabs(a(l - 1, l - 1)) + std::fabs(a(l, l));
                // Two zero diagonal entries give no scale for the comparison, so the norm of the
                // whole matrix stands in.
                if (s == 0.0) s = norm;
                if (std::fabs(a(l, l - 1)) <= machep * s) break;
            }
            double x = a(en, en);
            if (l == en) {
                wr[en] = x + t;
                wi[en] = 0.0;
                en = na;
                break;
            }
            double y = a(na, na);
            double w = a(en, na) * a(na, en);
            if (l == na) {
                // Solves the trailing 2 x 2 block. With y = 4, x = 1, w = 4 and t = 0: p = 1.5, q
                // = 6.25, zz = 1.5 + 2.5 = 4, and the roots are 1 + 4 = 5 and 1 - 4 / 4 = 0.
                double p = (y - x) / 2.0;
                double q = p * p + w;
                double zz = std::sqrt(std::fabs(q));
                x += t;
                if (q >= 0.0) {
                    // Adding the root with p's sign avoids cancellation; the other eigenvalue then
                    // comes from the quotient w / zz.
                    zz = p + transfer_sign(zz, p);
                    wr[na] = x + zz;
                    wr[en] = zz != 0.0 ? x - w / zz : wr[na];
                    wi[na] = 0.0;
                    wi[en] = 0.0;
                } else {
                    wr[na] = x + p;
                    wr[en] = x + p;
                    // A complex pair is stored with the positive imaginary part first.
                    wi[na] = zz;
                    wi[en] = -zz;
                }
                en = enm2;
                break;
            }
            if (its == qr_iteration_limit) {
                // At least three rows are active here, so en is 2 or more and cannot be confused
                // with the success value 0. Eigenvalues at indices above en are already stored.
                error = static_cast<int16_t>(en);
                return;
            }
            if (its == 10 || its == 20) {
                // Exceptional shift.
                t += x;
                for (int i = low; i <= en; ++i) a(i, i) -= x;
                const double s = std::fabs(a(en, na)) + std::fabs(a(na, enm2));
                // Replaces the usual shifts by a pair with sum 1.5s and product s squared, to
                // break a cycle that does not converge.
                x = 0.75 * s;
                y = x;
                w = -0.4375 * s * s;
            }
            ++its;

            // Two consecutive small subdiagonal elements: start the double step at m.
            int m = enm2;
            double p = 0.0;
            double q = 0.0;
            double r = 0.0;
            for (;; --m) {
                const double zz = a(m, m);
                r = x - zz;
                double s = y - zz;
                // The divisor is non-zero because the search for l stopped at no subdiagonal entry
                // between l and en.
                p = (r * s - w) / a(m + 1, m) + a(m, m + 1);
                q = a(m + 1, m + 1) - zz - r - s;
                r = a(m + 2, m + 1);
                // Only the ratios of p, q and r matter, so dividing by their sum keeps the later
                // squares in range.
                s = std::fabs(p) + std::fabs(q) + std::fabs(r);
                p /= s;
                q /= s;
                r /= s;
                if (m == l) break;
                if (std::fabs(a(m, m - 1)) * (std::fabs(q) + std::fabs(r)) <=
                    machep * std::fabs(p) * (std::fabs(a(m - 1, m - 1)) + std::fabs(zz) + std::fabs(a(m + 1, m + 1))))
                    break;
            }
            // Clears old elimination multipliers, which the sweep would otherwise read as part of
            // the bulge it chases.
            for (int i = m + 2; i <= en; ++i) {
                a(i, i - 2) = 0.0;
                if (i != m + 2) a(i, i - 3) = 0.0;
            }

            // Double QR step on rows l..en and columns m..en.
            for (int k = m; k <= na; ++k) {
                // The last reflection covers two rows, the others three.
                const bool not_last = k != na;
                if (k != m) {
                    p = a(k, k - 1);
                    q = a(k + 1, k - 1);
                    r = not_last ? a(k + 2, k - 1) : 0.0;
                    x = std::fabs(p) + std::fabs(q) + std::fabs(r);
                    if (x == 0.0) continue;
                    p /= x;
                    q /= x;
                    r /= x;
                }
                // Giving s the sign of p makes p + s free of cancellation.
                const double s = transfer_sign(std::sqrt(p * p + q * q + r * r), p);
                if (k != m)
                    a(k, k - 1) = -s * x;
                else if (l != m)
                    a(k, k - 1) = -a(k, k - 1);
                p += s;
                x = p / s;
                y = q / s;
                const double zz = r / s;
                q /= p;
                r /= p;
                for (int j = k; j <= en; ++j) {
                    double pj = a(k, j) + q * a(k + 1, j);
                    if (not_last) {
                        pj += r * a(k + 2, j);
                        a(k + 2, j) -= pj * zz;
                    }
                    a(k + 1, j) -= pj * y;
                    a(k, j) -= pj * x;
                }
                // Columns k to k + 2 have no entries below row k + 3 at this point, so the update
                // can stop there.
                const int last_row = std::min(en, k + 3);
                for (int i = l; i <= last_row; ++i) {
                    double pi = x * a(i, k) + y * a(i, k + 1);
                    if (not_last) {
                        pi += zz * a(i, k + 2);
                        a(i, k + 2) -= pi * r;
                    }
                    a(i, k + 1) -= pi * q;
                    a(i, k) -= pi;
                }
            }
        }
    }
}

// Returns 0 on success, SCH_NO_MEMORY before the matrix is touched, or the row index at which QR
// did not converge. scale and interchanges are needed by the stages but dropped afterwards, since
// no eigenvectors are computed.
int16_t SCH(int16_t n, double* matrix, double* wr, double* wi) {
    if (n < 1) return 0;
    std::vector<double> scale;
    std::vector<int16_t> interchanges;
    try {
        scale.assign(static_cast<size_t>(n) + 1, 0.0);
        interchanges.assign(static_cast<size_t>(n) + 1, 0);
    } catch (const std::bad_alloc&) {
        return SCH_NO_MEMORY;
    }
    int16_t low = 0;
    int16_t igh = 0;
    balance_matrix(n, matrix, low, igh, scale.data());
    reduce_to_hessenberg(n, low, igh, matrix, interchanges.data());
    int16_t error = 0;
    hessenberg_qr_eigenvalues(n, low, igh, matrix, wr, wi, error);
    return error;
}

}  // namespace zeltra
