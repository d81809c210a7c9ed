// Starting the programs of the package: in the running program's place, or as a child that is waited for.
//
// A program is named as the DOS programs name it, with or without ".exe" and in any case ("zeltra1.exe",
// "ZELTRA.EXE", "tomvaru"). It is looked for in the package's own directory, the directory of the running
// executable; with path search also in the current directory and then in the directories of PATH.
// Arguments go to the program exactly as given (empty ones included), never through a shell; argument 0
// is the host path of the program found. Both starts flush open output first and keep the machine: its
// shared block is inherited by descriptor, so screen, keys and mouse carry over. Every start, its
// failure and a child's end go to the machine's run log (platform/pc/run_log.h) under the name the
// caller gave.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

enum class StartResult : int16_t {
    ran = 0,           // the child ran and ended (its exit code is not used)
    not_found = 1,     // no such program: nothing was started and nothing on the screen changed
    start_failed = 2,  // found, but the system could not start it
};

// Host path of the program a start would run, or nullopt.
std::optional<std::string> find_program(std::string_view program, bool search_path);

// Replaces the running program (execv). Returns only when the start failed.
StartResult chain_program(std::string_view program, bool search_path, const std::vector<std::string>& arguments);

// Runs the program as a child (posix_spawn) and waits for its end. When the child died abnormally the
// video mode, pages, cursor shape and palette it may have changed are put back as they were before it.
StartResult run_child(std::string_view program, bool search_path, const std::vector<std::string>& arguments);

}  // namespace dos
