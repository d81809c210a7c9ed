/*
 * Reads the simulated machine's text memory back as strings and plays a user on a second thread.
 * The test builds the script, calls the routine on its own thread and then calls finish(). The two
 * threads take turns through the machine's run gate: wait_held() waits until the routine is held,
 * the script acts, and go_on() releases it. The gate is guarded by the machine lock, while done_
 * and taken_ are atomic.
 */
#include "dos/toolkit/tests/text_screen.h"

#include <chrono>
#include <sstream>

#include "platform/pc/cp866.h"
#include "platform/pc/dump.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/mouse.h"
#include "platform/pc/video.h"

namespace toolkit_test {

std::string TextScreen::cells(int row, int col, int count, int page) {
    std::string s;
    for (int c = col; c < col + count; ++c)
        s += cp866::glyph_utf8(pc::machine().video.text[static_cast<std::size_t>(pc::text_cell_offset(page, row, c))]);
    return s;
}

// Takes line number row of the dump and cuts out two digits a cell: row 6, column 11, three cells
// is offset 20, length 6.
std::string TextScreen::attrs(int row, int col, int count, int page) {
    std::istringstream lines(pc::text_page_attributes(pc::machine(), page));
    std::string line;
    for (int r = 1; r <= row; ++r) std::getline(lines, line);
    return line.substr(static_cast<std::size_t>(col - 1) * 2, static_cast<std::size_t>(count) * 2);
}

std::string TextScreen::page_dump(int page) {
    return pc::text_page_utf8(pc::machine(), page) + pc::text_page_attributes(pc::machine(), page);
}

// Writes memory directly. Row 1, column 1 gets 'a' + 8 = i with attribute 10 + 4 = 14 (hex).
// Attributes run from 10 to 6F, so a 07 never comes from the pattern.
void TextScreen::fill_pattern(int page) {
    pc::VideoState& v = pc::machine().video;
    for (int row = 1; row <= 25; ++row)
        for (int col = 1; col <= 80; ++col) {
            const int offset = pc::text_cell_offset(page, row, col);
            v.text[static_cast<std::size_t>(offset)] = static_cast<uint8_t>('a' + (row * 7 + col) % 26);
            v.text[static_cast<std::size_t>(offset) + 1] = static_cast<uint8_t>(0x10 + (row * 3 + col) % 0x60);
        }
}

UserStep key(const char* name) {
    // An unknown name fails the test but still yields a step, with key word 0.
    const auto word = pc::key_by_name(name);
    EXPECT_TRUE(word.has_value()) << name;
    UserStep s;
    s.kind = UserStep::Kind::key;
    s.key = word.value_or(0);
    return s;
}

UserStep click_cell(int row, int col) {
    UserStep s;
    s.kind = UserStep::Kind::click;
    s.x = (col - 1) * 8;
    s.y = (row - 1) * 8;
    return s;
}

UserStep look(std::function<void()> check) {
    UserStep s;
    s.kind = UserStep::Kind::look;
    s.look = std::move(check);
    return s;
}

ScriptedUser::ScriptedUser(std::vector<UserStep> steps) : steps_(std::move(steps)) {
    pc::Machine& m = pc::machine();
    {
        // The gate is armed before the test can call the routine, so the routine cannot run ahead
        // of the script.
        pc::MachineLock lock(m);
        m.timer.gate = pc::RunGate{};
        m.timer.gate.active = 1;
        m.timer.gate.hold_when_idle = 1;
    }
    thread_ = std::thread([this] { run(); });
}

ScriptedUser::~ScriptedUser() {
    done_ = true;
    // Joins when finish() was not reached; destroying a joinable thread would terminate the
    // program.
    if (thread_.joinable()) thread_.join();
}

// Call this once, after the routine has returned: done_ ends a script still waiting for a hold,
// and a second join would throw.
void ScriptedUser::finish() {
    done_ = true;
    thread_.join();
    EXPECT_EQ(taken_.load(), steps_.size()) << "the routine returned before the script was done";
}

bool ScriptedUser::wait_held() {
    pc::Machine& m = pc::machine();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        {
            pc::MachineLock lock(m);
            if (m.timer.gate.held) return true;
        }
        if (done_) return false;
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "the routine did not wait for input";
            return false;
        }
        // Sleeps without the lock, so that the routine can go on.
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}

void ScriptedUser::go_on(bool after_press) {
    pc::Machine& m = pc::machine();
    // New hold conditions and release are set under one lock, so the routine cannot resume under
    // the old ones.
    pc::MachineLock lock(m);
    pc::RunGate& g = m.timer.gate;
    g.hold_when_idle = 1;
    g.hold_after_press = after_press ? 1 : 0;
    g.press_seen = 0;
    m.timer.next_event_ns = 0;
    g.held = 0;
}

void ScriptedUser::run() {
    pc::Machine& m = pc::machine();
    for (const UserStep& step : steps_) {
        if (!wait_held()) return;
        switch (step.kind) {
            case UserStep::Kind::key:
                // The key goes in before the release, or the routine could find the keyboard empty
                // and be held again.
                pc::push_key(m, step.key);
                go_on(false);
                break;
            case UserStep::Kind::click:
                pc::mouse_moved(m, step.x, step.y);
                // The second hold between press and release lets the routine see the button down.
                pc::mouse_button(m, mouse_driver::left_button, true);
                go_on(true);
                if (!wait_held()) return;
                pc::mouse_button(m, mouse_driver::left_button, false);
                go_on(false);
                break;
            case UserStep::Kind::look:
                step.look();
                go_on(false);
                break;
        }
        ++taken_;
    }
    // The script is done: the routine runs on freely. A routine that still waits would wait forever.
    if (wait_held()) {
        ADD_FAILURE() << "the routine still waits for input after the script";
        // The test's thread is stuck in the routine, so the process ends here; abort() need not
        // flush output itself.
        std::fflush(nullptr);
        std::abort();
    }
    pc::MachineLock lock(m);
    m.timer.gate = pc::RunGate{};
}

}  // namespace toolkit_test
