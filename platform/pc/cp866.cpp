/*
 * Converts between CP866 bytes and UTF-8 one character at a time, with to_unicode_table as the
 * mapping in both directions.
 */
#include "platform/pc/cp866.h"

namespace cp866 {

namespace {

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // Two bytes carry 11 bits: U+0410 gives D0 90.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string to_utf8(std::string_view cp866_text) {
    std::string out;
    // Two bytes a character suit Cyrillic; box-drawing characters take three, so the string may
    // still grow.
    out.reserve(cp866_text.size() * 2);
    for (unsigned char b : cp866_text) append_utf8(out, to_unicode_table[b]);
    return out;
}

std::string glyph_utf8(unsigned char code) {
    std::string out;
    append_utf8(out, code == 0 ? U' ' : to_unicode_table[code]);
    return out;
}

std::string from_utf8(std::string_view utf8_text) {
    std::string out;
    out.reserve(utf8_text.size());
    for (std::size_t i = 0; i < utf8_text.size();) {
        // decode_utf8 moves i on by at least one byte even on malformed input, which arrives as
        // U+FFFD and so becomes '?'.
        const int b = from_unicode(decode_utf8(utf8_text, i));
        out += b == not_in_cp866 ? '?' : static_cast<char>(b);
    }
    return out;
}

}  // namespace cp866
