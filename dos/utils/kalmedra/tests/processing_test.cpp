// kalmedra's processing on the screen: thicker lines and replaced colours within a zone, the question
// after them, the colour picker and the zone and block frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/toolkit/context.h"
#include "dos/utils/kalmedra/colour_picker.h"
#include "dos/utils/kalmedra/menus.h"
#include "dos/utils/kalmedra/processing.h"
#include "dos/utils/kalmedra/screen_module.h"
#include "dos/utils/kalmedra/tests/kalmedra_fixture.h"
#include "dos/utils/kalmedra/zone_frame.h"
#include "platform/pc/cp866.h"
#include "platform/pc/keyboard_state.h"
#include "platform/screen/testing/graphics_text.h"

namespace {

using kalmedra::ScreenZone;
using pcrun_test::find_graphics_text;
using pcrun_test::graphics_text_is;

// The fixture beneath the thickening, colour, question, picker and frame tests. It paints small
// pictures into video memory as text, reads them back as text, and counts pixels changed outside a
// rectangle, so a test checks both the result inside a zone and the untouched screen around it.
class Processing : public KalmedraTest {
protected:
    // The base set-up runs first, because the lines after it work on the machine it prepares. A
    // fresh ProgramState keeps a value such as last_picked_colour from passing from one test to
    // the next.
    void SetUp() override {
        KalmedraTest::SetUp();
        kalmedra::install_wait_key_or_click();
        kalmedra::state = kalmedra::ProgramState{};
        toolkit::use_mouse = toolkit::pointer_driver_present();
    }
    // Rows of hexadecimal colours painted from (x, y), and read back.
    static void paint(int x, int y, const std::vector<std::string>& rows) {
        // The page is written directly, one byte per pixel and 640 bytes per row, so the pixel at
        // (100, 60) is byte 60 * 640 + 100 = 38500. Nothing is clipped here: the caller must keep
        // the rows on the screen.
        uint8_t* p = pc::graphics_page(m().video, 0);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                p[(y + static_cast<int>(r)) * 640 + x + static_cast<int>(c)] =
                    static_cast<uint8_t>(std::stoi(std::string(1, rows[r][c]), nullptr, 16));
    }
    static std::vector<std::string> rows_at(int x, int y, int width, int height) {
        std::vector<std::string> rows;
        for (int r = 0; r < height; ++r) {
            std::string row;
            // The reverse of paint: a pixel of colour 10 becomes "A". Comparing rows as text makes
            // a failed check print both pictures in a readable form.
            for (int c = 0; c < width; ++c) row += "0123456789ABCDEF"[pixel(x + c, y + r)];
            rows.push_back(row);
        }
        return rows;
    }
    // Pixels that differ between two copies of the screen outside the rectangle.
    static int changed_outside(const std::vector<uint8_t>& before, int x1, int y1, int x2, int y2) {
        // The copy taken earlier must come from the same screen mode, since the current height
        // decides how far both copies are indexed.
        const std::vector<uint8_t> now = screen();
        int n = 0;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < 640; ++x) {
                // All four sides belong to the rectangle, as they do in ScreenZone. With x2 less
                // than x1 no pixel is inside, and the whole screen is compared.
                const bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
                n += !inside && now[static_cast<std::size_t>(y * 640 + x)] != before[static_cast<std::size_t>(y * 640 + x)];
            }
        return n;
    }
};

// The picture of these tests: 6 x 4 at (100, 60).
constexpr int px = 100, py = 60;

// One run adds one pixel to the right of a line (along_x) or below it (along_y), and the new pixel
// must not spread again in the same run: "114111" becomes "114411", not "114444". A line in the
// zone's last column has no room to grow, so "411114" becomes "441114".
TEST_F(Processing, ThickeningGrowsEachLineByOnePixelWithinTheZone) {
    const std::vector<std::string> vertical = {"114111", "114111", "114111", "114111"};
    const std::vector<std::string> horizontal = {"111111", "444444", "111111", "111111"};
    const struct Case {
        const char* what;
        int16_t direction;
        int runs;
        ScreenZone zone;  // relative to the picture
        std::vector<std::string> before, after;
    } cases[] = {
        {"a vertical line along X, its last row too", kalmedra::along_x, 1, {0, 0, 5, 3}, vertical,
         {"114411", "114411", "114411", "114411"}},
        {"a second run", kalmedra::along_x, 2, {0, 0, 5, 3}, vertical, {"114441", "114441", "114441", "114441"}},
        {"the first and last columns", kalmedra::along_x, 1, {0, 0, 5, 3}, {"411114", "411114", "411114", "411114"},
         {"441114", "441114", "441114", "441114"}},
        {"a horizontal line along Y, its last column too", kalmedra::along_y, 1, {0, 0, 5, 3}, horizontal,
         {"111111", "444444", "444444", "111111"}},
        {"along Y the line grows only downwards", kalmedra::along_y, 2, {0, 0, 5, 3}, horizontal,
         {"111111", "444444", "444444", "444444"}},
        {"along X in a zone", kalmedra::along_x, 1, {1, 1, 3, 2}, vertical, {"114111", "114411", "114411", "114111"}},
        {"along Y in a zone", kalmedra::along_y, 1, {2, 1, 4, 2}, horizontal, {"111111", "444444", "114441", "111111"}},
        {"a zone of one pixel", kalmedra::along_x, 1, {3, 0, 3, 0}, vertical, vertical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        paint_background();
        paint(px, py, c.before);
        const std::vector<uint8_t> before = screen();
        // The case's zone is moved to the picture's place: {1, 1, 3, 2} becomes {101, 61, 103,
        // 62}. The sums are of type int, so the braces need the casts to int16_t.
        const ScreenZone z{static_cast<int16_t>(px + c.zone.x1), static_cast<int16_t>(py + c.zone.y1),
                           static_cast<int16_t>(px + c.zone.x2), static_cast<int16_t>(py + c.zone.y2)};
        // Each run starts from the result of the one before, so two runs turn a line one pixel
        // wide into one of three.
        for (int i = 0; i < c.runs; ++i) kalmedra::thicken_zone(c.direction, 4, z);
        EXPECT_EQ(rows_at(px, py, 6, 4), c.after);
        // The picture's own rows are compared above; this catches a write past the zone into the
        // background, which those rows would not show.
        EXPECT_EQ(changed_outside(before, z.x1, z.y1, z.x2, z.y2), 0);
    }
}

// Colour 5 becomes 2, while 1 and 3 must stay. In the second case the zone covers columns 1 to 3
// of rows 2 and 3, so "555555" becomes "522255" and the 5 at the left of row 2 is kept.
TEST_F(Processing, ReplacingAColourReachesTheZonesEdges) {
    const std::vector<std::string> picture = {"511151", "531111", "511131", "555555"};
    const struct Case {
        ScreenZone zone;
        std::vector<std::string> after;
    } cases[] = {
        {{0, 0, 5, 3}, {"211121", "231111", "211131", "222222"}},  // the whole picture: its left column and bottom row
        {{1, 2, 3, 3}, {"511151", "531111", "511131", "522255"}},
    };
    for (const Case& c : cases) {
        paint_background();
        paint(px, py, picture);
        const std::vector<uint8_t> before = screen();
        const ScreenZone z{static_cast<int16_t>(px + c.zone.x1), static_cast<int16_t>(py + c.zone.y1),
                           static_cast<int16_t>(px + c.zone.x2), static_cast<int16_t>(py + c.zone.y2)};
        kalmedra::replace_in_zone(5, 2, z);
        EXPECT_EQ(rows_at(px, py, 6, 4), c.after);
        EXPECT_EQ(changed_outside(before, z.x1, z.y1, z.x2, z.y2), 0);
    }
}

// The offsets are added first and the result is then cut to 640 x 350: 299 + 169 = 468 stays, 799
// becomes 639. A picture wholly off the screen gives a left side of 640 and a right side of 639,
// an empty zone. In the last case 32767 + 639 does not fit int16_t, so the sum has to be made in a
// wider type before the cut.
TEST_F(Processing, TheZoneIsCutToTheScreen) {
    const struct Case {
        int16_t x1, y1, x2, y2, x_offset, y_offset;
        ScreenZone on_screen;
    } cases[] = {
        {0, 0, 299, 99, 169, 28, {169, 28, 468, 127}},
        {0, 0, 799, 599, 0, 0, {0, 0, 639, 349}},       // a picture larger than the screen
        {700, 400, 799, 599, 0, 0, {640, 350, 639, 349}},  // nothing of it on the screen
        {0, 0, 32767, 32767, 639, 349, {639, 349, 639, 349}},
    };
    for (const Case& c : cases) {
        const ScreenZone z = kalmedra::zone_on_screen(c.x1, c.y1, c.x2, c.y2, c.x_offset, c.y_offset);
        // As vectors, the four sides are printed together when a case fails.
        EXPECT_EQ((std::vector<int>{z.x1, z.y1, z.x2, z.y2}),
                  (std::vector<int>{c.on_screen.x1, c.on_screen.y1, c.on_screen.x2, c.on_screen.y2}));
    }
    // Processing a picture larger than the screen changes the screen only.
    const std::vector<uint8_t> before = screen();
    kalmedra::thicken_zone(kalmedra::along_y, 3, kalmedra::zone_on_screen(0, 0, 799, 599, 0, 0));
    kalmedra::replace_in_zone(2, 9, kalmedra::zone_on_screen(0, 0, 799, 599, 0, 0));
    // This shows that the work did reach the screen; the exact pixels are left to the tests above.
    EXPECT_NE(screen(), before);
}

// The result 0 means that the picture is to be written, 1 that it is not. Esc counts as the second
// answer.
TEST_F(Processing, TheQuestionAfterTheWorkAndItsStrip) {
    const struct Case {
        std::vector<const char*> keys;
        int16_t result;
    } cases[] = {{{"Enter"}, 0}, {{"Right", "Enter"}, 1}, {{"Esc"}, 1}};
    for (const Case& c : cases) {
        const std::vector<uint8_t> before = screen();
        bool seen = false;
        // The steps are queued before the call, because ask_save_results does not return until it
        // has an answer. The strip has to be examined from inside a step, while it is still shown,
        // and the answering keys are pressed after that.
        play({act([&] {
            const pc::IndexedImage im = shot();
            seen = graphics_text_is(im, 8, 1, "Результаты обработки:"_cp866, 14, 14) && im.at(184, 16) == 1 &&
                   find_graphics_text(shot(186, 0, 200, 16), "Записать"_cp866, 0).has_value();
            for (const char* k : c.keys) press_now(k);
        })});
        EXPECT_EQ(kalmedra::ask_save_results(), c.result);
        // Without this flag a step that did not run, or found a wrong strip, would go unnoticed as
        // long as the result matched.
        EXPECT_TRUE(seen);
        EXPECT_EQ(screen(), before);
    }
    // Without memory for the strip nothing is asked: the picture is to be written.
    no_memory();
    const std::vector<uint8_t> before = screen();
    // No keys are queued here, so the call has to return without waiting. It gives the same 0 as
    // Enter on the first answer.
    EXPECT_EQ(kalmedra::ask_save_results(), 0);
    EXPECT_EQ(screen(), before);
}

class ColourPicker : public Processing {
protected:
    static constexpr int width = (639 - 176) / 16;  // of a swatch: 28
    // Swatches start at 176 and follow every 28 pixels: number 3 at 260, number 15 at 596. An
    // index of 16 gives 624, the right edge of the last swatch, which a click case below uses.
    static int swatch_x(int i) { return 176 + i * width; }
    // Whether swatch i shows the mark of the current colour.
    static bool marked(const pc::IndexedImage& im, int i) {
        // A mark in 15 could not be seen on swatch 15, so the last two swatches are marked in 12.
        const int colour = i >= 14 ? 12 : 15;
        return im.at(swatch_x(i), 8) == colour && im.at(swatch_x(i) + 1, 8) == colour;
    }
};

TEST_F(ColourPicker, TheStripItsSwatchesAndTheMark) {
    // Starting at 13 lets one press of Right cross to 14, where the mark changes from 15 to 12.
    kalmedra::state.last_picked_colour = 13;
    const std::vector<uint8_t> before = screen();
    bool seen = false;
    play({act([&] {
              const pc::IndexedImage im = shot();
              EXPECT_TRUE(graphics_text_is(im, 8, 1, " Заменяемый цвет:"_cp866, 14, 14));
              EXPECT_EQ(im.at(150, 16), 1);  // the blue box down to the strip's last row
              for (int i = 0; i < 16; ++i) {
                  // The sample lies 10 pixels into the swatch, clear of the mark at its left edge.
                  // Row 0 is the swatch's border, 15 on the current one and 7 on the others.
                  EXPECT_EQ(im.at(swatch_x(i) + 10, 8), i) << i;
                  EXPECT_EQ(im.at(swatch_x(i) + 10, 0), i == 13 ? 15 : 7) << i;
              }
              EXPECT_TRUE(marked(im, 13));
              EXPECT_EQ(im.at(630, 8), before[8 * 640 + 630]);  // right of the swatches
              EXPECT_EQ(im.at(100, 17), before[17 * 640 + 100]);
              press_now("Right");
          }),
          act([&] {
              const pc::IndexedImage im = shot();
              EXPECT_TRUE(marked(im, 14));  // light red on yellow
              // After the move the old swatch must get its plain border back, with its own colour
              // still directly below.
              EXPECT_EQ(im.at(swatch_x(13) + 10, 0), 7);
              EXPECT_EQ(im.at(swatch_x(13) + 10, 1), 13);
              seen = true;
              press_now("Esc");
          })});
    EXPECT_EQ(kalmedra::pick_colour(16, 1), -1);
    EXPECT_TRUE(seen);
    EXPECT_EQ(screen(), before);
    // The move to 14 was given up with Esc, so the next picker still starts at 13.
    EXPECT_EQ(kalmedra::state.last_picked_colour, 13);
}

// The result and the remembered colour are checked apart because they can differ: a click on
// swatch 3 returns 3, yet the next start stays 7. Enter stores what it returns. A click beside the
// swatches leaves the picker waiting, while one on row 17, just below the strip, ends it with -1.
TEST_F(ColourPicker, KeysAndClicksChooseAndOnlyEnterIsRemembered) {
    const struct Case {
        const char* what;
        int16_t start;
        std::vector<Step> steps;
        int16_t result, next_start;
    } cases[] = {
        {"Right from 15 goes round", 15, {press_key("Right"), press_key("Enter")}, 0, 0},
        {"Left from 0 goes round", 0, {press_key("Left"), press_key("Enter")}, 15, 15},
        {"other keys are ignored", 6, {press_key("Up"), press_key("a"), press_key("Enter")}, 6, 6},
        {"a click on a swatch", 7, {click(swatch_x(3) + 5, 10)}, 3, 7},
        {"a right click on the last swatch's edge", 7, {click(swatch_x(16), 0, 1)}, 15, 7},
        {"a click beside the swatches is ignored", 7, {click(50, 5), click(635, 5), press_key("Enter")}, 7, 7},
        {"a click below the strip", 7, {click(swatch_x(3) + 5, 17)}, -1, 7},
        {"Esc", 7, {press_key("Right"), press_key("Esc")}, -1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kalmedra::state.last_picked_colour = c.start;
        const std::vector<uint8_t> before = screen();
        play(c.steps);
        EXPECT_EQ(kalmedra::pick_colour(16, 0), c.result);
        EXPECT_EQ(kalmedra::state.last_picked_colour, c.next_start);
        EXPECT_EQ(screen(), before);
    }
}

TEST_F(ColourPicker, OnVgaTheStripIsHigherAndWithoutMemoryItStays) {
    set_mode(graph::_VRES16COLOR);
    // The mode and the adapter class are set together, so that the picker's layout matches the
    // real screen: here the lower border is at row 22 and the text is 16 pixels high.
    kalmedra::adapter_class = kalmedra::adapter_class_vga;
    bool seen = false;
    play({act([&] {
        const pc::IndexedImage im = shot();
        seen = im.at(swatch_x(2) + 10, 22) == 7 && im.at(swatch_x(2) + 10, 21) == 2 &&
               graphics_text_is(im, 8, 2, "Обрабатываемый цвет:"_cp866, 14, 16);
        press_now("Enter");
    })});
    EXPECT_EQ(kalmedra::pick_colour(16, 5), 0);  // a prompt out of range is the first
    EXPECT_TRUE(seen);
    no_memory();
    keys({"Enter"});
    // Without memory the choice still works, but there is no copy of the screen to put back, so
    // the next check finds swatch 2 still shown.
    EXPECT_EQ(kalmedra::pick_colour(16, 0), 0);
    EXPECT_EQ(pixel(swatch_x(2) + 10, 10), 2);
}

// The distances from the picture's sides to the frame's sides, so all zeros mean the whole
// picture. They serve select_rect both as the starting place and as the result.
struct Margins {
    int16_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Margins&) const = default;
};
// Lets a failed comparison print the four numbers instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Margins& m) {
    return out << m.left << " " << m.top << " " << m.right << " " << m.bottom;
}

class ZoneFrame : public Processing {
protected:
    // A picture of 60 x 40 shown at (100, 50).
    static constexpr int16_t x_offset = 100, y_offset = 50, x2 = 59, y2 = 39;
    // select_rect writes through these pointers after Enter and not before, so on Esc or a failed
    // save the caller's margins keep their starting values.
    static int16_t frame(Margins& m, int16_t mode = kalmedra::frame_zone, int16_t px2 = x2, int16_t py2 = y2,
                         int16_t xo = x_offset, int16_t yo = y_offset) {
        return kalmedra::select_rect(0, 0, px2, py2, &m.left, &m.top, &m.right, &m.bottom, xo, yo, mode);
    }
    static std::vector<const char*> times(int n, const char* key) { return std::vector<const char*>(n, key); }
};

TEST_F(ZoneFrame, TheFrameOverTheScreenAndItsColour) {
    const std::vector<uint8_t> before = screen();
    for (int16_t background : {1, 12}) {
        kalmedra::picture_background = background;
        const int colour = background == 12 ? 8 : 12;
        // With the picture at 100 to 159 across and 50 to 89 down, these margins put the frame at
        // 110, 55 and 159 - 20 = 139, 89 - 15 = 74. The pixel at (111, 56) lies just inside the
        // corner and must show the untouched screen.
        Margins mg{10, 5, 20, 15};
        bool seen = false;
        play({act([&] {
            const pc::IndexedImage im = shot();
            seen = outline_is(im, colour, 110, 55, 139, 74) && im.at(111, 56) == before[56 * 640 + 111];
            press_now("Esc");
        })});
        EXPECT_EQ(frame(mg), 0);
        EXPECT_TRUE(seen) << background;
        EXPECT_EQ(mg, (Margins{10, 5, 20, 15}));
        EXPECT_EQ(screen(), before);
    }
}

// The frame's sides stay at least two pixels apart under the keys. With a right margin of 50 the
// right side is at 9, so Right stops at 7; with a left margin of 10 Ctrl+Left stops at 12, a
// margin of 59 - 12 = 47. The letters "t" and "s" have the codes 116 and 115, the same as
// Ctrl+Right and Ctrl+Left, and only the shift state tells them apart: taken wrongly, "s" would
// leave a right margin of 1.
TEST_F(ZoneFrame, KeysMoveTheCornerAndTheSidesUpToTheirStops) {
    const struct Case {
        const char* what;
        Margins start;
        std::vector<const char*> keys;
        bool ctrl;
        Margins after;
    } cases[] = {
        {"Right stops at x2 - 2", {}, times(70, "Right"), false, {57, 0, 0, 0}},
        {"Down stops at y2 - 2", {}, times(50, "Down"), false, {0, 37, 0, 0}},
        {"Left and Up stop at the picture's edge", {3, 2, 0, 0}, {"Left", "Left", "Left", "Left", "Up", "Up", "Up"}, false, {}},
        {"Right stops two pixels from the right side", {0, 0, 50, 0}, times(20, "Right"), false, {7, 0, 50, 0}},
        {"Ctrl+Left stops two pixels from the left side", {10, 0, 0, 0}, times(70, "Ctrl+Left"), true, {10, 0, 47, 0}},
        {"Ctrl+Up stops two pixels from the top side", {}, times(50, "Ctrl+Up"), true, {0, 0, 0, 37}},
        {"Ctrl+Right and Ctrl+Down stop at the picture's edge", {0, 0, 2, 1},
         {"Ctrl+Right", "Ctrl+Right", "Ctrl+Right", "Ctrl+Down", "Ctrl+Down"}, true, {}},
        {"Ctrl's codes without Ctrl are letters", {}, {"t", "s"}, false, {}},
        {"other keys with Ctrl are ignored", {5, 5, 5, 5}, {"Left", "Up", "Ctrl+Home"}, true, {5, 5, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> before = screen();
        Margins mg = c.start;
        // The frame reads Ctrl from the shift state and not from the key code, so it must be set
        // before the first key is taken.
        pc::set_shift_state(m(), c.ctrl ? pc::shift_ctrl : 0);
        std::vector<Step> steps;
        for (const char* k : c.keys) steps.push_back(press_key(k));
        // Ctrl is released in the last step, after the case's keys have been handled; released
        // earlier, it would turn the remaining ones into plain keys.
        steps.push_back(act([] {
            pc::set_shift_state(m(), 0);
            press_now("Enter");
        }));
        play(steps);
        EXPECT_EQ(frame(mg), 1);
        EXPECT_EQ(mg, c.after);
        // This covers the message that the zone is set as well as the frame: both must be gone.
        EXPECT_EQ(screen(), before);
    }
}

// A click at (120, 60) gives margins of 20 and 10, a right click at (130, 70) gives 159 - 130 = 29
// and 89 - 70 = 19. The outside clicks each miss the picture by one pixel. A corner must be
// strictly left of and above the other, so a click sharing its column or row is ignored.
TEST_F(ZoneFrame, ClicksSetTheCornersInsideThePicture) {
    const Step enter = press_key("Enter");
    const struct Case {
        const char* what;
        Margins start;
        std::vector<Step> steps;
        int16_t result;
        Margins after;
    } cases[] = {
        {"a left click, a right click", {}, {click(120, 60), click(130, 70, 1), enter}, 1, {20, 10, 29, 19}},
        {"clicks outside the picture", {}, {click(99, 60), click(120, 49), click(160, 70, 1), click(130, 90, 1), enter},
         1, {}},
        {"a left click not above and left of the corner", {}, {click(130, 70, 1), click(130, 60), click(120, 70), enter},
         1, {0, 0, 29, 19}},
        {"a right click not below and right of the corner", {},
         {click(120, 60), click(120, 70, 1), click(130, 60, 1), enter}, 1, {20, 10, 0, 0}},
        {"Esc keeps the margins", {1, 2, 3, 4}, {click(120, 60), press_key("Esc")}, 0, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> before = screen();
        Margins mg = c.start;
        play(c.steps);
        EXPECT_EQ(frame(mg), c.result);
        EXPECT_EQ(mg, c.after);
        EXPECT_EQ(screen(), before);
    }
}

TEST_F(ZoneFrame, TheBlockQuestion) {
    const struct Case {
        std::vector<const char*> keys;
        int16_t result;
    } cases[] = {{{"Enter"}, kalmedra::block_same_file},
                 {{"Down", "Enter"}, kalmedra::block_other_file},
                 {{"Down", "Down", "Enter"}, kalmedra::block_cancelled},
                 {{"Esc"}, kalmedra::block_cancelled}};
    for (const Case& c : cases) {
        const std::vector<uint8_t> before = screen();
        Margins mg;
        bool seen = false;
        // The first two keys move the left side by one and accept the frame; the third step then
        // meets the question.
        play({press_key("Right"), press_key("Enter"), act([&] {
                  const pc::IndexedImage im = shot();
                  seen = find_graphics_text(shot(184, 1, 240, 30), " Выделенный блок записать:"_cp866, 15, 14).has_value() &&
                         find_graphics_text(shot(412, 1, 200, 60), "В тот же файл"_cp866, 15).has_value() &&
                         find_graphics_text(shot(412, 1, 200, 60), "В другой"_cp866, 4).has_value();
                  for (const char* k : c.keys) press_now(k);
              })});
        EXPECT_EQ(frame(mg, kalmedra::frame_block), c.result);
        EXPECT_TRUE(seen);
        // The margins are written before the question is asked, so they hold the new frame even
        // when the block is refused.
        EXPECT_EQ(mg, (Margins{1, 0, 0, 0}));
        EXPECT_EQ(screen(), before);
    }
}

TEST_F(ZoneFrame, LargeAndTinyPicturesAndNoMemory) {
    // 800 x 600 from the screen's corner: the right and bottom sides lie off the screen.
    const std::vector<uint8_t> before = screen();
    Margins mg;
    // The first Right is ignored because of Ctrl. After its release Right and Down move the corner
    // to (1, 1), and Ctrl+Up brings the bottom side from 599 to 598, hence the margins 1, 1, 0, 1.
    pc::set_shift_state(m(), pc::shift_ctrl);  // read with the key: Right does nothing then
    play({press_key("Right"), act([] { pc::set_shift_state(m(), 0); }), press_key("Right"), press_key("Down"),
          act([] {
              pc::set_shift_state(m(), pc::shift_ctrl);
              press_now("Ctrl+Up");
          }),
          act([] {
              pc::set_shift_state(m(), 0);
              press_now("Enter");
          })});
    EXPECT_EQ(frame(mg, kalmedra::frame_zone, 799, 599, 0, 0), 1);
    EXPECT_EQ(mg, (Margins{1, 1, 0, 1}));
    EXPECT_EQ(screen(), before);

    // A picture of one pixel: nothing moves.
    mg = Margins{};
    // All four sides coincide at (300, 100), so there is no room for a key to move one, and a
    // click on that pixel is not strictly beside the other corner. Enter still accepts the frame.
    play({press_key("Right"), press_key("Down"), click(300, 100), click(300, 100, 1), press_key("Enter")});
    EXPECT_EQ(frame(mg, kalmedra::frame_zone, 0, 0, 300, 100), 1);
    EXPECT_EQ(mg, Margins{});
    EXPECT_EQ(screen(), before);

    // Without memory for the sides the frame is not shown.
    no_memory();
    const uint32_t bells = m().keyboard.bell_count;
    // The save fails before anything is drawn, so the call returns without reading a key, and one
    // bell is the sole sign of it.
    EXPECT_EQ(frame(mg), 0);
    EXPECT_EQ(m().keyboard.bell_count, bells + 1);
    EXPECT_EQ(screen(), before);
}

}  // namespace
