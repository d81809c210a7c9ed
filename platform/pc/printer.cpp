#include "platform/pc/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <charconv>
#include <string>

#include "platform/dos/write_faults.h"
#include "platform/pc/poll.h"

namespace pc {

namespace {

constexpr uint8_t printer_error_bits = printer_timeout | printer_io_error | printer_paper_out;

// The open output file of this process and the path it was opened for.
int output_fd = -1;
std::string output_path;

// Bytes the port has taken but not yet written to the file. A dump sends tens of thousands of bytes; one
// host write for each would cost more than the dump itself. They reach the file when the buffer is full,
// when the program waits for input, before it starts another program, and when it ends.
constexpr std::size_t pending_limit = 4096;
std::string pending;
bool flush_at_exit_registered = false;

// Writes the pending bytes; false when the file refused them (they are dropped, as a printer that failed
// loses what it had in its buffer).
bool write_pending() {
    bool written = true;
    std::size_t done = 0;
    while (output_fd >= 0 && done < pending.size()) {
        const ssize_t n = write(output_fd, pending.data() + done, pending.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            written = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    pending.clear();
    return written;
}

// Opens (or keeps open) the file the machine names; false when it cannot be opened.
bool open_output(const std::string& path) {
    if (output_fd >= 0 && path == output_path) return true;
    write_pending();
    if (output_fd >= 0) close(output_fd);
    output_fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    output_path = path;
    return output_fd >= 0;
}

// Takes one byte for the file; false when the file failed.
bool take_byte(uint8_t byte) {
    if (!flush_at_exit_registered) {
        flush_at_exit_registered = true;
        std::atexit([] { flush_printer_output(); });
    }
    if (dos::injected_write_failure(dos::WriteStep::write) != 0) {
        write_pending();  // what was taken before the failure still reaches the file
        return false;
    }
    pending.push_back(static_cast<char>(byte));
    return pending.size() < pending_limit || write_pending();
}

// Applies a scripted status whose byte count has come.
void apply_script(PrinterState& p) {
    if (p.fail_after_bytes != 0 && p.bytes_written >= p.fail_after_bytes) {
        p.status = p.status_after_limit;
        p.fail_after_bytes = 0;
    }
}

}  // namespace

void flush_printer_output() {
    if (!pending.empty()) write_pending();
}

bool set_printer_output(Machine& m, std::string_view path) {
    flush_printer_output();  // what was printed so far belongs to the old destination
    MachineLock lock(m);
    if (path.size() >= m.printer.output_path.size()) return false;
    m.printer.output_path.fill(0);
    std::copy(path.begin(), path.end(), m.printer.output_path.begin());
    return true;
}

void script_printer_status(Machine& m, uint8_t status, uint32_t after_bytes) {
    MachineLock lock(m);
    PrinterState& p = m.printer;
    if (after_bytes == 0 || p.bytes_written >= after_bytes) {
        p.status = status;
        p.fail_after_bytes = 0;
    } else {
        p.status_after_limit = status;
        p.fail_after_bytes = after_bytes;
    }
}

std::optional<uint8_t> printer_status_by_name(std::string_view name) {
    if (name == "ready") return printer_ready;
    if (name == "not-selected") return printer_io_error;  // off line: not selected, busy, error
    if (name == "paper-out") return static_cast<uint8_t>(printer_selected | printer_paper_out | printer_io_error);
    if (name == "timeout") return printer_timeout;
    int base = 10;
    if (name.starts_with("0x")) {
        name.remove_prefix(2);
        base = 16;
    }
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value, base);
    if (name.empty() || ec != std::errc{} || end != name.data() + name.size() || value > 255) return std::nullopt;
    return static_cast<uint8_t>(value);
}

}  // namespace pc

namespace bios {

uint8_t printer_write(uint16_t port, uint8_t byte) {
    uint8_t status = pc::printer_timeout;
    if (port == 0) {
        pc::Machine& m = pc::machine();
        pc::MachineLock lock(m);
        pc::PrinterState& p = m.printer;
        pc::apply_script(p);
        status = p.status;
        if ((status & pc::printer_error_bits) == 0) {
            const std::string path = p.output_path[0] ? std::string(p.output_path.data()) : pc::default_printer_file;
            if (pc::open_output(path) && pc::take_byte(byte)) {
                ++p.bytes_written;
            } else {
                status = pc::printer_io_error;  // the host file failed: the printer reports an error
            }
        }
    }
    pc::poll_point(pc::PollKind::printer);
    return status;
}

uint8_t printer_status(uint16_t port) {
    uint8_t status = pc::printer_timeout;
    if (port == 0) {
        pc::Machine& m = pc::machine();
        pc::MachineLock lock(m);
        pc::apply_script(m.printer);
        status = m.printer.status;
    }
    pc::poll_point(pc::PollKind::printer);
    return status;
}

}  // namespace bios
