// kalmedra's colour picker: a strip of the sixteen colours across the top of the screen.
#pragma once

#include <cstdint>

namespace kalmedra {

// The strip (6 x adapter_class + 10 high) over the top of the screen with its prompt: 0
// "Обрабатываемый цвет:", 1 " Заменяемый цвет:", 2 " Установить цвет:" (another counts as 0), and n
// swatches (16; 1 to 16) from x 176, the current one marked, starting on state.last_picked_colour. Right
// and Left move round; Enter takes the current colour and keeps it as the next start; a click on a swatch
// takes its colour (the next start stays); Esc or a click below the strip gives -1. The strip's place is
// put back (when there was memory to save it).
int16_t pick_colour(int16_t n, int16_t prompt);

}  // namespace kalmedra
