#include "zeltra/model/characteristic.h"

#include <gtest/gtest.h>

namespace {

using zeltra::evaluate_characteristic;
using zeltra::PiecewiseCharacteristic;

// Two sections: [0, 0.5] constant 4, [0.5, 2] cubic 1 - 2x + 0.5x^2 + 0.25x^3.
PiecewiseCharacteristic two_sections() {
    PiecewiseCharacteristic r;
    r.header = {2, 0, 3, 0, 0, 0, 0, 0};
    const float values[] = {0, 0, 0.5f, 4, 9, 9, 9, 0.5f, 2, 1, -2, 0.5f, 0.25f, 2};
    for (int i = 0; i < 14; ++i) r.value[i] = values[i];
    return r;
}

TEST(Characteristic, EvaluatesTheGivenSectionToItsDegree) {
    const PiecewiseCharacteristic r = two_sections();
    // Section 1 has degree 0: its unused coefficients (9) never count.
    EXPECT_EQ(evaluate_characteristic(0.25, 1, r), 4.0);
    EXPECT_EQ(evaluate_characteristic(1.5, 1, r), 4.0);
    EXPECT_DOUBLE_EQ(evaluate_characteristic(2.0, 2, r), 1 - 4 + 2 + 2);
    // The caller's section is used, wherever x lies.
    EXPECT_DOUBLE_EQ(evaluate_characteristic(0.0, 2, r), 1.0);
    EXPECT_EQ(evaluate_characteristic(1.0, 0, r), 0.0);
    EXPECT_EQ(evaluate_characteristic(1.0, 8, r), 0.0);
}

TEST(Characteristic, TinyArgumentAndTinyValue) {
    PiecewiseCharacteristic r = two_sections();
    // Powers of a base below 1e-11 are 0, so only c0 is left.
    r.value[9] = 0.0f;
    EXPECT_EQ(evaluate_characteristic(5e-12, 2, r), 0.0);
    r.value[9] = 1.0f;
    EXPECT_EQ(evaluate_characteristic(5e-12, 2, r), 1.0);
    // A value below 1e-12 in size is shown as 0; the polynomial itself keeps it.
    r.value[9] = 0.0f;
    r.value[10] = 1.0f;
    r.value[11] = r.value[12] = 0.0f;
    EXPECT_EQ(evaluate_characteristic(5e-13 + 1e-11, 2, r), 1e-11 + 5e-13);
    EXPECT_EQ(evaluate_characteristic(1e-11, 2, r), 1e-11);
    r.value[10] = 0.01f;
    EXPECT_EQ(evaluate_characteristic(2e-11, 2, r), 0.0);
    EXPECT_NE(zeltra::section_polynomial(2e-11, 2, r), 0.0);
}

}  // namespace
