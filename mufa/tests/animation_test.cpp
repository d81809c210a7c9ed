#include "mufa/animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "dos/toolkit/context.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/key_wait.h"
#include "dos/toolkit/tests/dialog_fixture.h"
#include "mufa/help_pages.h"
#include "mufa/page_footer.h"
#include "mufa/screen_module.h"
#include "mufa/tests/mufa_screen.h"
#include "mufa/tests/print_stream.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/pc/keyboard.h"
#include "platform/screen/testing/graphics_text.h"

namespace {

using namespace mufa;

// s: 300, the swing 3.5 A / G when it needs more room (above 250) and the mass still rests left of 589,
// 589 - I when the swing would reach beyond the screen; Kv of 1 or less keeps 300.
TEST(RestOffset, NeverBeyond589AndRightOfTheSupport) {
    const struct {
        double kv, amplitude, scale;
        int16_t support, offset;
    } cases[] = {
        {0.5, 2.0, 0.01, 20, 300},   {1.0, 2.0, 0.01, 20, 300},       {1.5, 0.5, 0.01, 20, 300},
        {1.5, 1.0, 0.01, 20, 350},   {1.5, 1.6, 0.01, 20, 560},       {1.5, 1.7, 0.01, 20, 300},
        {1.5, 2.0, 0.01, 20, 569},   {1.5, 1e30, 1e-30, 20, 569},    {2.0, 0.2, 0.001, 60, 529},
        {1.5, std::nan(""), 0.01, 20, 300},
    };
    for (const auto& c : cases) {
        const int16_t s = mass_rest_offset(c.kv, c.amplitude, c.scale, c.support);
        EXPECT_EQ(s, c.offset) << c.kv << " " << c.amplitude;
        EXPECT_LE(s + c.support, 589);
        EXPECT_GT(s, 0);
    }
}

TEST(SlowdownDelay, CountsItsMultiplications) {
    const struct {
        int16_t slowdown;
        int32_t divider, count;
    } cases[] = {{0, 1, 0}, {30000, 1, 3000001}, {30000, 0, 3000001}, {30000, -3, 3000001}, {100, 3, 3334}};
    for (const auto& c : cases) {
        slowdown = c.slowdown;
        EXPECT_EQ(slowdown_delay(c.divider), c.count) << c.slowdown << " / " << c.divider;
    }
    slowdown = 0;
}

class Animation : public MufaScreen {
protected:
    void SetUp() override {
        MufaScreen::SetUp();
        reset_screen_module();
        video_class = 1;
        install_screen_services();
    }
    void TearDown() override {
        column_buffer_allocator = std::malloc;
        MufaScreen::TearDown();
    }
};

// The third column buffer cannot be had: the red box, and the two taken are given back (the leak
// checker would see them).
TEST_F(Animation, ColumnBufferLackingShowsTheBoxAndLeaves) {
    theory_data();
    static int calls;
    calls = 0;
    column_buffer_allocator = [](std::size_t bytes) -> void* { return ++calls >= 3 ? nullptr : std::malloc(bytes); };
    bool boxed = false;
    play({press_key("Enter"), act([&] {
              boxed = pcrun_test::find_graphics_text(current_screen(), "Мало оперативной памяти"_cp866, 14, 16).has_value();
              press_now("Space");
          })});
    double phase = 0.0;
    std::string message;
    EXPECT_EQ(animate_oscillation(2, phase, message), animation_left);
    EXPECT_TRUE(boxed);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(animation_view, view_traces);
}

class PageFooter : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        graphics_screen();
        toolkit::screen_max_y = 349;
        reset_screen_module();
        reset_isolation_model();
        video_class = 1;
        install_screen_services();
    }
    // Page 0 as the footer leaves frame `frame` of the demonstration on it, over theory page 2.
    static pc::IndexedImage page_with_frame(int16_t frame, double& pmax) {
        graph::_setactivepage(0);
        draw_theory_page(2, pmax);
        toolkit::gtext_set_font(toolkit::font_8x8, 8);
        graph::_setcolor(7);
        toolkit::gtext_draw_string(page_key_line(key_line_back_forward), 16, 338);
        draw_demonstration_frame(frame, 140, 530, 40, 1);
        return current_screen();
    }
};

// F3 comes while page 1 shows the first frame: the print waits for the next frame, on page 0.
TEST_F(PageFooter, F3OnPageOnePrintsPageZeroOfTheNextFrame) {
    double pmax = -1.0;
    draw_on_both_pages(draw_theory_page, 2, pmax);
    const std::size_t print_size = expected_print(current_screen(), 0, 0, 639, 337).size();
    keys({"F3"});
    ScriptedUser user({key("Left"), key("Enter")});  // " Принтер готов ? ": "  Да  "
    // Esc once the whole print is out (the print takes the keys typed while it runs).
    std::thread stop([&] {
        for (int wait = 0; wait < 200000; ++wait) {
            {
                pc::MachineLock lock(m());
                if (m().printer.bytes_written >= print_size) break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        pc::push_key(m(), *pc::key_by_name("Esc"));
    });
    EXPECT_EQ(run_page_footer(key_line_back_forward, 140, 530, 40, 1), toolkit::key_escape);
    stop.join();
    user.finish();
    EXPECT_EQ(graph::_getvisualpage(), 0);
    EXPECT_EQ(graph::_getactivepage(), 0);
    const std::string printed = file("printer.out");
    EXPECT_EQ(printed, expected_print(page_with_frame(1, pmax), 0, 0, 639, 337));
    EXPECT_NE(printed, expected_print(page_with_frame(0, pmax), 0, 0, 639, 337));
}

}  // namespace
