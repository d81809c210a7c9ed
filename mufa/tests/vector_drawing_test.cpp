#include "mufa/vector_drawing.h"

#include <cmath>
#include <string>
#include <vector>

#include "dos/toolkit/gtext.h"
#include "mufa/tests/mufa_screen.h"
#include "platform/screen/testing/graphics_text.h"

namespace {

using namespace mufa;
using Vectors = MufaScreen;

using Picture = std::vector<std::string>;

Picture transposed(const Picture& p) {
    Picture t(p[0].size(), std::string(p.size(), '.'));
    for (std::size_t r = 0; r < p.size(); ++r)
        for (std::size_t c = 0; c < p[r].size(); ++c) t[c][r] = p[r][c];
    return t;
}

// The four-stroke head at the tip x = 130 of a line along y = 100 from the left, x 118 to 131.
const Picture head_from_the_left = {
    "..............",  //
    "..#####.......",  //
    "...#######....",  //
    "#############.",  //
    "...#######....",  //
    "..#####.......",  //
    "..............",
};

TEST_F(Vectors, StraightArrowHeadsBothWaysAndUpright) {
    draw_arrow(100, 100, 130, 100, 15, 10);
    EXPECT_EQ(picture(118, 97, 14, 7), head_from_the_left);
    EXPECT_EQ(pixel(100, 100), 15);

    clear(0);
    draw_arrow(142, 100, 112, 100, 15, 10);  // the mirror image: tip at 112
    Picture mirrored = head_from_the_left;
    for (std::string& row : mirrored) row = std::string(row.rbegin(), row.rend());
    EXPECT_EQ(picture(111, 97, 14, 7), mirrored);

    clear(0);
    draw_arrow(100, 100, 100, 130, 15, 10);  // downwards: the head turned
    EXPECT_EQ(picture(97, 118, 7, 14), transposed(head_from_the_left));
}

TEST_F(Vectors, ObliqueHeadIsATriangleStretchedByTheAspect) {
    draw_arrow(100, 100, 160, 130, 14, 10);
    // a = asin(-30 / 67.08); corners at 10 (cos, sin)(a + pi -+ 0.12), x times 1.4.
    EXPECT_EQ(pixel(147, 127), 14);
    EXPECT_EQ(pixel(149, 125), 14);
    EXPECT_EQ(pixel(148, 126), 14);  // the triangle's far side
    EXPECT_EQ(pixel(160, 130), 14);
}

TEST_F(Vectors, NoHeadOnAShortLine) {
    draw_arrow(100, 100, 109, 100, 15, 10);  // 9 pixels: below the head
    EXPECT_EQ(lit_count(), 10);
    clear(0);
    draw_dimension_line(100, 100, 119, 100, 15, 10);  // 19: below twice the head
    EXPECT_EQ(lit_count(), 20);
    clear(0);
    draw_dimension_line(100, 100, 120, 100, 15, 10);  // heads at both ends, pointing outwards
    for (int x : {103, 109, 111, 117}) EXPECT_EQ(pixel(x, 99), 15) << x;
    EXPECT_EQ(pixel(110, 99), 0);
    EXPECT_EQ(pixel(101, 99), 0);
    clear(0);
    draw_dimension_line(100, 100, 130, 115, 15, 100);  // oblique, too short for heads
    const int bare = lit_count();
    draw_dimension_line(100, 100, 130, 115, 15, 10);  // a triangle at each end
    EXPECT_GT(count(dump(), 15, 95, 95, 112, 108), 0);
    EXPECT_GT(lit_count(), bare + 8);
}

TEST_F(Vectors, ThickArrowAndItsHead) {
    draw_thick_arrow(100, 130, 100, 12, 10);
    EXPECT_EQ(count(dump(), 12, 100, 99, 129, 101), 90);
    for (auto [x, y] : {std::pair{120, 97}, {117, 100}, {120, 103}, {130, 100}}) EXPECT_EQ(pixel(x, y), 12) << x << "," << y;
    clear(0);
    draw_thick_arrow(130, 100, 100, 12, 10);  // leftwards: the head mirrored
    for (auto [x, y] : {std::pair{110, 97}, {113, 100}, {110, 103}}) EXPECT_EQ(pixel(x, y), 12) << x << "," << y;
    clear(0);
    draw_thick_arrow(100, 105, 100, 12, 10);  // shorter than the head
    EXPECT_EQ(lit_count(), 5 + 6 + 5);
}

TEST_F(Vectors, ArcWithAndWithoutHead) {
    const double quarter = std::acos(0.0);
    draw_arc_arrow(1, 300, 200, 50, 0.0, quarter, 1.0, 15);
    EXPECT_EQ(pixel(350, 200), 15);
    EXPECT_EQ(pixel(300, 150), 15);
    EXPECT_EQ(pixel(335, 165), 15);  // 50 (cos, sin)(pi/4), truncated
    // The head's strokes run back from the end, to the right of the top.
    EXPECT_EQ(pixel(309, 150), 15);
    EXPECT_EQ(pixel(309, 152), 15);
    const int with_head = lit_count();
    clear(0);
    draw_arc_arrow(0, 300, 200, 50, 0.0, quarter, 1.0, 15);
    EXPECT_EQ(pixel(309, 150), 0);
    EXPECT_LT(lit_count(), with_head);
    // Too small for a head.
    clear(0);
    draw_arc_arrow(0, 300, 200, 9, 0.0, quarter, 1.0, 15);
    const int small = lit_count();
    draw_arc_arrow(1, 300, 200, 9, 0.0, quarter, 1.0, 15);
    EXPECT_EQ(lit_count(), small);
}

TEST_F(Vectors, LabelBesideTheVectorKeptOnTheScreen) {
    toolkit::gtext_set_font(toolkit::font_8x8, 8);
    struct Case {
        int16_t x0, y0, x1, y1;
        int x, y;
    } cases[] = {
        {100, 100, 200, 150, 203, 152},  // right and down
        {200, 150, 100, 100, 97, 91},    // left and up
        {600, 300, 639, 349, 627, 337},  // held 12 inside the right and bottom edges
        {50, 50, 1, 5, 0, 0},            // and inside the left and top
    };
    for (const Case& c : cases) {
        clear(0);
        place_vector_label("v", c.x0, c.y0, c.x1, c.y1, 10);
        EXPECT_TRUE(pcrun_test::graphics_text_is(dump(), c.x, c.y, "v", 10)) << c.x1 << "," << c.y1;
    }
}

}  // namespace
