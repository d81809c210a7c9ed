#include "zeltra/viewers/dft.h"

#include <cmath>

namespace zeltra {

namespace {

// Lines computed side by side in one pass over the samples: their sums are independent chains.
constexpr int lanes = 4;
// cos(j t) and sin(j t) come from turning the previous pair by t; every this many samples they are
// computed afresh, so that the rounding of the turns stays far below what the sums can show.
constexpr int32_t fresh_every = 512;

// Lines first..first + lanes - 1 (those beyond m are computed and dropped).
void line_group(int32_t n, int32_t first, int32_t m, const float* x, double* a, double* b) {
    double t[lanes], turn_c[lanes], turn_s[lanes], c[lanes], s[lanes], sum_a[lanes] = {}, sum_b[lanes] = {};
    for (int k = 0; k < lanes; ++k) {
        t[k] = 2 * spectrum_pi * (first + k) / n;
        turn_c[k] = std::cos(t[k]);
        turn_s[k] = std::sin(t[k]);
    }
    for (int32_t j0 = 0; j0 < n; j0 += fresh_every) {
        const int32_t j1 = j0 + fresh_every < n ? j0 + fresh_every : n;
        for (int k = 0; k < lanes; ++k) {
            c[k] = std::cos(j0 * t[k]);
            s[k] = std::sin(j0 * t[k]);
        }
        for (int32_t j = j0; j < j1; ++j) {
            const double xj = x[j];
            for (int k = 0; k < lanes; ++k) {
                sum_a[k] += xj * c[k];
                sum_b[k] += xj * s[k];
                const double next_c = c[k] * turn_c[k] - s[k] * turn_s[k];
                s[k] = s[k] * turn_c[k] + c[k] * turn_s[k];
                c[k] = next_c;
            }
        }
    }
    for (int k = 0; k < lanes && first + k <= m; ++k) {
        a[first + k] = 2.0 / n * sum_a[k];
        b[first + k] = 2.0 / n * sum_b[k];
    }
}

}  // namespace

int16_t dft_coefficients(int32_t n, int32_t* m, const float* x, double* a, double* b) {
    int16_t cut = 0;
    if (*m < 0 || *m > n / 2) {
        *m = n / 2;
        cut = 1;
    }
    double sum = 0;
    for (int32_t j = 0; j < n; ++j) sum += x[j];
    a[0] = n > 0 ? 2.0 / n * sum : 0.0;
    b[0] = 0;
    for (int32_t i = 1; i <= *m; i += lanes) line_group(n, i, *m, x, a, b);
    return cut;
}

}  // namespace zeltra
