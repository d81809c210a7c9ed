/*
 * Records pointer movement and button events from a front end, and answers the program's driver
 * calls from the same mouse record. Both sides work under MachineLock; the driver calls go through
 * with_driver, which gives a default answer when no driver is installed. The queries of pointer
 * state and button counts also report a poll once the lock is free.
 */
#include "platform/pc/mouse.h"

#include <algorithm>
#include <utility>

#include "platform/pc/poll.h"

namespace pc {

namespace {

int16_t clamp16(int v, int lo, int hi) { return static_cast<int16_t>(std::clamp(v, lo, hi)); }

// std::clamp requires each minimum to be no greater than its maximum; the range setters sort their
// arguments to keep this true.
void keep_in_range(MouseState& s) {
    s.x = clamp16(s.x, s.x_min, s.x_max);
    s.y = clamp16(s.y, s.y_min, s.y_max);
}

}  // namespace

void mouse_moved(Machine& m, int x, int y) {
    MachineLock lock(m);
    MouseState& s = m.mouse;
    const int16_t old_x = s.x, old_y = s.y;
    s.x = clamp16(x, s.x_min, s.x_max);
    s.y = clamp16(y, s.y_min, s.y_max);
    // A hidden pointer can move without altering the screen, so only visible movement counts as a
    // change.
    if ((s.x != old_x || s.y != old_y) && pointer_visible(s)) ++s.changes;
    // Input ends the run of empty keyboard polls, so the program must poll in vain afresh before
    // it counts as idle.
    m.host.empty_polls = 0;
}

void mouse_button(Machine& m, int button, bool down) {
    if (button < 0 || button > 1) return;
    MachineLock lock(m);
    MouseState& s = m.mouse;
    const uint8_t bit = static_cast<uint8_t>(1 << button);
    // A repeated report of the same state is dropped, so the counts record transitions.
    if (((s.buttons_down & bit) != 0) == down) return;
    ButtonEvents& e = s.events[static_cast<std::size_t>(button)];
    if (down) {
        s.buttons_down |= bit;
        s.presses_unseen |= bit;  // a quick click still shows as down at the next status query
        ++e.press_count;
        e.press_x = s.x;
        e.press_y = s.y;
    } else {
        s.buttons_down &= static_cast<uint8_t>(~bit);
        ++e.release_count;
        e.release_x = s.x;
        e.release_y = s.y;
    }
    m.host.empty_polls = 0;
}

void set_mouse_driver(Machine& m, bool installed) {
    MachineLock lock(m);
    m.mouse.installed = installed ? 1 : 0;
}

bool pointer_visible(const MouseState& mouse) { return mouse.installed && mouse.visible_counter >= 0; }

}  // namespace pc

namespace mouse_driver {

namespace {

// Runs f on the mouse record under the lock when a driver is installed; the caller's default otherwise.
template <typename F>
auto with_driver(F&& f, decltype(f(std::declval<pc::MouseState&>(), std::declval<pc::Machine&>())) otherwise = {}) {
    pc::Machine& m = pc::machine();
    pc::MachineLock lock(m);
    if (!m.mouse.installed) return otherwise;
    return f(m.mouse, m);
}

ButtonInfo button_info(uint16_t button, bool releases) {
    // Buttons above 1 have no event record and get only the current button bits. For 0 and 1 the
    // count is read and cleared under one lock, so no event falls in between.
    ButtonInfo info = with_driver([&](pc::MouseState& s, pc::Machine&) {
        ButtonInfo out{s.buttons_down, 0, 0, 0};
        if (button > 1) return out;
        pc::ButtonEvents& e = s.events[button];
        uint16_t& count = releases ? e.release_count : e.press_count;
        out.count = count;
        out.x = releases ? e.release_x : e.press_x;
        out.y = releases ? e.release_y : e.press_y;
        count = 0;
        return out;
    });
    // poll_point takes the machine lock itself, so it must come after with_driver has released it.
    pc::poll_point(pc::PollKind::mouse);
    return info;
}

}  // namespace

bool present() {
    return with_driver([](pc::MouseState&, pc::Machine&) { return true; }, false);
}

ResetResult reset() {
    return with_driver([](pc::MouseState& s, pc::Machine& m) {
        pc::reset_mouse(s, m.video.mode);
        return ResetResult{0xFFFF, 2};
    });
}

void show() {
    with_driver([](pc::MouseState& s, pc::Machine&) {
        // Each hide needs its own show: from -2 one call gives -1, still hidden, and a second
        // gives 0.
        if (s.visible_counter < 0) ++s.visible_counter;
        ++s.changes;
        return 0;
    });
}

void hide() {
    with_driver([](pc::MouseState& s, pc::Machine&) {
        // The floor keeps the 16-bit counter from wrapping round to a positive, visible value.
        if (s.visible_counter > -32767) --s.visible_counter;
        ++s.changes;
        return 0;
    });
}

PointerState state() {
    // A press shows as down once even when its release came before this query.
    const PointerState out = with_driver([](pc::MouseState& s, pc::Machine&) {
        // A left press and release between two queries leaves buttons_down 0 but presses_unseen 1,
        // so this query reports 1 and the next 0.
        const PointerState now{static_cast<uint16_t>(s.buttons_down | s.presses_unseen), s.x, s.y};
        s.presses_unseen = 0;
        return now;
    });
    // With hold_after_press set, the run gate learns from mouse_down that the program has seen the
    // press.
    pc::poll_point(out.buttons != 0 ? pc::PollKind::mouse_down : pc::PollKind::mouse);
    return out;
}

void set_position(int16_t x, int16_t y) {
    with_driver([&](pc::MouseState& s, pc::Machine&) {
        s.x = x;
        s.y = y;
        pc::keep_in_range(s);
        ++s.changes;
        return 0;
    });
}

ButtonInfo press_info(uint16_t button) { return button_info(button, false); }
ButtonInfo release_info(uint16_t button) { return button_info(button, true); }

void set_x_range(int16_t min, int16_t max) {
    with_driver([&](pc::MouseState& s, pc::Machine&) {
        s.x_min = std::min(min, max);
        s.x_max = std::max(min, max);
        // A narrower range can leave the pointer outside: with x at 320 and a new maximum of 100,
        // x becomes 100.
        pc::keep_in_range(s);
        ++s.changes;
        return 0;
    });
}

void set_y_range(int16_t min, int16_t max) {
    with_driver([&](pc::MouseState& s, pc::Machine&) {
        s.y_min = std::min(min, max);
        s.y_max = std::max(min, max);
        pc::keep_in_range(s);
        ++s.changes;
        return 0;
    });
}

void set_graphics_pointer(int16_t hot_x, int16_t hot_y, const std::array<uint16_t, 32>& masks) {
    with_driver([&](pc::MouseState& s, pc::Machine&) {
        s.graphics_shape = masks;
        s.hot_x = hot_x;
        s.hot_y = hot_y;
        ++s.changes;
        return 0;
    });
}

void set_text_pointer(uint16_t type, uint16_t screen_mask, uint16_t cursor_mask) {
    with_driver([&](pc::MouseState& s, pc::Machine&) {
        // Any nonzero type selects the hardware cursor.
        s.text_hardware = type != 0 ? 1 : 0;
        s.text_screen_mask = screen_mask;
        s.text_cursor_mask = cursor_mask;
        ++s.changes;
        return 0;
    });
}

}  // namespace mouse_driver
