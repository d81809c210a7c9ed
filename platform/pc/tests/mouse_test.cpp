/*
 * Checks the driver calls a program makes (mouse_driver) against the events that come from outside
 * (pc::mouse_moved, pc::mouse_button). Both sides work on the one mouse state in the machine,
 * which the tests also read directly. The order of queries matters: press_info and release_info
 * clear the count they return, and state reports a click that is already over just once. The
 * fixture resets the driver on a new machine, so its tests start with the full range, a centred
 * position and a hidden pointer.
 */
#include "platform/pc/mouse.h"

#include <gtest/gtest.h>

namespace {

class Mouse : public ::testing::Test {
protected:
    void SetUp() override {
        pc::create_process_machine();
        mouse_driver::reset();
    }
};

TEST_F(Mouse, ResetGivesDefaultsOfTheVideoMode) {
    // The range ends one below the screen size and the pointer starts in the middle: 640x350 gives
    // 639 and 349 with the position 320, 175. The 80x25 text mode is treated as 640x200.
    const struct {
        uint8_t mode;
        int16_t x_max, y_max, x, y;
    } cases[] = {{pc::mode_text_80x25, 639, 199, 320, 100},
                 {pc::mode_ega_640x350, 639, 349, 320, 175},
                 {pc::mode_vga_640x480, 639, 479, 320, 240}};
    for (const auto& c : cases) {
        pc::machine().video.mode = c.mode;
        // Range and counter are disturbed first, so the defaults checked below must come from the
        // reset.
        mouse_driver::set_x_range(10, 20);
        mouse_driver::show();
        const auto r = mouse_driver::reset();
        EXPECT_EQ(r.status, 0xFFFF);
        EXPECT_EQ(r.buttons, 2);
        const pc::MouseState& s = pc::machine().mouse;
        EXPECT_EQ(s.visible_counter, -1);
        EXPECT_EQ(s.x_min, 0);
        EXPECT_EQ(s.x_max, c.x_max);
        EXPECT_EQ(s.y_max, c.y_max);
        const auto st = mouse_driver::state();
        EXPECT_EQ(st.x, c.x);
        EXPECT_EQ(st.y, c.y);
        EXPECT_EQ(s.graphics_shape, pc::default_graphics_pointer);
        EXPECT_EQ(s.text_screen_mask, pc::default_text_screen_mask);
    }
}

TEST(MousePowerOn, DriverStartsAsAResetLeavesIt) {
    pc::create_process_machine();
    // A copy, because the reset changes the machine's own state; the reference below then sees the
    // state after it.
    const pc::MouseState at_power_on = pc::machine().mouse;
    mouse_driver::reset();
    const pc::MouseState& s = pc::machine().mouse;
    EXPECT_EQ(at_power_on.graphics_shape, s.graphics_shape);
    EXPECT_EQ(at_power_on.text_screen_mask, s.text_screen_mask);
    EXPECT_EQ(at_power_on.text_cursor_mask, s.text_cursor_mask);
    EXPECT_EQ(at_power_on.x_max, s.x_max);
    EXPECT_EQ(at_power_on.y_max, s.y_max);
    EXPECT_EQ(at_power_on.x, s.x);
    EXPECT_EQ(at_power_on.y, s.y);
    EXPECT_EQ(at_power_on.visible_counter, s.visible_counter);
}

TEST_F(Mouse, ShowAndHideKeepTheDriversCounter) {
    const pc::MouseState& s = pc::machine().mouse;
    // The counter starts at -1: two hides take it to -3 and one show to -2, still hidden. Two more
    // shows bring it to 0, where the pointer appears.
    mouse_driver::hide();
    mouse_driver::hide();
    mouse_driver::show();
    EXPECT_FALSE(pc::pointer_visible(s));
    mouse_driver::show();
    mouse_driver::show();
    EXPECT_TRUE(pc::pointer_visible(s));
    mouse_driver::show();  // never above 0: one hide hides again
    mouse_driver::hide();
    EXPECT_FALSE(pc::pointer_visible(s));
}

TEST_F(Mouse, PositionStaysInsideTheRange) {
    // Both coordinates are clamped separately: 700 becomes 639 and -5 becomes 0.
    mouse_driver::set_position(700, -5);
    EXPECT_EQ(mouse_driver::state().x, 639);
    EXPECT_EQ(mouse_driver::state().y, 0);
    // The limits are swapped into 100 to 200. Setting a range also moves a pointer that lies
    // outside it at once: x falls from 639 to 200, y rises from 0 to 40.
    mouse_driver::set_x_range(200, 100);  // given the wrong way round
    mouse_driver::set_y_range(40, 80);
    const auto st = mouse_driver::state();
    EXPECT_EQ(st.x, 200);
    EXPECT_EQ(st.y, 40);
    // Movements from outside obey the same range: x 0 becomes 100 and y 500 becomes 80.
    pc::mouse_moved(pc::machine(), 0, 500);
    EXPECT_EQ(mouse_driver::state().x, 100);
    EXPECT_EQ(mouse_driver::state().y, 80);
}

TEST_F(Mouse, PressAndReleaseCountsResetWhenQueried) {
    pc::Machine& m = pc::machine();
    // The left button is clicked at two places and the right one is pressed and held, to keep the
    // counts of buttons, presses and releases apart.
    pc::mouse_moved(m, 16, 24);
    pc::mouse_button(m, mouse_driver::left_button, true);
    EXPECT_EQ(mouse_driver::state().buttons, 1);
    pc::mouse_button(m, mouse_driver::left_button, false);
    pc::mouse_moved(m, 40, 48);
    pc::mouse_button(m, mouse_driver::left_button, true);
    pc::mouse_button(m, mouse_driver::left_button, false);
    pc::mouse_button(m, mouse_driver::right_button, true);

    const auto released = mouse_driver::release_info(mouse_driver::left_button);
    // Two releases since the last query, with the place of the second one, not of the first at 16,
    // 24.
    EXPECT_EQ(released.count, 2);
    EXPECT_EQ(released.x, 40);
    EXPECT_EQ(released.y, 48);
    EXPECT_EQ(released.buttons, 2);  // the right one is down
    // The query before has set the count back to 0.
    EXPECT_EQ(mouse_driver::release_info(mouse_driver::left_button).count, 0);
    EXPECT_EQ(mouse_driver::press_info(mouse_driver::left_button).count, 2);  // presses are counted apart
    const auto right = mouse_driver::press_info(mouse_driver::right_button);
    EXPECT_EQ(right.count, 1);
    EXPECT_EQ(right.x, 40);
    // The right button is still down, so it has a press but no release.
    EXPECT_EQ(mouse_driver::release_info(mouse_driver::right_button).count, 0);
}

TEST_F(Mouse, QuickClickBetweenTwoStatusQueriesShowsAsDownOnce) {
    pc::Machine& m = pc::machine();
    // This query sets the starting point: the click below falls wholly between it and the next
    // one.
    EXPECT_EQ(mouse_driver::state().buttons, 0);
    pc::mouse_moved(m, 80, 40);
    pc::mouse_button(m, mouse_driver::left_button, true);
    pc::mouse_button(m, mouse_driver::left_button, false);
    // The button is already up, yet the press is still reported, so a program that only polls the
    // state does not miss a quick click.
    const auto seen = mouse_driver::state();
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_EQ(seen.x, 80);
    EXPECT_EQ(mouse_driver::state().buttons, 0);  // seen once, then up as it is
    const auto released = mouse_driver::release_info(mouse_driver::left_button);
    EXPECT_EQ(released.count, 1);
    EXPECT_EQ(released.buttons, 0);  // functions 5 and 6 tell the buttons as they are
    // A reset forgets a press nobody asked about.
    pc::mouse_button(m, mouse_driver::right_button, true);
    pc::mouse_button(m, mouse_driver::right_button, false);
    // Without the reset the next query would show the right button down once, as with the left one
    // above.
    mouse_driver::reset();
    EXPECT_EQ(mouse_driver::state().buttons, 0);
}

TEST_F(Mouse, ShapesAreKept) {
    std::array<uint16_t, 32> masks{};
    // Marking the first and last of the 32 words would reveal a copy that is shifted or too short.
    masks[0] = 0x1234;
    masks[31] = 0xABCD;
    mouse_driver::set_graphics_pointer(3, 4, masks);
    mouse_driver::set_text_pointer(0, 0xF000, 0x7F12);
    const pc::MouseState& s = pc::machine().mouse;
    EXPECT_EQ(s.graphics_shape, masks);
    EXPECT_EQ(s.hot_x, 3);
    EXPECT_EQ(s.hot_y, 4);
    EXPECT_EQ(s.text_hardware, 0);
    EXPECT_EQ(s.text_screen_mask, 0xF000);
    EXPECT_EQ(s.text_cursor_mask, 0x7F12);
    // The type is stored as a flag: 5 is kept as 1.
    mouse_driver::set_text_pointer(5, 6, 7);
    EXPECT_EQ(s.text_hardware, 1);
}

TEST_F(Mouse, WithoutDriverEveryCallIsHarmless) {
    pc::Machine& m = pc::machine();
    pc::set_mouse_driver(m, false);
    // Taken after the driver is switched off, so the comparisons at the end show only what the
    // calls themselves changed.
    const pc::MouseState before = m.mouse;
    EXPECT_FALSE(mouse_driver::present());
    // Status 0 tells a program that there is no driver; a present one answers 0xFFFF.
    EXPECT_EQ(mouse_driver::reset().status, 0);
    EXPECT_EQ(mouse_driver::reset().buttons, 0);
    mouse_driver::show();
    mouse_driver::hide();
    mouse_driver::set_position(1, 2);
    mouse_driver::set_x_range(5, 6);
    mouse_driver::set_y_range(5, 6);
    mouse_driver::set_graphics_pointer(1, 1, {});
    mouse_driver::set_text_pointer(1, 2, 3);
    const auto st = mouse_driver::state();
    EXPECT_EQ(st.buttons, 0);
    EXPECT_EQ(st.x, 0);
    EXPECT_EQ(mouse_driver::press_info(0).count, 0);
    EXPECT_EQ(mouse_driver::release_info(1).count, 0);
    EXPECT_EQ(m.mouse.visible_counter, before.visible_counter);
    // Had set_x_range been carried out, this would now be 5.
    EXPECT_EQ(m.mouse.x_min, before.x_min);
    EXPECT_EQ(m.mouse.graphics_shape, before.graphics_shape);
    EXPECT_FALSE(pc::pointer_visible(m.mouse));
}

}  // namespace
