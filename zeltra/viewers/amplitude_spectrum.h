// The amplitude spectrum of one time history of a run (a node's acceleration, velocity or displacement,
// a link's signed deformation, or the load at a node) as a bar chart in the current window, with the
// frequency of the largest amplitude and the step between the lines.
#pragma once

#include <cstdint>
#include <span>

#include "zeltra/viewers/result_viewer.h"

namespace zeltra {

// The quantity menu, the node or link number, the whole spectrum or a count of lines, the transform
// (the series' last value left out: N = recs - 1 samples), the chart. The data set (2 rows of recs
// values on entry) then holds 2 rows of count + 1 values: the frequencies i / (N dt M) and the amplitudes
// (line 0, the mean, at 0). Result: the count of lines; -1 when left; -2 when the results are short.
int32_t amplitude_spectrum(ResultViewer& v, DataSet& data);

// The line of the largest amplitude of lines 1..count: on equal amplitudes the lower line; 0 when none
// is above 0.
int32_t largest_line(std::span<const float> amplitudes);

// Bars of the amplitudes (row amplitude_row) over the frequencies (row 0), columns first..last, in the
// window: the ranges hold 0; bars two pixels wide for fewer than 51 columns. The x scale in pixels per
// Hz, truncated; 1 when the frequency range is empty (the fill only).
int16_t plot_spectrum_bars(std::span<const float> data, int32_t first, int32_t last, int32_t row_length,
                           int16_t amplitude_row, int16_t window_colour, int16_t x0, int16_t y0, int16_t x1, int16_t y1);

}  // namespace zeltra
