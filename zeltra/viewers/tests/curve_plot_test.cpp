#include "zeltra/viewers/curve_plot.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "dos/toolkit/tests/graph_fixture.h"
#include "platform/screen/testing/graphics_text.h"

namespace {

using namespace zeltra;
using pcrun_test::graphics_text_is;

using CurvePlot = GraphWidgetTest;

// Window 1 of zeltra5's screen.
constexpr int16_t x0 = 0, y0 = 12, x1 = 319, y1 = 168;

// Rows of equal length: the x row, then the curves.
std::vector<float> rows(std::initializer_list<std::vector<float>> list) {
    std::vector<float> data;
    for (const auto& r : list) data.insert(data.end(), r.begin(), r.end());
    return data;
}

int16_t plot(const std::vector<float>& data, int16_t columns, int16_t curves, int16_t numbering = 0,
             int16_t normalise = 0, const char* title = "") {
    return plot_curves(data, 0, static_cast<int16_t>(columns - 1), columns, 1, curves, normalise, 1, x0, y0, x1, y1,
                       numbering, title, 0.0f);
}

TEST_F(CurvePlot, OneCurveLandsWhereTheScalesPutIt) {
    const auto data = rows({{0, 0.25f, 0.5f, 0.75f, 1}, {0, 0.25f, 0.5f, 0.75f, 1}});
    // xl 10, yt 17, xr 314, yb 158: 304 pixels per unit, 1/137 units per pixel.
    EXPECT_EQ(plot(data, 5, 1), 304);
    const pc::IndexedImage im = dump();
    EXPECT_EQ(im.at(162, 87), 14);  // (0.5, 0.5): trunc(10 + 0.5 * 304), trunc(156 - 0.5 * 137)
    EXPECT_EQ(im.at(314, 19), 15);  // (1, 1), under a dash of the right edge drawn after the curve
    EXPECT_EQ(im.at(313, 19), 14);  // the curve's last step to it
    EXPECT_EQ(count(im, 15, 10, 17, 10, 158), 142);   // the axis at xl
    EXPECT_EQ(count(im, 15, 10, 156, 314, 156), 305);  // the zero line 2 pixels above the bottom
    EXPECT_EQ(count(im, 1, 11, 158, 313, 158), 303);   // values not below 0: no bottom edge
    EXPECT_EQ(im.at(11, 17), 1);                       // the top edge dashed: two off, six on
    EXPECT_EQ(count(im, 15, 12, 17, 17, 17), 6);
    EXPECT_EQ(graph::_getcolor(), 10);
    EXPECT_EQ(graph::_getlinestyle(), 0xFFFF);
}

TEST_F(CurvePlot, AxisAtZeroForXOnBothSides) {
    const auto data = rows({{-2, -1, 0, 1, 2, 3}, {5, 5, 5, 5, 5, 5}});
    EXPECT_EQ(plot(data, 6, 1), 60);  // 304 / 5
    const pc::IndexedImage im = dump();
    // x = 0 at trunc(10 + 2 * 60.8) = 131; the curve runs along the top (y 19).
    EXPECT_EQ(count(im, 15, 131, 20, 131, 158), 139);
    // (xr - xl + 1) / 100 = 3 parts of 3 units: grid columns 191 and 252 to the right, 70 to the left.
    for (int x : {70, 191, 252}) {
        EXPECT_EQ(im.at(x, 22), 15) << x;  // dots 5, 10, 15 pixels below yt
        EXPECT_EQ(im.at(x, 23), 1) << x;
    }
}

TEST_F(CurvePlot, EmptyRangeOrDataOutsideTheArrayGiveTheFillAndTitleOnly) {
    const auto data = rows({{2, 2, 2}, {1, 2, 3}});
    const auto good = rows({{0, 1, 2}, {1, 2, 3}});
    struct Case {
        const std::vector<float>* data;
        int16_t col_first, col_last, stride, first, last;
    } cases[] = {
        {&data, 0, 2, 3, 1, 1},   // all x equal
        {&good, 0, 2, 3, 1, 2},   // a row past the end
        {&good, 0, 3, 3, 1, 1},   // a column past the row
        {&good, 0, 2, 0, 1, 1},   // no stride
        {&good, -1, 2, 3, 1, 1},  // a column before the row
        {&good, 2, 1, 3, 1, 1},   // no columns
        {&good, 0, 2, 3, 1, 0},   // no curves
    };
    for (const Case& c : cases) {
        paint_background();
        EXPECT_EQ(plot_curves(*c.data, c.col_first, c.col_last, c.stride, c.first, c.last, 0, 1, x0, y0, x1, y1, 1,
                              "Title", 0.0f),
                  1);
        const pc::IndexedImage im = dump();
        // 39 characters across: the title at 4 (39 - 5) = 136.
        EXPECT_TRUE(graphics_text_is(im, 136, 15, "Title", 15));
        EXPECT_EQ(count(im, 1, x0, y0, x1, y1) + count(im, 15, 136, 15, 175, 22), area(x0, y0, x1, y1));
    }
}

TEST_F(CurvePlot, AsManyColumnsAsTheLargestResultsFileHolds) {
    constexpr int columns = 32768;
    std::vector<float> data(2 * columns);
    for (int j = 0; j < columns; ++j) data[static_cast<std::size_t>(j)] = data[static_cast<std::size_t>(columns + j)] = j;
    EXPECT_EQ(plot_curves(data, 0, columns - 1, columns, 1, 1, 0, 1, x0, y0, x1, y1, 0, "", 0.0f), 0);  // 304 / 32767
    const pc::IndexedImage im = dump();
    EXPECT_EQ(im.at(313, 19), 14);  // the curve's top end
    EXPECT_EQ(im.at(162, 87), 14);
}

TEST_F(CurvePlot, CurveColours) {
    struct Case {
        int n;
        int16_t window;
        std::vector<int16_t> colours;
    } cases[] = {
        {3, 1, {14, 13, 12}},
        {7, 1, {15, 14, 13, 12, 11, 10, 8}},  // 9 is the window colour + 8
        {3, 5, {14, 12, 11}},
        {3, 6, {14, 13, 12}},  // 14 is not skipped
        {16, 1, {15, 14, 13, 12, 11, 10, 8, 7, 6, 5, 4, 3, 2, 0, 15, 14}},
    };
    for (const Case& c : cases) {
        std::vector<int16_t> colours(static_cast<std::size_t>(c.n));
        curve_colours(c.n, c.window, colours.data());
        EXPECT_EQ(colours, c.colours) << c.n << " on " << c.window;
    }
}

TEST_F(CurvePlot, ThreeCurvesWithTheirLegendRows) {
    const auto data = rows({{0, 1, 2, 3}, {1, 2, 3, 4}, {-0.41f, 0, 1250, 0}, {2, 2, 2, 2.5f}});
    plot(data, 4, 3);
    const pc::IndexedImage im = dump();
    // The plot ends 30 pixels above the window's bottom; the legend rows 10 apart below it.
    const int yb = y1 - 30;
    EXPECT_TRUE(graphics_text_is(im, x0 + 3, yb + 2, "min,max:", 14));
    EXPECT_TRUE(graphics_text_is(im, x0 + 70, yb + 2, "  1.00e+00  4.00e+00", 14));
    EXPECT_TRUE(graphics_text_is(im, x0 + 70, yb + 12, " -4.10e-01  1.25e+03", 13));
    EXPECT_TRUE(graphics_text_is(im, x0 + 70, yb + 22, "  2.00e+00  2.50e+00", 12));
    EXPECT_TRUE(graphics_text_is(im, x1 - 60, yb + 2, " 3.000", 15));
    // The bottom edge is dashed now that values lie below 0.
    EXPECT_GT(count(im, 15, 20, yb, 300, yb), 0);
    EXPECT_GT(count(im, 1, 20, yb, 300, yb), 0);
}

TEST_F(CurvePlot, NarrowWindowHasNoAxisLabel) {
    const auto data = rows({{0, 12.5f}, {0, 1}});
    plot_curves(data, 0, 1, 2, 1, 1, 0, 1, 0, 12, 298, 168, 0, "", 0.0f);
    EXPECT_EQ(count(dump(), 15, 200, 160, 298, 168), 0);
    plot(data, 2, 1);
    EXPECT_TRUE(graphics_text_is(dump(), x1 - 60, y1 - 8, " 12.50", 15));
}

TEST_F(CurvePlot, NormalisedCurvesFillTheHeightAndTheArrayIsKeptBitForBit) {
    const auto data = rows({{0, 0.3f, 0.7f, 1}, {0, 100.3f, 7.1f, 0}, {0, 1e-4f, 1.1e-3f, 3.3e-4f}});
    std::vector<float> before = data;
    plot(data, 4, 2, 0, 1);
    EXPECT_EQ(std::memcmp(before.data(), data.data(), data.size() * sizeof(float)), 0);
    const pc::IndexedImage im = dump();
    // Both peaks at 1: y trunc(146 - 127) = 19, at x trunc(10 + 0.3 * 304) and trunc(10 + 0.7 * 304).
    EXPECT_EQ(im.at(101, 19), 14);
    EXPECT_EQ(im.at(222, 19), 13);
    EXPECT_EQ(count(im, 14, 10, 17, 314, 18) + count(im, 13, 10, 17, 314, 18), 0);
    // The legend in each curve's own units.
    EXPECT_TRUE(graphics_text_is(im, 70, 150, "  0.00e+00  1.00e+02", 14));
    EXPECT_TRUE(graphics_text_is(im, 70, 160, "  0.00e+00  1.10e-03", 13));
}

TEST_F(CurvePlot, ValuesThatAreNotFiniteBreakTheCurveAndTakeNoPart) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> x(11), flat(11, 1), huge(11, 0), none(11, nan);
    for (int j = 0; j <= 10; ++j) x[j] = static_cast<float>(j);
    flat[5] = nan;
    huge[2] = inf, huge[3] = -inf, huge[4] = 1e38f, huge[6] = -1e38f;
    const auto data = rows({x, flat, huge, none});
    EXPECT_EQ(plot(data, 11, 1), 30);
    const pc::IndexedImage im = dump();
    // The flat line at the top (y 19) from x 0 to 4 and from 6 to 10, nothing between 131 and 192 (the
    // dashed edges at 10 and 314 lie over its ends).
    EXPECT_EQ(count(im, 14, 11, 19, 131, 19), 121);
    EXPECT_EQ(count(im, 14, 132, 19, 191, 19), 0);
    EXPECT_EQ(count(im, 14, 192, 19, 313, 19), 122);
    // Huge and infinite values, a curve with nothing finite, an x that is not a number.
    EXPECT_EQ(plot(data, 11, 3), 30);
    auto odd_x = data;
    odd_x[10] = nan;
    EXPECT_EQ(plot(odd_x, 11, 3), 33);  // the x range ends at 9: 304 / 9
    const pc::IndexedImage im3 = dump("_three");
    EXPECT_TRUE(graphics_text_is(im3, 70, y1 - 30 + 12, " -1.00e+38  1.00e+38", 13));
    EXPECT_EQ(count(im3, 12, 70, y1 - 30 + 22, 250, y1 - 30 + 29), 0);  // nothing to tell for the third
}

TEST_F(CurvePlot, CurveNumbersAtTheRightEdge) {
    std::vector<float> x(11), top(11, 3), middle(11, 2), left_half(11, 1);
    for (int j = 0; j <= 10; ++j) x[j] = static_cast<float>(j);
    for (int j = 6; j <= 10; ++j) left_half[j] = std::numeric_limits<float>::quiet_NaN();
    const auto data = rows({x, top, middle, left_half});
    plot(data, 11, 3, 1);
    const pc::IndexedImage im = dump();
    // xr = 319 - 5 - 10; numbers at xr + 4, 12 apart from yt + 8, in the order the scan meets the curves:
    // the column xr - 31 from the top, and for the curve that ends before it, columns further left.
    const int xr = 304, yt = 17;
    EXPECT_TRUE(graphics_text_is(im, xr + 4, yt + 8, "1", 14));
    EXPECT_TRUE(graphics_text_is(im, xr + 4, yt + 20, "2", 13));
    EXPECT_TRUE(graphics_text_is(im, xr + 4, yt + 32, "3", 12));
    EXPECT_GT(count(im, 12, 160, 20, 300, 140), 0);  // its leader crosses the right half
}

}  // namespace
