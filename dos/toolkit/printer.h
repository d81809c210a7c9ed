// Everything the programs send to the printer: bytes and strings through the BIOS printer service with a
// replaceable error handler, print jobs that an Abort answer ends, the printer status test and the
// Abort/Retry prompt on the bottom text line.
//
// An Abort answer inside a job (printer_run_job, print_graphics_region, print_screen_region) unwinds to
// the job, which then reports that it was aborted. Outside a job (the programs' text reports) an Abort
// drops the byte and every later one until printer_clear_abort(), printer_run_job or ask_printer_ready:
// the report ends there without asking again for each line.
#pragma once

#include <cstdint>

#include "platform/dos/critical_error.h"
#include "platform/pc/printer_state.h"  // the status bits

namespace toolkit {

// Takes the status of a failed byte and answers 0 (abort the job), 1 (ignore this byte) or 2 (retry).
using PrinterErrorHandler = int16_t (*)(uint8_t status);

// The BIOS printer number (0 = LPT1).
extern int16_t printer_port;
// Asked whenever a byte fails; initially printer_default_error_handler.
extern PrinterErrorHandler printer_error_handler;

// Results of printer_put_byte and printer_put_string.
inline constexpr int16_t printer_sent = 0;
inline constexpr int16_t printer_dropped = 1;   // the handler said ignore
inline constexpr int16_t printer_aborted = -1;  // outside a job: the output was abandoned

// Sends the byte; a status with time-out, I/O error or paper out goes to the handler, whose answer
// ignores the byte, retries it, or aborts (see the top of this file).
int16_t printer_put_byte(uint8_t byte);
// Every byte of the NUL-terminated string through printer_put_byte; stops at an abort.
int16_t printer_put_string(const char* text);
// Installs the handler (null: the default one) and returns the previous one.
PrinterErrorHandler printer_set_error_handler(PrinterErrorHandler handler);

// Without a screen: paper out goes to the Abort/Retry prompt (the user loads paper or gives up),
// anything else aborts.
int16_t printer_default_error_handler(uint8_t status);
// "Пpинтep нe гoтoв. (A)bort, (R)etry" in light red on row 25 and a wait for A (0) or R (2).
int16_t printer_error_prompt(uint8_t status);
// The same prompt in a program's own form: clear_line blanks its part of row 25 and leaves the text
// position where the prompt goes (before the text and again after the answer).
int16_t printer_error_prompt_with(void (*clear_line)(), const char* prompt);

// 1 when the printer cannot take data: time-out or paper out without an I/O error, or none of the
// bits 0xF9 set (nothing answers on the port).
int16_t printer_not_ready(int16_t port);
// Blanks columns 1 to 75 of text row 25 and leaves the text position at row 25, column 1.
void status_line_clear();

// True after an Abort outside a job, until cleared.
bool printer_output_aborted();
void printer_clear_abort();

// Runs `job` as one print job: an Abort answer inside it unwinds to here. True when it ran to its end.
// The abandoned-output mark is cleared at the start.
template <class F>
bool printer_run_job(F&& job) {
    printer_clear_abort();
    return dos::run_device_job(static_cast<F&&>(job));
}

}  // namespace toolkit
