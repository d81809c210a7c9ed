// Greek letters on the graphics screen, chosen by Latin keys, in two sizes of our own design.
#pragma once

#include <array>
#include <cstdint>

namespace toolkit {

// The keys, in the order of the glyph tables: 23 small letters (alpha, beta, gamma, delta, epsilon, zeta,
// eta, theta, iota, kappa, lambda, mu, nu, xi, pi, rho, sigma, tau, upsilon, phi, chi, psi, omega), then
// the capitals Gamma, Delta, Theta, Lambda, Xi, Sigma, Phi, Psi, Omega (10-dot table only).
inline constexpr char greek_keys[] = "abgdezhoiklmncprstyfxquGDOLCSFQU";
inline constexpr int greek_small_count = 23;
inline constexpr int greek_all_count = 32;

// Glyph tables: each column a word, bit 0 the top dot, bit k the dot k rows lower; the glyph of key index
// i starts at word i x width.
extern const std::array<uint16_t, greek_small_count * 8> greek_glyphs_8;
extern const std::array<uint16_t, greek_all_count * 10> greek_glyphs_10;

// Draws the letters of the keys from (x, y) in the colour (which stays selected), each glyph at x + 1 to
// x + width and y + 1 to y + height, x moving on by the advance (at least the glyph width). Size 1:
// 8 x 8 dots, the small letters only; size 2: 10 x 10 dots, capitals too. The key 'A' draws a bold alpha
// of 10 x 10 dots, and the keys after it keep that size. A key not found leaves its place blank.
// Returns the number of keys not found.
int16_t draw_greek(const char* keys, int16_t size, int16_t x, int16_t y, int16_t advance, int16_t colour);

}  // namespace toolkit
