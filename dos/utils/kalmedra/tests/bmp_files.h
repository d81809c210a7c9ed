// BMP files for kalmedra's tests, written by a small writer of the tests' own, and the fields read back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace kalmedra_test {

inline void put16(std::string& b, std::size_t at, uint32_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8 & 0xFF);
}
inline void put32(std::string& b, std::size_t at, uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}
inline uint32_t get32(const std::string& b, std::size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// A standard bitmap of 1, 4 or 8 bits: the headers, a grey palette of 2^bits entries, then the rows
// bottom-up, each padded to a multiple of 4 bytes. value(x, y) is the pixel value, y counted from the top.
inline std::string standard_bmp(int width, int height, int bits, const std::function<uint8_t(int, int)>& value,
                                uint32_t y_resolution = 2835) {
    const std::size_t colours = std::size_t{1} << bits;
    const std::size_t offset = 54 + 4 * colours;
    const std::size_t row_bytes = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    std::string b(offset + row_bytes * static_cast<std::size_t>(height), '\0');
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<uint32_t>(b.size()));
    put32(b, 10, static_cast<uint32_t>(offset));
    put32(b, 14, 40);
    put32(b, 18, static_cast<uint32_t>(width));
    put32(b, 22, static_cast<uint32_t>(height));
    put16(b, 26, 1);
    put16(b, 28, static_cast<uint32_t>(bits));
    put32(b, 38, 2835);
    put32(b, 42, y_resolution);
    for (std::size_t i = 0; i < colours; ++i) {
        const auto grey = static_cast<char>(i * 255 / (colours - 1));
        b[54 + 4 * i] = b[55 + 4 * i] = b[56 + 4 * i] = grey;
    }
    for (int y = 0; y < height; ++y) {
        const std::size_t row = offset + row_bytes * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const uint8_t v = value(x, y);
            auto& byte = reinterpret_cast<uint8_t&>(b[row + static_cast<std::size_t>(x * bits / 8)]);
            if (bits == 8)
                byte = v;
            else if (bits == 4)
                byte = static_cast<uint8_t>(byte | (x % 2 == 0 ? v << 4 : v));
            else if (v & 1)
                byte = static_cast<uint8_t>(byte | 0x80 >> (x % 8));
        }
    }
    return b;
}

}  // namespace kalmedra_test
