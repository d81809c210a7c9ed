// kalmedra's help: a column of three topics whose pages stand in a text panel under the menu bar.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kalmedra {

// In place: an apostrophe becomes a double quote, '#' the byte 1 and '^' the byte 2. The longest line's
// length.
int16_t prepare_help_lines(std::span<std::string> lines);

// The five pages as shown: prepared, the arrows in their three lines ("<    >" becomes the arrows up,
// down, right, left on page 1, down, up, left, right on pages 4 and 5). Page n is element n - 1.
const std::vector<std::vector<std::string>>& help_pages();

// The topic last chosen, offered first the next time (0 "Порядок работы", 1 "Настройка", 2 "Обработка").
extern int16_t help_topic;

// The topic column "Порядок работы", "Настройка", "Обработка", "Выход" at (0, y) under the menu bar;
// the first two show pages 1 and 2, "Обработка" page 3 and a bar of its two subjects (pages 4 and 5),
// each page until a key or a click. The menu bar's held background is put back at the end. 1 after a
// page, 0 when none was shown.
int16_t bmp_help(int16_t y);

}  // namespace kalmedra
