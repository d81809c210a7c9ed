// Least-squares polynomial through a set of points, by the normal equations and Gaussian elimination.
// The characteristic builder fits each section's polynomial through its degree + 1 points with it,
// which makes the fit an exact interpolation.
#pragma once

#include <cstdint>

namespace zeltra {

// Power set of the fit: every power 0..degree. The builder uses no other.
inline constexpr int16_t LSQ_ALL_POWERS = 0;

// Fits y = c0 + c1 x + ... + c_degree x^degree to the points first..last of x and y (with_constant 1,
// power set LSQ_ALL_POWERS). Result 0: coefficients[0..degree] written; 1: the normal equations are
// singular, or the mode is not one the fit offers; the coefficients are then left as they were.
int16_t lsq_polynomial_fit(int16_t degree, int16_t with_constant, int16_t power_set, int16_t first_point,
                           int16_t last_point, const double* x, const double* y, double* coefficients);

// Solves A x = b for the unknowns first..n, element (i, j) of A at i * row_stride + j. A and b are
// overwritten (rows may be exchanged). Result 0 solved, x[first..n] written; 1 singular.
int16_t gauss_eliminate(double* matrix, double* rhs, double* solution, int16_t n, int16_t first,
                        int16_t row_stride);

}  // namespace zeltra
