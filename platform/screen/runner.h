// pcrun's engine: runs a program on a fresh headless machine and drives it by a script. Between
// commands the program is held at a moment of its virtual time, so the dumps and the whole run repeat
// exactly.
#pragma once

#include <string>
#include <vector>

#include "platform/screen/script.h"

namespace pcrun {

struct Options {
    std::vector<Command> script;
    std::string dump_dir;   // empty: script dumps in the current directory, no timeout or script-end dump,
                            // no run log, printer.out as set
    double timeout_seconds = 60;
    std::string program;
    std::vector<std::string> args;
};

// Exit statuses of pcrun besides the program's own (and 128 + S when pcrun itself gets signal S).
inline constexpr int status_script_ended = 3;  // the script ran out while the program waits for input
inline constexpr int status_timeout = 124;
inline constexpr int status_failed = 125;      // bad script, or a command the program could not take
inline constexpr int status_not_started = 127;

// Runs the program to its end and returns its exit status (128 + signal when killed), or one of the above.
int run(const Options& options);

}  // namespace pcrun
