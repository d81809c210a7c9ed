/*
 * Turns a rectangle of the graphics screen into an uncompressed bitmap file. write_screen_bmp
 * opens the target, widens the rectangle, reads the pixels through the colour map into memory, and
 * then writes the header and the rows while a bar shows the progress. The widening to 32 pixels is
 * what the rest builds on: rows then fill whole 4-byte units in both the 4-bit and the 1-bit form,
 * so no padding is written and the size is a plain product. The file is committed only after the
 * last row.
 */
#include "dos/toolkit/screen_bmp.h"

#include <cstdio>
#include <vector>

#include "dos/toolkit/graph_saved_image.h"
#include "platform/dos/files.h"
#include "platform/graph/graph.h"

namespace toolkit {

int16_t bmp_colour_mode = 0;

int16_t bmp_colour_map(int16_t c) { return bmp_colour_map_in(bmp_colour_mode, c); }

int16_t bmp_colour_map_in(int16_t mode, int16_t c) {
    // Colours 0 to 6 are dark and 9 to 15 bright; the greys 7 and 8 are kept or swapped instead of
    // becoming black or white. Colour 4, for example, gives 11 inverted, 0 in black and white and
    // 15 in white and black.
    const bool dark = c <= 6;
    switch (mode) {
    case bmp_inverted:
        return c == 7 ? 8 : c == 8 ? 7 : static_cast<int16_t>(15 - c);
    case bmp_black_white:
        return c == 7 || c == 8 ? c : dark ? 0 : 15;
    case bmp_white_black:
        return c == 7 ? 8 : c == 8 ? 7 : dark ? 15 : 0;
    default:
        return c;
    }
}

ScreenRect bmp_round_width(ScreenRect r, int16_t max_x) {
    // With max_x 639, columns 0 to 99 become 0 to 127, and 600 to 639 become 576 to 639. x1 has no
    // stop at 0, so the result is sure to stay on the screen only if the rectangle starts on it
    // and max_x + 1 is a multiple of 32.
    while ((r.x2 - r.x1 + 1) % 32 != 0) {
        if (r.x2 < max_x)
            ++r.x2;
        else
            --r.x1;
    }
    return r;
}

namespace {

// Bitmap fields are stored low byte first, whatever the machine's own order: 0x1234 becomes 34 12.
void put16(uint8_t* at, uint32_t v) {
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
}

void put32(uint8_t* at, uint32_t v) {
    put16(at, v);
    put16(at + 2, v >> 16);
}

// The two headers of a picture of `bits` per pixel whose pixels start at Offset, after the palette.
template <std::size_t Offset>
std::array<uint8_t, Offset> bmp_header(int32_t width, int32_t height, int16_t bits, bool ega_lines) {
    // Starts as all zeros, so fields not set below read as zero; in the information header that
    // means no compression and the full number of colours for the bit depth.
    std::array<uint8_t, Offset> h{};
    h[0] = 'B';
    h[1] = 'M';
    // 8 / bits is the number of pixels in a byte. A 128 x 100 picture takes 118 + 12800 / 2 = 6518
    // bytes with 4 bits and 62 + 12800 / 8 = 1662 with 1 bit.
    put32(&h[2], static_cast<uint32_t>(static_cast<int32_t>(Offset) + width * height / (8 / bits)));
    put32(&h[10], Offset);
    put32(&h[14], 40);
    put32(&h[18], static_cast<uint32_t>(width));
    put32(&h[22], static_cast<uint32_t>(height));
    put16(&h[26], 1);
    put16(&h[28], static_cast<uint32_t>(bits));
    put32(&h[38], 2800);
    put32(&h[42], ega_lines ? 2000 : 2800);
    return h;
}

void put_palette(uint8_t* at, const BmpRgb* entries, std::size_t count) {
    // An entry takes four bytes, blue first; the fourth is not written and keeps the header's
    // zero.
    for (std::size_t i = 0; i < count; ++i) {
        at[4 * i] = entries[i].blue;
        at[4 * i + 1] = entries[i].green;
        at[4 * i + 2] = entries[i].red;
    }
}

}  // namespace

std::array<uint8_t, screen_bmp_data_offset> screen_bmp_header(int32_t width, int32_t height, bool ega_lines,
                                                              const BmpPalette& palette) {
    auto h = bmp_header<screen_bmp_data_offset>(width, height, 4, ega_lines);
    // The palette follows the 14 + 40 header bytes, and its 16 entries of 4 bytes end at 118,
    // where the pixels start.
    put_palette(&h[54], palette.data(), palette.size());
    return h;
}

std::array<uint8_t, screen_bmp_1bit_data_offset> screen_bmp_header_1bit(int32_t width, int32_t height,
                                                                        bool ega_lines) {
    auto h = bmp_header<screen_bmp_1bit_data_offset>(width, height, 1, ega_lines);
    const BmpRgb black_white[] = {{0, 0, 0}, {255, 255, 255}};
    put_palette(&h[54], black_white, 2);
    return h;
}

ScreenRect bmp_progress_strip(ScreenRect p, int16_t max_x, int16_t max_y) {
    ScreenRect s{p.x1, 0, p.x2, 2};
    // The bar goes to the bottom when the picture ends above the last five rows, or when it starts
    // too high to leave the top rows free.
    if (p.y2 < max_y - 4 || p.y1 < 5) {
        s.y1 = static_cast<int16_t>(max_y - 2);
        s.y2 = max_y;
    }
    // A full-height picture leaves room only at its sides. With max_x 639, a picture starting at
    // column 100 gets a bar over 0 to 99; one over columns 10 to 639 gets x1 = 640 and x2 = 639,
    // which means no bar.
    if (p.y1 < 2 && p.y2 >= max_y) {
        if (p.x1 < 2 && p.x2 >= max_x) return {static_cast<int16_t>(max_x / 2 + 15), max_y, max_x, max_y};
        if (p.x1 < 21) {
            s.x1 = static_cast<int16_t>(p.x2 + 1);
            s.x2 = max_x;
        } else {
            s.x1 = 0;
            s.x2 = static_cast<int16_t>(p.x1 - 1);
        }
    }
    return s;
}

namespace {

// The progress bar over a strip of the screen, whose image it puts back when it ends. Without memory
// for that image there is no bar.
class ProgressStrip {
public:
    explicit ProgressStrip(ScreenRect strip) : s_(strip) {
        // Leaving here keeps saved_ empty, which show() tests before it draws. The colour is saved
        // only once the image is held, since the destructor sets it back only after a successful
        // restore.
        if (s_.x2 < s_.x1 || !graph_image_save(saved_, s_.x1, s_.y1, s_.x2, s_.y2)) return;
        colour_ = graph::_getcolor();
        graph::_setcolor(1);
        graph::_rectangle(graph::_GFILLINTERIOR, s_.x1, s_.y1, s_.x1, s_.y2);
    }
    ~ProgressStrip() {
        if (graph_image_restore(saved_)) graph::_setcolor(colour_);
    }
    ProgressStrip(const ProgressStrip&) = delete;
    ProgressStrip& operator=(const ProgressStrip&) = delete;

    // `done` of `total` rows written: the bar reaches the strip's right end with the last row.
    void show(int done, int total) {
        if (!saved_.held()) return;
        // Multiplying before dividing keeps the steps fine: on a strip from 0 to 639, row 50 of
        // 100 gives 50 * 639 / 100 = 319. total must not be 0.
        const int x = s_.x1 + done * (s_.x2 - s_.x1) / total;
        graph::_setcolor(15);
        graph::_rectangle(graph::_GFILLINTERIOR, s_.x1, s_.y1, static_cast<short>(x), s_.y2);
    }

private:
    ScreenRect s_;
    SavedGraphImage saved_;
    short colour_ = 0;
};

// The rectangle's pixels as the file holds them: rows bottom-up; 4 bits: two pixels a byte, the left one
// high; 1 bit: eight a byte, the left one in bit 7, set where the map gives 1.
std::vector<uint8_t> picture_rows(ScreenRect r, const BmpWriteOptions& options) {
    const auto file_colour = [&options](int x, int y) {
        int16_t c = graph::_getpixel(static_cast<short>(x), static_cast<short>(y));
        // A reading outside 0 to 15 counts as colour 0 before the map is applied, so an inverting
        // map still turns it into 15.
        if (c < 0 || c > 15) c = 0;
        return options.colour_map(c);
    };
    const int per_byte = options.bits == 1 ? 8 : 2;
    std::vector<uint8_t> data;
    data.reserve(static_cast<std::size_t>((r.x2 - r.x1 + 1) / per_byte * (r.y2 - r.y1 + 1)));
    for (int y = r.y2; y >= r.y1; --y)
        for (int x = r.x1; x < r.x2; x += per_byte) {
            if (per_byte == 2) {
                // Colours 4 and 15 side by side give 16 * 4 + 15 = 0x4F.
                data.push_back(static_cast<uint8_t>(16 * (file_colour(x, y) & 0x0F) + (file_colour(x + 1, y) & 0x0F)));
                continue;
            }
            uint8_t byte = 0;
            for (int i = 0; i < 8; ++i)
                if (file_colour(x + i, y) == 1) byte = static_cast<uint8_t>(byte | 0x80 >> i);
            data.push_back(byte);
        }
    return data;
}

}  // namespace

BmpWriteResult write_screen_bmp(std::string_view dos_name, bool ega_lines, ScreenRect r, int16_t max_x,
                                int16_t max_y, const BmpWriteOptions& options) {
    dos::ReplacingFile file(dos_name);
    if (!file.stream()) return BmpWriteResult::cannot_create;
    // The bar is placed from the rectangle as it was passed, before widening. Without a placement
    // function, x2 = -1 lies left of x1 = 0 and ProgressStrip draws nothing.
    const ScreenRect strip = options.progress_strip ? options.progress_strip(r, max_x, max_y) : ScreenRect{0, 0, -1, 0};
    r = bmp_round_width(r, max_x);
    const int32_t width = r.x2 - r.x1 + 1;
    const int32_t height = r.y2 - r.y1 + 1;
    // Read before the bar is drawn, so that the bar never shows in the picture.
    const std::vector<uint8_t> data = picture_rows(r, options);
    ProgressStrip progress(strip);

    bool written = false;
    if (options.bits == 1) {
        const auto header = screen_bmp_header_1bit(width, height, ega_lines);
        written = std::fwrite(header.data(), 1, header.size(), file.stream()) == header.size();
    } else {
        const auto header = screen_bmp_header(width, height, ega_lines, *options.palette);
        written = std::fwrite(header.data(), 1, header.size(), file.stream()) == header.size();
    }
    // Relies on a height of at least 1 and on rows of equal length: 128 pixels take 64 bytes with
    // 4 bits and 16 with 1 bit.
    const std::size_t row_bytes = data.size() / static_cast<std::size_t>(height);
    for (int32_t row = 0; written && row < height; ++row) {
        written = std::fwrite(&data[static_cast<std::size_t>(row) * row_bytes], 1, row_bytes, file.stream()) == row_bytes;
        progress.show(row + 1, height);
    }
    // After a failed write commit is not called, so the old file is not replaced.
    return written && file.commit() ? BmpWriteResult::written : BmpWriteResult::write_failed;
}

}  // namespace toolkit
