#include "zeltra/editor/characteristic_graph.h"

#include <gtest/gtest.h>

#include "dos/toolkit/graphics_start.h"
#include "dos/toolkit/tests/graph_fixture.h"
#include "platform/screen/testing/graphics_text.h"
#include "zeltra/model/tests/model_fixtures.h"
#include "zeltra/viewers/plot_frame.h"

namespace {

using pcrun_test::graphics_text_is;
using zeltra::testing::make_record;

// The builder's graph: (0, 14)-(639, 200), frame 8, curve and numbers 10; the inner frame is
// (8, 29)-(631, 185) and values stand from y 183 up.
class CharacteristicGraph : public GraphWidgetTest {
protected:
    int16_t draw(const zeltra::PiecewiseCharacteristic& r, double zero = 0) {
        return zeltra::draw_characteristic(static_cast<int16_t>(r.section_count()), r, 10, 8, 10, 10, 0, 14, 639, 200,
                                           zero, max, min);
    }
    // Pixels outside the graph's rectangle that are not the background any more.
    static int changed_outside(const pc::IndexedImage& im) {
        int n = 0;
        for (int y = 0; y < 350; ++y)
            for (int x = 0; x < 640; ++x)
                if ((y < 14 || y > 200) && im.at(x, y) != background_at(x, y)) ++n;
        return n;
    }
    double max = 0, min = 0;
};

// Ends 0.01, 0.02, 0.05: 1000 on the first, rising from 1000 to 2000 on the second, 3000 on the third.
const zeltra::PiecewiseCharacteristic three_sections =
    make_record({0, 1, 0}, {{0, 0.01f, 1000, 0, 0, 0}, {0.01f, 0.02f, 0, 1e5f, 0, 0}, {0.02f, 0.05f, 3000, 0, 0, 0}});

TEST_F(CharacteristicGraph, ThreeSectionsFromZero) {
    ASSERT_EQ(draw(three_sections), zeltra::CHARACTERISTIC_DRAWN);
    EXPECT_EQ(max, 3000);
    EXPECT_EQ(min, 0);  // the zero value is in the range
    const auto im = dump();
    EXPECT_EQ(count(im, 8, 0, 14, 639, 28), area(0, 14, 639, 28) - count(im, 10, 0, 14, 639, 28));
    // Horizontal scale 623 / 0.05: the boundaries at 8 + trunc(0.01 x 12460) and 8 + trunc(0.02 x 12460),
    // dotted in white; a column between them has no white but the grid's.
    const int between = count(im, 15, 200, 30, 200, 182);
    EXPECT_GT(count(im, 15, 132, 30, 132, 182), between + 10);
    EXPECT_GT(count(im, 15, 257, 30, 257, 182), between + 10);
    // Numbers centred between the boundaries, 4 pixels right of (left + right) / 2 - 8.
    EXPECT_TRUE(graphics_text_is(im, 66, 16, "1", 10));
    EXPECT_TRUE(graphics_text_is(im, 190, 16, "2", 10));
    EXPECT_TRUE(graphics_text_is(im, 440, 16, "3", 10));
    // The ordinate axis solid on the left border, the zero line solid at the bottom (0 at y 183).
    EXPECT_EQ(count(im, 15, 8, 29, 8, 185), 185 - 29 + 1 - count(im, 10, 8, 29, 8, 185));
    EXPECT_EQ(count(im, 15, 8, 183, 631, 183), 631 - 8 + 1);
    // The curve: 1000 at y 183 - trunc(1000 / (3000 / 152)), 3000 at the top of the range.
    EXPECT_EQ(im.at(70, 132), 10);
    EXPECT_EQ(count(im, 10, 258, 31, 630, 31), 630 - 258 + 1);
    // Values of one sign: (186 - 29) / 35 = 4 parts, dotted lines 38 pixels apart above the zero line.
    for (const int y : {145, 107, 69}) EXPECT_GT(count(im, 15, 300, y, 400, y), 10) << y;
    EXPECT_EQ(count(im, 15, 300, 126, 400, 126), 0);
    // The labels: the pair and the abscissa's end one character narrower than the old fields.
    EXPECT_TRUE(graphics_text_is(im, 3, 189, "min,max:", 10));
    EXPECT_TRUE(graphics_text_is(im, 70, 189, zeltra::legend_pair(0, 3000), 15));
    EXPECT_TRUE(graphics_text_is(im, 555, 189, " 5.00e-02", 15));
    EXPECT_EQ(changed_outside(im), 0);
}

TEST_F(CharacteristicGraph, TheOrdinateAxisStandsAtZeroOrOnTheRightBorder) {
    const struct {
        const char* name;
        zeltra::PiecewiseCharacteristic record;
        int axis_x;
        double max, min;
    } cases[] = {
        // 8 + trunc(0.02 x 623 / 0.05)
        {"across", make_record({0}, {{-0.02f, 0.03f, -5, 0, 0, 0}}), 257, 0, -5},
        {"negative", make_record({0}, {{-0.05f, -0.01f, 7, 0, 0, 0}}), 631, 7, 0},
        // A first section that starts above 0: the range starts at 0.
        {"positive", make_record({0}, {{0.02f, 0.05f, 7, 0, 0, 0}}), 8, 7, 0},
    };
    for (const auto& c : cases) {
        paint_background();
        ASSERT_EQ(draw(c.record), zeltra::CHARACTERISTIC_DRAWN) << c.name;
        EXPECT_EQ(max, c.max) << c.name;
        EXPECT_EQ(min, c.min) << c.name;
        const auto im = dump(c.name);
        EXPECT_EQ(count(im, 15, c.axis_x, 29, c.axis_x, 185) + count(im, 10, c.axis_x, 29, c.axis_x, 185), 185 - 29 + 1)
            << c.name;
    }
}

TEST_F(CharacteristicGraph, ATooShortSectionOrAnEmptyRangeDrawsNoMoreThanTheFrame) {
    const struct {
        const char* name;
        zeltra::PiecewiseCharacteristic record;
        int16_t result;
    } cases[] = {
        // (end - start) / 10 below 1e-15
        {"short", make_record({0, 0}, {{0, 0.01f, 5, 0, 0, 0}, {0.01f, 0.01f + 5e-15f, 5, 0, 0, 0}}),
         zeltra::CHARACTERISTIC_SECTION_TOO_SHORT},
        {"equal", make_record({0}, {{0.01f, 0.01f, 5, 0, 0, 0}}), zeltra::CHARACTERISTIC_SECTION_TOO_SHORT},
        // Each section has a length, but the range from 0 ends below it.
        {"empty", make_record({0, 0}, {{0.01f, 0.02f, 5, 0, 0, 0}, {-0.03f, -0.02f, 5, 0, 0, 0}}),
         zeltra::CHARACTERISTIC_EMPTY_RANGE},
        {"no sections", zeltra::PiecewiseCharacteristic{}, zeltra::CHARACTERISTIC_EMPTY_RANGE},
    };
    for (const auto& c : cases) {
        paint_background();
        EXPECT_EQ(draw(c.record), c.result) << c.name;
        const auto im = dump(c.name);
        const int border = count(im, 15, 0, 14, 639, 200);
        EXPECT_EQ(count(im, 8, 0, 14, 639, 200) + border, area(0, 14, 639, 200)) << c.name;
        EXPECT_GT(border, 1000) << c.name;  // the dashed inner frame alone
        EXPECT_LT(border, 2 * (624 + 157)) << c.name;
    }
}

TEST_F(CharacteristicGraph, PixelsFarOutsideTheRangeStayOnTheGraph) {
    // A second section that starts far left of the range, which is 2e-12 long: its pixels would lie
    // beyond the 16-bit range.
    const auto r = make_record({0, 1}, {{0, 1e-12f, 5, 0, 0, 0}, {-1e30f, 2e-12f, 5, 1e-29f, 0, 0}});
    EXPECT_EQ(draw(r), zeltra::CHARACTERISTIC_DRAWN);
    const auto im = dump();
    EXPECT_EQ(changed_outside(im), 0);
    EXPECT_GT(count(im, 10, 8, 29, 631, 185), 0);
}

}  // namespace
