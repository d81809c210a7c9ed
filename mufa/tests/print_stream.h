// The bytes the tutor's print of a screen region sends, worked out from a picture of the screen: for the
// tests to compare the printer's output with.
#pragma once

#include <string>

#include "platform/pc/dump.h"

// The bytes the print of a rectangle of the screen gives: a line feed, the line spacing, bands of 8 rows
// in ESC L bit images of the grey and bright dots, the last band with the rows left, and a line feed.
inline std::string expected_print(const pc::IndexedImage& im, int x1, int y1, int x2, int y2) {
    const auto dot = [&](int x, int y) { return y <= y2 && (im.at(x, y) == 7 || im.at(x, y) > 8); };
    std::string bytes = "\n\x1b\x33\x18";
    const auto band = [&](int y, int rows) {
        const int width = x2 - x1 + 1;
        bytes += "\x1bL";
        bytes += static_cast<char>(width % 256);
        bytes += static_cast<char>(width / 256);
        for (int x = x1; x <= x2; ++x) {
            int byte = 0;
            for (int j = 0; j < rows; ++j)
                if (dot(x, y + j)) byte += 128 >> j;
            bytes += static_cast<char>(byte);
        }
        bytes += "\r\n";
    };
    int y = y1;
    for (; y <= y2 - 7; y += 8) band(y, 8);
    const int rest = y2 - y + 1;
    bytes += "\x1b\x33";
    bytes += static_cast<char>(3 * rest);
    band(y, rest);
    return bytes + "\x1b\x33\x24\n";
}

