/*
 * Checks a bitmap file's headers against its size and, once they are accepted, draws the pixels
 * row by row on the 16-colour screen. check_headers fills a Layout that the reading loop and
 * decode_row both work from; a refusal closes the file and is shown by tell before anything is
 * drawn. The loop also gathers colour counts, from which the picture's background colour is chosen
 * at the end.
 */
#include "dos/utils/kalmedra/bmp_reader.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_message_panels.h"
#include "dos/toolkit/screen_extent.h"
#include "dos/utils/kalmedra/display_modes.h"
#include "dos/utils/kalmedra/kalmedra_state.h"
#include "platform/dos/files.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"

namespace kalmedra {

namespace {

constexpr int headers_size = 14 + 40;
// Keeps the picture's last column and row within the int16_t fields of PicturePlace and the shorts
// of the drawing calls.
constexpr int32_t largest_side = 32767;

enum class Refusal { none, not_found, not_bmp, other_format };

void tell(Refusal refusal) {
    const char* const not_found[] = {" Файл не найден.  Нажмите клавишу "_cp866};
    const char* const not_bmp[] = {" Это не BMP-файл.  Нажмите клавишу "_cp866};
    const char* const other_format[] = {" Работа с BMP-файлами такого формата в данной версии"_cp866,
                                        " не предусмотрена.                   Нажмите клавишу "_cp866};
    const toolkit::ScreenExtent extent = toolkit::current_screen_extent();
    const int16_t mouse = toolkit::use_mouse;
    switch (refusal) {
    case Refusal::not_found:
        toolkit::graph_message_panel(0, not_found, 0, 0, 176, 120, 2, 0, 4, 14, mouse, extent);
        break;
    case Refusal::not_bmp:
        toolkit::graph_message_panel(0, not_bmp, 0, 0, 164, 120, 2, 0, 4, 14, mouse, extent);
        break;
    case Refusal::other_format:
        toolkit::graph_message_panel(0, other_format, 0, 1, 100, 120, 1, 0, 4, 14, mouse, extent);
        break;
    case Refusal::none:
        break;
    }
}

uint32_t u16(const uint8_t* at) { return static_cast<uint32_t>(at[0] | at[1] << 8); }
// Values are stored low byte first, so the bytes 28 00 00 00 (hex) read as 40. Joining unsigned
// halves keeps the shift by 16 free of signed overflow.
uint32_t u32(const uint8_t* at) { return u16(at) | u16(at + 2) << 16; }

// What the headers say, checked against the file's size.
struct Layout {
    int32_t width = 0, height = 0;
    int bits = 0;
    uint32_t data_offset = 0;
    int32_t y_resolution = 0;
    uint32_t row_bytes = 0;  // as stored: the pixels' bytes padded to a multiple of 4
};

Refusal check_headers(const uint8_t* h, uint64_t file_size, Layout& out) {
    if (h[0] != 'B' || h[1] != 'M' || u32(h + 14) != 40) return Refusal::not_bmp;
    const auto width = static_cast<int32_t>(u32(h + 18));
    const auto height = static_cast<int32_t>(u32(h + 22));
    const uint32_t bits = u16(h + 28);
    // Tested before the side limits, so a negative height, which marks a bitmap stored from the
    // top down, is reported as another format and not as a file that is no BMP.
    if ((bits != 1 && bits != 4 && bits != 8) || u32(h + 30) != 0 || height < 0) return Refusal::other_format;
    if (width <= 0 || width > largest_side || height == 0 || height > largest_side) return Refusal::not_bmp;
    out.width = width;
    out.height = height;
    out.bits = static_cast<int>(bits);
    out.data_offset = u32(h + 10);
    out.y_resolution = static_cast<int32_t>(u32(h + 42));
    // Rounds the row's bits up to whole 32-bit words: 10 pixels of 4 bits are 40 bits, (40 + 31) /
    // 32 = 2 words, 8 bytes. The limit on width keeps the product well inside 32 bits.
    out.row_bytes = (static_cast<uint32_t>(width) * bits + 31) / 32 * 4;
    if (out.data_offset < headers_size || out.data_offset > file_size) return Refusal::not_bmp;
    // Added in 64 bits, so that a large offset or height cannot wrap round and pass the test. An
    // accepted file is long enough for each row the loop will read.
    if (out.data_offset + static_cast<uint64_t>(out.row_bytes) * static_cast<uint64_t>(height) > file_size)
        return Refusal::not_bmp;
    return Refusal::none;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The screen colours of one stored row.
void decode_row(const uint8_t* row, const Layout& l, std::vector<uint8_t>& colours) {
    // Each result is 0 to 15, which the caller relies on when it uses the colours as indexes into
    // its 16 counters. The caller provides width entries in colours and row_bytes bytes in row.
    const bool invert = invert_colours != 0;
    for (int32_t x = 0; x < l.width; ++x) {
        uint8_t c = 0;
        switch (l.bits) {
        case 1:
            // The highest bit of a byte is its leftmost pixel: x = 0 shifts by 7, x = 7 by 0.
            c = (row[x / 8] >> (7 - x % 8)) & 1 ? 15 : 0;
            break;
        case 4:
            c = x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F;
            break;
        default:
            // The value 200 becomes colour 12, or 15 - 12 = 3 when colours are inverted.
            c = row[x] / 16;
            break;
        }
        if (invert && l.bits != 1) c = static_cast<uint8_t>(15 - c);
        colours[static_cast<std::size_t>(x)] = c;
    }
}

}  // namespace

int16_t read_bmp_to_screen(const char* name, PicturePlace* place, int16_t position_mode) {
    File file(dos::open_file(name, "rb"));
    struct stat st {};
    if (!file || fstat(fileno(file.get()), &st) != 0 || !S_ISREG(st.st_mode)) {
        // The file is closed first, so it is not held open while the panel waits for the user.
        file.reset();
        tell(Refusal::not_found);
        return 0;
    }
    std::array<uint8_t, headers_size> headers{};
    Layout layout;
    // Stays in force when the file is too short to hold both headers.
    Refusal refusal = Refusal::not_bmp;
    if (std::fread(headers.data(), 1, headers.size(), file.get()) == headers.size())
        refusal = check_headers(headers.data(), static_cast<uint64_t>(st.st_size), layout);
    if (refusal == Refusal::none && std::fseek(file.get(), static_cast<long>(layout.data_offset), SEEK_SET) != 0)
        refusal = Refusal::not_bmp;
    if (refusal != Refusal::none) {
        file.reset();
        tell(refusal);
        return 0;
    }

    // Accepted: only now may the screen change.
    if (adapter_class == adapter_class_vga || layout.height > 350 || layout.y_resolution == 2800) set_vga_mode();
    // Taken after the possible switch to VGA, because the placing and clipping below depend on
    // these limits.
    const int16_t max_x = toolkit::screen_max_x;
    const int16_t max_y = toolkit::screen_max_y;
    int32_t x_offset = 0;
    // With max_x 639 a picture 320 wide goes to 319 on the right or 159 in the middle. A picture
    // wider than max_x starts at 0 in each mode.
    if (position_mode != position_left && layout.width <= max_x)
        x_offset = position_mode == position_right ? max_x - layout.width : (max_x - layout.width) / 2;
    // With max_y 479 a height up to 450 is moved down by 28; from 451 on the picture starts at the
    // top.
    const int32_t y_offset = layout.height <= max_y && layout.height < max_y - 28 ? 28 : 0;

    std::array<uint32_t, 16> totals{};
    std::vector<uint8_t> row(layout.row_bytes);
    std::vector<uint8_t> colours(static_cast<std::size_t>(layout.width));
    const int32_t shown_width = std::min<int32_t>(layout.width, max_x + 1 - x_offset);
    // Bitmap rows are stored from the bottom up, so the first row read is the lowest one of the
    // picture.
    for (int32_t r = layout.height - 1; r >= 0; --r) {
        if (std::fread(row.data(), 1, row.size(), file.get()) != row.size()) break;
        decode_row(row.data(), layout, colours);
        uint8_t main = 0;
        if (layout.bits != 1) {
            std::array<uint32_t, 16> counts{};
            for (uint8_t c : colours) ++counts[c];
            // A tie keeps the lower colour number. One-bit pictures skip the count, so their lines
            // are drawn in black and their background is 0.
            for (uint8_t c = 1; c < 16; ++c)
                if (counts[c] > counts[main]) main = c;
            totals[main] += counts[main];
        }
        const int32_t y = y_offset + r;
        // Rows below the screen are still read and counted, which keeps the file position in step
        // and lets them weigh in the background.
        if (y > max_y) continue;
        graph::_setcolor(main);
        graph::_moveto(static_cast<short>(x_offset), static_cast<short>(y));
        graph::_lineto(static_cast<short>(x_offset + layout.width - 1), static_cast<short>(y));
        for (int32_t x = 0; x < shown_width; ++x) {
            // The line has already given these pixels their colour, so only the others need a call
            // each.
            if (colours[static_cast<std::size_t>(x)] == main) continue;
            graph::_setcolor(colours[static_cast<std::size_t>(x)]);
            graph::_setpixel(static_cast<short>(x_offset + x), static_cast<short>(y));
        }
    }

    int16_t background = 0;
    // Only each row's winning count was added: a row with 60 pixels of 7 and 40 of 1, then one
    // with 55 of 1 and 45 of 2, give 60 against 55, so 7 is chosen although 1 has 95 pixels.
    for (int16_t c = 1; c < 16; ++c)
        if (totals[static_cast<std::size_t>(c)] > totals[static_cast<std::size_t>(background)]) background = c;
    picture_background = background;
    *place = PicturePlace{0, 0, static_cast<int16_t>(layout.width - 1), static_cast<int16_t>(layout.height - 1),
                          static_cast<int16_t>(x_offset), static_cast<int16_t>(y_offset)};
    return 1;
}

}  // namespace kalmedra
