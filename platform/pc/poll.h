// Every poll of the programs' side (keyboard test, mouse query, tick read, printer call) passes here. The
// DOS programs busy-wait by design; this is where the machine makes that cheap and repeatable:
// - the virtual clock (pcrun, unit tests) moves a small step per poll, and an idle program jumps it to the
//   runner's next event, so waits end fast and a run repeats exactly;
// - with the real clock, a dense run of polls that find nothing sleeps briefly between polls;
// - a runner can hold the program at a moment of its virtual time or when it goes idle;
// - a closed window ends the program.
#pragma once

#include <cstdint>

namespace pc {

enum class PollKind {
    key_empty,   // the keyboard had nothing
    key_hit,     // the keyboard had a key
    key_at_work, // a program at work found the keyboard empty: neither idle nor a busy wait
    mouse,       // a query of the mouse driver
    mouse_down,  // a query of the pointer state that found a button down
    clock_same,  // a tick read that found the count unchanged
    clock_moved, // a tick read that found it moved on
    printer,     // a printer call
};

// Virtual time one poll takes.
inline constexpr uint64_t poll_step_ns = 10'000;
// Empty keyboard polls in a row, other polls between them not counted, after which the program is idle.
inline constexpr uint32_t idle_poll_run = 8;
// Length of one BIOS tick: 65536 periods of the 1.193182 MHz timer.
inline constexpr uint64_t ns_per_tick = 54'925'401;

// Notes one poll of the current machine. Holds no lock on entry or exit; may sleep, wait for the runner,
// or end the process when the window was closed.
void poll_point(PollKind kind);

// How many times this process has slept in a busy wait on the real clock.
uint64_t real_clock_idle_sleeps();

}  // namespace pc
