/*
 * Multiplies a running product by the base n times, so the cost grows with n; the public functions
 * settle tiny bases and n = 0 before they reach a loop.
 */
#include "dos/toolkit/power.h"

#include <cmath>

namespace toolkit {

namespace {

constexpr double tiny_base = 1e-11;

double multiply_d(double x, int16_t n) {
    double p = 1.0;
    for (int16_t i = 0; i < n; ++i) p *= x;
    return p;
}

float multiply_f(float x, int16_t n) {
    float p = 1.0f;
    for (int16_t i = 0; i < n; ++i) p *= x;
    return p;
}

}  // namespace

double power_d(double x, int16_t n) {
    if (std::fabs(x) < tiny_base) return 0.0;
    if (n == 0) return 1.0;
    return multiply_d(x, n);
}

double power_f(float x, int16_t n) {
    if (std::fabs(x) < tiny_base) return 0.0;
    if (n == 0) return 1.0;
    return multiply_f(x, n);
}

double power_d_one(double x, int16_t n) {
    if (n == 0) return 1.0;
    // A tiny base with a negative n gives 0 here, because this test comes before the loop that
    // would give 1.
    if (std::fabs(x) < tiny_base) return 0.0;
    return multiply_d(x, n);
}

double power_f_one(float x, int16_t n) {
    if (n == 0) return 1.0;
    if (std::fabs(x) < tiny_base) return 0.0;
    return multiply_f(x, n);
}

}  // namespace toolkit
