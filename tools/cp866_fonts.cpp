// Build-time generator of the virtual PC's CP866 bitmap fonts.
//
//     cp866_fonts OUTPUT.cpp FONT8.psf.gz FONT14.psf.gz FONT16.psf.gz
//
// Reads three 8-dot-wide console fonts (PSF 1 or 2, gzip-compressed or plain, with a Unicode table), picks
// for every CP866 code the glyph of its Unicode character (codes 1 to 31 and 127 are the PC's graphic
// symbols) and writes the tables font_8x8, font_8x14 and font_8x16 of platform/pc/fonts.h: one byte per dot
// row, bit 7 leftmost, glyph c at c x height. A character a font lacks takes the nearest glyph it has (a
// look-alike, or the same character from the font of the nearest height); code 0 is blank. Any other gap
// is an error, so that a font that does not fit fails the build.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/pc/cp866.h"

namespace {

struct PsfFont {
    int height = 0;
    int width = 0;
    int bytes_per_glyph = 0;
    std::vector<uint8_t> glyphs;
    std::map<char32_t, int> glyph_of;  // first glyph that the Unicode table gives for a code point
};

bool read_gzip_file(const std::string& path, std::vector<uint8_t>& out) {
    gzFile f = gzopen(path.c_str(), "rb");  // reads plain files as they are
    if (!f) return false;
    std::array<uint8_t, 65536> buffer{};
    for (;;) {
        const int n = gzread(f, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (n < 0) {
            gzclose(f);
            return false;
        }
        if (n == 0) break;
        out.insert(out.end(), buffer.begin(), buffer.begin() + n);
    }
    return gzclose(f) == Z_OK;
}

uint32_t le32(const std::vector<uint8_t>& d, std::size_t at) {
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<uint32_t>(d[at + 3]) << 24);
}

// PSF 1: 2-byte magic, mode, height; 256 or 512 glyphs of 8 dots; Unicode table of 16-bit code points,
// each glyph's list ended by 0xFFFF, sequences (after 0xFFFE) ignored.
bool parse_psf1(const std::vector<uint8_t>& d, PsfFont& font, std::string& error) {
    const int mode = d[2];
    font.height = d[3];
    font.width = 8;
    font.bytes_per_glyph = font.height;
    const int count = (mode & 0x01) ? 512 : 256;
    const std::size_t table_start = 4 + static_cast<std::size_t>(count) * font.height;
    if (font.height == 0 || d.size() < table_start) {
        error = "truncated PSF 1 glyphs";
        return false;
    }
    font.glyphs.assign(d.begin() + 4, d.begin() + static_cast<std::ptrdiff_t>(table_start));
    if (!(mode & 0x02)) {
        error = "PSF 1 font without a Unicode table";
        return false;
    }
    std::size_t at = table_start;
    for (int glyph = 0; glyph < count; ++glyph) {
        bool in_sequence = false;
        for (;;) {
            if (at + 2 > d.size()) {
                error = "truncated PSF 1 Unicode table";
                return false;
            }
            const char32_t u = d[at] | (d[at + 1] << 8);
            at += 2;
            if (u == 0xFFFF) break;
            if (u == 0xFFFE) {
                in_sequence = true;
                continue;
            }
            if (!in_sequence) font.glyph_of.emplace(u, glyph);
        }
    }
    return true;
}

// PSF 2: 32-byte header, glyphs, and a UTF-8 Unicode table (0xFE starts a sequence, 0xFF ends a glyph).
bool parse_psf2(const std::vector<uint8_t>& d, PsfFont& font, std::string& error) {
    if (d.size() < 32) {
        error = "truncated PSF 2 header";
        return false;
    }
    const uint32_t header_size = le32(d, 8);
    const uint32_t flags = le32(d, 12);
    const uint32_t count = le32(d, 16);
    const uint32_t bytes_per_glyph = le32(d, 20);
    font.height = static_cast<int>(le32(d, 24));
    font.width = static_cast<int>(le32(d, 28));
    font.bytes_per_glyph = static_cast<int>(bytes_per_glyph);
    const uint64_t table_start = header_size + static_cast<uint64_t>(count) * bytes_per_glyph;
    if (count == 0 || count > 65536 || bytes_per_glyph == 0 || bytes_per_glyph > 4096 || table_start > d.size()) {
        error = "bad PSF 2 glyph block";
        return false;
    }
    font.glyphs.assign(d.begin() + header_size, d.begin() + static_cast<std::ptrdiff_t>(table_start));
    if (!(flags & 0x01)) {
        error = "PSF 2 font without a Unicode table";
        return false;
    }
    std::size_t at = table_start;
    for (uint32_t glyph = 0; glyph < count && at < d.size(); ++glyph) {
        bool in_sequence = false;
        while (at < d.size() && d[at] != 0xFF) {
            if (d[at] == 0xFE) {
                in_sequence = true;
                ++at;
                continue;
            }
            const std::string_view rest(reinterpret_cast<const char*>(d.data()) + at, d.size() - at);
            std::size_t i = 0;
            const char32_t u = cp866::decode_utf8(rest, i);
            at += i;
            if (!in_sequence && u != 0xFFFD) font.glyph_of.emplace(u, static_cast<int>(glyph));
        }
        ++at;  // the 0xFF
    }
    return true;
}

bool load_font(const std::string& path, PsfFont& font, std::string& error) {
    std::vector<uint8_t> data;
    if (!read_gzip_file(path, data)) {
        error = "cannot read";
        return false;
    }
    if (data.size() >= 4 && data[0] == 0x36 && data[1] == 0x04) return parse_psf1(data, font, error);
    if (data.size() >= 4 && le32(data, 0) == 0x864AB572) return parse_psf2(data, font, error);
    error = "not a PSF font";
    return false;
}

// Look-alikes for characters that some console fonts lack, best first.
const std::map<char32_t, std::vector<char32_t>> substitutes = {
    {0x25BA, {0x25B6, 0x25B8, U'>'}},          // ► black right-pointing pointer
    {0x25C4, {0x25C0, 0x25C2, U'<'}},          // ◄ black left-pointing pointer
    {0x263A, {0x263B, U'o'}},                  // ☺
    {0x263B, {0x263A, U'o'}},                  // ☻
    {0x2665, {0x2661, U'v'}},                  // ♥
    {0x2666, {0x25C6, 0x2662, U'*'}},          // ♦
    {0x2663, {0x2667, U'*'}},                  // ♣
    {0x2660, {0x2664, U'*'}},                  // ♠
    {0x2022, {0x00B7, 0x2219, U'.'}},          // •
    {0x25D8, {0x2588, 0x25A0}},                // ◘
    {0x25CB, {0x25EF, U'o'}},                  // ○
    {0x25D9, {0x2588, 0x25A0}},                // ◙
    {0x2642, {U'o'}},                          // ♂
    {0x2640, {U'o'}},                          // ♀
    {0x266A, {0x266B, U'd'}},                  // ♪
    {0x266B, {0x266A, U'd'}},                  // ♫
    {0x263C, {0x00A4, U'*'}},                  // ☼
    {0x2195, {0x2191, U'|'}},                  // ↕
    {0x203C, {U'!'}},                          // ‼
    {0x25AC, {0x2584, U'_'}},                  // ▬
    {0x21A8, {0x2195, 0x2191, U'|'}},          // ↨
    {0x221F, {0x2514, 0x00AC, U'L'}},          // ∟
    {0x2194, {0x2192, U'-'}},                  // ↔
    {0x25B2, {0x2191, U'^'}},                  // ▲
    {0x25BC, {0x2193, U'v'}},                  // ▼
    {0x2302, {0x25B2, U'^'}},                  // ⌂
    {0x2593, {0x2592, 0x2588}},                // ▓
    {0x2584, {0x2583, 0x2582}},                // ▄
    {0x2580, {0x2594, 0x2581}},                // ▀
    {0x258C, {0x258D, 0x258B}},                // ▌
    {0x2590, {0x2595, 0x258C}},                // ▐
    {0x00A0, {U' '}},                          // no-break space
    {0x2219, {0x00B7, 0x2022, U'.'}},          // ∙
    {0x00A4, {0x263C, U'*'}},                  // ¤
};

bool blank_glyph(const PsfFont& font, int glyph) {
    const auto from = font.glyphs.begin() + static_cast<std::ptrdiff_t>(glyph) * font.bytes_per_glyph;
    return std::all_of(from, from + font.bytes_per_glyph, [](uint8_t b) { return b == 0; });
}

// Glyph of a code point in the font, or -1. A blank glyph for a visible character counts as missing.
int find_glyph(const PsfFont& font, char32_t u) {
    const bool visible = u != U' ' && u != 0x00A0;
    auto usable = [&](char32_t c) {
        const auto it = font.glyph_of.find(c);
        return it != font.glyph_of.end() && !(visible && blank_glyph(font, it->second)) ? it->second : -1;
    };
    if (const int g = usable(u); g >= 0) return g;
    if (auto s = substitutes.find(u); s != substitutes.end())
        for (char32_t alternative : s->second)
            if (const int g = usable(alternative); g >= 0) return g;
    return -1;
}

bool check_font(const PsfFont& font, int height, std::string& error) {
    if (font.height == height && font.width == 8 && font.bytes_per_glyph == height) return true;
    error = "expected an 8 x " + std::to_string(height) + " font, found " + std::to_string(font.width) + " x " +
            std::to_string(font.height);
    return false;
}

// The CP866 table of fonts[index]. A character the font lacks even in a look-alike is taken from the
// font of the nearest height, its rows stretched or shrunk to this height.
bool build_table(const std::array<PsfFont, 3>& fonts, std::size_t index, std::vector<uint8_t>& table,
                 std::string& error) {
    const PsfFont& font = fonts[index];
    const int height = font.height;
    table.assign(256 * static_cast<std::size_t>(height), 0);
    for (int code = 1; code < 256; ++code) {
        const char32_t u = cp866::to_unicode_table[static_cast<std::size_t>(code)];
        uint8_t* to = table.data() + static_cast<std::ptrdiff_t>(code) * height;
        if (const int glyph = find_glyph(font, u); glyph >= 0) {
            std::copy_n(font.glyphs.begin() + static_cast<std::ptrdiff_t>(glyph) * height, height, to);
            continue;
        }
        const PsfFont* other = nullptr;
        int other_glyph = -1;
        for (std::size_t k = 0; k < fonts.size(); ++k) {
            if (k == index) continue;
            const int g = find_glyph(fonts[k], u);
            if (g >= 0 && (!other || std::abs(fonts[k].height - height) < std::abs(other->height - height))) {
                other = &fonts[k];
                other_glyph = g;
            }
        }
        if (!other) {
            char text[64];
            std::snprintf(text, sizeof text, "no glyph for CP866 code %d (U+%04X)", code, static_cast<unsigned>(u));
            error = text;
            return false;
        }
        const uint8_t* from = other->glyphs.data() + static_cast<std::ptrdiff_t>(other_glyph) * other->height;
        for (int r = 0; r < height; ++r) to[r] = from[(r * other->height + other->height / 2) / height];
    }
    return true;
}

void write_table(std::ofstream& out, const char* name, const std::vector<uint8_t>& table, int height) {
    out << "const std::array<uint8_t, " << table.size() << "> " << name << " = {\n";
    for (std::size_t code = 0; code < 256; ++code) {
        out << "   ";
        for (int r = 0; r < height; ++r) {
            char hex[8];
            std::snprintf(hex, sizeof hex, " 0x%02X,", table[code * static_cast<std::size_t>(height) + r]);
            out << hex;
        }
        out << "  // " << code << "\n";
    }
    out << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp FONT8.psf.gz FONT14.psf.gz FONT16.psf.gz\n", argv[0]);
        return 2;
    }
    constexpr std::array<int, 3> heights = {8, 14, 16};
    constexpr std::array<const char*, 3> names = {"font_8x8", "font_8x14", "font_8x16"};
    std::array<PsfFont, 3> fonts;
    std::array<std::vector<uint8_t>, 3> tables;
    for (std::size_t i = 0; i < 3; ++i) {
        std::string error;
        if (!load_font(argv[i + 2], fonts[i], error) || !check_font(fonts[i], heights[i], error)) {
            std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[i + 2], error.c_str());
            return 1;
        }
    }
    for (std::size_t i = 0; i < 3; ++i) {
        std::string error;
        if (!build_table(fonts, i, tables[i], error)) {
            std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[i + 2], error.c_str());
            return 1;
        }
    }
    const std::string output = argv[1];
    const std::string temporary = output + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << "// Generated at build time by tools/cp866_fonts from the system's console fonts; do not edit.\n"
               "#include \"platform/pc/fonts.h\"\n\nnamespace pc {\n\n";
        for (std::size_t i = 0; i < 3; ++i) write_table(out, names[i], tables[i], heights[i]);
        out << "}  // namespace pc\n";
        out.close();
        if (!out) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], temporary.c_str());
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), output.c_str()) != 0) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], output.c_str());
        return 1;
    }
    return 0;
}
