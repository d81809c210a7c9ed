/*
 * Turns the video state of a machine into strings and files: a text page becomes a character grid
 * and an attribute grid, a graphics page a palette PNG. dump_visible_page picks the form by the
 * current mode, and read_indexed_png loads a PNG back as palette indices. In both PNG functions
 * File owns the stream, while the libpng structs are destroyed by hand on each way out once they
 * exist.
 */
#include "platform/pc/dump.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <memory>

#include "platform/pc/cp866.h"
#include "platform/pc/machine.h"
#include "platform/pc/video.h"

namespace pc {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Gives the first cell of a page; a page number out of range falls back to page 0.
const uint8_t* text_page_data(const Machine& m, int page) {
    if (page < 0 || page >= text_page_count) page = 0;
    return m.video.text.data() + static_cast<std::size_t>(page) * text_page_bytes;
}

bool write_file(const std::string& path, const std::string& contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
    // Closing flushes the stream, so the state tested next also covers an error that shows up only
    // in the last write. A failed open leaves the state false too.
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

std::string text_page_utf8(const Machine& m, int page) {
    const uint8_t* cells = text_page_data(m, page);
    std::string out;
    out.reserve(text_page_rows * (text_columns * 2 + 1));
    for (int row = 0; row < text_page_rows; ++row) {
        // A row is 160 bytes, 80 cells of character then attribute: row 1, column 2 has its
        // character at 164 and its attribute at 165.
        for (int col = 0; col < text_columns; ++col) out += cp866::glyph_utf8(cells[row * 160 + col * 2]);
        out += '\n';
    }
    return out;
}

std::string text_page_attributes(const Machine& m, int page) {
    static constexpr char hex[] = "0123456789ABCDEF";
    const uint8_t* cells = text_page_data(m, page);
    std::string out;
    // Two digits a cell and the line feed make 161 characters a row, so here the reservation is
    // exact.
    out.reserve(text_page_rows * (text_columns * 2 + 1));
    for (int row = 0; row < text_page_rows; ++row) {
        for (int col = 0; col < text_columns; ++col) {
            const uint8_t a = cells[row * 160 + col * 2 + 1];
            out += hex[a >> 4];
            out += hex[a & 0x0F];
        }
        out += '\n';
    }
    return out;
}

bool write_text_dump(const Machine& m, int page, const std::string& text_path, const std::string& attribute_path) {
    // The attribute file is not attempted once the text file has failed.
    return write_file(text_path, text_page_utf8(m, page)) &&
           write_file(attribute_path, text_page_attributes(m, page));
}

bool write_graphics_png(const Machine& m, int page, const std::string& path) {
    const int height = graphics_mode(m.video) ? graphics_height(m.video) : graphics_max_height;
    const uint8_t* pixels = graphics_page(m.video, page);
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // An error in a later libpng call jumps back to this setjmp, which then returns non-zero, so
    // the cleanup below serves both cases. File closes the stream on return.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    // Depth 4 gives 16 possible indices, matching the 16 palette entries set below.
    png_set_IHDR(png, info, graphics_width, static_cast<png_uint_32>(height), 4, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int i = 0; i < 16; ++i) {
        const Rgb c = palette_rgb(m.video.palette[static_cast<std::size_t>(i)]);
        palette[i] = {c.r, c.g, c.b};
    }
    png_set_PLTE(png, info, palette, 16);
    png_write_info(png, info);
    png_set_packing(png);  // rows are given one byte a pixel
    for (int y = 0; y < height; ++y) {
        // libpng takes non-const rows; it does not write to them.
        png_write_row(png, const_cast<png_bytep>(pixels + static_cast<std::ptrdiff_t>(y) * graphics_width));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The stream is released from File so that it is closed once, here, where the result of fclose
    // can be seen: the last buffered bytes are written at this point and that can fail.
    std::FILE* f = file.release();
    return std::fclose(f) == 0;
}

bool dump_visible_page(const Machine& m, const std::string& base_path) {
    if (graphics_mode(m.video)) return write_graphics_png(m, m.video.visual_page, base_path + ".png");
    const std::string mark = m.video.bright_backgrounds != 0 ? "bright backgrounds\n" : "";
    return write_file(base_path + ".txt", text_page_utf8(m, m.video.visual_page)) &&
           write_file(base_path + ".attr", text_page_attributes(m, m.video.visual_page) + mark);
}

bool read_indexed_png(const std::string& path, IndexedImage& image) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // image is filled step by step, so after an error further down it may be partly changed
    // although the result is false.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    const bool indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
    // The loop below reads each row once, which would not do for an interlaced image with its
    // several passes.
    if (!indexed || png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // Depths 1, 2 and 4 are unpacked to one index a byte, so that a row takes exactly width bytes.
    // This has to be asked for before png_read_update_info, which puts the transformations into
    // effect.
    if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
    png_read_update_info(png, info);
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    image.palette.clear();
    for (int i = 0; i < count; ++i)
        image.palette.push_back(static_cast<uint32_t>(colours[i].red << 16 | colours[i].green << 8 | colours[i].blue));
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
    for (int y = 0; y < image.height; ++y)
        png_read_row(png, image.pixels.data() + static_cast<std::ptrdiff_t>(y) * image.width, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace pc
