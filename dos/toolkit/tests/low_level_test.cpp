/*
 * Runs the low-level timer, cursor and pointer calls against an emulated PC and compares what they
 * return with the machine's own state. Time is a virtual nanosecond counter that a test can set by
 * hand before it waits. The pointer tests inject button events or take the driver away, then look
 * at the filled-in MouseState and the driver's fields.
 */
#include "dos/toolkit/low_level.h"

#include "dos/toolkit/tests/toolkit_fixture.h"
#include "platform/pc/poll.h"
#include "platform/pc/timer.h"

namespace {

using namespace toolkit;

using LowLevel = ToolkitTest;

uint64_t now_ns() { return pc::machine().timer.virtual_ns; }

TEST_F(LowLevel, WaitTicksEndsAtTheTickThatIsNTicksOn) {
    // Zero returns at once.
    uint64_t before = now_ns();
    wait_ticks(0);
    EXPECT_LT(now_ns() - before, pc::ns_per_tick / 100);
    // Half-way into a tick, one tick ends at the next tick's start.
    m().timer.virtual_ns = 10 * pc::ns_per_tick + pc::ns_per_tick / 2;
    wait_ticks(1);
    EXPECT_EQ(bios::tick_count(), 11u);
    // The difference is unsigned, so a wait that ended before tick 11 would wrap to a huge value
    // and fail here too.
    EXPECT_LT(now_ns() - 11 * pc::ns_per_tick, pc::ns_per_tick / 100);
    wait_ticks(18);
    EXPECT_EQ(bios::tick_count(), 29u);
}

TEST_F(LowLevel, WaitTicksEndsAcrossMidnight) {
    // Two ticks before midnight the target lies beyond the day's last count.
    m().timer.virtual_ns = static_cast<uint64_t>(pc::ticks_per_day - 2) * pc::ns_per_tick;
    bios::tick_count();
    // Two ticks reach midnight, where the count starts again at 0, and three more give 3 on day 1.
    wait_ticks(5);
    EXPECT_EQ(bios::tick_count(), 3u);
    EXPECT_EQ(pc::days_at(now_ns()), 1);
}

TEST_F(LowLevel, CursorShapeGivesThePreviousOne) {
    set_cursor_shape(cursor_insert);
    EXPECT_EQ(set_cursor_shape(cursor_hidden), cursor_insert);
    EXPECT_EQ(get_cursor_shape(), cursor_hidden);
}

TEST_F(LowLevel, DriverDetectionAndResetWithAndWithoutDriver) {
    pointer_show();
    ASSERT_TRUE(pc::pointer_visible(m().mouse));
    // Detection with a driver gives 2 and also resets it, so the pointer has to be visible
    // beforehand for the hiding to show.
    EXPECT_EQ(pointer_driver_present(), 2);
    EXPECT_FALSE(pc::pointer_visible(m().mouse));  // the reset hid it

    pc::set_mouse_driver(m(), false);
    EXPECT_EQ(pointer_driver_present(), 0);
    EXPECT_EQ(pointer_reset(), 0);
    // Hide and show are harmless without a driver, and the queries answer nothing.
    pointer_hide();
    pointer_show();
    MouseState s{7, 7, 7, 7};
    pointer_state(&s);
    EXPECT_EQ(s.buttons, 0);
    EXPECT_EQ(s.count, 7);  // the state query leaves the count alone
}

TEST_F(LowLevel, ButtonInfoTellsPressFromReleaseAndResetsTheCount) {
    pointer_set_position(100, 40);
    pc::mouse_button(m(), 1, true);
    pc::mouse_button(m(), 1, false);
    pc::mouse_button(m(), 1, true);
    MouseState s{};
    // First argument 0 asks about presses and 1 about releases. Two presses were counted, and
    // buttons is 2 because the right button is still down.
    pointer_button_info(0, right_button, &s);
    EXPECT_EQ(s.count, 2);
    EXPECT_EQ(s.buttons, 2);
    EXPECT_EQ(s.x, 100);
    EXPECT_EQ(s.y, 40);
    pointer_button_info(0, right_button, &s);
    EXPECT_EQ(s.count, 0);
    // Releases have a count of their own, which reading the presses did not clear.
    pointer_button_info(1, right_button, &s);
    EXPECT_EQ(s.count, 1);
    pointer_button_info(1, left_button, &s);
    EXPECT_EQ(s.count, 0);
}

TEST_F(LowLevel, RangeAndShapesReachTheDriver) {
    // The limits are x from 80 to 160, then y from 16 to 24, so (0, 100) is clamped to (80, 24).
    pointer_set_range(80, 160, 16, 24);
    pointer_set_position(0, 100);
    MouseState s{};
    pointer_state(&s);
    EXPECT_EQ(s.x, 80);
    EXPECT_EQ(s.y, 24);

    uint16_t masks[32];
    for (int i = 0; i < 32; ++i) masks[i] = static_cast<uint16_t>(i * 3 + 1);
    pointer_set_graphics_shape(8, 7, masks);
    EXPECT_EQ(m().mouse.hot_x, 8);
    EXPECT_EQ(m().mouse.hot_y, 7);
    EXPECT_EQ(m().mouse.graphics_shape[0], 1);
    EXPECT_EQ(m().mouse.graphics_shape[31], 94);

    pointer_set_text_shape(5, 0xF000, 0x7F12);
    EXPECT_EQ(m().mouse.text_hardware, 1);
    pointer_set_text_shape(0, 0xF000, 0x7F12);
    EXPECT_EQ(m().mouse.text_hardware, 0);
    EXPECT_EQ(m().mouse.text_screen_mask, 0xF000);
    EXPECT_EQ(m().mouse.text_cursor_mask, 0x7F12);
}

}  // namespace
