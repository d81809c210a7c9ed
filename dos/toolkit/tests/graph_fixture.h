// A fresh machine in a 16-colour graphics mode with a patterned background, for the graphics widgets.
// Pixels are asserted on the dump of the page, as the runner would write it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/pc/dump.h"
#include "platform/pc/machine.h"
#include "platform/pc/video.h"

class GraphWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        pc::create_process_machine();
        graph::reset_library();
        set_mode(graph::_ERESCOLOR);
    }
    static void set_mode(short mode) {
        ASSERT_GT(graph::_setvideomode(mode), 0);
        paint_background();
    }
    // Colours 0..15 in a pattern, so that a restore that misses a pixel shows.
    static void paint_background() {
        uint8_t* p = pc::graphics_page(pc::machine().video, 0);
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < 640; ++x) p[y * 640 + x] = static_cast<uint8_t>((x / 3 + y * 5) % 16);
    }
    static int height() { return pc::graphics_height(pc::machine().video); }
    static std::vector<uint8_t> screen() {
        const uint8_t* p = pc::graphics_page(pc::machine().video, 0);
        return {p, p + 640 * height()};
    }
    // The visible page written as a PNG under the test's name and read back.
    static pc::IndexedImage dump(const std::string& suffix = "") {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::filesystem::create_directories(TEST_OUTPUT_DIR);
        const std::string path =
            std::string(TEST_OUTPUT_DIR) + "/" + info->test_suite_name() + "_" + info->name() + suffix + ".png";
        EXPECT_TRUE(pc::write_graphics_png(pc::machine(), 0, path));
        pc::IndexedImage image;
        EXPECT_TRUE(pc::read_indexed_png(path, image));
        return image;
    }
    // Counts the pixels of a colour in a rectangle of an image.
    static int count(const pc::IndexedImage& im, uint8_t colour, int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += im.at(x, y) == colour;
        return n;
    }
    // Whether the outline of a rectangle is all of one colour.
    static bool outline_is(const pc::IndexedImage& im, uint8_t colour, int x1, int y1, int x2, int y2) {
        for (int x = x1; x <= x2; ++x)
            if (im.at(x, y1) != colour || im.at(x, y2) != colour) return false;
        for (int y = y1; y <= y2; ++y)
            if (im.at(x1, y) != colour || im.at(x2, y) != colour) return false;
        return true;
    }
};
