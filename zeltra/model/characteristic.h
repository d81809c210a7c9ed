// The value of one section of a piecewise characteristic.
#pragma once

#include "zeltra/model/model_records.h"

namespace zeltra {

// c0 + c1 x + ... + c_degree x^degree of section s (1..7) of the record, the powers by power_d (a base
// below 1e-11 in size gives 0). A section outside 1..7 gives 0.
double section_polynomial(double x, int s, const PiecewiseCharacteristic& record);

// The section's value as the builder and the viewers show it: section_polynomial with a result below
// 1e-12 in size taken as 0. The caller chooses the section; x is not looked up.
double evaluate_characteristic(double x, int s, const PiecewiseCharacteristic& record);

}  // namespace zeltra
