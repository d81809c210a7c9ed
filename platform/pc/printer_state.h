// Parallel printer port (int 17h): status and where its bytes go.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

// Status bits of int 17h.
inline constexpr uint8_t printer_timeout = 0x01;
inline constexpr uint8_t printer_io_error = 0x08;
inline constexpr uint8_t printer_selected = 0x10;
inline constexpr uint8_t printer_paper_out = 0x20;
inline constexpr uint8_t printer_acknowledge = 0x40;
inline constexpr uint8_t printer_not_busy = 0x80;
inline constexpr uint8_t printer_ready = printer_selected | printer_not_busy;

struct PrinterState {
    uint8_t status;               // reported status; ready = selected | not busy
    uint8_t status_after_limit;   // status once bytes_written reaches fail_after_bytes
    uint32_t fail_after_bytes;    // 0: never
    uint32_t bytes_written;
    std::array<char, 256> output_path;  // host file of the printed bytes; empty: printer.out in the current directory
};

}  // namespace pc
