// What the front end (window or headless runner) and the programs of one machine tell each other.
#pragma once

#include <cstdint>

namespace pc {

struct HostState {
    int32_t programs_attached;   // programs of the machine now running; the window closes at 0
    int32_t front_end_pid;       // 0 when none
    uint32_t quit_requested;     // the window was closed: programs end
    uint32_t empty_polls;        // consecutive polls that found no input (idle detection, sleeping)
    uint32_t idle_waiting;       // the program is polling an empty keyboard
    uint32_t video_generation;   // bumped on every change of video memory or mode, for redraws
    uint32_t headless;           // run by pcrun: virtual clock, no window
};

}  // namespace pc
