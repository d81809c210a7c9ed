// The picture of the oscillator: the mass, the wall or the moving base, the spring, the damper, the
// excitation arrow or the base's law, and the coordinate marks.
#pragma once

#include <cstdint>

namespace mufa {

// The scheme with the mass's rest centre at (x0, y0), its half sizes, the support at support_x, the
// marks when marks > 0. The mass is displaced by `displacement` metres and the base by
// `base_displacement`; the damper's cylinder is long enough for the two amplitudes. `scale` is metres
// per pixel: used when > 0, else set to mass_amplitude / amplitude_pixels (1.0 when that gives no
// positive scale). support_drawn gets the x of the support as drawn. Force excitation (the current
// excitation type) draws a hatched wall and the force arrow, kinematic excitation a moving base plate
// and its law. Returns the x of the drawn mass centre.
int16_t draw_oscillator(int16_t x0, int16_t y0, int16_t half_width, int16_t half_height, int16_t support_x,
                        int16_t marks, double displacement, double mass_amplitude, int16_t amplitude_pixels,
                        double base_displacement, double base_amplitude, int16_t& support_drawn, int16_t line_colour,
                        int16_t mass_colour, int16_t mark_colour, double& scale);

// The main screen's scheme at rest for the current excitation type: the mass at 160 (220 kinematic),
// the support at 20 (80), marks on, 0.1 m drawn as 30 pixels.
void draw_oscillator_at_rest();

}  // namespace mufa
