// BIOS keyboard: the type-ahead buffer of (character, scan code) words and the shift state.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

inline constexpr int keyboard_buffer_size = 16;  // a full buffer holds 15 keys, as on the PC

// Shift-state bits as at 0040:0017.
inline constexpr uint8_t shift_right = 0x01;
inline constexpr uint8_t shift_left = 0x02;
inline constexpr uint8_t shift_ctrl = 0x04;
inline constexpr uint8_t shift_alt = 0x08;
inline constexpr uint8_t shift_scroll_lock = 0x10;  // the toggles: on
inline constexpr uint8_t shift_num_lock = 0x20;
inline constexpr uint8_t shift_caps_lock = 0x40;
inline constexpr uint8_t shift_insert = 0x80;

struct KeyboardState {
    std::array<uint16_t, keyboard_buffer_size> buffer;  // scan code in the high byte, character in the low
    uint8_t head;  // next to read
    uint8_t tail;  // next free
    uint8_t shift_flags;
    uint8_t break_flag;   // 0040:0071 bit 7: Ctrl+Break was pressed
    uint32_t bell_count;  // bells rung (full buffer, or a program writing 7)
};

}  // namespace pc
