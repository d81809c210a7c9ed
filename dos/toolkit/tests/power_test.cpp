#include "dos/toolkit/power.h"

#include <gtest/gtest.h>

namespace {

using toolkit::power_d;
using toolkit::power_d_one;
using toolkit::power_f;
using toolkit::power_f_one;

TEST(Power, MultipliesRepeatedly) {
    EXPECT_EQ(power_d(2.0, 10), 1024.0);
    EXPECT_EQ(power_d(-3.0, 3), -27.0);
    EXPECT_EQ(power_d_one(0.5, 2), 0.25);
    EXPECT_EQ(power_f(2.0f, 10), 1024.0);
    EXPECT_EQ(power_f_one(-2.0f, 3), -8.0);
    // A negative exponent multiplies no times.
    EXPECT_EQ(power_d(2.0, -3), 1.0);
    EXPECT_EQ(power_f_one(2.0f, -1), 1.0);
}

TEST(Power, TinyBaseAndZeroExponentInEitherOrder) {
    // The plain forms test the base first, the _one forms the exponent first.
    EXPECT_EQ(power_d(0.0, 0), 0.0);
    EXPECT_EQ(power_d_one(0.0, 0), 1.0);
    EXPECT_EQ(power_f(1e-12f, 0), 0.0);
    EXPECT_EQ(power_f_one(1e-12f, 0), 1.0);
    EXPECT_EQ(power_d(-5e-12, 3), 0.0);
    EXPECT_EQ(power_d_one(5e-12, 3), 0.0);
    EXPECT_EQ(power_f_one(5e-12f, 2), 0.0);
    // 1e-11 itself is not below the limit.
    EXPECT_EQ(power_d(1e-11, 1), 1e-11);
}

TEST(Power, FloatFormRoundsEveryProduct) {
    const float x = 1.1f;
    float expected = 1.0f;
    for (int i = 0; i < 7; ++i) expected *= x;
    double in_double = 1.0;
    for (int i = 0; i < 7; ++i) in_double *= static_cast<double>(x);
    ASSERT_NE(static_cast<double>(expected), in_double);
    EXPECT_EQ(power_f(x, 7), static_cast<double>(expected));
    EXPECT_EQ(power_d(static_cast<double>(x), 7), in_double);
}

}  // namespace
