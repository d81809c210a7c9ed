// What the front end (window or headless runner) and the programs of one machine tell each other.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

inline constexpr int max_program_processes = 16;

struct HostState {
    int32_t programs_attached;   // programs of the machine now running; the window closes at 0
    int32_t front_end_pid;       // 0 when none
    uint32_t quit_requested;     // the window was closed: programs end
    uint32_t empty_polls;        // consecutive polls that found no input (idle detection, sleeping)
    uint32_t idle_waiting;       // the program is polling an empty keyboard
    uint32_t programs_started;   // program starts numbered so far, for the run log
    std::array<int32_t, max_program_processes> program_pids;  // processes attached, 0 for a free slot
    // Per slot: the program's name (for the window's title) and when it registered, so that the newest
    // running one (a waited child over its parent) names the machine.
    std::array<std::array<char, 16>, max_program_processes> program_names;
    std::array<uint32_t, max_program_processes> program_order;
    uint32_t programs_registered;
};

}  // namespace pc
