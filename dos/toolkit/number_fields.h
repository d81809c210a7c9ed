// Number fields: they take only the characters of a number, echo them at the text position (text mode)
// or with the bitmap font at a pixel position (graphics), and return a fixed no-value result on Esc.
//
// Real fields take ".eE+-0123456789" (22 characters at most): after a '.' no second point, after an 'e'
// or 'E' only signs and digits; erasing the 'e' allows a new 'e' but still no point, erasing the '.'
// allows everything again. Integer fields take a sign as the first character only, then digits.
// Backspace and Del erase the last character. On Enter the text must be a whole number in the range of
// the field's type, else the field is cleared and asks again; so does a 0 with the repeat-while-zero
// flag. An empty real field gives 0, an empty integer field the no-value result.
//
// The graphics fields draw in the colour current at the call (the text colour), with the font selected
// in the renderer, 8 pixels a character, and erase with filled boxes in the background colour; the
// colour is selected again on return.
#pragma once

#include <cstdint>

namespace toolkit {

inline constexpr int16_t NO_VALUE_INT = -9999;
inline constexpr int32_t NO_VALUE_LONG = -999999999;
inline constexpr float NO_VALUE_FLOAT = -9e30f;
inline constexpr double NO_VALUE_DOUBLE = -9e300;

double graph_input_double(int16_t x, int16_t y, int16_t repeat_while_zero, int16_t background);
// A float, returned as a real; NO_VALUE_FLOAT on Esc.
double graph_input_float(int16_t x, int16_t y, int16_t repeat_while_zero, int16_t background);
// Up to 5 characters.
int16_t graph_input_int(int16_t x, int16_t y, int16_t repeat_while_zero, int16_t background);
// Up to 10 characters.
int32_t graph_input_long(int16_t x, int16_t y, int16_t repeat_while_zero, int16_t background);

// At the text position: a typed character goes to the next cell, an erased one is blanked, a field asked
// again is blanked and starts at the same place, and after the number a blank is written (two after
// an integer).
float text_input_float(int16_t repeat_while_zero);
// Esc gives the default; a non-zero default also asks a 0 again.
float text_input_float_default(int16_t default_value);
int16_t text_input_int(int16_t repeat_while_zero);
// The real text field with the result kept as a double (single_precision false: the range and value of
// a double) or as a float; Esc gives esc_value. The programs' own real fields are made of it.
double text_input_real(int16_t repeat_while_zero, double esc_value, bool single_precision);

}  // namespace toolkit
