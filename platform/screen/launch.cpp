/*
 * Settles which file the name means, then spawns it with the caller's own environment and hands
 * the spawn error number straight back.
 */
#include "platform/screen/launch.h"

#include <unistd.h>

#include "platform/pc/program.h"

extern char** environ;

namespace screen {

int start_program(const std::vector<std::string>& args, const posix_spawnattr_t* attributes, pid_t& pid) {
    // Throws std::out_of_range when args is empty.
    std::string path = args.at(0);
    if (path.find('/') == std::string::npos) {
        const std::string beside = pc::program_directory() + "/" + path;
        if (access(beside.c_str(), X_OK) == 0) path = beside;
    }
    std::vector<char*> argv;
    // The pointers borrow from args, so argv[0] stays the name as given even when path was
    // replaced above.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return path.find('/') != std::string::npos
               ? posix_spawn(&pid, path.c_str(), nullptr, attributes, argv.data(), environ)
               : posix_spawnp(&pid, path.c_str(), nullptr, attributes, argv.data(), environ);
}

}  // namespace screen
