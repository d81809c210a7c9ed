/*
 * Carries text to the printer one byte at a time through the BIOS and turns a failed status into a
 * question for the handler held in printer_error_handler. Strings go through printer_put_byte,
 * where the handler's answer decides between sending again, skipping and giving up. Giving up
 * outside a job sets output_abandoned, which makes later bytes return at once until
 * printer_clear_abort resets it.
 */
#include "dos/toolkit/printer.h"

#include <string>

#include "dos/toolkit/key_wait.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "platform/pc/printer.h"

namespace toolkit {

int16_t printer_port = 0;
PrinterErrorHandler printer_error_handler = printer_default_error_handler;

namespace {

constexpr uint8_t failure_bits = pc::printer_timeout | pc::printer_io_error | pc::printer_paper_out;

// Set by an Abort outside a job: the rest of that output is dropped.
bool output_abandoned = false;

}  // namespace

int16_t printer_put_byte(uint8_t byte) {
    if (output_abandoned) return printer_aborted;
    // A retry leaves only the switch, so the loop sends the same byte again and judges the new
    // status; the number of rounds has no limit.
    for (;;) {
        const uint8_t status = bios::printer_write(static_cast<uint16_t>(printer_port), byte);
        if ((status & failure_bits) == 0) return printer_sent;
        // Inside a job an abort throws to it.
        switch (dos::act_on_answer(printer_error_handler(status))) {
        case dos::DeviceErrorAnswer::abort:
            output_abandoned = true;
            return printer_aborted;
        case dos::DeviceErrorAnswer::ignore:
            return printer_dropped;
        case dos::DeviceErrorAnswer::retry:
            break;
        }
    }
}

int16_t printer_put_string(const char* text) {
    for (; *text != '\0'; ++text)
        if (printer_put_byte(static_cast<uint8_t>(*text)) == printer_aborted) return printer_aborted;
    return printer_sent;
}

PrinterErrorHandler printer_set_error_handler(PrinterErrorHandler handler) {
    const PrinterErrorHandler previous = printer_error_handler;
    // Null is replaced here because printer_put_byte calls the pointer without testing it.
    printer_error_handler = handler ? handler : printer_default_error_handler;
    return previous;
}

int16_t printer_default_error_handler(uint8_t status) {
    // Retrying a missing sheet without asking would wait for ever.
    if (status & pc::printer_paper_out) return printer_error_prompt(status);
    return 0;
}

int16_t printer_error_prompt(uint8_t) {
    return printer_error_prompt_with(status_line_clear, "Пpинтep нe гoтoв. (A)bort, (R)etry"_cp866);
}

int16_t printer_error_prompt_with(void (*clear_line)(), const char* prompt) {
    clear_line();
    graph::_settextcolor(12);
    graph::_outtext(prompt);
    for (;;) {
        // An extended key is none of the answers, whatever its second code.
        bool extended = false;
        const int16_t c = read_key_code(&extended);
        if (extended) continue;
        if (c == 'A' || c == 'a' || c == 'R' || c == 'r') {
            clear_line();
            // The text colour stays at 14 after the answer, whatever it was before the prompt.
            graph::_settextcolor(14);
            return (c == 'A' || c == 'a') ? 0 : 2;
        }
    }
}

int16_t printer_not_ready(int16_t port) {
    const uint8_t s = bios::printer_status(static_cast<uint16_t>(port));
    // A status with the I/O error bit does not count as stalled, even with paper out beside it.
    // The mask 0xF9 leaves out bits 1 and 2, so a status of 0x06 gives 1 just as 0x00 does.
    const bool stalled = (s & (pc::printer_timeout | pc::printer_paper_out)) && !(s & pc::printer_io_error);
    return (stalled || (s & 0xF9) == 0) ? 1 : 0;
}

void status_line_clear() {
    graph::_settextposition(25, 1);
    graph::_outtext(std::string(75, ' ').c_str());
    graph::_settextposition(25, 1);
}

bool printer_output_aborted() { return output_abandoned; }

void printer_clear_abort() { output_abandoned = false; }

}  // namespace toolkit
