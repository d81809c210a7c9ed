// A fresh machine in a 16-colour graphics mode with a patterned background, for the graphics widgets;
// pixels are asserted on the dump of the page, as the runner writes it. A script plays the front end on
// another thread while a widget waits on the test's thread.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_saved_image.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/tests/toolkit_fixture.h"
#include "platform/pc/dump.h"

class GraphWidgetTest : public ToolkitTest {
public:
    void SetUp() override {
        ToolkitTest::SetUp();
        set_mode(graph::_ERESCOLOR);
    }
    void TearDown() override {
        finish_script();
        toolkit::graph_image_allocator = std::malloc;
        ToolkitTest::TearDown();
    }
    static void set_mode(short mode) {
        ASSERT_GT(graph::_setvideomode(mode), 0);
        toolkit::screen_max_y = static_cast<int16_t>(height() - 1);
        toolkit::pointer_reset();  // the driver takes the graphics screen's range
        paint_background();
    }
    // Colours 0..15 in a pattern, so that a restore that misses a pixel shows.
    static void paint_background() {
        uint8_t* p = pc::graphics_page(m().video, 0);
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < 640; ++x) p[y * 640 + x] = static_cast<uint8_t>((x / 3 + y * 5) % 16);
    }
    static uint8_t background_at(int x, int y) { return static_cast<uint8_t>((x / 3 + y * 5) % 16); }
    static int height() { return pc::graphics_height(m().video); }
    static std::vector<uint8_t> screen() {
        const uint8_t* p = pc::graphics_page(m().video, 0);
        return {p, p + 640 * height()};
    }
    static void no_memory() {
        toolkit::graph_image_allocator = [](std::size_t) -> void* { return nullptr; };
    }

    // The visible page written as a PNG under the test's name and read back.
    static pc::IndexedImage dump(const std::string& suffix = "") {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::filesystem::create_directories(TEST_OUTPUT_DIR);
        const std::string path =
            std::string(TEST_OUTPUT_DIR) + "/" + info->test_suite_name() + "_" + info->name() + suffix + ".png";
        EXPECT_TRUE(pc::write_graphics_png(m(), 0, path));
        pc::IndexedImage image;
        EXPECT_TRUE(pc::read_indexed_png(path, image));
        return image;
    }
    // Pixels of a colour in a rectangle of an image.
    static int count(const pc::IndexedImage& im, int colour, int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += im.at(x, y) == colour;
        return n;
    }
    static int area(int x1, int y1, int x2, int y2) { return (x2 - x1 + 1) * (y2 - y1 + 1); }
    // Whether the outline of a rectangle is all of one colour.
    static bool outline_is(const pc::IndexedImage& im, int colour, int x1, int y1, int x2, int y2) {
        for (int x = x1; x <= x2; ++x)
            if (im.at(x, y1) != colour || im.at(x, y2) != colour) return false;
        for (int y = y1; y <= y2; ++y)
            if (im.at(x1, y) != colour || im.at(x2, y) != colour) return false;
        return true;
    }

    // Steps played in turn, each once the widget waits (an idle run of keyboard polls): an action on the
    // held machine (look at the screen, type keys), or a click that presses and, after the widget has
    // seen the button down and reads the clock (or, not looking at the mouse, waits on), releases it.
    struct Step {
        std::function<void()> action;
        bool click = false;
        int x = 0, y = 0;
        int button = 0;  // 0 left, 1 right
    };
    static Step act(std::function<void()> action) { return {std::move(action), false, 0, 0, 0}; }
    static Step click(int x, int y, int button = 0) { return {nullptr, true, x, y, button}; }
    static Step press_key(const char* name) {
        return act([name] { press_now(name); });
    }
    // A key put into the buffer at once (from a step).
    static void press_now(const char* name) {
        const auto key = pc::key_by_name(name);
        ASSERT_TRUE(key.has_value()) << name;
        pc::push_key(m(), *key);
    }
    void play(std::vector<Step> steps) {
        finish_script();
        done_ = false;
        {
            pc::MachineLock lock(m());
            m().timer.gate = pc::RunGate{};
            m().timer.gate.active = 1;
            m().timer.gate.hold_when_idle = 1;
        }
        script_ = std::thread([this, steps = std::move(steps)] {
            for (std::size_t i = 0; i < steps.size(); ++i) {
                const bool more = i + 1 < steps.size();
                if (!wait_held()) return;
                if (steps[i].click) {
                    pc::mouse_moved(m(), steps[i].x, steps[i].y);
                    pc::mouse_button(m(), steps[i].button, true);
                    // Held again when the widget reads the clock to see the release, or, when it does not
                    // look at the mouse, once it waits again; a widget that ends on the press is not.
                    go_on([](pc::RunGate& g) { g.hold_after_press = g.hold_when_idle = 1; });
                    const bool held = wait_held();
                    pc::mouse_button(m(), steps[i].button, false);
                    if (!held) return;
                } else {
                    steps[i].action();
                }
                go_on([more](pc::RunGate& g) { g.hold_when_idle = more ? 1 : 0; });
            }
        });
    }

private:
    // Whether the widget got held; false when the test went on without that.
    bool wait_held() {
        while (!done_) {
            {
                pc::MachineLock lock(m());
                if (m().timer.gate.held) return true;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        return false;
    }
    void finish_script() {
        done_ = true;
        if (script_.joinable()) script_.join();
        pc::MachineLock lock(m());
        m().timer.gate = pc::RunGate{};
    }
    static void go_on(const std::function<void(pc::RunGate&)>& next) {
        pc::MachineLock lock(m());
        pc::RunGate g{};
        g.active = 1;
        next(g);
        m().timer.gate = g;
    }
    std::thread script_;
    std::atomic<bool> done_{false};
};
