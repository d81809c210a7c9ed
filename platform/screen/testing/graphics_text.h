// Test support: reads text drawn in the 8x8 font (the bitmap font of the graphics programs' labels,
// legends and prompts) back from a graphics dump or a copy of the screen. A cell is read as the pixels
// of one colour, the text colour; a glyph drawn over other pixels of that colour does not read.
//
// Texts are CP866. Letters whose glyphs are the same (Latin and Cyrillic look-alikes, blank and
// code 0) cannot be told apart on the screen: graphics_text_is and find_graphics_text compare glyph by
// glyph, and graphics_text_at reads each cell as the first character with that glyph (the blank, then
// ASCII, then the rest of CP866).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/pc/cp866.h"
#include "platform/pc/dump.h"
#include "platform/pc/fonts.h"

namespace pcrun_test {

// The 8 x 8 pixels at (x, y) that have the colour, as 64 bits, top row first, left pixel highest.
// Pixels outside the image count as not having it.
inline uint64_t cell_pattern(const pc::IndexedImage& image, int x, int y, int colour) {
    uint64_t bits = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const int px = x + c, py = y + r;
            const bool set = px >= 0 && py >= 0 && px < image.width && py < image.height && image.at(px, py) == colour;
            bits = bits << 1 | (set ? 1u : 0u);
        }
    return bits;
}

inline uint64_t glyph_pattern(unsigned char character) {
    uint64_t bits = 0;
    for (int r = 0; r < 8; ++r) bits = bits << 8 | pc::font_8x8[static_cast<std::size_t>(character) * 8 + r];
    return bits;
}

// The character a cell pattern shows, or nullopt when no glyph has it.
inline std::optional<char> character_of(uint64_t pattern) {
    for (int i = 0; i < 256; ++i) {
        const auto c = static_cast<unsigned char>((i + 32) % 256);  // the blank and ASCII first
        if (glyph_pattern(c) == pattern) return static_cast<char>(c);
    }
    return std::nullopt;
}

// count cells from (x, y), 8 pixels apart, as CP866; a cell that shows no glyph reads as '?'.
inline std::string graphics_text_at(const pc::IndexedImage& image, int x, int y, int count, int colour) {
    std::string text;
    for (int k = 0; k < count; ++k) text += character_of(cell_pattern(image, x + 8 * k, y, colour)).value_or('?');
    return text;
}

inline bool glyphs_match(const pc::IndexedImage& image, int x, int y, std::string_view text, int colour) {
    for (std::size_t k = 0; k < text.size(); ++k)
        if (cell_pattern(image, x + 8 * static_cast<int>(k), y, colour) != glyph_pattern(static_cast<unsigned char>(text[k])))
            return false;
    return true;
}

// Whether the CP866 text stands at (x, y) in the colour; the message shows what stands there.
inline ::testing::AssertionResult graphics_text_is(const pc::IndexedImage& image, int x, int y,
                                                   std::string_view text, int colour) {
    if (glyphs_match(image, x, y, text, colour)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "at (" << x << ", " << y << ") in colour " << colour << " stands \""
           << cp866::to_utf8(graphics_text_at(image, x, y, static_cast<int>(text.size()), colour)) << "\", not \""
           << cp866::to_utf8(std::string(text)) << "\"";
}

// The top-left corner of the first place (row by row, then across) where the text stands in the colour.
inline std::optional<std::pair<int, int>> find_graphics_text(const pc::IndexedImage& image, std::string_view text,
                                                             int colour) {
    if (text.empty()) return std::nullopt;
    for (int y = 0; y + 8 <= image.height; ++y)
        for (int x = 0; x + 8 * static_cast<int>(text.size()) <= image.width; ++x)
            if (glyphs_match(image, x, y, text, colour)) return std::make_pair(x, y);
    return std::nullopt;
}

}  // namespace pcrun_test
