// The foot of every help page in graphics: its key line, and the demonstration of both oscillators in
// motion (the force-excited one and the one on a moving base) with the rotating vectors of their
// excitation and displacement, until a key other than F3 (print) and F4 (BMP file).
#pragma once

#include <cstdint>

namespace mufa {

// The key lines: on a page that only goes on, on a page with its way back, on a last page.
inline constexpr int16_t key_line_go_on = 0;
inline constexpr int16_t key_line_back_forward = 1;
inline constexpr int16_t key_line_back_home = 2;
const char* page_key_line(int16_t index);

// Frames of the demonstration: a turn of the vectors in 36.
inline constexpr int16_t demonstration_frames = 36;

// Frame `frame` of the demonstration in the band from y - 40 to y + 42 of the active page: the
// oscillators at force_x and kinematic_x; with detail 1 or more the rotating vectors and their
// projections, with 2 also the phase arcs, and the laws of the excitations when y > 100.
void draw_demonstration_frame(int16_t frame, int16_t force_x, int16_t kinematic_x, int16_t y, int16_t detail);

// Writes the key line on both pages and runs the demonstration on them in turn, a frame a tick. F3
// prints (0, 0)-(639, 337) and F4 writes it as a BMP file, from page 0: pressed while page 1 is shown,
// they act once page 0 is shown again. Any other key ends it and is returned, page 0 active and shown.
int16_t run_page_footer(int16_t key_line, int16_t force_x, int16_t kinematic_x, int16_t y, int16_t detail);

}  // namespace mufa
