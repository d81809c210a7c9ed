// Rotating and shifting the whole model in space: 4 x 4 matrices of 32-bit floats applied to the column
// vectors (x, y, z, 1) of the node coordinates.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace zeltra {

// m[row][column], both from 0.
using TransformMatrix = std::array<std::array<float, 4>, 4>;

// Axes of rotation_matrix.
inline constexpr int AXIS_X = 1, AXIS_Y = 2, AXIS_Z = 3;

// New coordinates smaller than this in size become 0, so that what a quarter turn leaves of a cosine
// does not stay in the model.
inline constexpr double coordinate_snap = 5e-9;

TransformMatrix identity_matrix();
// The identity with the last column (-a, -b, -c, 1): it moves a point by (-a, -b, -c).
TransformMatrix translation_matrix(float a, float b, float c);
// The identity but for the rows and columns i, j of the two other axes ((2, 3) for x, (1, 3) for y,
// (1, 2) for z, counted from 1): cos theta on the diagonal, sin theta at (i, j), -sin theta at (j, i).
// The sine and cosine are taken in 64 bits, so that a quarter turn leaves a remainder far below the
// snap. An axis outside 1..3 gives the identity.
TransformMatrix rotation_matrix(int axis, double theta);
// P Q.
TransformMatrix multiply_matrices(const TransformMatrix& p, const TransformMatrix& q);
// T(0, 0, 0) T(shift x, shift y, shift z) R1(angle x) R2(angle y) R3(angle z), multiplied left to right.
TransformMatrix compose_transform(double angle_x, double angle_y, double angle_z, float shift_x, float shift_y,
                                  float shift_z);

// Replaces the coordinates of nodes 1..node_count (node i at 3i - 2, 3i - 1, 3i) by M (x, y, z, 1) of
// compose_transform, angles in radians, the new values below the snap in size set to 0. When a new value
// would not be a finite float, nothing is changed and the result is false (a model with such a
// coordinate could not be saved).
bool transform_coordinates(int16_t node_count, std::span<float> coordinates, double angle_x, double angle_y,
                           double angle_z, float shift_x, float shift_y, float shift_z);

}  // namespace zeltra
