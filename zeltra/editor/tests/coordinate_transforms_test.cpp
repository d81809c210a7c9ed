/*
 * Checks the 4 by 4 matrices that turn and shift a model, then the function that turns and shifts
 * a coordinate array in place. That array is flat: element 0 belongs to no node, and x, y, z of
 * node 1, node 2 and so on follow it. Matrices are compared with ones written out by hand, within
 * float rounding, and transformed arrays exactly.
 */
#include "zeltra/editor/coordinate_transforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace zeltra;

constexpr double degree = 0.017453292519955553;

void expect_matrix(const TransformMatrix& m, const TransformMatrix& expected, const char* what) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(m[i][j], expected[i][j]) << what << " [" << i << "][" << j << "]";
}

TEST(CoordinateTransforms, RotationMatricesTurnInThePlaneOfTheOtherTwoAxes) {
    const double t = 0.3;
    const float c = static_cast<float>(std::cos(t)), s = static_cast<float>(std::sin(t));
    expect_matrix(rotation_matrix(AXIS_X, t), {{{1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}}}, "x");
    // The +s stands above the diagonal for y just as for x and z, so a positive angle turns about
    // y in the opposite sense to the usual right-handed set of three.
    expect_matrix(rotation_matrix(AXIS_Y, t), {{{c, 0, s, 0}, {0, 1, 0, 0}, {-s, 0, c, 0}, {0, 0, 0, 1}}}, "y");
    expect_matrix(rotation_matrix(AXIS_Z, t), {{{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}, "z");
    expect_matrix(rotation_matrix(4, t), identity_matrix(), "no axis");
    expect_matrix(translation_matrix(1, 2, 3), {{{1, 0, 0, -1}, {0, 1, 0, -2}, {0, 0, 1, -3}, {0, 0, 0, 1}}}, "shift");
}

TEST(CoordinateTransforms, ComposeIsTheShiftThenTheRotationsAboutXYAndZ) {
    const double a = 0.4, b = -0.7, g = 1.1;
    const double ca = std::cos(a), sa = std::sin(a);
    // A rotation about x, then a shift: the rotation with the shift's column.
    expect_matrix(compose_transform(a, 0, 0, 1.5f, -2, 4),
                  {{{1, 0, 0, -1.5f},
                    {0, float(ca), float(sa), 2},
                    {0, float(-sa), float(ca), -4},
                    {0, 0, 0, 1}}},
                  "x and shift");
    // R2(b) R3(g) multiplied out by hand: R3 R2 would differ.
    const double cb = std::cos(b), sb = std::sin(b), cg = std::cos(g), sg = std::sin(g);
    // Element [0][1] tells the two orders apart: R2 R3 gives cos b * sin g, about 0.68, where R3
    // R2 would give sin g, about 0.89.
    expect_matrix(compose_transform(0, b, g, 0, 0, 0),
                  {{{float(cb * cg), float(cb * sg), float(sb), 0},
                    {float(-sg), float(cg), 0, 0},
                    {float(-sb * cg), float(-sb * sg), float(cb), 0},
                    {0, 0, 0, 1}}},
                  "y then z");
}

TEST(CoordinateTransforms, AQuarterTurnAboutZTakesXToYExactly) {
    // The screen turns by -phi: 90 degrees typed.
    std::vector<float> c = {0, 1, 0, 0, 0, 1, 0, 0, 0, 2};
    // In doubles the cosine of this angle is about 6e-17, not 0, so the exact zeros expected below
    // depend on tiny results being snapped to zero.
    ASSERT_TRUE(transform_coordinates(3, c, 0, 0, -90 * degree, 0, 0, 0));
    EXPECT_EQ(c, (std::vector<float>{0, 0, 1, 0, -1, 0, 0, 0, 0, 2}));
}

TEST(CoordinateTransforms, AShiftAddsExactlyItsAmounts) {
    std::vector<float> c = {0, 0.5f, -2.25f, 10, -7, 0, 1e3f};
    // The screen passes (-dx, -dy, -dz) for a shift by (dx, dy, dz).
    ASSERT_TRUE(transform_coordinates(2, c, 0, 0, 0, -1, -2, -3));
    EXPECT_EQ(c, (std::vector<float>{0, 1.5f, -0.25f, 13, -6, 2, 1003}));
}

TEST(CoordinateTransforms, NewValuesBelowTheSnapBecomeZero) {
    std::vector<float> c = {0, 4e-9f, 6e-9f, -4.9e-9f, 1, 2, 3};
    // Zero angles and shifts still go through the snap. It looks at the magnitude, and its limit
    // lies between 4.9e-9 (dropped) and 6e-9 (kept).
    ASSERT_TRUE(transform_coordinates(2, c, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(c, (std::vector<float>{0, 0, 6e-9f, 0, 1, 2, 3}));
}

TEST(CoordinateTransforms, AResultBeyondTheFloatsChangesNothing) {
    const std::vector<float> start = {0, 1, 2, 3, 3e38f, 3e38f, 0};
    const struct {
        double angle_z;
        float shift_x;
    } cases[] = {
        {0, -1e38f},           // 3e38 + 1e38 for node 2
        {-45 * degree, 0},     // node 2 turned: 4.2e38
    };
    for (const auto& k : cases) {
        std::vector<float> c = start;
        // Node 1 would fit the floats in both cases; it must stay as it was too, so a failure
        // never leaves the array half transformed.
        EXPECT_FALSE(transform_coordinates(2, c, 0, 0, k.angle_z, k.shift_x, 0, 0));
        EXPECT_EQ(c, start);
    }
}

}  // namespace
