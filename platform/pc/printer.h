// BIOS printer service (int 17h) on the machine's parallel port: bytes go to a host file, the status is
// "ready" unless a test scripts another one.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/pc/machine.h"

namespace bios {

// Function 0: sends a byte to printer `port` (0 = LPT1) and returns the status. With time-out, I/O error
// or paper out in the status nothing is sent. Only LPT1 exists; the others answer time-out.
uint8_t printer_write(uint16_t port, uint8_t byte);
// Function 2: the status of printer `port`.
uint8_t printer_status(uint16_t port);

}  // namespace bios

namespace pc {

inline constexpr const char* default_printer_file = "printer.out";

// Writes the bytes the port has taken to its file now. The port does so itself when its buffer is full,
// when the program waits for input and when it ends; a program start calls it so that the started
// program's bytes follow.
void flush_printer_output();

// Where printed bytes go; empty: printer.out in the current directory. False when the path is too long.
bool set_printer_output(Machine& m, std::string_view path);
// Scripts the status: at once (after_bytes 0), or once `after_bytes` bytes in all have been printed.
void script_printer_status(Machine& m, uint8_t status, uint32_t after_bytes);
// The status of a name: "ready", "not-selected" (off line), "paper-out", "timeout", or a number
// (decimal or 0x hexadecimal, 0 to 255).
std::optional<uint8_t> printer_status_by_name(std::string_view name);

}  // namespace pc
