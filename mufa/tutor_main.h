// The tutor's main routine: the screen, the settings, the title, and the main menu until the user leaves.
#pragma once

#include <cstdint>

namespace mufa {

// Items of the main menu.
inline constexpr int16_t item_help = 0;
inline constexpr int16_t item_data = 1;
inline constexpr int16_t item_oscillation = 2;
inline constexpr int16_t item_amplitude = 3;
inline constexpr int16_t item_kv = 4;
inline constexpr int16_t item_print = 5;
inline constexpr int16_t item_settings = 6;
inline constexpr int16_t item_exit = 7;

// Runs the program; returns once the exit was confirmed (the start-up mode and BIOS font put back) or
// when no EGA screen could be had.
void tutor_main();

}  // namespace mufa
