// Reals that become pixel coordinates or 16-bit counts on the graphics screen.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace toolkit {

// Truncated toward zero and held within the 16-bit range; a value that is not a number gives 0.
inline int16_t to_pixel(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int16_t>(std::trunc(std::clamp(v, -32768.0, 32767.0)));
}

}  // namespace toolkit
