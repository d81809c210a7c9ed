// Screen dumps of a machine, for tests and the headless runner: a text page as UTF-8 lines plus its
// attribute grid, a graphics page as an indexed PNG with the machine's 16-colour palette.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc {

struct Machine;

// The 25 rows of a text page (0 to 7) as UTF-8, decoded from CP866 (code 0 shows as a blank), 80
// characters each, every row ended by '\n'.
std::string text_page_utf8(const Machine& m, int page);
// The attribute bytes of a text page: 25 rows of 80 two-digit upper-case hex numbers, no separators,
// every row ended by '\n'.
std::string text_page_attributes(const Machine& m, int page);
// Writes the two above to text_path and attribute_path. False when a file cannot be written.
bool write_text_dump(const Machine& m, int page, const std::string& text_path, const std::string& attribute_path);

// Writes graphics page 0 or 1 as a 4-bit indexed PNG of 640 x the mode's height (480 outside the
// graphics modes) with the palette the registers give. False on a write error.
bool write_graphics_png(const Machine& m, int page, const std::string& path);

// The page being shown, in the form of the current mode: text gives base_path + ".txt" and ".attr",
// graphics base_path + ".png". While bright backgrounds are in force the ".attr" file ends with a 26th
// line "bright backgrounds" (else bit 7 of an attribute blinks).
bool dump_visible_page(const Machine& m, const std::string& base_path);

// An indexed PNG read back (tests compare dumps with it).
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // palette index per pixel, row by row
    std::vector<uint32_t> palette;  // 0xRRGGBB per entry
    uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
// False when the file is missing or not an indexed PNG.
bool read_indexed_png(const std::string& path, IndexedImage& image);

}  // namespace pc
