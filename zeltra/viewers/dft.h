// The direct discrete Fourier transform of a series: the cosine and sine coefficients of its lines.
#pragma once

#include <cstdint>

namespace zeltra {

// The angle of line i is 2 * 3.1415926 * i / n: the spectrum's own value of pi, not a closer one.
inline constexpr double spectrum_pi = 3.1415926;

// The n samples x[0..n-1] give a[0] = 2/n * (x_0 + ... + x_{n-1}), b[0] = 0 and, for i = 1..*m,
// a[i] = 2/n * sum x_j cos(j t), b[i] = 2/n * sum x_j sin(j t) with t the angle of line i; the sums in
// 64 bits. a and b hold *m + 1 values (the lines asked for; *m may be cut first). An *m below 0 or
// above n / 2 becomes n / 2 and the result is 1, else 0.
int16_t dft_coefficients(int32_t n, int32_t* m, const float* x, double* a, double* b);

}  // namespace zeltra
