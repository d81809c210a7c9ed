/*
 * Opens the two message panels over the patterned background and checks that closing them brings
 * back every pixel. Each panel has one saved background of its own: opening fills it, closing puts
 * it back and empties it, and a close with nothing held returns 1. Most tests use the form that
 * returns at once with the panel left on the screen; the waiting form needs a script on the other
 * thread to press the key. The last tests swap in hooks, to replace a panel or to look at the
 * screen while graphics_message_box waits.
 */
#include "dos/toolkit/graph_message_panels.h"

#include "dos/toolkit/greek.h"
#include "dos/toolkit/hooks.h"
#include "dos/toolkit/tests/graph_fixture.h"
#include "platform/pc/cp866.h"

using namespace toolkit;

namespace {

using GraphPanels = GraphWidgetTest;

constexpr ScreenExtent ega = make_screen_extent(639, 349);
const char* const two_lines[] = {" First line ", " Second "};

// With no_wait at 1 the call returns with the panel still shown, and the test has to close it;
// with 0 it waits for a key and restores the screen itself.
int16_t open_first(int16_t x, int16_t y, int16_t depth = 0, int16_t no_wait = 1) {
    return graph_message_panel(no_wait, two_lines, 0, 1, x, y, 1, depth, 1, 14, 0, ega);
}
// Panel colour 4 and font size 2, against 1 and 1 in open_first, keep the two panels apart on the
// screen.
int16_t open_second(int16_t x, int16_t y, int16_t depth = 0) {
    return graph_message_panel_2(1, two_lines, 0, 1, x, y, 2, depth, 4, 15, 0, ega);
}

TEST_F(GraphPanels, PanelAboveTheTopIsSavedFromRowZeroAndRestoredExactly) {
    const std::vector<uint8_t> before = screen();
    ASSERT_EQ(open_first(50, -5), 0);
    const pc::IndexedImage im = dump();
    // y = -5 becomes 0; 12 characters: x 50 to 50 + 96 + 25; three steps of 12: y 0 to 36.
    EXPECT_EQ(im.at(50, 0), 1);
    EXPECT_EQ(im.at(171, 36), 1);
    EXPECT_EQ(im.at(172, 10), background_at(172, 10));
    EXPECT_EQ(im.at(60, 37), background_at(60, 37));
    EXPECT_GT(count(im, 14, 62, 10, 160, 30), 0);
    EXPECT_EQ(graph_message_panel_close(50, 0, 0), 0);
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(graph_message_panel_close(50, 0, 0), 1);  // nothing held any more
}

TEST_F(GraphPanels, BothPanelsRestoreInEitherOrder) {
    const std::vector<uint8_t> before = screen();
    // These two panels do not overlap, so neither saved background contains a part of the other
    // panel and the order of closing cannot matter.
    for (bool first_closed_first : {true, false}) {
        ASSERT_EQ(open_first(100, 100, 3), 0);
        ASSERT_EQ(open_second(300, 200, 4), 0);
        if (first_closed_first) {
            EXPECT_EQ(graph_message_panel_close(100, 100, 3), 0);
            EXPECT_EQ(graph_message_panel_2_close(300, 200, 4), 0);
        } else {
            EXPECT_EQ(graph_message_panel_2_close(300, 200, 4), 0);
            EXPECT_EQ(graph_message_panel_close(100, 100, 3), 0);
        }
        EXPECT_EQ(screen(), before) << first_closed_first;
    }
    // Overlapping, closed in the reverse order of opening.
    ASSERT_EQ(open_first(100, 100, 3), 0);
    // Taken with the first panel open: the second panel's saved background includes a piece of the
    // first, so closing the second must show that piece again. This is also why overlapping panels
    // are closed in reverse; the other order would paint the piece back after the first panel had
    // gone.
    const std::vector<uint8_t> under_second = screen();
    ASSERT_EQ(open_second(150, 120, 0), 0);
    EXPECT_EQ(graph_message_panel_2_close(150, 120, 0), 0);
    EXPECT_EQ(screen(), under_second);
    EXPECT_EQ(graph_message_panel_close(100, 100, 3), 0);
    EXPECT_EQ(screen(), before);
}

TEST_F(GraphPanels, CloseUsesThePlaceOfTheSavedBackground) {
    const std::vector<uint8_t> before = screen();
    ASSERT_EQ(open_second(-20, 40, 5), 0);
    // Depth 0 is passed although the panel was opened with depth 5. The screen still comes back
    // whole, so the area restored is that of the saved image and not one worked out from these
    // arguments.
    EXPECT_EQ(graph_message_panel_2_close(-20, 40, 0), 0);  // the caller's own numbers, unclipped
    EXPECT_EQ(screen(), before);
}

TEST_F(GraphPanels, ReopeningAnOpenPanelPutsItsBackgroundBackFirst) {
    const std::vector<uint8_t> before = screen();
    ASSERT_EQ(open_first(10, 10), 0);
    // The two places overlap. If the new background were saved before the old one was put back, it
    // would hold a part of the first panel, and the close below would leave that on the screen.
    ASSERT_EQ(open_first(40, 30), 0);
    EXPECT_EQ(graph_message_panel_close(40, 30, 0), 0);
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(graph_message_panel_close(10, 10, 0), 1);
}

TEST_F(GraphPanels, NoMemoryReturnsOneWithTheScreenUnchanged) {
    const std::vector<uint8_t> before = screen();
    no_memory();
    EXPECT_EQ(open_first(10, 10), 1);
    EXPECT_EQ(open_second(10, 10), 1);
    EXPECT_EQ(open_first(10, 10, 0, 0), 1);  // the waiting form returns without waiting
    EXPECT_EQ(screen(), before);
    // A failed open must leave nothing held, or this close would find something to restore.
    EXPECT_EQ(graph_message_panel_close(10, 10, 0), 1);
}

TEST_F(GraphPanels, GreekEscapeShowsPiAndLeavesTheTextAsItWas) {
    // Byte 1 then 'p' at column 3 of the line: pi in the 10-dot table at x + 8 * 3 + 14, blanks in the line.
    const char* const lines[] = {" x=\x01p ", "\x02"};  // an escape in the last place has nothing to draw
    const int x = 80, y = 60, ty = 14 * 1 + y - 5;  // line step 15 for font size 2
    // A page of one colour keeps the pattern's own pixels of colour 5 out of the reference letter.
    graph::_setcolor(0);
    graph::_rectangle(graph::_GFILLINTERIOR, 0, 0, 639, 349);
    // The reference is drawn in colour 5 and the panel's text in 14, so only the shapes are
    // compared, as a 10 x 10 mask of true and false. With y = 60, ty is 69 and the mask covers
    // rows 70 to 79 and columns 119 to 128.
    draw_greek("p", 2, x + 8 * 3 + 14, ty, 10, 5);  // the same letter where the panel will put it
    std::vector<uint8_t> pi_pixels;
    for (int yy = ty + 1; yy <= ty + 10; ++yy)
        for (int xx = x + 24 + 15; xx <= x + 24 + 24; ++xx) pi_pixels.push_back(pixel(xx, yy) == 5);
    // Both rounds pass the same array, so blanking the escape in the caller's own text would make
    // the second round fail.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(graph_message_panel(1, lines, 0, 1, x, y, 2, 0, 1, 14, 0, ega), 0);
        std::vector<uint8_t> shown;
        for (int yy = ty + 1; yy <= ty + 10; ++yy)
            for (int xx = x + 24 + 15; xx <= x + 24 + 24; ++xx) shown.push_back(pixel(xx, yy) == 14);
        EXPECT_EQ(shown, pi_pixels) << round;  // a second showing shows pi again
        if (round == 0) dump();
        EXPECT_EQ(graph_message_panel_close(x, y, 0), 0);
    }
    EXPECT_EQ(std::string(lines[0]), " x=\x01p ");
}

TEST_F(GraphPanels, CharacterEscapeDrawsTheNextCharacterThreePixelsLower) {
    // The literal is split because b is a hexadecimal digit: written together, \x02b would be read
    // as one character.
    const char* const with_escape[] = {"a\x02" "b"};
    const char* const plain[] = {"a b"};
    ASSERT_EQ(graph_message_panel(1, plain, 0, 0, 0, 100, 1, 0, 1, 14, 0, ega), 0);
    // Copied before the close, which takes the plain line off the screen.
    const std::vector<uint8_t> plain_screen = screen();
    graph_message_panel_close(0, 100, 0);
    ASSERT_EQ(graph_message_panel(1, with_escape, 0, 0, 0, 100, 1, 0, 1, 14, 0, ega), 0);
    // ty = 11 + 100 - 1: the line at (12, ty - 1), so 'b' of the plain line at (28, 109); with the escape
    // it is drawn at (13 + 8, ty + 2), 7 pixels left and 3 lower.
    int moved = 0, matched = 0;
    // Walks the 8 x 8 cell of the plain 'b' and looks for each of its text pixels 7 to the left
    // and 3 lower: one at (28, 109) must turn up at (21, 112).
    for (int yy = 109; yy < 117; ++yy)
        for (int xx = 28; xx < 36; ++xx)
            if (plain_screen[yy * 640 + xx] == 14) {
                ++moved;
                matched += pixel(xx - 7, yy + 3) == 14;
            }
    // Without this an empty cell would pass, with 0 of 0 pixels matched.
    EXPECT_GT(moved, 0);
    EXPECT_EQ(matched, moved);
    graph_message_panel_close(0, 100, 0);
}

TEST_F(GraphPanels, WaitingPanelEndsOnAKeyNotOnAClick) {
    const std::vector<uint8_t> before = screen();
    // The click lies inside the panel. The second step plays only once the widget waits again, so
    // reaching it with the panel still up shows that the click did not end the wait.
    play({click(60, 20), act([] {
              EXPECT_EQ(pixel(20, 20), 1);  // still shown after the click
              press_now("Enter");
          })});
    EXPECT_EQ(open_first(10, 10, 0, 0), 0);
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(graph_message_panel_close(10, 10, 0), 1);  // the wait kept nothing
}

int opened = 0, closed = 0;
int16_t counting_panel(int16_t, ItemList, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t,
                       int16_t, uint32_t) {
    ++opened;
    return 0;
}
int16_t counting_close(int16_t, int16_t, int16_t) {
    ++closed;
    return 0;
}

TEST_F(GraphPanels, HooksReplaceThePanels) {
    hooks.graph_message_panel_2 = counting_panel;
    hooks.graph_message_panel_2_close = counting_close;
    const std::vector<uint8_t> before = screen();
    // A result of 0 alone would not tell the hook from the built-in panel; the counters and the
    // unchanged screen do.
    EXPECT_EQ(open_second(10, 10), 0);
    EXPECT_EQ(graph_message_panel_2_close(10, 10, 0), 0);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(screen(), before);
}

// graphics_message_box waits through the program's hook; the test's hook keeps the screen it saw.
std::vector<uint8_t> seen_screen;
// Runs while the box is still up. The background is back by the time graphics_message_box returns,
// so the test has to read the box's pixels from this copy.
int16_t look_and_go_on(int16_t graphics) {
    EXPECT_EQ(graphics, 1);
    seen_screen = GraphWidgetTest::screen();
    return 13;
}

TEST_F(GraphPanels, GraphicsMessageCentresTheLineWithThePromptAndRestores) {
    hooks.wait_key_or_click = look_and_go_on;
    // len is the width of the text in characters after padding or cutting, and step the distance
    // between lines for the font size; the expected corners and the prompt's row are worked out
    // from these two.
    struct Case {
        std::string text;
        int16_t font_size, panel_colour;
        int len, step;
        uint8_t prompt_colour;
    } cases[] = {
        {"Расчет закончен"_cp866, 2, 4, 15, 15, 7},
        {"Ok", 1, 3, 14, 12, 8},  // centred in blanks to 14 characters
        {std::string(73, 'x'), 3, 7, 73, 17, 8},
        {std::string(90, 'y'), 1, 1, 73, 12, 7},  // cut to 73
    };
    for (const Case& c : cases) {
        paint_background();
        const std::vector<uint8_t> before = screen();
        // The counter runs on from case to case, so only the difference is checked: the last
        // argument, 2, gives two bells.
        const uint32_t bells = m().keyboard.bell_count;
        graphics_message_box(c.text.c_str(), 100, c.font_size, 14, c.panel_colour, 2);
        EXPECT_EQ(screen(), before) << c.len;  // the prompt's strip was on the saved panel too
        EXPECT_EQ(m().keyboard.bell_count, bells + 2);
        EXPECT_EQ(gtext_get_font(), font_8x16);
        EXPECT_EQ(graph::_getcolor(), 0);
        // For 15 characters x is (639 - 120 - 24) / 2 = 247 and x2 is 392; for the longest line,
        // 73 characters, they are 15 and 624, still on the screen.
        const int x = (639 - 8 * c.len - 24) / 2, x2 = x + 8 * c.len + 25;
        const auto seen = [](int px, int py) { return seen_screen[static_cast<std::size_t>(py) * 640 + px]; };
        EXPECT_EQ(seen(x, 101), c.panel_colour) << c.len;
        EXPECT_EQ(seen(x2, 101), c.panel_colour) << c.len;
        EXPECT_EQ(seen(x - 1, 101), background_at(x - 1, 101)) << c.len;
        EXPECT_EQ(seen(x2 + 1, 101), background_at(x2 + 1, 101)) << c.len;
        // With a line step of 15 py is 123, so the prompt is looked for in rows 124 to 131. Its
        // pixels are only required to be more than 100, as its wording is not checked here.
        const int py = 100 + 2 * c.step - 7;
        int prompt = 0;
        for (int py2 = py + 1; py2 <= py + 8; ++py2)
            for (int px = x + 5; px <= x2 - 5; ++px) prompt += seen(px, py2) == c.prompt_colour;
        EXPECT_GT(prompt, 100) << c.len;
    }
}

}  // namespace
