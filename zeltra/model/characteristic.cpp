/*
 * Computes one section's polynomial from a characteristic record; the second function calls the
 * first and turns tiny results into exact zero.
 */
#include "zeltra/model/characteristic.h"

#include "dos/toolkit/power.h"

#include <algorithm>
#include <cmath>

namespace zeltra {

double section_polynomial(double x, int s, const PiecewiseCharacteristic& record) {
    if (s < 1 || s > MAX_SECTIONS) return 0.0;
    const int degree = std::clamp<int>(record.header[s], 0, MAX_SECTION_DEGREE);
    // Each section takes six values with c0 at 6s - 3: value[3] for section 1, value[9] for
    // section 2.
    const float* c = &record.value[6 * s - 3];
    double v = c[0];
    for (int i = 1; i <= degree; ++i) v += c[i] * toolkit::power_d(x, static_cast<int16_t>(i));
    return v;
}

double evaluate_characteristic(double x, int s, const PiecewiseCharacteristic& record) {
    const double v = section_polynomial(x, s, record);
    return std::fabs(v) < 1e-12 ? 0.0 : v;
}

}  // namespace zeltra
