/*
 * Checks the window arithmetic on plain numbers, so no display is needed. The tests follow the
 * order of use: the size of the mode's picture, the window's first size, the picture's place in a
 * window, and the way back from a window point to a picture dot.
 */
#include "platform/screen/window_fit.h"

#include <gtest/gtest.h>

#include "platform/pc/machine.h"
#include "platform/pc/video.h"

namespace {

using screen::Size;

TEST(WindowFit, PictureOfEachMode) {
    pc::create_process_machine();
    // A reference to the machine's own state, so each mode set below shows in the next
    // picture_size. A new machine starts in text mode, 80 x 8 by 25 x 16 dots.
    pc::VideoState& v = pc::machine().video;
    EXPECT_EQ(screen::picture_size(v), (Size{640, 400}));
    ASSERT_TRUE(pc::set_video_mode(v, pc::mode_ega_640x350));
    EXPECT_EQ(screen::picture_size(v), (Size{640, 350}));
    ASSERT_TRUE(pc::set_video_mode(v, pc::mode_vga_640x480));
    EXPECT_EQ(screen::picture_size(v), (Size{640, 480}));
}

TEST(WindowFit, FirstSizeIsTheLargestWholeMultipleThatFits) {
    const Size text{640, 400}, ega{640, 350}, vga{640, 480};
    // The tighter side decides: 1366 x 768 holds 640 x 350 twice both ways, but 640 x 400 only
    // once in height. For 600 x 500 the factor is 600 / 640 = 0.9375, giving 600 x 375.
    const struct {
        Size usable, picture, expected;
    } cases[] = {
        {{1024, 768}, text, {640, 400}},   {{1366, 768}, text, {640, 400}},   {{1920, 1080}, text, {1280, 800}},
        {{1024, 768}, ega, {640, 350}},    {{1366, 768}, ega, {1280, 700}},   {{1920, 1080}, ega, {1920, 1050}},
        {{1024, 768}, vga, {640, 480}},    {{1366, 768}, vga, {640, 480}},    {{1920, 1080}, vga, {1280, 960}},
        {{1280, 800}, text, {1280, 800}},  // exactly twice
        {{600, 500}, text, {600, 375}},    // not even once: the picture's shape, smaller
        {{0, 0}, text, {640, 400}},        // an area unknown
    };
    for (const auto& c : cases) {
        const Size got = screen::first_window_size(c.usable, c.picture);
        EXPECT_EQ(got, c.expected) << c.usable.width << "x" << c.usable.height << " for " << c.picture.width << "x"
                                   << c.picture.height << ": " << got.width << "x" << got.height;
    }
}

TEST(WindowFit, PictureIsScaledByWholeFactorsCentredAndSmoothlyOnlyBelowOne) {
    const Size text{640, 400};
    // In 1300 x 900 the factor is 2 and the margins are (1300 - 1280) / 2 = 10 and (900 - 800) / 2
    // = 50. In 500 x 400 it is 0.78125, so the height 312.5 is cut to 312 and y is 44.
    const struct {
        Size window;
        int x, y, width, height;
        bool whole;
    } cases[] = {
        {{1000, 700}, 180, 150, 640, 400, true},    // 1.56 times would fit: still once
        {{1300, 900}, 10, 50, 1280, 800, true},
        {{1920, 1080}, 320, 140, 1280, 800, true},  // the height limits it
        {{500, 400}, 0, 44, 500, 312, false},
    };
    for (const auto& c : cases) {
        const screen::Placement p = screen::place_picture(c.window, text);
        EXPECT_EQ(p.x, c.x) << c.window.width;
        EXPECT_EQ(p.y, c.y) << c.window.width;
        EXPECT_EQ(p.width, c.width) << c.window.width;
        EXPECT_EQ(p.height, c.height) << c.window.width;
        EXPECT_EQ(p.whole, c.whole) << c.window.width;
    }
}

TEST(WindowFit, WindowPointsMapIntoThePicture) {
    const Size text{640, 400};
    const screen::Placement twice = screen::place_picture({1300, 900}, text);  // at (10, 50), 1280 x 800
    EXPECT_EQ(screen::window_to_picture(twice, text, 10, 50), (std::pair{0, 0}));
    EXPECT_EQ(screen::window_to_picture(twice, text, 11, 51), (std::pair{0, 0}));
    // Each dot covers two window points: 10 and 11 give (11 - 10) * 640 / 1280 = 0, and 12 is the
    // first to give 1.
    EXPECT_EQ(screen::window_to_picture(twice, text, 12, 52), (std::pair{1, 1}));
    EXPECT_EQ(screen::window_to_picture(twice, text, 1289, 849), (std::pair{639, 399}));
    EXPECT_EQ(screen::window_to_picture(twice, text, 0, 0), (std::pair{0, 0}));          // on the black bars
    // Beyond the right edge: (1299 - 10) * 640 / 1280 = 644, held to 639.
    EXPECT_EQ(screen::window_to_picture(twice, text, 1299, 899), (std::pair{639, 399}));
}

}  // namespace
