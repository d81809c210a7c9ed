// The solution panel of the main screen: the equations of motion of the current excitation type, the
// data, the natural frequency and the steady-state solution with its amplitude, phase and Kv.
#pragma once

#include <cstdint>

namespace mufa {

// With equations > 0 the header and the equations at (x, y) first, the values 52 pixels lower; else the
// values from y. The values only when m, C, h, the amplitude and p are all > 0. Font 8 x 14, colour 7,
// every text over its shadow.
void show_solution(int16_t equations, int16_t x, int16_t y);

// The two lines of the equations of motion (the mass's and the normalised one) from (x, y), `step`
// pixels a line, in the colour and the current font; dots mark the time derivatives.
void draw_force_equations(int16_t x, int16_t y, int16_t step, int16_t colour);
void draw_kinematic_equations(int16_t x, int16_t y, int16_t step, int16_t colour);

}  // namespace mufa
