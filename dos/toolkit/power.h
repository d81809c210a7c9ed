// Integer powers by repeated multiplication, used in place of the library's power function.
//
// A base below 1e-11 in size counts as 0. power_d and power_f test that before n = 0, so 0 to the
// power 0 is 0; power_d_one and power_f_one test n = 0 first, so it is 1 (the form a polynomial's
// constant term needs). A negative n multiplies no times and gives 1.
#pragma once

#include <cstdint>

namespace toolkit {

double power_d(double x, int16_t n);
// The base as a float and every product rounded to a float; the result is returned as a double.
double power_f(float x, int16_t n);
double power_d_one(double x, int16_t n);
double power_f_one(float x, int16_t n);

}  // namespace toolkit
