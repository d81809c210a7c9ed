/*
 * Checks the state that starting the 43-line EGA graphics screen leaves behind: video mode,
 * colour, screen limits, fonts and the mouse flag. The second test repeats the start with mouse
 * detection declined, then with no driver loaded.
 */
#include "dos/toolkit/graphics_start.h"

#include "dos/toolkit/bios_font.h"
#include "dos/toolkit/tests/toolkit_fixture.h"
#include "platform/pc/bios_video.h"

namespace {

using namespace toolkit;

using GraphicsStart = ToolkitTest;

TEST_F(GraphicsStart, EgaScreenWithTheFourteenDotBiosFontAndTheEightDotBitmapFont) {
    // The limit and the colour get other values first, so the 349 and 14 expected below must come
    // from the call.
    screen_max_y = 479;
    graph::_setcolor(3);
    EXPECT_EQ(init_graphics_ega43(), 43);
    EXPECT_EQ(m().video.mode, graph::_ERESCOLOR);
    EXPECT_EQ(pc::graphics_height(m().video), 350);
    EXPECT_EQ(graph::_getcolor(), 14);
    EXPECT_EQ(screen_max_x, 639);
    EXPECT_EQ(screen_max_y, 349);
    EXPECT_EQ(bios::font_vector_43(), font_8x14);
    EXPECT_EQ(bios::character_height(), 14);
    EXPECT_EQ(gtext_get_font(), font_8x8);
    EXPECT_EQ(gtext_get_font_height(), 8);
    EXPECT_EQ(lit_count(), 0);
    EXPECT_EQ(use_mouse, 2);  // the machine's driver answers with its two buttons
}

TEST_F(GraphicsStart, MouseIsLeftAloneWhenAlreadyDetectedAndOffWithoutADriver) {
    use_mouse = 0;
    EXPECT_EQ(init_graphics_ega43(false), 43);
    EXPECT_EQ(use_mouse, 0);
    pc::set_mouse_driver(m(), false);
    use_mouse = 1;
    EXPECT_EQ(init_graphics_ega43(), 43);
    EXPECT_EQ(use_mouse, 0);
}

}  // namespace
