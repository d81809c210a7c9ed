// The "Колебания" command: what to show beside the oscillator, the warnings that its isolation
// coefficient calls for, and the animation of its steady motion x = A cos(pt + gamma) on two graphics
// pages, with the time traces of the mass and the base, or a response graph below.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dos/toolkit/graph_saved_image.h"
#include "mufa/isolation_model.h"

namespace mufa {

// The last choice of the view menu, kept while the program runs.
inline constexpr int16_t view_oscillator = 0;
inline constexpr int16_t view_traces = 1;
inline constexpr int16_t view_amplitude = 2;
inline constexpr int16_t view_kv = 3;
extern int16_t animation_view;

// Results of the animation.
inline constexpr int16_t animation_done = 0;
inline constexpr int16_t animation_refused = 1;  // resonance without damping: nothing animated
inline constexpr int16_t animation_left = -1;    // the view menu left, Esc on a warning, or no memory

// Frames per period 10, 20 or 40 for speed 0, 1, 2. The warning shown, if any, goes to `message`; the
// phase gamma to `phase`. Leaves page 0 active and visible.
int16_t animate_oscillation(int16_t speed, double& phase, std::string& message);

// The delay between frames: slowdown x 100 / divider + 1 multiplications (none for a slowdown below 1;
// a divider of 0 or less counts as 1). Returns how many it made.
int32_t slowdown_delay(int32_t divider);

// The column buffers of the traces are taken through this (tests make it fail).
extern void* (*column_buffer_allocator)(std::size_t bytes);

// What the frames show, worked out from the data.
struct OscillationMotion {
    bool force = true;
    double amplitude = 0;       // A, m
    double gamma = 0;           // the phase of x = A cos(pt + gamma)
    double p = 0;               // 1/s
    double force_amplitude = 0; // Fo, N (force excitation)
    double base_amplitude = 0;  // xi_o, m (kinematic excitation)
    int16_t pixels = 0;         // J: the pixels of the static deflection (force) or of xi_o (kinematic)
    double scale = 1;           // G: metres per pixel
    int16_t support_x = 20;     // I
    int16_t rest_offset = 300;  // s: the mass rests at s + I
    double kv = 0;
};
OscillationMotion oscillation_motion(const IsolationData& data, int16_t type);

// The mass's rest offset from the support, s: 300, or further right when Kv > 1 and the swing 3.5 A / G
// needs more room, never so far that the mass rests beyond x 589.
int16_t mass_rest_offset(double kv, double amplitude, double scale, int16_t support_x);

// One column of the screen, x and y 91 to 339, kept from under a trace's pointer.
struct TraceColumn {
    std::unique_ptr<char, toolkit::ImageFree> image;
    int16_t x = 0;
};

// The animation as it runs: the motion, the frame index k within the period and the period counter.
struct OscillationAnimation {
    OscillationMotion motion;
    int16_t view = view_traces;
    int16_t frames = 40;  // N, frames per period
    int16_t trace_top = 114;
    double dt = 0;
    int16_t k = 0, period = 0;
    TraceColumn mass_column[2], base_column[2];  // per page
};
// The frames' set-up for a view and speed; false when a column buffer cannot be had (none is kept).
bool start_animation(OscillationAnimation& a, const OscillationMotion& motion, int16_t view, int16_t speed);
// The pages' picture under the band: blue, the graph of views 2 and 3, the traces' axes of view 1 and
// the columns at the rest places that the first pointers stand on.
void draw_animation_pages(OscillationAnimation& a);
// Frame k on the page (made active), then the next k.
void draw_animation_frame(OscillationAnimation& a, int16_t page);

}  // namespace mufa
