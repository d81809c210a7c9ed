/*
 * Asks the user whether to print, tests the printer, then runs the screen dump as a print job. The
 * steps act as gates: a no, or a printer that is not connected, ends the hardcopy with 0 before a
 * byte is sent. While the job runs, a scope object keeps the caller's error handler in force, so
 * the line feeds and the dump share it.
 */
#include "dos/toolkit/printer_dialogs.h"

#include "dos/toolkit/context.h"
#include "dos/toolkit/graph_message_box.h"
#include "dos/toolkit/graphics_dump.h"
#include "dos/toolkit/item_list.h"
#include "dos/toolkit/low_level.h"
#include "dos/toolkit/printer.h"
#include "dos/toolkit/screen_extent.h"
#include "dos/toolkit/text_menu.h"
#include "dos/toolkit/text_message.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"

namespace toolkit {

int16_t ask_printer_ready(int16_t text_mode) {
    printer_clear_abort();
    const char* const question[] = {" Принтер готов ? "_cp866};
    const char* const choices[] = {"  Да  "_cp866, "  Нет  "_cp866};
    int16_t sel = 1;
    if (text_mode) {
        text_message_open(question, 0, 0, 32, 23, 12, 7, 0, -1, 0, code_table);
        text_menu_bar(&sel, choices, 0, 1, 42, 13, 1, 0, use_mouse, 6, 7, 15, 0);
        text_message_close();
    } else {
        graph_message_box(3, question, 0, 0, &sel, choices, 0, 1, 244, 200, 1, 0, 2, 0, use_mouse, 6, 7, 15, 0,
                          current_screen_extent());
    }
    // A selection above 1 is folded into 1, so callers need only compare with 0; 2 becomes 1, for
    // example.
    return sel > 1 ? 1 : sel;
}

namespace {

// Puts the error handler it found back when the printout ends, however it ends.
class HandlerScope {
public:
    explicit HandlerScope(PrinterErrorHandler handler) : previous_(printer_set_error_handler(handler)) {}
    ~HandlerScope() { printer_set_error_handler(previous_); }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

private:
    PrinterErrorHandler previous_;
};

}  // namespace

int16_t print_screen_region_with(int16_t x1, int16_t y1, int16_t x2, int16_t y2, DotPredicate predicate,
                                 PrinterOffReport report_off, PrinterErrorHandler error_prompt) {
    if (ask_printer_ready(0) != 0) return 0;
    if (printer_not_ready(0)) {
        if (report_off != nullptr) {
            report_off();
            return 0;
        }
        status_line_clear();
        graph::_settextcolor(12);
        graph::_outtext("Принтер не подключен."_cp866);
        wait_ticks(33);
        return 0;
    }
    // Declared outside the job, so the previous handler comes back only after the job has ended,
    // whether it finished or was aborted.
    HandlerScope prompt(error_prompt);
    bool dumped = false;
    const bool finished = printer_run_job([&] {
        printer_put_byte('\n');
        // The dump is a job of its own: an abort inside it ends it with -1 and nothing more is sent.
        dumped = print_graphics_region(x1, y1, x2, y2, 1, 1, predicate) == 0;
        if (dumped) printer_put_byte('\n');
    });
    // Both flags are needed. An abort at the last line feed leaves dumped true but finished false,
    // while an abort inside the dump leaves dumped false; either way the result is 0.
    return finished && dumped ? 1 : 0;
}

int16_t print_screen_region(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    return print_screen_region_with(x1, y1, x2, y2, dot_bright);
}

}  // namespace toolkit
