/*
 * Checks the arithmetic behind a plot's frame without drawing anything: conversion to pixels, the
 * legend and axis texts, the scales, the place of the vertical axis and the number of grid parts.
 */
#include "zeltra/viewers/plot_frame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace zeltra;

TEST(PlotFrame, PixelsAreTruncatedAndHeldInSixteenBits) {
    struct Case {
        double v;
        int16_t pixel;
    } cases[] = {{3.9, 3}, {-3.9, -3}, {1e10, 32767}, {-1e10, -32768}, {HUGE_VAL, 32767}, {-HUGE_VAL, -32768}, {NAN, 0}};
    for (const Case& c : cases) EXPECT_EQ(to_pixel(c.v), c.pixel) << c.v;
}

TEST(PlotFrame, LegendAndAxisLabelTexts) {
    EXPECT_EQ(legend_pair(-0.41, 1250), " -4.10e-01  1.25e+03");
    EXPECT_EQ(legend_pair(3e38, -1e-30), "  3.00e+38 -1.00e-30");
    struct Case {
        double xmax;
        const char* text;
        // Sizes from 1 to below 1000 get four significant digits in 6 characters; others get an
        // exponent in 9. The three extra characters of 8 pixels move the label from 60 to 84.
        int16_t left_of_x1;
    } cases[] = {{0.5, " 5.00e-01", 84}, {12.5, " 12.50", 60}, {1, " 1.000", 60},   {-9.5, "-9.500", 60},
                 {999.94, " 999.9", 60}, {1000, " 1.00e+03", 84}, {-2500, "-2.50e+03", 84}};
    for (const Case& c : cases) {
        const AxisLabel label = x_axis_label(c.xmax);
        EXPECT_EQ(label.text, c.text) << c.xmax;
        EXPECT_EQ(label.left_of_x1, c.left_of_x1) << c.xmax;
    }
}

TEST(PlotFrame, ScalesAxisPlaceAndGridCounts) {
    PlotArea a;
    a.xl = 10, a.yt = 17, a.xr = 314, a.yb = 158;
    struct Case {
        double xmin, xmax;
        int16_t axis_x, grid_count;
    } cases[] = {{0, 1, 10, 4}, {-2, 3, 131, 3}, {-4, -1, 314, 4}};
    // With x from -2 to 3 a unit is 304 / 5 = 60.8 pixels, so zero is at trunc(10 + 121.6) = 131.
    // A range wholly below zero puts the axis on the right edge.
    for (const Case& c : cases) {
        a.xmin = c.xmin, a.xmax = c.xmax, a.ymin = 0, a.ymax = 1;
        set_plot_scales(a);
        const AxisPlace axis = vertical_axis_place(a);
        EXPECT_EQ(axis.x, c.axis_x) << c.xmin;
        EXPECT_EQ(axis.grid_count, c.grid_count) << c.xmin;
    }
    // No y range, or no height to share it over: one unit per pixel.
    a.ymin = a.ymax = 5;
    set_plot_scales(a);
    EXPECT_EQ(a.sy, 1);
    // The scale shares out yb - yt - 4 pixels, which is 0 here although the y range is 5.
    a.ymin = 0, a.yb = static_cast<int16_t>(a.yt + 4);
    set_plot_scales(a);
    EXPECT_EQ(a.sy, 1);
    // Horizontal grid parts: values on both sides of zero get wider parts.
    a.yb = 158;
    a.ymin = -1, a.ymax = 1;
    // 142 is the height yb - yt + 1: 2 parts here, and 4 once ymin is 0.
    EXPECT_EQ(horizontal_grid_count(a), 142 / 58);
    a.ymin = 0;
    EXPECT_EQ(horizontal_grid_count(a), 142 / 35);
}

}  // namespace
