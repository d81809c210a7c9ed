// The two response graphs of the tutor: the isolation coefficient Kv(p) and the amplitude-frequency
// response A(p) ("АЧХ"), each with its undamped companion curve, reference line, natural-frequency and
// excitation marks and value label.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace mufa {

// The colour of the graphs' borders and frequency marks.
extern int16_t colour_axes;

// Results before anything is drawn.
inline constexpr int16_t graph_field_too_small = -1;
inline constexpr int16_t graph_data_not_positive = -2;  // also a derived value that is not finite
inline constexpr int16_t graph_no_memory = -3;

// Curve modes.
inline constexpr int16_t damped_curve_only = 1;
inline constexpr int16_t undamped_and_damped = 2;

// The Kv graph in the field (x1, y1)-(x2, y2): Kv(p) of the oscillator m, C, h over 0..pmax, the
// required [Kv] giving the default range. pmax > 0 is used; otherwise the default range is computed and
// stored in it (and the drawn range raised to 2 omega_o and 1.1 p). Mg caps the vertical range at Mg
// times the reference. The excitation mark and the value label belong to p > 0. The value label moves
// inside the field when it has no room left of the axis, unless keep_label_left is set. The result is
// one of the codes above or the value label's left x (0 without a label).
int16_t plot_isolation_coefficient(int16_t curve_mode, double m, double c, double h, double required_kv, double p,
                                   double& pmax, double mg, int16_t keep_label_left, int16_t background, int16_t x1,
                                   int16_t y1, int16_t x2, int16_t y2);
// The amplitude-frequency response of the current excitation type with the amplitude (force or base
// motion); an amplitude of 0 or less draws the response to a unit of acceleration. The same codes.
int16_t plot_amplitude_response(int16_t curve_mode, double m, double c, double h, double amplitude, double p,
                                double& pmax, double mg, int16_t keep_label_left, int16_t background, int16_t x1,
                                int16_t y1, int16_t x2, int16_t y2);

// The value label's text: by the value's magnitude "%.0f" (100 and more), "%.1f" (10), "%.2f" (0.1),
// "%.3f" below that; the amplitude graph keeps "%.3f" down to 0.01 and gives "%.5f" below.
enum class ResponseGraph { isolation_coefficient, amplitude };
std::string graph_value_text(double v, ResponseGraph graph);

// The graphs' column buffer is taken through this (tests make it fail).
extern void* (*graph_buffer_allocator)(std::size_t bytes);

}  // namespace mufa
