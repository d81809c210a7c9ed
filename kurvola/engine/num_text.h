// Numbers as text. The user types reals with a decimal comma; files and logs use the C forms.
// Nothing here depends on the process locale.
#pragma once

#include <string>
#include <string_view>

namespace kurvola {

// Syntax check of a typed number: 0 empty, -1 not a number, 1 a real written with the separator,
// 2 a number without separator (possibly with an exponent). Mode 0 takes "." as separator, 1 takes
// ",", 2 takes none. Leading and trailing blanks and control characters are ignored.
int CheckNumText(std::string_view text, int mode);

// A real field: CheckNumText with the decimal comma, then the whole text must convert to a finite
// double. False leaves `value` untouched.
bool TextToReal(std::string_view text, double& value);
// An integer field: CheckNumText without separator (an exponent is allowed), converted as a real,
// truncated toward zero; it must be finite and fit an int. False leaves `value` untouched.
bool TextToInt(std::string_view text, int& value);

// The general form a real is shown in: up to 15 significant digits, decimal comma, fixed notation
// for 1e-5 <= |x| < 1e15, else mantissa and exponent ("1,5E-7", "2E20").
std::string FormatGeneral(double value);

// printf's "%g" (6 significant digits) in the C locale.
std::string FormatG(double value);
// printf's "%<width>.<precision>f" in the C locale.
std::string FormatFixed(double value, int width, int precision);
// printf's "%<width>d".
std::string FormatInt(long long value, int width = 0);

}  // namespace kurvola
