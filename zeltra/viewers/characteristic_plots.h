// A link's stiffness or damping characteristic in a zeltra5 window: a polynomial link's over a range the
// user types, a piecewise link's tension or compression record over its own sections.
#pragma once

#include <cstdint>

#include "zeltra/model/model_storage.h"
#include "zeltra/viewers/data_set.h"

namespace zeltra {

enum class CharacteristicPlot : int8_t {
    none,        // left at the range prompt or at the tension/compression bar: nothing drawn
    polynomial,  // the data set holds the 51 points drawn
    piecewise,   // a record drawn (or its fill and outline only); the data set is not used
};

// Polynomial link: " Smax [м] = " on the strip's second row; the range 0..|Smax| in 51 points (the data
// set, 2 rows of 51 values), the powers by power_f, titled "Жесткостная характеристика связи %d".
// Piecewise link: " Растяжение " / " Сжатие ", then that stiffness record, titled
// "Жесткость связи %d. %s".
CharacteristicPlot plot_stiffness_characteristic(const ProgramModel& model, int16_t link, int16_t x0, int16_t y0,
                                                 int16_t x1, int16_t y1, DataSet& data);
// The same with " Vmax [м/c] = ", the damping polynomial and records, "Демпфирующая характеристика связи %d"
// and "Демпфирование связи %d. %s".
CharacteristicPlot plot_damping_characteristic(const ProgramModel& model, int16_t link, int16_t x0, int16_t y0,
                                               int16_t x1, int16_t y1, DataSet& data);

// The record's sections, 9 points each, in the window: fill (window colour 0 to 8, else 0), the dashed
// outline, dotted section borders with the section numbers above, the axis, the line of the reference
// value, the curve, the dotted grid, the legend of the smallest value and the largest (at least the
// reference) and the end of the last section. Grid and outline in colour 0 on window colour 7, else 15.
// The largest and smallest value (the reference included) go to *largest and *smallest. Result 0 drawn,
// 1 a section of no length, 2 no sections or no argument range (fill and outline only for both).
int16_t plot_piecewise_characteristic(const PiecewiseCharacteristic& record, int16_t window_colour,
                                      int16_t curve_colour, int16_t label_colour, int16_t x0, int16_t y0, int16_t x1,
                                      int16_t y1, float reference, float* largest, float* smallest);

}  // namespace zeltra
