/*
 * Small BMP files are written into the test's folder, read onto the emulated screen with
 * read_bmp_to_screen, and judged by the pixels, the returned place and the global state. The
 * pattern functions link a stored value to the colour it should show, so the file maker and the
 * pixel check work from one formula. A read can switch the video mode and change globals such as
 * adapter_class and picture_background, so cases that depend on the earlier screen or mode set it
 * up again first. A refused file opens a panel that waits for a key; a scripted step looks at it
 * and presses Esc.
 */
#include "dos/utils/kalmedra/bmp_reader.h"

#include <QImage>

#include "dos/toolkit/context.h"
#include "dos/toolkit/screen_bmp.h"
#include "dos/utils/kalmedra/display_modes.h"
#include "dos/utils/kalmedra/kalmedra_state.h"
#include "dos/utils/kalmedra/tests/kalmedra_fixture.h"
#include "platform/pc/cp866.h"
#include "platform/pc/video.h"
#include "platform/screen/testing/graphics_text.h"

namespace {

using kalmedra::PicturePlace;
using kalmedra::read_bmp_to_screen;
using kalmedra_test::put16;
using kalmedra_test::put32;
using kalmedra_test::standard_bmp;

using BmpReader = KalmedraTest;

// The screen colour a test picture shows at (x, y): (3x + y) mod 16, white and black at 1 bit.
uint8_t pattern_colour(int x, int y, int bits) {
    // Neighbours differ in both directions: one column further adds 3 and one row further adds 1,
    // modulo 16. A picture shifted by a single pixel or row therefore fails the comparison, at 1
    // bit too, where the parity flips with either step.
    const auto c = static_cast<uint8_t>((3 * x + y) % 16);
    return bits == 1 ? (c & 1 ? 15 : 0) : c;
}
// The stored value of that colour: at 8 bits the colour is the value's high nibble.
uint8_t pattern_value(int x, int y, int bits) {
    const auto c = static_cast<uint8_t>((3 * x + y) % 16);
    // At 8 bits (1, 0) gives c = 3 and a low nibble of 7, so 55 (0x37) is stored and colour 3 has
    // to appear. The low nibble varies separately from c, so a reader that used it would be
    // caught.
    return bits == 8 ? static_cast<uint8_t>(16 * c + (7 * x + y) % 16) : bits == 1 ? (c & 1) : c;
}

TEST_F(BmpReader, StandardRowsReadPixelForPixelWhateverThePaddingStep) {
    constexpr int h = 6;
    // The widths fall around the four-byte row boundary. At 1 bit 31 pixels fit in 4 bytes while
    // 33 need 8; at 4 bits 101 pixels fill 50 and a half bytes, stored as 52.
    for (int bits : {1, 4, 8})
        for (int width : {1, 31, 33, 90, 100, 101}) {
            write("P.BMP", standard_bmp(width, h, bits, [bits](int x, int y) { return pattern_value(x, y, bits); }));
            // One file is read under five values of the global padding_step and must look the same
            // each time, because the row length of a standard file follows from width and bits
            // alone.
            for (int32_t step : {2, 4, 8, 16, 32}) {
                SCOPED_TRACE(testing::Message() << bits << " bits, width " << width << ", step " << step);
                // Without a fresh background the previous step's identical picture would still be
                // on the screen, and a read that drew nothing would pass.
                paint_background();
                kalmedra::padding_step = step;
                PicturePlace place;
                ASSERT_EQ(read_bmp_to_screen("P.BMP", &place, kalmedra::position_left), 1);
                // The corners in place are inclusive and count from the picture's own corner:
                // width 90 gives x2 = 89, and six rows give y2 = 5. The offsets say where that
                // corner stands on the screen.
                EXPECT_EQ((std::vector<int>{place.x1, place.y1, place.x2, place.y2, place.x_offset, place.y_offset}),
                          (std::vector<int>{0, 0, width - 1, h - 1, 0, 28}));
                int wrong = 0;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < width; ++x) wrong += pixel(x, 28 + y) != pattern_colour(x, y, bits);
                EXPECT_EQ(wrong, 0);
                // Nothing beside the picture.
                EXPECT_EQ(pixel(width, 30), background_at(width, 30));
                EXPECT_EQ(pixel(0, 27), background_at(0, 27));
                EXPECT_EQ(pixel(0, 28 + h), background_at(0, 28 + h));
            }
        }
    // A standard 1-bit file is far smaller than the 4-bit form's headers and palette.
    write("ONE.BMP", standard_bmp(1, 1, 1, [](int, int) { return 1; }));
    // 54 bytes of headers, 8 for two palette entries and one row padded to 4 bytes make 66; the
    // headers and palette of a 4-bit file alone take 118.
    EXPECT_EQ(file("ONE.BMP").size(), 66u);
    PicturePlace place;
    ASSERT_EQ(read_bmp_to_screen("ONE.BMP", &place, kalmedra::position_left), 1);
    EXPECT_EQ(pixel(0, 28), 15);
}

TEST_F(BmpReader, FilesOfOtherWritersRead) {
    // The toolkit's own file of a screen rectangle reads back to the same pixels.
    const std::vector<uint8_t> shown = screen();
    ASSERT_EQ(toolkit::write_screen_bmp("TK.BMP", true, {0, 28, 100, 60}, 639, 349), toolkit::BmpWriteResult::written);
    // `shown` keeps the pixels from before the clearing, so a match afterwards can come from the
    // file alone.
    graph::_clearscreen(graph::_GCLEARSCREEN);
    PicturePlace place;
    ASSERT_EQ(read_bmp_to_screen("TK.BMP", &place, kalmedra::position_left), 1);
    // The rectangle is 101 columns wide but is stored as 128, the next multiple of 32, hence x2 =
    // 127. Rows 28 to 60 are 33 rows, hence y2 = 32.
    EXPECT_EQ(place.x2, 127);
    EXPECT_EQ(place.y2, 32);
    int wrong = 0;
    for (int y = 28; y <= 60; ++y)
        for (int x = 0; x <= 127; ++x) wrong += pixel(x, y) != shown[static_cast<std::size_t>(y * 640 + x)];
    EXPECT_EQ(wrong, 0);

    // Qt's 1-bit and 8-bit files.
    struct Case {
        QImage::Format format;
        int bits;
    } cases[] = {{QImage::Format_Mono, 1}, {QImage::Format_Indexed8, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        constexpr int w = 45, h = 9;
        QImage image(w, h, c.format);
        QList<QRgb> table;
        // Entry 1 of this grey table is nearly black, yet a set bit at 1 bit is expected as white.
        // The expected colours follow the stored values and not the file's palette.
        for (int i = 0; i < (1 << c.bits); ++i) table.push_back(qRgb(i, i, i));
        image.setColorTable(table);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) image.setPixel(x, y, pattern_value(x, y, c.bits));
        const std::string name = "QT" + std::to_string(c.bits) + ".BMP";
        ASSERT_TRUE(image.save(QString::fromStdString((dir / name).string()), "BMP"));
        // Offset 28 holds the low byte of the bit count. The check makes sure that Qt saved the
        // depth this case is meant to test.
        ASSERT_EQ(file(name)[28], c.bits);
        paint_background();
        ASSERT_EQ(read_bmp_to_screen(name.c_str(), &place, kalmedra::position_left), 1);
        int wrong_pixels = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) wrong_pixels += pixel(x, 28 + y) != pattern_colour(x, y, c.bits);
        EXPECT_EQ(wrong_pixels, 0);
    }
}

TEST_F(BmpReader, PlacementAndScreen) {
    // 339 is 639 - 300 and 169 is half of that, rounded down; a width of 640 or 700 would give a
    // negative offset and starts at 0. Height 320 still starts at row 28, while 321 moves up to
    // row 0. A height of 400 or a stored resolution of 2800 brings VGA, and 2000 does not leave a
    // VGA screen that is already set.
    const struct Case {
        int width, height;
        uint32_t y_resolution;
        int16_t position;
        bool vga_before;
        int x_offset, y_offset;
        bool vga;
    } cases[] = {
        {300, 10, 2835, kalmedra::position_middle, false, 169, 28, false},
        {300, 10, 2835, kalmedra::position_right, false, 339, 28, false},
        {300, 10, 2835, kalmedra::position_left, false, 0, 28, false},
        {640, 10, 2835, kalmedra::position_right, false, 0, 28, false},
        {700, 10, 2835, kalmedra::position_middle, false, 0, 28, false},
        {300, 321, 2835, kalmedra::position_left, false, 0, 0, false},  // no room below the bar
        {300, 320, 2835, kalmedra::position_left, false, 0, 28, false},
        {300, 400, 2835, kalmedra::position_middle, false, 169, 28, true},  // higher than EGA
        {300, 10, 2800, kalmedra::position_middle, false, 169, 28, true},   // VGA's Y resolution
        {300, 10, 2000, kalmedra::position_middle, true, 169, 28, true},    // VGA stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " res " << c.y_resolution);
        // The mode and adapter_class are both put back, since an earlier case may have ended on
        // VGA and the EGA cases expect to start from EGA.
        set_mode(graph::_ERESCOLOR);
        kalmedra::adapter_class = kalmedra::adapter_class_ega;
        if (c.vga_before) {
            ASSERT_EQ(kalmedra::set_vga_mode(), 2);
        }
        write("P.BMP", standard_bmp(c.width, c.height, 4, [](int x, int) { return static_cast<uint8_t>(x % 16); },
                                    c.y_resolution));
        PicturePlace place;
        ASSERT_EQ(read_bmp_to_screen("P.BMP", &place, c.position), 1);
        EXPECT_EQ(place.x_offset, c.x_offset);
        EXPECT_EQ(place.y_offset, c.y_offset);
        EXPECT_EQ(kalmedra::adapter_class, c.vga ? 2 : 1);
        EXPECT_EQ(m().video.mode, c.vga ? pc::mode_vga_640x480 : pc::mode_ega_640x350);
        EXPECT_EQ(toolkit::screen_max_y, c.vga ? 479 : 349);
        // The picture's second column is colour 1; left of it the screen as it was (cleared by a switch).
        EXPECT_EQ(pixel(c.x_offset + 1, c.y_offset), 1);
        // At offset 0 there is no column to the left to look at.
        if (c.x_offset > 0) {
            EXPECT_EQ(pixel(c.x_offset - 1, c.y_offset), c.vga ? 0 : background_at(c.x_offset - 1, c.y_offset));
        }
    }
}

TEST_F(BmpReader, ColoursAndBackground) {
    PicturePlace place;
    // 1 bit: white and black whatever invert_colours says; 4 and 8 bits follow it.
    const struct Case {
        int bits;
        uint8_t value;
        // Inverting takes the colour from 15: the 4-bit value 1 shows as 14, and 0x35 is first
        // reduced to its high nibble 3 and then shows as 12.
        int16_t invert;
        uint8_t shown;
    } cases[] = {
        {1, 1, 0, 15}, {1, 0, 0, 0}, {1, 1, 1, 15}, {1, 0, 1, 0}, {4, 1, 0, 1}, {4, 1, 1, 14},
        {8, 0x35, 0, 3}, {8, 0x35, 1, 12}, {8, 0xFF, 0, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, value " << int(c.value) << ", invert " << c.invert);
        kalmedra::invert_colours = c.invert;
        write("C.BMP", standard_bmp(3, 2, c.bits, [&c](int, int) { return c.value; }));
        ASSERT_EQ(read_bmp_to_screen("C.BMP", &place, kalmedra::position_left), 1);
        EXPECT_EQ(pixel(1, 29), c.shown);
    }
    kalmedra::invert_colours = 0;

    // The background is the colour that fills most rows, counted in the rows' own most frequent colour
    // (6 of 10 pixels in colour 5 twice beat a row of colour 2, although 2 has more pixels); a tie
    // goes to the lower colour.
    const auto rows = [](std::vector<std::vector<uint8_t>> picture) {
        // The picture is captured by copy because the parameter is gone by the time standard_bmp
        // calls the returned function; a reference would dangle.
        return [picture](int x, int y) { return picture[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]; };
    };
    const std::vector<uint8_t> five_two = {5, 5, 5, 5, 5, 5, 2, 2, 2, 2};
    const std::vector<uint8_t> all_two(10, 2);
    write("B.BMP", standard_bmp(10, 3, 4, rows({five_two, five_two, all_two})));
    ASSERT_EQ(read_bmp_to_screen("B.BMP", &place, kalmedra::position_left), 1);
    // Colour 5 has 12 pixels and colour 2 has 18, so a plain count over the whole picture would
    // give 2.
    EXPECT_EQ(kalmedra::picture_background, 5);
    const std::vector<uint8_t> seven_three = {7, 7, 7, 7, 7, 7, 3, 3, 3, 3};
    const std::vector<uint8_t> three_seven = {3, 3, 3, 3, 3, 3, 7, 7, 7, 7};
    write("T.BMP", standard_bmp(10, 2, 4, rows({seven_three, three_seven})));
    ASSERT_EQ(read_bmp_to_screen("T.BMP", &place, kalmedra::position_left), 1);
    // Colours 7 and 3 lead one row each with six pixels. The answer 3 comes from the second row,
    // so the order of the rows does not decide the tie.
    EXPECT_EQ(kalmedra::picture_background, 3);
    // 1-bit rows count nothing: colour 0.
    write("M.BMP", standard_bmp(10, 2, 1, [](int, int) { return 1; }));
    ASSERT_EQ(read_bmp_to_screen("M.BMP", &place, kalmedra::position_left), 1);
    // The read before this one left 3, so 0 shows that the reader sets the value for a 1-bit
    // picture too.
    EXPECT_EQ(kalmedra::picture_background, 0);
}

TEST_F(BmpReader, RefusedFilesChangeNothing) {
    const std::string good = standard_bmp(100, 5, 4, [](int x, int y) { return static_cast<uint8_t>((x + y) % 16); });
    // Each change works on its own copy of the good file, so one damaged field is not carried into
    // the next case.
    const auto changed = [&good](std::function<void(std::string&)> change) {
        std::string b = good;
        change(b);
        return b;
    };
    const std::string not_found = " Файл не найден.  Нажмите клавишу "_cp866;
    const std::string not_bmp = " Это не BMP-файл.  Нажмите клавишу "_cp866;
    const std::string format = " Работа с BMP-файлами такого формата в данной версии"_cp866;
    const struct Case {
        const char* what;
        std::string bytes;  // empty: no such file
        // A reference to one of the three strings above, which therefore have to outlive the
        // table.
        const std::string& message;
        // x is the left edge of the area searched for the message and font_height the height of
        // its letters: 8 for the format message, 14 for the other two.
        int x, font_height;
    } cases[] = {
        {"missing", "", not_found, 176, 14},
        {"too short for its headers", good.substr(0, 40), not_bmp, 164, 14},
        {"no BM", changed([](std::string& b) { b[1] = 'A'; }), not_bmp, 164, 14},
        {"header size 12", changed([](std::string& b) { put32(b, 14, 12); }), not_bmp, 164, 14},
        // A format it cannot show, in a file that would have asked for VGA.
        {"24 bits", changed([](std::string& b) { put16(b, 28, 24); put32(b, 22, 400); put32(b, 42, 2800); }), format, 100, 8},
        {"16 bits", changed([](std::string& b) { put16(b, 28, 16); }), format, 100, 8},
        {"32 bits", changed([](std::string& b) { put16(b, 28, 32); }), format, 100, 8},
        {"RLE8", changed([](std::string& b) { put32(b, 30, 1); }), format, 100, 8},
        {"RLE4", changed([](std::string& b) { put32(b, 30, 2); }), format, 100, 8},
        {"bit fields", changed([](std::string& b) { put32(b, 30, 3); }), format, 100, 8},
        {"top-down", changed([](std::string& b) { put32(b, 22, static_cast<uint32_t>(-5)); }), format, 100, 8},
        {"width 0", changed([](std::string& b) { put32(b, 18, 0); }), not_bmp, 164, 14},
        {"height 0", changed([](std::string& b) { put32(b, 22, 0); }), not_bmp, 164, 14},
        {"negative width", changed([](std::string& b) { put32(b, 18, static_cast<uint32_t>(-100)); }), not_bmp, 164, 14},
        {"width 32768", changed([](std::string& b) { put32(b, 18, 32768); }), not_bmp, 164, 14},
        {"height 32768", changed([](std::string& b) { put32(b, 22, 32768); }), not_bmp, 164, 14},
        {"data inside the headers", changed([](std::string& b) { put32(b, 10, 20); }), not_bmp, 164, 14},
        {"data past the end", changed([](std::string& b) { put32(b, 10, 100000); }), not_bmp, 164, 14},
        {"last row cut short", good.substr(0, good.size() - 1), not_bmp, 164, 14},
        {"rows for a wider picture", changed([](std::string& b) { put32(b, 18, 200); }), not_bmp, 164, 14},
    };
    // The good file has 118 + 5 * 52 = 378 bytes. Its 100 pixels need 50 of the 52 bytes in a row,
    // so the copy that is one byte short lacks mere padding and is refused all the same. Width 200
    // would need 500 bytes of rows where 260 are present.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(dir / "R.BMP");
        if (!c.bytes.empty()) write("R.BMP", c.bytes);
        paint_background();
        const std::vector<uint8_t> before = screen();
        const int16_t picture_background = kalmedra::picture_background;
        bool shown = false;
        // The step runs while the reader waits in its panel. It has to look before it presses Esc,
        // since the panel is gone once the reader returns.
        play({act([&] {
            shown = pcrun_test::find_graphics_text(shot(c.x, 120, 480, 60), c.message, 14, c.font_height)
                        .has_value();
            press_now("Esc");
        })});
        PicturePlace place;
        EXPECT_EQ(read_bmp_to_screen("R.BMP", &place, kalmedra::position_middle), 0);
        EXPECT_TRUE(shown);
        EXPECT_EQ(screen(), before);
        // The 24-bit case asks for VGA by height and by resolution, so it fails here if the mode
        // is switched before the format is checked.
        EXPECT_EQ(m().video.mode, pc::mode_ega_640x350);
        EXPECT_EQ(kalmedra::adapter_class, 1);
        EXPECT_EQ(toolkit::screen_max_y, 349);
        EXPECT_EQ(kalmedra::picture_background, picture_background);
    }
}

}  // namespace
