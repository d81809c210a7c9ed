// The help sections in graphics: the theory of vibration isolation on four pages and the worked design
// example on three, each page drawn on both graphics pages with the demonstration at its foot.
#pragma once

#include <cstdint>

namespace mufa {

// The sections; the user's excitation type is the same afterwards. Esc leaves; the keys of the pages'
// key lines go back and forth.
void show_theory();
void show_practice();

// Page 1..4 of the theory and 1..3 of the practice, drawn on the active page over blue. pmax is the
// graph's frequency range: -1 finds it and stores it there.
void draw_theory_page(int16_t page, double& pmax);
void draw_practice_page(int16_t page, double& pmax);
// The same on both graphics pages, page 1 first.
void draw_on_both_pages(void (*draw)(int16_t page, double& pmax), int16_t page, double& pmax);

// A root sign over a formula: the overline of the length from (x, y) to the left, down to the foot at
// (x - 8, y + height) and the hook at half the height.
void draw_radical(int16_t x, int16_t y, int16_t height, int16_t length);
// Leaders from a point of each curve of a graph to its label: "n = 0" at (x2, y2) in colour 1 for the
// curve without damping through (x1, y1), "n > 0" at (x4, y4) in colour 2 for the damped one.
void label_curves(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour_1, int16_t x3, int16_t y3, int16_t x4,
                  int16_t y4, int16_t colour_2);

}  // namespace mufa
