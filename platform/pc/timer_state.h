// BIOS timer: the tick count (about 18.2065 per second) and its midnight flag, real or virtual, and the gate
// by which a runner (pcrun) holds the program at a moment of its virtual time.
#pragma once

#include <cstdint>

namespace pc {

inline constexpr uint32_t ticks_per_day = 1573040;

// Why a held program stopped.
inline constexpr uint8_t held_idle = 1;  // it polled an empty keyboard over and over
inline constexpr uint8_t held_time = 2;  // its virtual clock reached next_event_ns
inline constexpr uint8_t held_press = 3; // it read the clock after it had seen a mouse button down

struct RunGate {
    uint8_t active;          // a runner holds the program at gates; 0: the program runs freely
    uint8_t hold_when_idle;  // hold at the next idle keyboard poll
    uint8_t hold_after_press;  // hold at the first clock read after a mouse query that saw a button down
    uint8_t press_seen;        // such a query happened since the gate was set
    uint8_t held;            // set by the program when it stops, cleared by the runner to let it go on
    uint8_t held_reason;     // held_idle or held_time
};

struct TimerState {
    uint32_t ticks;          // 0040:006C, as last read
    uint8_t virtual_clock;   // 1: time advances with the program's polls (pcrun, unit tests)
    uint64_t virtual_ns;     // virtual time since start, in nanoseconds
    uint64_t next_event_ns;  // virtual time of the next scripted event, 0 for none: the clock stops there
    int64_t day;             // day of the last read (days since start, or the local date): a read on a
                             // later day reports the midnight flag
    RunGate gate;
};

}  // namespace pc
