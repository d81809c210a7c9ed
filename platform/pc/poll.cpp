#include "platform/pc/poll.h"

#include <signal.h>
#include <time.h>

#include <cerrno>
#include <cstdlib>

#include "platform/pc/machine.h"
#include "platform/pc/printer.h"

namespace pc {

namespace {

// With the real clock: polls that find nothing and come closer together than this count as a busy wait.
constexpr int64_t dense_gap_ns = 200'000;
constexpr int dense_run_before_sleep = 20;
constexpr int64_t idle_sleep_ns = 5'000'000;
// With the virtual clock and nothing scheduled: an idle poll lets a tick pass and rests this long.
constexpr int64_t virtual_idle_sleep_ns = 1'000'000;
constexpr int64_t hold_check_ns = 20'000;

int64_t monotonic_ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void sleep_ns(int64_t ns) {
    timespec ts{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

bool finds_nothing(PollKind kind) { return kind == PollKind::key_empty || kind == PollKind::clock_same; }

// Process-local: the real-clock busy-wait detector.
int64_t last_nothing_ns = 0;
int dense_run = 0;
uint64_t busy_wait_sleeps = 0;

bool real_clock_busy_wait(PollKind kind) {
    if (kind == PollKind::key_hit) {
        dense_run = 0;
        return false;
    }
    if (!finds_nothing(kind)) return false;
    const int64_t now = monotonic_ns();
    dense_run = (now - last_nothing_ns < dense_gap_ns) ? dense_run + 1 : 1;
    last_nothing_ns = now;
    return dense_run >= dense_run_before_sleep;
}

// Whether the machine's front end (window or runner) has gone away: then no input will ever come.
bool front_end_gone(int32_t pid) { return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH; }

// Waits until the runner lets the program go on; ends the program when the runner has gone away.
void wait_while_held(Machine& m) {
    for (int round = 0;; ++round) {
        sleep_ns(hold_check_ns);
        int32_t front_end = 0;
        {
            MachineLock lock(m);
            if (!m.timer.gate.held || m.host.quit_requested) return;
            front_end = m.host.front_end_pid;
        }
        if (round % 5000 == 4999 && front_end_gone(front_end)) std::exit(1);
    }
}

}  // namespace

uint64_t real_clock_idle_sleeps() { return busy_wait_sleeps; }

void poll_point(PollKind kind) {
    // Printed bytes are in their file before the program counts as waiting for input.
    if (kind == PollKind::key_empty) flush_printer_output();
    Machine& m = machine();
    bool held = false;
    int64_t sleep_for = 0;
    bool quit = false;
    int32_t front_end = 0;
    {
        MachineLock lock(m);
        HostState& host = m.host;
        TimerState& timer = m.timer;
        RunGate& gate = timer.gate;
        quit = host.quit_requested != 0;
        front_end = host.front_end_pid;

        if (kind == PollKind::key_hit || kind == PollKind::key_at_work) {
            host.empty_polls = 0;
            host.idle_waiting = 0;
        } else if (kind == PollKind::key_empty && host.empty_polls < UINT32_MAX) {
            ++host.empty_polls;
        }
        const bool idle = kind == PollKind::key_empty && host.empty_polls >= idle_poll_run;
        if (idle) host.idle_waiting = 1;

        const bool clock_read = kind == PollKind::clock_same || kind == PollKind::clock_moved;
        if (kind == PollKind::mouse_down && gate.hold_after_press) gate.press_seen = 1;
        const bool hold_idle = gate.active && gate.hold_when_idle && idle;
        const bool hold_press = gate.active && gate.hold_after_press && gate.press_seen && clock_read;

        if (timer.virtual_clock) {
            const uint64_t event = gate.active ? timer.next_event_ns : 0;
            if (hold_idle || hold_press || !idle) {
                timer.virtual_ns += poll_step_ns;
            } else if (event > timer.virtual_ns) {
                timer.virtual_ns = event;  // nothing happens until the next event: go there at once
            } else {
                timer.virtual_ns += ns_per_tick;  // nothing scheduled: let time pass cheaply
                sleep_for = virtual_idle_sleep_ns;
            }
            if (event != 0 && timer.virtual_ns >= event) {
                timer.virtual_ns = event;
                timer.next_event_ns = 0;
                held = true;
                gate.held_reason = held_time;
            }
        } else if (real_clock_busy_wait(kind)) {
            sleep_for = idle_sleep_ns;
            ++busy_wait_sleeps;
        }
        if (hold_press) {
            held = true;
            gate.held_reason = held_press;
        } else if (hold_idle) {
            held = true;
            gate.held_reason = held_idle;
        }
        if (held) {
            gate.held = 1;
            sleep_for = 0;
        }
    }
    if (quit) std::exit(0);
    if (held) {
        wait_while_held(m);
        if (m.host.quit_requested) std::exit(0);
        return;
    }
    if (sleep_for > 0) {
        if (front_end_gone(front_end)) std::exit(1);
        sleep_ns(sleep_for);
        last_nothing_ns = monotonic_ns();
    }
}

}  // namespace pc
