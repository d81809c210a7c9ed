#include "platform/pc/timer.h"

#include <gtest/gtest.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/pc/keyboard.h"
#include "platform/pc/poll.h"

namespace {

class Timer : public ::testing::Test {
protected:
    void SetUp() override { pc::create_process_machine(); }
};

// The toolkit's busy wait: read the count until it has moved on by n.
void wait_ticks(uint32_t n) {
    const uint32_t target = bios::tick_count() + n;
    while (bios::tick_count() < target) {
    }
}

TEST_F(Timer, VirtualClockMovesWithThePolls) {
    const auto start = std::chrono::steady_clock::now();
    const uint32_t first = bios::tick_count();
    wait_ticks(18);
    const double real_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const uint64_t ns = pc::machine().timer.virtual_ns;
    EXPECT_EQ(first, 0u);
    EXPECT_GE(ns, 18 * pc::ns_per_tick);
    EXPECT_LT(ns, 18 * pc::ns_per_tick + 2 * pc::poll_step_ns);
    EXPECT_LT(real_seconds, 18 * pc::ns_per_tick * 1e-9);  // it did not wait in real time
    // Zero ticks returns at once.
    const uint64_t before = pc::machine().timer.virtual_ns;
    wait_ticks(0);
    EXPECT_EQ(pc::machine().timer.virtual_ns, before + 2 * pc::poll_step_ns);  // two reads
}

TEST_F(Timer, CountRestartsAtMidnightWithTheFlag) {
    pc::Machine& m = pc::machine();
    m.timer.virtual_ns = (pc::ticks_per_day - 1) * pc::ns_per_tick;
    uint8_t midnight = 9;
    EXPECT_EQ(bios::read_clock(&midnight), pc::ticks_per_day - 1);
    EXPECT_EQ(midnight, 0);
    uint32_t ticks = 0;
    while ((ticks = bios::read_clock(&midnight)) == pc::ticks_per_day - 1) {
    }
    EXPECT_EQ(ticks, 0u);
    EXPECT_EQ(midnight, 1);  // reported once,
    bios::read_clock(&midnight);
    EXPECT_EQ(midnight, 0);  // then cleared
}

TEST_F(Timer, RealClockIsTheTimeOfDay) {
    pc::set_virtual_clock(pc::machine(), false);
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    const double expected = (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 18.2065;
    uint8_t midnight = 1;
    const double ticks = bios::read_clock(&midnight);
    EXPECT_NEAR(ticks, expected, 40.0);
    EXPECT_EQ(midnight, 0);
}

TEST_F(Timer, DenseEmptyPollsSleepWithTheRealClock) {
    pc::set_virtual_clock(pc::machine(), false);
    // Counted rather than timed: a loaded machine may stretch any poll, but a short run of polls never sleeps
    // and a long dense run does.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // ends any run an earlier test left
    const uint64_t before = pc::real_clock_idle_sleeps();
    for (int i = 0; i < 19; ++i) bios::key_waiting();
    EXPECT_EQ(pc::real_clock_idle_sleeps(), before);
    for (int i = 0; i < 50; ++i) bios::key_waiting();
    EXPECT_GT(pc::real_clock_idle_sleeps(), before);
    EXPECT_EQ(pc::machine().host.idle_waiting, 1u);
}

// A program at work that peeks at the keyboard neither sleeps nor goes idle, whatever its earlier polls.
TEST_F(Timer, KeyTestAtWorkIsNeitherIdleNorABusyWait) {
    pc::set_virtual_clock(pc::machine(), false);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const uint64_t before = pc::real_clock_idle_sleeps();
    for (int i = 0; i < 10; ++i) bios::key_waiting();
    EXPECT_EQ(pc::machine().host.idle_waiting, 1u);
    for (int i = 0; i < 1000; ++i) EXPECT_FALSE(bios::key_waiting_at_work());
    EXPECT_EQ(pc::real_clock_idle_sleeps(), before);
    EXPECT_EQ(pc::machine().host.idle_waiting, 0u);
    EXPECT_EQ(pc::machine().host.empty_polls, 0u);
    pc::push_key(pc::machine(), 0x011B);
    EXPECT_TRUE(bios::key_waiting_at_work());
    EXPECT_EQ(bios::getch(), 27);

    // Under a runner's virtual clock it moves time by a poll's step and is never held as idle.
    pc::set_virtual_clock(pc::machine(), true);
    pc::Machine& m = pc::machine();
    m.timer.gate.active = 1;
    m.timer.gate.hold_when_idle = 1;
    const uint64_t start = m.timer.virtual_ns;
    for (int i = 0; i < 1000; ++i) bios::key_waiting_at_work();
    EXPECT_EQ(m.timer.virtual_ns, start + 1000 * pc::poll_step_ns);
    EXPECT_EQ(m.timer.gate.held, 0);
}

// A stand-in runner on another thread: waits until the program is held, notes where, lets it go on.
struct HeldAt {
    uint64_t ns = 0;
    uint8_t reason = 0;
    uint32_t empty_polls = 0;
};

HeldAt release_when_held(pc::Machine& m, bool push_a_key) {
    for (;;) {
        {
            pc::MachineLock lock(m);
            if (m.timer.gate.held) {
                HeldAt at{m.timer.virtual_ns, m.timer.gate.held_reason, m.host.empty_polls};
                m.timer.gate = pc::RunGate{};
                if (push_a_key) {
                    m.keyboard.buffer[m.keyboard.tail] = 0x1E61;
                    m.keyboard.tail = static_cast<uint8_t>((m.keyboard.tail + 1) % pc::keyboard_buffer_size);
                }
                return at;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}

TEST_F(Timer, IdleProgramJumpsToTheNextEventAndIsHeldThere) {
    pc::Machine& m = pc::machine();
    const uint64_t event = 5'000'000'000;
    m.timer.gate.active = 1;
    m.timer.next_event_ns = event;
    HeldAt at;
    std::thread runner([&] { at = release_when_held(m, true); });
    int polls = 0;
    while (!bios::key_waiting()) ++polls;
    runner.join();
    EXPECT_EQ(at.ns, event);
    EXPECT_EQ(at.reason, pc::held_time);
    EXPECT_EQ(polls, static_cast<int>(pc::idle_poll_run));  // the idle run, then the jump
    EXPECT_EQ(m.timer.next_event_ns, 0u);                    // an event is taken once
    EXPECT_EQ(bios::getch(), 'a');
}

TEST_F(Timer, RunnerCanHoldTheProgramWhenItGoesIdle) {
    pc::Machine& m = pc::machine();
    m.timer.gate.active = 1;
    m.timer.gate.hold_when_idle = 1;
    HeldAt at;
    std::thread runner([&] { at = release_when_held(m, true); });
    while (!bios::key_waiting()) {
    }
    runner.join();
    EXPECT_EQ(at.reason, pc::held_idle);
    EXPECT_EQ(at.empty_polls, pc::idle_poll_run);
    EXPECT_EQ(at.ns, pc::idle_poll_run * pc::poll_step_ns);
}

}  // namespace
