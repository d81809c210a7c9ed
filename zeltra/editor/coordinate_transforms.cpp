/*
 * Turns and shifts a whole model with one 4 x 4 matrix. The shift and the three rotations are
 * multiplied together first, then the product is applied node by node. Results gather in a
 * separate array and are copied back at the end, so a refused transformation leaves the
 * coordinates untouched.
 */
#include "zeltra/editor/coordinate_transforms.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace zeltra {

TransformMatrix identity_matrix() {
    TransformMatrix m{};
    for (int k = 0; k < 4; ++k) m[k][k] = 1;
    return m;
}

TransformMatrix translation_matrix(float a, float b, float c) {
    TransformMatrix m = identity_matrix();
    m[0][3] = -a;
    m[1][3] = -b;
    m[2][3] = -c;
    return m;
}

// With z and a quarter turn the point (1, 0, 0) gets x = cos = 0 and y = -sin = -1, so a positive
// angle turns x towards -y.
TransformMatrix rotation_matrix(int axis, double theta) {
    TransformMatrix m = identity_matrix();
    int i = 0, j = 0;
    switch (axis) {
    case AXIS_X: i = 1, j = 2; break;
    case AXIS_Y: i = 0, j = 2; break;
    case AXIS_Z: i = 0, j = 1; break;
    default: return m;
    }
    const double c = std::cos(theta), s = std::sin(theta);
    m[i][i] = m[j][j] = static_cast<float>(c);
    m[i][j] = static_cast<float>(s);
    m[j][i] = static_cast<float>(-s);
    return m;
}

TransformMatrix multiply_matrices(const TransformMatrix& p, const TransformMatrix& q) {
    TransformMatrix r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += static_cast<double>(p[i][k]) * q[k][j];
            r[i][j] = static_cast<float>(sum);
        }
    return r;
}

TransformMatrix compose_transform(double angle_x, double angle_y, double angle_z, float shift_x, float shift_y,
                                  float shift_z) {
    // The rightmost factor acts first on a column vector: a point is turned about z, then y, then
    // x, and shifted last.
    TransformMatrix m = multiply_matrices(translation_matrix(0, 0, 0), translation_matrix(shift_x, shift_y, shift_z));
    m = multiply_matrices(m, rotation_matrix(AXIS_X, angle_x));
    m = multiply_matrices(m, rotation_matrix(AXIS_Y, angle_y));
    return multiply_matrices(m, rotation_matrix(AXIS_Z, angle_z));
}

bool transform_coordinates(int16_t node_count, std::span<float> coordinates, double angle_x, double angle_y,
                           double angle_z, float shift_x, float shift_y, float shift_z) {
    const TransformMatrix m = compose_transform(angle_x, angle_y, angle_z, shift_x, shift_y, shift_z);
    // Element 0 holds no coordinate: 7 floats give (7 - 1) / 3 = 2 nodes, and a larger node_count
    // is cut to that.
    const int n = std::clamp<int>(node_count, 0, (static_cast<int>(coordinates.size()) - 1) / 3);
    // The new values first, stored only when every one of them is a float.
    std::vector<float> moved(static_cast<size_t>(3 * n));
    for (int i = 1; i <= n; ++i) {
        const float* old = &coordinates[static_cast<size_t>(3 * i - 2)];
        for (int r = 0; r < 3; ++r) {
            double v = m[r][3];
            for (int k = 0; k < 3; ++k) v += static_cast<double>(m[r][k]) * old[k];
            // Written as a negation so that a NaN, which fails any comparison, is refused too.
            if (!(std::fabs(v) <= FLT_MAX)) return false;
            moved[static_cast<size_t>(3 * (i - 1) + r)] = std::fabs(v) < coordinate_snap ? 0.0f : static_cast<float>(v);
        }
    }
    std::copy(moved.begin(), moved.end(), coordinates.begin() + 1);
    return true;
}

}  // namespace zeltra
