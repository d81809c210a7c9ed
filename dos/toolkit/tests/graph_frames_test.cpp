/*
 * Draws panels and frames with fixed corners over the patterned background, then reads the page
 * back as an indexed image and compares single pixels, outlines and whole-area counts. The exact
 * counts matter most: one stray or missing pixel in a fill changes the total. The last test covers
 * the saved image, which takes a rectangle before something is drawn on it and gives it back once.
 */
#include "dos/toolkit/graph_frames.h"

#include "dos/toolkit/graph_saved_image.h"
#include "dos/toolkit/tests/graph_fixture.h"

using namespace toolkit;

namespace {

using Frames = GraphWidgetTest;

TEST_F(Frames, FlatPanelOfADarkFillHasAGreyLineAndThreeLightOutlines) {
    // Fills 1, 3 and 7 expect the fill plus 8 as their light colour (1 gives 9, 7 gives 15). Fill
    // 4 would give 12 by that rule, but 15 is expected.
    struct Case {
        int16_t fill;
        uint8_t light;
    } cases[] = {{1, 9}, {3, 11}, {4, 15}, {7, 15}};
    for (const Case& c : cases) {
        paint_background();
        graph_panel_frame(100, 50, 300, 150, 0, c.fill, 14);
        const pc::IndexedImage im = dump(std::to_string(c.fill));
        EXPECT_EQ(im.at(100, 50), c.fill) << c.fill;  // the box's own edge keeps the fill
        for (int inset = 1; inset <= 3; ++inset)
            EXPECT_TRUE(outline_is(im, c.light, 100 + inset, 50 + inset, 300 - inset, 150 - inset)) << c.fill;
        EXPECT_TRUE(outline_is(im, 8, 104, 54, 296, 146)) << c.fill;
        // Inside the grey line x runs from 105 to 295 and y from 55 to 145, so 191 x 91 means that
        // nothing but the fill is there.
        EXPECT_EQ(count(im, c.fill, 105, 55, 295, 145), 191 * 91) << c.fill;
        EXPECT_EQ(count(im, 14, 100, 50, 300, 150), 0) << c.fill;  // no line colour on a flat panel
        EXPECT_EQ(im.at(99, 50), screen()[50 * 640 + 99]);        // nothing outside
        EXPECT_EQ(graph::_getcolor(), 14);
    }
}

TEST_F(Frames, PanelOfDepthOneOrALightFillHasAnInnerOutlineInTheLineColour) {
    for (auto [depth, fill] : {std::pair<int16_t, int16_t>{1, 2}, {0, 9}}) {
        paint_background();
        graph_panel_frame(10, 20, 110, 80, depth, fill, 4);
        const pc::IndexedImage im = dump();
        EXPECT_TRUE(outline_is(im, 4, 14, 23, 106, 77));
        // The inner outline is 93 wide and 55 high; its four corners lie on two sides each, hence
        // the - 4. That leaves 6161 - 292 = 5869 pixels of fill.
        EXPECT_EQ(count(im, static_cast<uint8_t>(fill), 10, 20, 110, 80), 101 * 61 - (2 * 93 + 2 * 55 - 4));
        EXPECT_EQ(count(im, 8, 10, 20, 110, 80), 0);
    }
}

TEST_F(Frames, DeepPanelStandsOutWithASlantedEdge) {
    graph_panel_frame(100, 100, 200, 160, 6, 3, 15);
    const pc::IndexedImage im = dump();
    EXPECT_TRUE(outline_is(im, 15, 100, 100, 200, 160));
    EXPECT_TRUE(outline_is(im, 15, 104, 103, 196, 157));
    // The edge: the diagonals at both ends of the top, the right side moved up and right.
    for (int k = 0; k <= 6; ++k) {
        EXPECT_EQ(im.at(100 + k, 100 - k), 15) << k;
        EXPECT_EQ(im.at(200 + k, 100 - k), 15) << k;
        EXPECT_EQ(im.at(200 + k, 160 - k), 15) << k;
    }
    EXPECT_TRUE(outline_is(im, 15, 106, 94, 206, 94));
    EXPECT_TRUE(outline_is(im, 15, 206, 94, 206, 154));
    // Both faces are filled, and nothing beyond the edge is touched.
    EXPECT_EQ(count(im, 3, 106, 95, 200, 99), 5 * 95 - count(im, 15, 106, 95, 200, 99));
    EXPECT_EQ(count(im, 3, 201, 101, 205, 150), 5 * 50);
    // The page is repainted to get the untouched pattern; this is possible because im already
    // holds its own copy of the panel.
    const std::vector<uint8_t> before = [] {
        paint_background();
        return screen();
    }();
    for (auto [x, y] : {std::pair{107, 93}, {207, 120}, {99, 100}, {203, 159}})
        EXPECT_EQ(im.at(x, y), before[y * 640 + x]) << x << "," << y;
}

TEST_F(Frames, PlainFrameOutlinesAtFiveByFourAndBevelsDarkFills) {
    graph_frame(20, 30, 220, 130, 2, 12);
    pc::IndexedImage im = dump("dark");
    EXPECT_TRUE(outline_is(im, 8, 25, 34, 215, 126));
    for (int inset = 1; inset <= 3; ++inset) EXPECT_TRUE(outline_is(im, 10, 20 + inset, 30 + inset, 220 - inset, 130 - inset));
    EXPECT_EQ(im.at(20, 30), 2);
    EXPECT_EQ(im.at(24, 34), 2);
    EXPECT_EQ(graph::_getcolor(), 12);

    graph_frame(20, 30, 220, 130, 9, 12);
    im = dump("light");
    EXPECT_TRUE(outline_is(im, 12, 25, 34, 215, 126));
    EXPECT_EQ(count(im, 9, 20, 30, 220, 130), 201 * 101 - (2 * 191 + 2 * 93 - 4));
}

TEST_F(Frames, SavedImageGoesBackAtItsCornerEvenPartlyOffScreen) {
    const std::vector<uint8_t> before = screen();
    SavedGraphImage slot;
    // The rectangle crosses both the top and the right edge, yet the slot keeps the corner as
    // given, -10 included.
    ASSERT_TRUE(graph_image_save(slot, 590, -10, 660, 40));
    EXPECT_EQ(slot.x, 590);
    EXPECT_EQ(slot.y, -10);
    graph_panel_frame(590, 0, 639, 40, 0, 1, 15);
    EXPECT_TRUE(graph_image_restore(slot));
    EXPECT_EQ(screen(), before);
    EXPECT_FALSE(slot.held());
    EXPECT_FALSE(graph_image_restore(slot));

    graph_image_allocator = [](std::size_t) -> void* { return nullptr; };
    EXPECT_FALSE(graph_image_save(slot, 0, 0, 10, 10));
    graph_image_allocator = std::malloc;
    EXPECT_FALSE(slot.held());
}

}  // namespace
