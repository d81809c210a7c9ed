#include "dos/toolkit/small_digits.h"

#include <array>

#include "dos/toolkit/power.h"
#include "platform/graph/graph.h"

namespace toolkit {

namespace {

// Six rows of four dots per digit, top row first, bit 3 the left dot.
constexpr std::array<std::array<uint8_t, 6>, 10> small_digits = {{
    {0x6, 0x9, 0x9, 0x9, 0x9, 0x6},
    {0x2, 0x6, 0x2, 0x2, 0x2, 0x7},
    {0x6, 0x9, 0x1, 0x2, 0x4, 0xF},
    {0xF, 0x1, 0x2, 0x1, 0x9, 0x6},
    {0x3, 0x5, 0x9, 0xF, 0x1, 0x1},
    {0xF, 0x8, 0x6, 0x1, 0x9, 0x6},
    {0x6, 0x8, 0xE, 0x9, 0x9, 0x6},
    {0xF, 0x1, 0x2, 0x4, 0x4, 0x4},
    {0x6, 0x9, 0x6, 0x9, 0x9, 0x6},
    {0x6, 0x9, 0x9, 0x7, 0x1, 0x6},
}};

}  // namespace

void draw_small_number(int16_t x, int16_t y, int16_t value, int16_t colour) {
    // Negative values have no digits in this font; nothing calls with one.
    if (value < 0) return;
    const int count = 1 + (value > 9) + (value > 99) + (value > 999) + (value > 9999);
    graph::_setcolor(colour);
    int rest = value;
    for (int s = 1; s <= count; ++s) {
        const int places = count - s + 1;
        const int unit = static_cast<int>(power_d(10.0, static_cast<int16_t>(places - 1)));
        const int digit = rest / unit;
        const int left = x + 5 * (s - 1);
        for (int r = 0; r < 6; ++r) {
            const uint8_t bits = small_digits[static_cast<std::size_t>(digit)][static_cast<std::size_t>(r)];
            for (int d = 0; d < 4; ++d) {
                if ((bits & (8 >> d)) != 0) graph::_setpixel(static_cast<int16_t>(left + d), static_cast<int16_t>(y + r));
            }
        }
        rest -= digit * unit;
    }
}

}  // namespace toolkit
