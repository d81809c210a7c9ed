// BIOS timer: the tick count (about 18.2065 per second) and its midnight flag, real or virtual.
#pragma once

#include <cstdint>

namespace pc {

inline constexpr uint32_t ticks_per_day = 1573040;

struct TimerState {
    uint32_t ticks;          // 0040:006C
    uint8_t midnight;        // set when the count passed midnight, cleared by the read that reports it
    uint8_t virtual_clock;   // 1: time advances with the program's polls (pcrun, unit tests)
    uint64_t virtual_ns;     // virtual time since start, in nanoseconds
    uint64_t next_event_ns;  // virtual time of the next scripted event, 0 for none
};

}  // namespace pc
