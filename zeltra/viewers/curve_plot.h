// zeltra5's plotter of several curves over one abscissa in a window: autoscale, optional normalisation,
// dotted grid, zero line, per-curve colours, the "min,max:" legend, the label of the largest x and the
// curve numbers.
#pragma once

#include <cstdint>
#include <span>

namespace zeltra {

// data holds rows of stride floats: row 0 the x values, rows first..last one curve each; columns
// col_first..col_last are plotted (value (i, j) is data[i * stride + j]; columns count in 32 bits, as
// the largest results file has 32768 records). The window (x0, y0)-(x1, y1) is filled in the window
// colour (0 to 8; any other gives 0) and the title centred at its top. With
// normalise, each curve is drawn divided by its largest |value| (the data are only read); the legend
// gives each curve's own smallest and largest value. The zero line stands at the reference value, which
// the y range always holds. With numbering and more than one curve, the curves get their row numbers at
// the right edge. Values that are not finite take no part: the curve breaks there.
//
// Result: the x scale in pixels per x unit, truncated; 1 when the x range is empty, or when the rows,
// columns or stride reach outside the data (then only the fill and the title are drawn).
int16_t plot_curves(std::span<const float> data, int32_t col_first, int32_t col_last, int32_t stride, int16_t first,
                    int16_t last, int16_t normalise, int16_t window_colour, int16_t x0, int16_t y0, int16_t x1,
                    int16_t y1, int16_t numbering, const char* title, float reference);

// The colours of n curves in a window of that colour: the first 14 (15 with five curves or more), each
// next one lower, skipping the window colour and, below 14, the window colour + 8; the fifteenth curve
// starts again at 15, and so on every fourteen curves.
void curve_colours(int n, int16_t window_colour, int16_t* colours);

}  // namespace zeltra
