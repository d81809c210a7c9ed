/*
 * Ties a process to the virtual PC it runs on. A start attaches the inherited machine or, failing
 * that, creates a shared one and its window, then enters the pid and name in the process table of
 * the host state; the end clears the pid again. That table is shared by the processes of a
 * machine, so it is read and written under MachineLock. The window counts as up once its own pid
 * stands in the same host state.
 */
#include "platform/pc/program.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>  // program_invocation_short_name
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/pc/machine.h"
#include "platform/pc/timer.h"

extern char** environ;

namespace pc {

namespace {

// Keeps end_program from being queued with atexit again when start_program runs twice in one
// process.
bool registered = false;

bool have_display() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// Starts pcscreen for the machine just created and waits until its window is up. False when it could not
// start or gave up (it has then said why).
bool start_window() {
    const std::string path = program_directory() + "/" + window_program;
    char* argv[] = {const_cast<char*>(window_program), nullptr};
    pid_t pid = 0;
    // The copy beside the executable comes first; only if that fails does posix_spawnp search
    // PATH. Both return an error number, 0 meaning started.
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0 &&
        posix_spawnp(&pid, window_program, nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "%s: cannot start the window program %s\n", program_invocation_short_name, window_program);
        return false;
    }
    for (int i = 0; i < 2000; ++i) {  // up to 20 s
        {
            // The inner block gives the lock back before the sleep, so other processes can use the
            // machine meanwhile.
            Machine& m = machine();
            MachineLock lock(m);
            if (m.host.front_end_pid == pid) return true;
        }
        int status = 0;
        // WNOHANG makes this a poll: 0 means the child still runs, its pid that it has ended and
        // is now reaped.
        if (waitpid(pid, &status, WNOHANG) == pid) return false;
        timespec ts{0, 10'000'000};
        nanosleep(&ts, nullptr);
    }
    std::fprintf(stderr, "%s: the window program did not come up\n", program_invocation_short_name);
    kill(pid, SIGTERM);
    return false;
}

}  // namespace

std::string program_directory() {
    std::string buffer(4096, '\0');
    // readlink adds no terminator but returns the length, to which the buffer is cut below.
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return ".";
    buffer.resize(static_cast<std::size_t>(n));
    const auto slash = buffer.rfind('/');
    // "/usr/bin/x" gives "/usr/bin"; "/x" has its slash at 0 and gives "/", not an empty string.
    return slash == std::string::npos || slash == 0 ? std::string(slash == 0 ? "/" : ".") : buffer.substr(0, slash);
}

void register_program_process(int pid, std::string_view name) {
    Machine& m = machine();
    MachineLock lock(m);
    HostState& h = m.host;
    // The table size stands for "no slot yet". The pid is looked for in the whole table before a
    // free slot is taken, or a process registering again could hold two slots and be counted
    // twice.
    std::size_t slot = h.program_pids.size();
    for (std::size_t i = 0; i < h.program_pids.size() && slot == h.program_pids.size(); ++i)
        if (h.program_pids[i] == pid) slot = i;  // a chained program keeps its process
    for (std::size_t i = 0; i < h.program_pids.size() && slot == h.program_pids.size(); ++i) {
        if (h.program_pids[i] == 0) {
            slot = i;
            h.program_pids[i] = pid;
            ++h.programs_attached;
        }
    }
    // With the table full the process runs on unregistered: it has no name here and is not
    // counted.
    if (slot == h.program_pids.size()) return;
    std::array<char, 16>& stored = h.program_names[slot];
    stored.fill('\0');
    // copy writes no terminator; the fill above and the 15-character limit leave one in place.
    name.copy(stored.data(), stored.size() - 1);
    // Registering again also draws a new number, which makes that process the newest.
    h.program_order[slot] = ++h.programs_registered;
}

std::string running_program_name(Machine& m) {
    MachineLock lock(m);
    const HostState& h = m.host;
    std::string name;
    uint32_t newest = 0;
    for (std::size_t i = 0; i < h.program_pids.size(); ++i) {
        // A freed slot keeps its old name and number, so the pid test is what leaves it out.
        if (h.program_pids[i] > 0 && h.program_order[i] >= newest) {
            newest = h.program_order[i];
            name = h.program_names[i].data();
        }
    }
    return name;
}

void unregister_program_process(int pid) {
    Machine& m = machine();
    MachineLock lock(m);
    HostState& h = m.host;
    for (int32_t& p : h.program_pids) {
        // Once cleared, a pid matches no slot, so a second end_program at exit does not lower the
        // count again.
        if (p == pid) {
            p = 0;
            --h.programs_attached;
        }
    }
}

void start_program(int argc, char** argv) {
    if (!attach_inherited_machine()) {
        if (!have_display()) {
            std::fprintf(stderr, "%s: no display for its window (DISPLAY is not set); run it under pcrun\n",
                         program_invocation_short_name);
            std::exit(1);
        }
        if (!create_shared_machine()) {
            std::fprintf(stderr, "%s: cannot create the virtual PC\n", program_invocation_short_name);
            std::exit(1);
        }
        set_virtual_clock(machine(), false);
        if (!start_window()) std::exit(1);
    }
    // "/opt/games/zeltra" registers as "zeltra"; without an argv[0] the name is empty.
    const char* slash = argc > 0 && argv[0] ? std::strrchr(argv[0], '/') : nullptr;
    register_program_process(getpid(), slash ? slash + 1 : argc > 0 && argv[0] ? argv[0] : "");
    if (!registered) {
        registered = true;
        std::atexit(end_program);
    }
}

void exit_with_usage(const char* arguments) {
    std::fprintf(stderr, "usage: %s %s\n", program_invocation_short_name, arguments);
    std::exit(2);
}

void end_program() {
    if (!machine_attached()) return;
    unregister_program_process(getpid());
}

}  // namespace pc
