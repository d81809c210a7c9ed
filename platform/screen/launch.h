// The program a front end (pcrun, pcscreen) runs on its machine.
#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace screen {

// Starts args[0] with the argument vector args, never through a shell. A bare name is looked for beside
// the front end first (the package's folder), then on PATH. 0 with pid set, or the error number.
int start_program(const std::vector<std::string>& args, const posix_spawnattr_t* attributes, pid_t& pid);

}  // namespace screen
