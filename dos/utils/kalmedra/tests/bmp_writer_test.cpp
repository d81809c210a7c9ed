/*
 * Rectangles of the emulated screen are saved with write_bmp_from_screen, and the files are
 * checked at fixed header offsets, through Qt's decoder and by reading them back. Keys queued
 * before a call answer its panels in order, so a key list has to match the panels that open; a key
 * left over shows in key_waiting. The chosen colour mode and shades stay in globals that
 * bmp_colour_map uses, so a file has to be compared before the next write changes them. Other
 * tests record the panels through the toolkit's hooks or inject write faults.
 */
#include "dos/utils/kalmedra/bmp_writer.h"

#include <QImage>

#include "dos/toolkit/context.h"
#include "dos/toolkit/screen_bmp.h"
#include "dos/utils/kalmedra/bmp_reader.h"
#include "dos/utils/kalmedra/display_modes.h"
#include "dos/utils/kalmedra/kalmedra_state.h"
#include "dos/utils/kalmedra/tests/kalmedra_fixture.h"
#include "platform/dos/testing/write_fault_cases.h"
#include "platform/pc/cp866.h"
#include "platform/pc/keyboard.h"
#include "dos/toolkit/hooks.h"
#include "platform/pc/timer.h"
#include "platform/screen/testing/graphics_text.h"
#include "zeltra/viewers/panels/plain_panels.h"

namespace {

using kalmedra::write_bmp_from_screen;
using kalmedra_test::get32;

// Both helpers take a copy of the screen with 640 bytes to a row and an inclusive rectangle. The
// writer widens to a multiple of 32 columns, so a call for columns 0 to 299 is compared with 0 to
// 319.
class BmpWriter : public KalmedraTest {
protected:
    // The file decoded by Qt matches the screen rectangle `shown` through kalmedra's colour map: the
    // 16-colour palette with grey 170, or black and white.
    void expect_decoded(const std::string& name, const std::vector<uint8_t>& shown, toolkit::ScreenRect r) const {
        const QImage image(QString::fromStdString((dir / name).string()));
        ASSERT_FALSE(image.isNull());
        ASSERT_EQ(image.width(), r.x2 - r.x1 + 1);
        ASSERT_EQ(image.height(), r.y2 - r.y1 + 1);
        int wrong = 0;
        for (int y = r.y1; y <= r.y2; ++y)
            for (int x = r.x1; x <= r.x2; ++x) {
                const int16_t c = kalmedra::bmp_colour_map(shown[static_cast<std::size_t>(y * 640 + x)]);
                toolkit::BmpRgb rgb = toolkit::screen_bmp_palette_grey170[static_cast<std::size_t>(c)];
                // Without shades the map gives 0 or 1, which are indexes into the two-colour
                // palette and not screen colours, so the 16-colour entry chosen above is replaced.
                if (kalmedra::bmp_without_shades) rgb = c == 1 ? toolkit::BmpRgb{255, 255, 255} : toolkit::BmpRgb{0, 0, 0};
                wrong += image.pixel(x - r.x1, y - r.y1) != qRgb(rgb.red, rgb.green, rgb.blue);
            }
        EXPECT_EQ(wrong, 0);
    }
    // The file read back onto a cleared screen at the left shows `shown` through the map (two colours
    // as 15 and 0).
    static void expect_read_back(const char* name, const std::vector<uint8_t>& shown, toolkit::ScreenRect r) {
        graph::_clearscreen(graph::_GCLEARSCREEN);
        kalmedra::PicturePlace place;
        ASSERT_EQ(kalmedra::read_bmp_to_screen(name, &place, kalmedra::position_left), 1);
        // The loop compares rows at their old height on the screen, which works if the reader puts
        // the picture's first row at r.y1. Columns are moved to 0 because the picture is placed at
        // the left.
        ASSERT_EQ(place.y_offset, r.y1);
        int wrong = 0;
        for (int y = r.y1; y <= r.y2; ++y)
            for (int x = r.x1; x <= r.x2; ++x) {
                const int16_t c = kalmedra::bmp_colour_map(shown[static_cast<std::size_t>(y * 640 + x)]);
                wrong += pixel(x - r.x1, y) != (kalmedra::bmp_without_shades ? (c == 1 ? 15 : 0) : c);
            }
        EXPECT_EQ(wrong, 0);
    }
};

TEST_F(BmpWriter, ColourMapWithAndWithoutShades) {
    const struct Case {
        int16_t mode, without_shades;
        // Mode 2 gives 15 - c. Mode 3 keeps the greys 7 and 8 and sends lower colours to 0 and
        // higher ones to 15; without shades 7 becomes 1 and 8 becomes 0. Mode 4 is the reverse of
        // mode 3: colour 7 gives 8 with shades, and 0 without them.
        std::vector<int> map;  // of the colours 0 to 15
    } cases[] = {
        {0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {1, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {2, 0, {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {3, 0, {0, 0, 0, 0, 0, 0, 0, 7, 8, 15, 15, 15, 15, 15, 15, 15}},
        {3, 1, {0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1}},
        {4, 0, {15, 15, 15, 15, 15, 15, 15, 8, 7, 0, 0, 0, 0, 0, 0, 0}},
        {4, 1, {1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        kalmedra::bmp_colour_mode = c.mode;
        kalmedra::bmp_without_shades = c.without_shades;
        std::vector<int> map;
        for (int16_t colour = 0; colour < 16; ++colour) map.push_back(kalmedra::bmp_colour_map(colour));
        EXPECT_EQ(map, c.map) << c.mode << " " << c.without_shades;
    }
}

TEST_F(BmpWriter, SixteenColourFormWithGrey170ReadsBack) {
    const std::vector<uint8_t> shown = screen();
    keys({"Enter"});  // " Как на экране ", offered first
    ASSERT_EQ(write_bmp_from_screen(kalmedra::write_same_file, "PIC.BMP", 0, 28, 299, 127), 1);
    EXPECT_FALSE(bios::key_waiting());
    EXPECT_EQ(screen(), shown);  // every panel closed again
    EXPECT_EQ(kalmedra::bmp_colour_mode, 1);
    const std::string b = file("PIC.BMP");
    // 300 columns are stored as 320, at two pixels to a byte, after 54 bytes of headers and 64 of
    // palette: 118 + 16000 = 16118.
    ASSERT_EQ(b.size(), 118u + 320 * 100 / 2);
    EXPECT_EQ(get32(b, 10), 118u);
    EXPECT_EQ(b[28], 4);
    // This value also matters when the file is read: 2000 lets the reader stay on the EGA screen,
    // whereas 2800 would make it switch to VGA.
    EXPECT_EQ(get32(b, 42), 2000u);  // EGA
    EXPECT_EQ(get32(b, 54 + 4 * 7), 0xAAAAAAu);
    EXPECT_EQ(get32(b, 54 + 4 * 8), 0x202020u);
    expect_decoded("PIC.BMP", shown, {0, 28, 319, 127});
    expect_read_back("PIC.BMP", shown, {0, 28, 319, 127});

    // On VGA the Y resolution is VGA's.
    ASSERT_EQ(kalmedra::set_vga_mode(), 2);
    keys({"Enter"});
    ASSERT_EQ(write_bmp_from_screen(kalmedra::write_same_file, "VGA.BMP", 0, 28, 31, 40), 1);
    EXPECT_EQ(get32(file("VGA.BMP"), 42), 2800u);
}

TEST_F(BmpWriter, TwoColourForm) {
    const std::vector<uint8_t> shown = screen();
    // " Черно-белые ", then "Без оттенков".
    keys({"Down", "Down", "Enter", "Down", "Enter"});
    ASSERT_EQ(write_bmp_from_screen(kalmedra::write_same_file, "BW.BMP", 0, 28, 299, 127), 1);
    EXPECT_FALSE(bios::key_waiting());
    EXPECT_EQ(screen(), shown);
    EXPECT_EQ(kalmedra::bmp_colour_mode, 3);
    EXPECT_EQ(kalmedra::bmp_without_shades, 1);
    const std::string b = file("BW.BMP");
    // The headers and two palette entries take 62 bytes, and 100 rows of 320 / 8 = 40 bytes add
    // 4000.
    ASSERT_EQ(b.size(), 4062u);
    EXPECT_EQ(get32(b, 2), 4062u);
    EXPECT_EQ(get32(b, 10), 62u);
    EXPECT_EQ(b[28], 1);
    EXPECT_EQ(get32(b, 54), 0u);
    EXPECT_EQ(get32(b, 58), 0xFFFFFFu);
    expect_decoded("BW.BMP", shown, {0, 28, 319, 127});
    expect_read_back("BW.BMP", shown, {0, 28, 319, 127});

    // Both choices are offered again; " Бело-черные " with its shades is the 4-bit form.
    paint_background();
    // The choosers open on the last choices, mode 3 without shades, so Down reaches mode 4 and Up
    // goes back to the shades.
    keys({"Down", "Enter", "Up", "Enter"});
    ASSERT_EQ(write_bmp_from_screen(kalmedra::write_same_file, "WB.BMP", 0, 28, 299, 127), 1);
    EXPECT_EQ(kalmedra::bmp_colour_mode, 4);
    EXPECT_EQ(kalmedra::bmp_without_shades, 0);
    EXPECT_EQ(file("WB.BMP").size(), 118u + 320 * 100 / 2);
    expect_decoded("WB.BMP", screen(), {0, 28, 319, 127});
    // A mode without the second column takes shades.
    kalmedra::bmp_without_shades = 1;
    // From mode 4 two steps up reach mode 2. A single Enter is enough, as no second column opens,
    // and the 1 set beforehand has to become 0.
    keys({"Up", "Up", "Enter"});
    ASSERT_EQ(write_bmp_from_screen(kalmedra::write_same_file, "INV.BMP", 0, 28, 31, 40), 1);
    EXPECT_EQ(kalmedra::bmp_colour_mode, 2);
    EXPECT_EQ(kalmedra::bmp_without_shades, 0);
    EXPECT_EQ(file("INV.BMP")[28], 4);
}

// The panels the writer opens, with how many ticks each stayed open.
struct ShownPanel {
    std::string text;
    int x, y;
    uint32_t ticks;
};
std::vector<ShownPanel> shown_panels;
// One variable serves for the panel opened last, so the times are right as long as a timed panel
// is closed before another opens.
uint32_t opened_at = 0;

int16_t recording_panel(int16_t no_wait, const char* const* lines, int16_t first, int16_t last, int16_t x, int16_t y,
                        int16_t font_size, int16_t depth, int16_t panel_colour, int16_t text_colour, int16_t mouse,
                        uint32_t extent) {
    // The text is copied into a string, so the record does not depend on how long the caller's
    // lines live. The ticks stay 0 until the panel is closed.
    shown_panels.push_back({lines[first], x, y, 0});
    opened_at = bios::tick_count();
    return zeltra::graph_message_panel(no_wait, lines, first, last, x, y, font_size, depth, panel_colour, text_colour,
                                       mouse, extent);
}
int16_t recording_close(int16_t x, int16_t y, int16_t depth) {
    // The time goes to the newest record. A close with no recorded opening would call back() on an
    // empty vector, which is undefined.
    shown_panels.back().ticks = bios::tick_count() - opened_at;
    return zeltra::graph_message_panel_close(x, y, depth);
}

TEST_F(BmpWriter, TellsTheUserToWaitAndThatItIsWritten) {
    // The records are global, so they are emptied before the hooks are set and the indexes below
    // count from this write.
    shown_panels.clear();
    toolkit::hooks.graph_message_panel = &recording_panel;
    toolkit::hooks.graph_message_panel_close = &recording_close;
    keys({"Enter"});
    ASSERT_EQ(write_bmp_from_screen(kalmedra::write_same_file, "PIC.BMP", 0, 28, 31, 40), 1);
    ASSERT_EQ(shown_panels.size(), 3u);
    EXPECT_EQ(shown_panels[0].text, " Цвета в файле: "_cp866);
    EXPECT_EQ((std::vector<int>{shown_panels[0].x, shown_panels[0].y}), (std::vector<int>{240, 16}));  // 6 x 1 + 10
    EXPECT_EQ(shown_panels[1].text, " Подождите пока будет обработано изображение"_cp866);
    EXPECT_EQ((std::vector<int>{shown_panels[1].x, shown_panels[1].y}), (std::vector<int>{132, 1}));
    // At about 18.2 ticks a second, 22 ticks are some 1.2 seconds; the upper limit allows for one
    // more tick passing.
    EXPECT_GE(shown_panels[1].ticks, 22u);
    EXPECT_LE(shown_panels[1].ticks, 23u);
    EXPECT_EQ(shown_panels[2].text, "  З а п и с а н о  "_cp866);
    EXPECT_EQ((std::vector<int>{shown_panels[2].x, shown_panels[2].y}), (std::vector<int>{244, 349 / 2 + 20}));
    EXPECT_GE(shown_panels[2].ticks, 18u);
    EXPECT_LE(shown_panels[2].ticks, 19u);
}

TEST_F(BmpWriter, EscInEitherColumnWritesNothing) {
    const std::vector<uint8_t> shown = screen();
    // The three key lists leave from the first column, from the second column of mode 3 and from
    // that of mode 4, where F1 leaves like Esc.
    for (const std::vector<std::string_view>& k : {std::vector<std::string_view>{"Esc"}, {"Down", "Down", "Enter", "Esc"},
                                                   {"Down", "Down", "Down", "Enter", "F1"}}) {
        for (std::string_view name : k) keys({name});
        EXPECT_EQ(write_bmp_from_screen(kalmedra::write_same_file, "PIC.BMP", 0, 28, 299, 127), 0);
        EXPECT_FALSE(bios::key_waiting());
        EXPECT_EQ(screen(), shown);
    }
    EXPECT_EQ(files(), std::vector<std::string>{});
    // Modes 3 and 4 had been entered before leaving, so the globals change on a completed choice
    // and not on the first Enter. This also lets each round start from the same row.
    EXPECT_EQ(kalmedra::bmp_colour_mode, 0);
    EXPECT_EQ(kalmedra::bmp_without_shades, 0);
}

TEST_F(BmpWriter, OnlyTheAskingModeAsksAboutAnExistingFile) {
    write("OLD.BMP", "old picture");
    keys({"Enter"});  // "  Нет  ", offered first
    EXPECT_EQ(write_bmp_from_screen(kalmedra::write_asking, "OLD.BMP", 0, 28, 31, 40), 0);
    // The single Enter was used up by the question, so refusing ends the call before the colours
    // are asked.
    EXPECT_FALSE(bios::key_waiting());
    EXPECT_EQ(file("OLD.BMP"), "old picture");
    keys({"Left", "Enter", "Enter"});  // " Переписать ", the colours
    EXPECT_EQ(write_bmp_from_screen(kalmedra::write_asking, "OLD.BMP", 0, 28, 31, 40), 1);
    // 32 columns at 4 bits are 16 bytes a row, and rows 28 to 40 are 13 rows.
    EXPECT_EQ(file("OLD.BMP").size(), 118u + 16 * 13);
    write("OLD.BMP", "old picture");
    keys({"Enter"});  // the colours at once
    EXPECT_EQ(write_bmp_from_screen(kalmedra::write_new_name, "OLD.BMP", 0, 28, 31, 40), 1);
    EXPECT_FALSE(bios::key_waiting());
    EXPECT_EQ(file("OLD.BMP").size(), 118u + 16 * 13);
}

TEST_F(BmpWriter, APictureBeyondTheScreenIsWrittenAsShown) {
    const std::vector<uint8_t> shown = screen();
    keys({"Enter"});
    ASSERT_EQ(write_bmp_from_screen(kalmedra::write_same_file, "WIDE.BMP", 0, 28, 999, 600), 1);
    const std::string b = file("WIDE.BMP");
    EXPECT_EQ(get32(b, 18), 640u);
    // The rectangle is cut at the last screen row: 349 - 28 + 1 = 322. Its right edge 999 becomes
    // 639 in the same way.
    EXPECT_EQ(get32(b, 22), 322u);
    expect_decoded("WIDE.BMP", shown, {0, 28, 639, 349});
}

TEST_F(BmpWriter, AFailureIsToldAndKeepsTheOldFile) {
    const std::string told = " Файл OLD.BMP не открылся."_cp866;
    for (const std::string& fault : write_fault_test::step_faults) {
        SCOPED_TRACE(fault);
        write("OLD.BMP", "old picture");
        paint_background();
        const std::vector<uint8_t> shown = screen();
        // The old file is written before the fault is set up, which leaves the fault to the
        // writer's own steps. The object lives for one round of the loop.
        write_fault_test::InjectedFault injected(fault);
        bool seen = false;
        play({act([&] {
            seen = pcrun_test::find_graphics_text(shot(0, 170, 640, 60), told, 14, 14).has_value();
            press_now("Esc");
        })});
        // This Enter answers the colours; the Esc in the script above answers the failure message.
        keys({"Enter"});
        EXPECT_EQ(write_bmp_from_screen(kalmedra::write_same_file, "OLD.BMP", 0, 28, 299, 127), 0);
        EXPECT_TRUE(seen);
        EXPECT_EQ(file("OLD.BMP"), "old picture");
        // A failed write must leave neither a partial picture nor a temporary file beside the old
        // one.
        EXPECT_EQ(files(), std::vector<std::string>{"OLD.BMP"});
        EXPECT_TRUE(write_fault_test::temporaries_in(dir).empty());
        EXPECT_EQ(screen(), shown);
    }
    // A name that cannot be created is told before the work.
    bool seen = false;
    play({act([&] {
        seen = pcrun_test::find_graphics_text(shot(0, 170, 640, 60), " Файл NODIR\\X.BMP не открылся."_cp866, 14, 14).has_value();
        press_now("Esc");
    })});
    keys({"Enter"});
    EXPECT_EQ(write_bmp_from_screen(kalmedra::write_same_file, "NODIR\\X.BMP", 0, 28, 299, 127), 0);
    EXPECT_TRUE(seen);
    EXPECT_EQ(files(), std::vector<std::string>{"OLD.BMP"});
}

}  // namespace
