// All eigenvalues, real and complex, of a real general square matrix: balancing, reduction to upper
// Hessenberg form by stabilised elementary similarity transformations, and the shifted double-step QR
// iteration on the Hessenberg matrix. No eigenvectors are formed.
//
// Matrices are n x n float64, row-major, element (r, c) at r * n + c, rows and columns from 0. The
// caller's storage may be larger; only the n x n part is used, and it is overwritten.
#pragma once

#include <cstdint>

namespace zeltra {

// SCH's result when its scratch storage cannot be had (nothing is computed).
inline constexpr int16_t SCH_NO_MEMORY = -100;

// Iterations the QR step may spend on one eigenvalue before it gives up. Tests lower it to reach the
// failure path; the programs leave it at 30.
extern int16_t qr_iteration_limit;

// Eigenvalues of the n x n matrix into wr (real parts) and wi (imaginary parts), float64[n] each, in
// the positions the QR iteration stores them (a complex pair with its positive imaginary part first).
// Result: 0 when every eigenvalue was found; SCH_NO_MEMORY; otherwise the zero-based index at which the
// iteration gave up (always >= 2): only the eigenvalues above it and those isolated by the balancing are
// stored then. n < 1 computes nothing and gives 0.
int16_t SCH(int16_t n, double* matrix, double* wr, double* wi);

// Permutes rows and columns to isolate eigenvalues and scales the rest by powers of 16 so that row and
// column norms are close. low and igh are the first and last rows of the part left to the iteration;
// scale (float64[n + 1]) records the permutations and the scaling factors.
void balance_matrix(int16_t n, double* matrix, int16_t& low, int16_t& igh, double* scale);

// Reduces rows and columns low..igh to upper Hessenberg form; interchanges (int16[n + 1]) records the
// row chosen as pivot at each step.
void reduce_to_hessenberg(int16_t n, int16_t low, int16_t igh, double* matrix, int16_t* interchanges);

// Eigenvalues of an upper Hessenberg matrix whose rows outside low..igh are already isolated.
// error: 0, or the index at which the iteration limit was reached.
void hessenberg_qr_eigenvalues(int16_t n, int16_t low, int16_t igh, double* matrix, double* wr,
                               double* wi, int16_t& error);

// |a| with the sign of b (b = 0 counts as positive).
double transfer_sign(double a, double b);

// The spacing of float64 at 1.0 (2^-52), found by halving without extended precision.
double machine_epsilon();

}  // namespace zeltra
