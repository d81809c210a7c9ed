/*
 * Compares the screen after a pattern fill dot by dot with the title mask, then checks that the
 * other modes change only the colour and the mask.
 */
#include "dos/toolkit/fill_pattern.h"

#include <array>

#include "dos/toolkit/tests/toolkit_fixture.h"

namespace {

using namespace toolkit;

class FillPattern : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        ASSERT_GT(graph::_setvideomode(graph::_ERESCOLOR), 0);
        screen_max_y = 349;
        uint8_t* p = pc::graphics_page(m().video, 0);
        for (int i = 0; i < 640 * 350; ++i) p[i] = 5;
    }
    // Bit 7 is the left dot and the mask repeats every 8 dots: x = 10 gives column 2, so bit 5 is
    // read.
    static bool mask_bit(int x, int y) { return (title_fill_mask[y % 8] >> (7 - x % 8)) & 1; }
};

TEST_F(FillPattern, OverTheScreenOrOverAPrefill) {
    struct Case {
        int16_t prefill;
        uint8_t between;  // where the pattern has no dot
    } cases[] = {{no_prefill, 5}, {8, 8}, {0, 0}};
    // The screen is not repainted between cases, so the one without a prefill must come first,
    // while the dots between are still 5.
    for (const Case& c : cases) {
        fill_screen_pattern(2, 2, c.prefill);
        int wrong = 0;
        for (int y = 0; y < 350; ++y)
            for (int x = 0; x < 640; ++x) wrong += pixel(x, y) != (mask_bit(x, y) ? 2 : c.between);
        EXPECT_EQ(wrong, 0) << c.prefill;
        EXPECT_EQ(graph::_getcolor(), 2);
        std::array<unsigned char, 8> mask{};
        ASSERT_NE(graph::_getfillmask(mask.data()), nullptr);  // the pattern stays set
        EXPECT_EQ(mask[4], 0xC7);
        // Drops the mask so that the next case can only find one its own call has set.
        graph::_setfillmask(nullptr);
    }
}

TEST_F(FillPattern, OtherModesOnlySetTheMask) {
    std::array<unsigned char, 8> mask{};
    fill_screen_pattern(1, 3, 8);
    EXPECT_EQ(graph::_getcolor(), 3);
    ASSERT_NE(graph::_getfillmask(mask.data()), nullptr);
    EXPECT_EQ(mask[0], 0x25);
    fill_screen_pattern(0, 4, 8);
    EXPECT_EQ(graph::_getcolor(), 4);
    if (graph::_getfillmask(mask.data()) != nullptr) {  // solid, as eight full rows or as no mask
        EXPECT_EQ(mask, (std::array<unsigned char, 8>{255, 255, 255, 255, 255, 255, 255, 255}));
    }
    EXPECT_EQ(pixel(100, 100), 5);  // nothing drawn
}

}  // namespace
