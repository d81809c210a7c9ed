/*
 * Builds the lines of the run log and appends them to the file that the environment names; without
 * one nothing is written. The number log_program_start returns comes from a counter in the shared
 * machine, and callers hand it to the end or failure line, which ties the lines together.
 */
#include "platform/pc/run_log.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/pc/machine.h"

namespace pc {

namespace {

// Appends one whole line in one write, so that the processes of a machine never mix their lines.
void append_line(const std::string& line) {
    const char* path = std::getenv(run_log_variable);
    if (!path || !*path) return;
    const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // A log that cannot be opened or written is passed over in silence, so logging does not stop a
    // program.
    if (fd < 0) return;
    const std::string text = line + "\n";
    [[maybe_unused]] const ssize_t n = write(fd, text.data(), text.size());
    close(fd);
}

}  // namespace

std::string log_quote(std::string_view text) {
    std::string out = "\"";
    // Unsigned, or bytes from 0x80 up could be negative and pass for control characters. They go
    // through unchanged, while a tab becomes \x09.
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

int log_program_start(std::string_view how, std::string_view program, const std::vector<std::string>& args) {
    if (!machine_attached()) return 0;
    int number = 0;
    {
        Machine& m = machine();
        MachineLock lock(m);
        // Counted under the lock, so two simultaneous starts get different numbers, and counted
        // even when no log is named.
        number = static_cast<int>(++m.host.programs_started);
    }
    std::string line = "start ";
    line += std::to_string(number);
    line += ' ';
    line += how;
    line += ' ';
    line += log_quote(program);
    for (const std::string& a : args) {
        line += ' ';
        line += log_quote(a);
    }
    append_line(line);
    return number;
}

void log_program_end(int number, int wait_status) {
    std::string line = "end ";
    line += std::to_string(number);
    // The exit code has a meaning only without a signal: start 5 gives "end 5 3" for exit code 3
    // and "end 5 signal 9" when killed.
    line += WIFSIGNALED(wait_status) ? " signal " : " ";
    line += std::to_string(WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : WEXITSTATUS(wait_status));
    append_line(line);
}

void log_program_failed(int number, std::string_view reason) {
    std::string line = "failed ";
    line += std::to_string(number);
    line += ' ';
    line += log_quote(reason);
    append_line(line);
}

}  // namespace pc
