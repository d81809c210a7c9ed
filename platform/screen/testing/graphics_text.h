// Test support: reads text drawn in a bitmap font back from a graphics dump or a copy of the screen: the
// 8x8 font (the bitmap font of the graphics programs' labels, legends and prompts) by default, or with a
// height of 14 or 16 the BIOS font in which the graphics library's text output draws (text rows of that
// height: cell (column, row) stands at x = 8 (column - 1), y = height (row - 1)). A cell is read as the
// pixels of one colour, the text colour; a glyph drawn over other pixels of that colour does not read.
//
// Texts are CP866. Letters whose glyphs are the same (Latin and Cyrillic look-alikes, blank and
// code 0) cannot be told apart on the screen: graphics_text_is and find_graphics_text compare glyph by
// glyph, and graphics_text_at reads each cell as the first character with that glyph (the blank, then
// ASCII, then the rest of CP866).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/pc/cp866.h"
#include "platform/pc/dump.h"
#include "platform/pc/fonts.h"

namespace pcrun_test {

// The dot rows of a cell, top row first, the left pixel in the high bit; rows below the height are 0.
using CellPattern = std::array<uint8_t, 16>;

// The 8 x height pixels at (x, y) that have the colour. Pixels outside the image count as not having it.
inline CellPattern cell_pattern(const pc::IndexedImage& image, int x, int y, int colour, int height = 8) {
    CellPattern bits{};
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < 8; ++c) {
            const int px = x + c, py = y + r;
            const bool set = px >= 0 && py >= 0 && px < image.width && py < image.height && image.at(px, py) == colour;
            if (set) bits[static_cast<std::size_t>(r)] |= static_cast<uint8_t>(0x80 >> c);
        }
    return bits;
}

// The glyph of the machine's font of that height (8, 14 or 16).
inline CellPattern glyph_pattern(unsigned char character, int height = 8) {
    CellPattern bits{};
    const uint8_t* font = pc::font_of_height(height);
    for (int r = 0; r < height; ++r) bits[static_cast<std::size_t>(r)] = font[static_cast<std::size_t>(character) * height + r];
    return bits;
}

// The character a cell pattern shows, or nullopt when no glyph has it.
inline std::optional<char> character_of(const CellPattern& pattern, int height = 8) {
    for (int i = 0; i < 256; ++i) {
        const auto c = static_cast<unsigned char>((i + 32) % 256);  // the blank and ASCII first
        if (glyph_pattern(c, height) == pattern) return static_cast<char>(c);
    }
    return std::nullopt;
}

// count cells from (x, y), 8 pixels apart, as CP866; a cell that shows no glyph reads as '?'.
inline std::string graphics_text_at(const pc::IndexedImage& image, int x, int y, int count, int colour, int height = 8) {
    std::string text;
    for (int k = 0; k < count; ++k)
        text += character_of(cell_pattern(image, x + 8 * k, y, colour, height), height).value_or('?');
    return text;
}

inline bool glyphs_match(const pc::IndexedImage& image, int x, int y, std::string_view text, int colour, int height = 8) {
    for (std::size_t k = 0; k < text.size(); ++k)
        if (cell_pattern(image, x + 8 * static_cast<int>(k), y, colour, height) !=
            glyph_pattern(static_cast<unsigned char>(text[k]), height))
            return false;
    return true;
}

// Whether the CP866 text stands at (x, y) in the colour; the message shows what stands there.
inline ::testing::AssertionResult graphics_text_is(const pc::IndexedImage& image, int x, int y,
                                                   std::string_view text, int colour, int height = 8) {
    if (glyphs_match(image, x, y, text, colour, height)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "at (" << x << ", " << y << ") in colour " << colour << " stands \""
           << cp866::to_utf8(graphics_text_at(image, x, y, static_cast<int>(text.size()), colour, height))
           << "\", not \"" << cp866::to_utf8(std::string(text)) << "\"";
}

// The same for the text output's cells: the text at text cell (column, row), 1-based, in the BIOS font
// of that height.
inline ::testing::AssertionResult text_cells_are(const pc::IndexedImage& image, int row, int column,
                                                 std::string_view text, int colour, int height = 14) {
    return graphics_text_is(image, 8 * (column - 1), height * (row - 1), text, colour, height);
}

// The top-left corner of the first place (row by row, then across) where the text stands in the colour.
inline std::optional<std::pair<int, int>> find_graphics_text(const pc::IndexedImage& image, std::string_view text,
                                                             int colour, int height = 8) {
    if (text.empty()) return std::nullopt;
    for (int y = 0; y + height <= image.height; ++y)
        for (int x = 0; x + 8 * static_cast<int>(text.size()) <= image.width; ++x)
            if (glyphs_match(image, x, y, text, colour, height)) return std::make_pair(x, y);
    return std::nullopt;
}

}  // namespace pcrun_test
