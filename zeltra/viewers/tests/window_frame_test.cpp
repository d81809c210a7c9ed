/*
 * Draws the result viewer's window frame in 43-line EGA mode and checks the dumped picture pixel
 * by pixel. Colour counts over rectangles with inclusive corners must add up to the full area, so
 * a stray pixel of another colour fails.
 */
#include "zeltra/viewers/window_frame.h"

#include "dos/toolkit/graphics_start.h"
#include "dos/toolkit/tests/graph_fixture.h"
#include "platform/pc/cp866.h"
#include "platform/screen/testing/graphics_text.h"

namespace {

using namespace zeltra;
using pcrun_test::graphics_text_is;

using WindowFrame = GraphWidgetTest;

// The picture is kept beside the other test output (WindowFrame_FourWindowsAndTheKeyLine.png).
TEST_F(WindowFrame, FourWindowsAndTheKeyLine) {
    ASSERT_EQ(toolkit::init_graphics_ega43(), 43);
    draw_window_frame();
    const pc::IndexedImage im = dump();
    const char* const numbers[] = {"1", "2", "3", "4"};
    const auto windows = result_windows();
    // Pinned by number because the loop below takes its expected corners from result_windows()
    // itself.
    EXPECT_EQ(windows[1].x1, 639);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const ResultWindow& w = windows[i];
        EXPECT_TRUE(outline_is(im, 10, w.x0, w.y0, w.x1, w.y1)) << i;
        // Colour 10 is counted only in the number's 8 by 8 cell; anywhere else inside the outline
        // it leaves the sum short.
        EXPECT_EQ(count(im, 0, w.x0 + 1, w.y0 + 1, w.x1 - 1, w.y1 - 1) + count(im, 10, w.number_x, w.number_y,
                                                                                w.number_x + 7, w.number_y + 7),
                  area(w.x0 + 1, w.y0 + 1, w.x1 - 1, w.y1 - 1))
            << i;
        EXPECT_TRUE(graphics_text_is(im, w.number_x, w.number_y, numbers[i], 10));
    }
    // The key line: " Окно: " on red up to 53, the keys on blue from 263, the last dot cut at the edge.
    EXPECT_EQ(count(im, 4, 0, 337, 53, 349) + count(im, 14, 0, 337, 53, 349), area(0, 337, 53, 349));
    EXPECT_EQ(count(im, 1, 263, 337, 639, 349) + count(im, 14, 263, 337, 639, 349), area(263, 337, 639, 349));
    EXPECT_EQ(count(im, 0, 54, 337, 262, 349), area(54, 337, 262, 349));
    EXPECT_TRUE(graphics_text_is(im, 0, 339, " Окно: "_cp866, 14));
    EXPECT_TRUE(graphics_text_is(im, 276, 339, "F1- печать окна, F2- экрана; F3- другой экран"_cp866, 14));
    // The 45 characters from x 276 end at 635, leaving four columns for the dot.
    EXPECT_GT(count(im, 14, 636, 339, 639, 346), 0);
}

}  // namespace
