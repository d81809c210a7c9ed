#include "dos/toolkit/fill_pattern.h"

#include "dos/toolkit/context.h"
#include "dos/toolkit/tests/toolkit_fixture.h"

namespace {

using namespace toolkit;

using FillPattern = ToolkitTest;

TEST_F(FillPattern, ThePatternOverItsPrefillAndTheMaskLeftSet) {
    ASSERT_GT(graph::_setvideomode(graph::_VRES16COLOR), 0);
    screen_max_y = 479;
    for (int16_t prefill : {int16_t{0}, int16_t{8}}) {
        fill_screen_pattern(2, 2, prefill);
        int wrong = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const bool dot = title_fill_mask[y % 8] >> (7 - x % 8) & 1;
                wrong += pixel(x, y) != (dot ? 2 : prefill);
            }
        EXPECT_EQ(wrong, 0) << prefill;
    }
    // Without a prefill the pattern goes over what is there; mode 1 only sets the mask and the colour.
    fill_screen_pattern(2, 5, no_prefill);
    EXPECT_EQ(pixel(2, 0), 5);  // 0x25: bit 5 set
    EXPECT_EQ(pixel(0, 0), 8);  // clear: the last fill's prefill
    const int lit = lit_count();
    fill_screen_pattern(1, 3, 8);
    EXPECT_EQ(lit_count(), lit);
    EXPECT_EQ(graph::_getcolor(), 3);
    graph::_rectangle(graph::_GFILLINTERIOR, 0, 0, 7, 7);
    EXPECT_EQ(pixel(2, 0), 3);
    EXPECT_EQ(pixel(0, 0), 8);
    // Mode 0: solid.
    fill_screen_pattern(0, 4, 8);
    graph::_rectangle(graph::_GFILLINTERIOR, 0, 0, 7, 7);
    EXPECT_EQ(pixel(0, 0), 4);
}

}  // namespace
