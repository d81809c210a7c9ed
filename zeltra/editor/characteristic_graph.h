// The graph of a piecewise characteristic on the builder's screen: the record's sections sampled and
// joined in a frame with the section boundaries and numbers, the ordinate axis, the zero line, a dotted
// grid and the labels of the value range and of the abscissa's end.
#pragma once

#include <cstdint>

#include "zeltra/model/model_records.h"

namespace zeltra {

// Results of draw_characteristic.
inline constexpr int16_t CHARACTERISTIC_DRAWN = 0;
inline constexpr int16_t CHARACTERISTIC_SECTION_TOO_SHORT = 1;  // a section's sample step is below 1e-15
inline constexpr int16_t CHARACTERISTIC_EMPTY_RANGE = 2;        // the abscissa range has no length

// Draws sections 1..section_count of the record in (x1, y1)-(x2, y2), filled with frame_colour, each
// sampled at `samples` + 1 equally spaced points; the frame's lines are white (black on a frame of
// colour 7 or 15), the curve in curve_colour, the section numbers and "min,max:" in number_colour. The
// value range always takes in zero_value, where the zero line is drawn. The largest and smallest value
// (with zero_value) come back in max and min. A section too short to sample or an empty range leave the
// graph with its filled frame only; so does a section count outside 1..7 (an empty range).
int16_t draw_characteristic(int16_t section_count, const PiecewiseCharacteristic& record, int16_t samples,
                            int16_t frame_colour, int16_t curve_colour, int16_t number_colour, int16_t x1, int16_t y1,
                            int16_t x2, int16_t y2, double zero_value, double& max, double& min);

}  // namespace zeltra
