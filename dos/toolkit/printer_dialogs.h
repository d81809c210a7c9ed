// The printer questions and the screen hardcopy with its dialogs.
#pragma once

#include <cstdint>

#include "dos/toolkit/dot_predicates.h"
#include "dos/toolkit/printer.h"

namespace toolkit {

// " Принтер готов ? " with "  Да  " and "  Нет  " ("  Нет  " selected first), as a text box and menu
// bar (text_mode non-zero) or as a graphics message box. 0 yes, 1 no, Esc or a function key. A new
// printout starts here: output abandoned by an earlier Abort is taken up again.
int16_t ask_printer_ready(int16_t text_mode);

// The hardcopy of a screen rectangle in density mode 1, one pass: asks whether the printer is ready,
// reports "Принтер не подключен." on row 25 when it is not connected, and prints with the Abort/Retry
// prompt as error handler (the previous handler is put back). 1 printed (also after Esc), 0 not (no, not
// connected, aborted).
int16_t print_screen_region(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// The same with another dot predicate (kalmedra and MUFA print with dot_colour_match), and a program's own
// report of a printer that is not connected (null: the toolkit's row-25 message) and error handler.
using PrinterOffReport = void (*)();
int16_t print_screen_region_with(int16_t x1, int16_t y1, int16_t x2, int16_t y2, DotPredicate predicate,
                                 PrinterOffReport report_off = nullptr,
                                 PrinterErrorHandler error_prompt = printer_error_prompt);

}  // namespace toolkit
