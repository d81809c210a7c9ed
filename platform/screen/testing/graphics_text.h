// Test support: text that the graphics library's text output drew on a graphics page (opaque cells of
// 8 dots by the font height, glyph dots in the text colour on colour 0), read back from a dump.
#pragma once

#include <array>
#include <map>
#include <string>

#include "platform/pc/cp866.h"
#include "platform/pc/dump.h"
#include "platform/pc/fonts.h"

namespace pcrun_test {

namespace graphics_text_detail {

using Glyph = std::array<uint8_t, 16>;

inline Glyph glyph_of_code(int code, int height) {
    Glyph g{};
    const uint8_t* font = pc::font_of_height(height);
    for (int r = 0; r < height; ++r) g[static_cast<size_t>(r)] = font[code * height + r];
    return g;
}

// Each look of the font and the code that reads it: the lowest printable ASCII code that has it, so that
// look-alikes read as their Latin letter and blanks as blanks; else the lowest code.
inline const std::map<Glyph, char>& looks(int height) {
    static std::map<int, std::map<Glyph, char>> by_height;
    auto& m = by_height[height];
    if (m.empty()) {
        const auto take = [&](int code) { m[glyph_of_code(code, height)] = static_cast<char>(code); };
        for (int code = 255; code >= 127; --code) take(code);
        for (int code = 31; code >= 0; --code) take(code);
        for (int code = 126; code >= 32; --code) take(code);
    }
    return m;
}

inline Glyph glyph_at(const pc::IndexedImage& image, int row, int column, int height) {
    Glyph g{};
    const int x0 = (column - 1) * 8;
    const int y0 = (row - 1) * height;
    for (int r = 0; r < height; ++r)
        for (int j = 0; j < 8; ++j)
            if (x0 + j < image.width && y0 + r < image.height && image.at(x0 + j, y0 + r) != 0)
                g[static_cast<size_t>(r)] |= static_cast<uint8_t>(0x80 >> j);
    return g;
}

}  // namespace graphics_text_detail

// The characters of `count` cells from text cell (column, row), 1-based, as UTF-8; a cell that matches no
// glyph of the font of that height reads as '?'. Look-alike glyphs read as one code (see looks()).
inline std::string graphics_text(const pc::IndexedImage& image, int row, int column, int count, int height = 14) {
    const auto& looks = graphics_text_detail::looks(height);
    std::string cp866_text;
    for (int c = column; c < column + count; ++c) {
        const auto it = looks.find(graphics_text_detail::glyph_at(image, row, c, height));
        cp866_text += it == looks.end() ? '?' : it->second;
    }
    return cp866::to_utf8(cp866_text);
}

// A text (UTF-8) as graphics_text reads it back: each character as the code that reads its look.
inline std::string graphics_text_form(const std::string& utf8, int height = 14) {
    const auto& looks = graphics_text_detail::looks(height);
    std::string form;
    for (char c : cp866::from_utf8(utf8))
        form += looks.at(graphics_text_detail::glyph_of_code(static_cast<unsigned char>(c), height));
    return cp866::to_utf8(form);
}

// The colour of the dots of a cell, or -1 when it has none or more than one.
inline int graphics_text_colour(const pc::IndexedImage& image, int row, int column, int height = 14) {
    int colour = -1;
    for (int r = 0; r < height; ++r)
        for (int j = 0; j < 8; ++j) {
            const int c = image.at((column - 1) * 8 + j, (row - 1) * height + r);
            if (c == 0) continue;
            if (colour >= 0 && c != colour) return -1;
            colour = c;
        }
    return colour;
}

}  // namespace pcrun_test
