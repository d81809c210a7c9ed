// Code page 866: the character set of the DOS programs' texts, screens and files.
//
// The programs write their texts as UTF-8 literals with the suffix _cp866; the literal is converted to
// CP866 bytes while compiling, and a character that CP866 lacks is a compile error:
//
//     message_box(" Нехватает оперативной памяти "_cp866, ...);
//
// At run time the same table turns screen cells and host names back to UTF-8 and typed UTF-8 to CP866.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cp866 {

// Unicode code point of every CP866 byte. Codes 1 to 31 and 127 are the PC's graphic symbols, which is
// how the screen shows them; code 0 is U+0000.
inline constexpr std::array<char32_t, 256> to_unicode_table = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

inline constexpr int not_in_cp866 = -1;

// CP866 byte of a code point, or not_in_cp866. ASCII, control characters included, maps to itself, so
// that "\n" in a literal stays a line feed; the graphic symbols of codes 1 to 31 and 127 map to those codes.
constexpr int from_unicode(char32_t c) {
    if (c < 0x80) return static_cast<int>(c);
    for (int b = 1; b < 256; ++b)
        if (to_unicode_table[static_cast<std::size_t>(b)] == c) return b;
    return not_in_cp866;
}

// Decodes one UTF-8 sequence at s[i], advancing i; gives U+FFFD for a malformed sequence.
constexpr char32_t decode_utf8(std::string_view s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = extra == 0 ? b0 : extra == 1 ? (b0 & 0x1F) : extra == 2 ? (b0 & 0x0F) : (b0 & 0x07);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + static_cast<std::size_t>(k));
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return c;
}

// A string literal as a template argument, for the _cp866 literal operator.
template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    consteval Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
    }
    constexpr std::string_view view() const { return {bytes, N - 1}; }
};

template <Utf8Literal S>
consteval std::size_t encoded_length() {
    std::size_t n = 0;
    const auto s = S.view();
    for (std::size_t i = 0; i < s.size(); ++n) {
        if (from_unicode(decode_utf8(s, i)) == not_in_cp866) throw "character not in code page 866";
    }
    return n;
}

template <Utf8Literal S>
consteval auto encode_literal() {
    std::array<char, encoded_length<S>() + 1> out{};
    const auto s = S.view();
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) out[n++] = static_cast<char>(from_unicode(decode_utf8(s, i)));
    return out;
}

template <Utf8Literal S>
inline constexpr auto encoded_literal = encode_literal<S>();

// Run-time conversions. Characters CP866 lacks become '?'.
std::string to_utf8(std::string_view cp866_text);
std::string from_utf8(std::string_view utf8_text);
// UTF-8 of one CP866 byte; code 0 is shown as a blank, as on the screen.
std::string glyph_utf8(unsigned char code);

}  // namespace cp866

// "текст"_cp866: the CP866 bytes of a UTF-8 literal, NUL-terminated, in static storage.
template <cp866::Utf8Literal S>
constexpr const char* operator""_cp866() {
    return cp866::encoded_literal<S>.data();
}
