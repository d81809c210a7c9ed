// The graphics mouse pointer of the graphics menus and button bars: a vertical double arrow of 16 x 16
// dots with its hot spot at (8, 8).
#pragma once

#include <array>
#include <cstdint>

namespace toolkit {

inline constexpr int16_t graph_pointer_hot_x = 8;
inline constexpr int16_t graph_pointer_hot_y = 8;

// 16 screen-mask words, then 16 cursor-mask words, rows top to bottom, bit 15 the left dot.
inline constexpr std::array<uint16_t, 32> graph_pointer_shape = {
    0xFFFF, 0xFC7F, 0xF83F, 0xF01F, 0xE00F, 0xC007, 0xC007, 0xF83F,
    0xF83F, 0xC007, 0xC007, 0xE00F, 0xF01F, 0xF83F, 0xFC7F, 0xFFFF,
    0x0000, 0x0000, 0x0100, 0x0380, 0x07C0, 0x0FE0, 0x0380, 0x0380,
    0x0380, 0x0380, 0x0FE0, 0x07C0, 0x0380, 0x0100, 0x0000, 0x0000,
};

}  // namespace toolkit
