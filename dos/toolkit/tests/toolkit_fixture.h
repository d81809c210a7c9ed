// A fresh machine, graphics library, toolkit context and hooks for each test, with helpers that type
// keys and click the mouse while a toolkit routine waits.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <initializer_list>
#include <string_view>
#include <thread>
#include <vector>
#include <string>

#include "dos/toolkit/context.h"
#include "dos/toolkit/gtext.h"
#include "dos/toolkit/hooks.h"
#include "platform/graph/graph.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"
#include "platform/pc/mouse.h"
#include "platform/pc/video.h"

class ToolkitTest : public ::testing::Test {
protected:
    void SetUp() override {
        pc::create_process_machine();
        graph::reset_library();
        toolkit::reset_context();
        toolkit::reset_hooks();
        toolkit::gtext_reset();
    }
    void TearDown() override {
        join_runner();
        if (feeder_.joinable()) feeder_.join();
    }

    static pc::Machine& m() { return pc::machine(); }

    // Keys by name ("Esc", "Left", "F1", "a", ...), put into the type-ahead buffer. What the buffer
    // cannot hold is fed to it each time the routine under test has read it empty.
    void keys(std::initializer_list<std::string_view> names) {
        for (std::string_view name : names) {
            const auto key = pc::key_by_name(name);
            ASSERT_TRUE(key.has_value()) << name;
            push(*key);
        }
    }
    // Characters of a CP866 text, typed one by one.
    void type(std::string_view text) {
        for (char c : text) push(pc::key_for_char(static_cast<unsigned char>(c)));
    }

    // Once the routine under test waits (an idle run of keyboard polls), moves the pointer to (x, y) and
    // presses the button; after the routine has seen it down and reads the clock, releases it. The
    // routine runs on the test's thread; this plays the front end on another one.
    void click_when_waiting(int button, int x, int y) {
        join_runner();
        runner_ = std::thread([=] { run_click(button, x, y, true); });
    }
    // The same without the release: the button stays held down.
    void hold_when_waiting(int button, int x, int y) {
        join_runner();
        runner_ = std::thread([=] { run_click(button, x, y, false); });
    }

    // Once the routine under test waits, runs the action on another thread (it may look at the screen
    // and push keys with pc::push_key), then lets the routine go on.
    void when_waiting(std::function<void()> action) {
        join_runner();
        runner_ = std::thread([action] {
            {
                pc::MachineLock lock(m());
                m().timer.gate = pc::RunGate{};
                m().timer.gate.active = 1;
                m().timer.gate.hold_when_idle = 1;
            }
            wait_until_held();
            action();
            pc::MachineLock lock(m());
            m().timer.gate = pc::RunGate{};
        });
    }

    // Graphics pixel of page 0.
    static uint8_t pixel(int x, int y) { return pc::graphics_page(m().video, 0)[y * pc::graphics_width + x]; }
    // The pixels of a region of page 0 as rows of '#' (not colour 0) and '.' (colour 0).
    static std::vector<std::string> picture(int x, int y, int width, int height) {
        std::vector<std::string> rows;
        for (int r = y; r < y + height; ++r) {
            std::string row;
            for (int c = x; c < x + width; ++c) row += pixel(c, r) != 0 ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }
    // Number of pixels of page 0 that are not colour 0.
    static int lit_count() {
        int n = 0;
        const uint8_t* p = pc::graphics_page(m().video, 0);
        for (int i = 0; i < pc::graphics_page_pixels; ++i) n += p[i] != 0;
        return n;
    }
    // Text cell character and attribute of page 0 (1-based row and column).
    static uint8_t char_at(int row, int col) { return m().video.text[pc::text_cell_offset(0, row, col)]; }
    static uint8_t attr_at(int row, int col) { return m().video.text[pc::text_cell_offset(0, row, col) + 1]; }
    static std::string row_text(int row, int col, int count) {
        std::string s;
        for (int c = col; c < col + count; ++c) s += static_cast<char>(char_at(row, c));
        return s;
    }

    void join_runner() {
        if (runner_.joinable()) runner_.join();
    }

private:
    static bool buffer_full() {
        pc::MachineLock lock(m());
        const pc::KeyboardState& k = m().keyboard;
        return (k.tail + 1) % pc::keyboard_buffer_size == k.head;
    }
    void push(uint16_t key) {
        {
            std::lock_guard<std::mutex> lock(queue_mutex_);
            if (queue_.empty() && !buffer_full()) {
                pc::push_key(m(), key);
                return;
            }
            queue_.push_back(key);
            if (feeding_) return;
            feeding_ = true;
        }
        if (feeder_.joinable()) feeder_.join();
        feeder_ = std::thread([this] { feed_queue(); });
    }
    void feed_queue() {
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(queue_mutex_);
                if (queue_.empty()) {
                    feeding_ = false;
                    return;
                }
            }
            {
                pc::MachineLock lock(m());
                m().timer.gate = pc::RunGate{};
                m().timer.gate.active = 1;
                m().timer.gate.hold_when_idle = 1;
            }
            wait_until_held();
            {
                std::lock_guard<std::mutex> lock(queue_mutex_);
                while (!queue_.empty() && !buffer_full()) {
                    pc::push_key(m(), queue_.front());
                    queue_.pop_front();
                }
            }
            pc::MachineLock lock(m());
            m().timer.gate = pc::RunGate{};
        }
    }

    static void wait_until_held() {
        for (;;) {
            {
                pc::MachineLock lock(m());
                if (m().timer.gate.held) return;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    }
    static void run_click(int button, int x, int y, bool release) {
        {
            pc::MachineLock lock(m());
            m().timer.gate = pc::RunGate{};
            m().timer.gate.active = 1;
            m().timer.gate.hold_when_idle = 1;
        }
        wait_until_held();
        pc::mouse_moved(m(), x, y);
        pc::mouse_button(m(), button, true);
        {
            pc::MachineLock lock(m());
            m().timer.gate = pc::RunGate{};
            if (release) {
                m().timer.gate.active = 1;
                m().timer.gate.hold_after_press = 1;
            }
        }
        if (!release) return;
        wait_until_held();
        pc::mouse_button(m(), button, false);
        pc::MachineLock lock(m());
        m().timer.gate = pc::RunGate{};
    }

    std::thread runner_;
    std::mutex queue_mutex_;
    std::deque<uint16_t> queue_;
    bool feeding_ = false;
    std::thread feeder_;
};
