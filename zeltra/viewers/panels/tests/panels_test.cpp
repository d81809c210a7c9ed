/*
 * Checks the panels by reading pixels back from the graphics screen of the shared fixture. The
 * text panel is tested for its exact fill, outlines and text position. The plain panels are tested
 * for drawing the bytes 1 and 2 as glyphs and for restoring the screen on closing, first by direct
 * calls and then through the toolkit's hooks.
 */
#include "dos/toolkit/graph_message_panels.h"
#include "dos/toolkit/hooks.h"
#include "dos/toolkit/tests/graph_fixture.h"
#include "platform/pc/cp866.h"
#include "platform/screen/testing/graphics_text.h"
#include "zeltra/viewers/panels/plain_panels.h"
#include "zeltra/viewers/panels/text_panel.h"

namespace {

using pcrun_test::find_graphics_text;
using pcrun_test::graphics_text_is;

using Panels = GraphWidgetTest;

constexpr toolkit::ScreenExtent ega = toolkit::make_screen_extent(639, 349);

// Copies the current screen into an image, the form in which the text helpers search it.
pc::IndexedImage shot() {
    pc::IndexedImage im;
    im.width = 640;
    im.height = GraphWidgetTest::height();
    im.pixels = GraphWidgetTest::screen();
    return im;
}

TEST_F(Panels, TextPanelBoundsAndEdges) {
    const char* const lines[] = {" Line one ", " Two "};
    struct Case {
        int16_t x, panel;
        int right;  // the fill's right edge
    } cases[] = {{100, 12, 218}, {100, 4, 218}, {560, 12, 639}};
    for (const Case& c : cases) {
        paint_background();
        graph::_setlinestyle(0x3F3F);  // a plotter's dashes do not reach the outlines
        zeltra::graph_text_panel(lines, 0, 1, 10, c.x, 50, c.panel, 14, 1);
        const pc::IndexedImage im = dump(std::to_string(c.x) + "_" + std::to_string(c.panel));
        // Two lines of 12: the fill from (x, 50) to (x + 8 * 10 + 38, 50 + 24 + 15), cut at 639.
        EXPECT_EQ(im.at(c.x, 50), c.panel);
        EXPECT_EQ(im.at(c.right, 89), c.panel);
        // The pixels just outside the left and lower edges must still show the painted background.
        EXPECT_EQ(im.at(c.x - 1, 60), background_at(c.x - 1, 60));
        EXPECT_EQ(im.at(c.x + 20, 90), background_at(c.x + 20, 90));
        // A panel cut at 639 has no column to its right to look at.
        if (c.right < 639) {
            EXPECT_EQ(im.at(c.right + 1, 60), background_at(c.right + 1, 60));
        }
        // The outline's right side is 212 for x = 100; for x = 560 it would be 672 and is held at
        // 633.
        const int r = std::min(c.x + 8 * 10 + 32, 633), b = 86;
        if (c.panel > 7) {
            EXPECT_TRUE(outline_is(im, 14, c.x + 6, 53, r, b)) << c.x;
            EXPECT_EQ(count(im, 14, c.x + 7, 54, r - 1, 57), 0);  // nothing else above the text
        } else {
            EXPECT_TRUE(outline_is(im, 8, c.x + 8, 55, r - 2, b - 2));
            // Colour 4 is the first dark colour whose light outlines are 15 and not panel colour +
            // 8.
            EXPECT_TRUE(outline_is(im, 15, c.x + 4, 52, r + 2, b + 1));
            EXPECT_TRUE(outline_is(im, 15, c.x + 5, 53, r + 1, b));
            EXPECT_TRUE(outline_is(im, 15, c.x + 6, 54, r, b - 1));
        }
        // Lines 12 apart from (x + 13, 50 + 8), two pixels lower in the 8x8 font (at 560 cut by the edge).
        EXPECT_TRUE(graphics_text_is(im, c.x + 13, 60, " Line o", 14));
        EXPECT_TRUE(graphics_text_is(im, c.x + 13, 72, " Two ", 14));
    }
}

TEST_F(Panels, PlainPanelsDrawEscapeBytesAsTheyStand) {
    using Open = int16_t (*)(int16_t, toolkit::ItemList, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t,
                             int16_t, int16_t, int16_t, toolkit::ScreenExtent);
    using Close = int16_t (*)(int16_t, int16_t, int16_t);
    struct Case {
        Open open;
        Close close;
        int text_y;  // where the first line stands in the 8x8 font
    } cases[] = {{&zeltra::graph_message_panel, &zeltra::graph_message_panel_close, 109},
                 {&zeltra::graph_message_panel_2, &zeltra::graph_message_panel_2_close, 112}};
    for (const Case& c : cases) {
        // The letters p and x are not hexadecimal digits, so each escape ends before them and
        // stands for one byte. The array is writable, so a panel that changed the text would be
        // caught by the comparison after the loop.
        char line[] = "A \x01p and \x02x";
        const char* const lines[] = {line};
        const std::vector<uint8_t> before = screen();
        for (int shown = 0; shown < 2; ++shown) {  // the second showing is the same as the first
            ASSERT_EQ(c.open(1, lines, 0, 0, 100, 100, 1, 0, 1, 14, 0, ega), 0);
            EXPECT_TRUE(graphics_text_is(shot(), 112, c.text_y, line, 14)) << shown;
            EXPECT_EQ(c.close(100, 100, 0), 0);
            EXPECT_EQ(screen(), before);
        }
        EXPECT_STREQ(line, "A \x01p and \x02x");
        // The background was freed by the previous close, so a further one reports 1.
        EXPECT_EQ(c.close(100, 100, 0), 1);
    }
}

TEST_F(Panels, InstalledPanelsServeTheToolkitsMessages) {
    zeltra::install_plain_panels();
    EXPECT_EQ(toolkit::hooks.graph_message_panel, &zeltra::graph_message_panel);
    EXPECT_EQ(toolkit::hooks.graph_message_panel_close, &zeltra::graph_message_panel_close);
    const std::vector<uint8_t> before = screen();
    std::optional<std::pair<int, int>> found;
    // The text has to be looked for while the box is open, so the scripted action takes the
    // picture and then presses Enter to let the box return.
    play({act([&] {
        // The prompt's strip lies over the lower rows of the line from its sixth character on.
        found = find_graphics_text(shot(), "\x01p an", 14);
        press_now("Enter");
    })});
    toolkit::graphics_message_box("\x01p and a longer line of text", 100, 1, 14, 1, 0);
    EXPECT_TRUE(found.has_value());
    EXPECT_EQ(screen(), before);
}

}  // namespace
