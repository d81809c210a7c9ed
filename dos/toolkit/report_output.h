// Where the programs' text reports and tables go, and their text: the printer, or a text file that is
// new, overwritten or appended to. The output is opened, written piece by piece and closed within one
// report; success is reported only when every write and the close succeeded.
//
// A file that is overwritten (or new) is written beside the old one and takes its place only when it is
// complete, so a failure leaves the old file as it was; an appended file that fails is cut back to the
// text it had. A file that cannot be opened, written or closed is reported with " Файл <name> не
// открылся " (text mode: in the message box; graphics: in the waiting panel of report_cannot_open).
// Texts are CP866 and are written as they are.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "dos/toolkit/printer.h"
#include "platform/dos/files.h"

namespace toolkit {

enum class ReportOpen : int8_t {
    opened,
    declined,    // the output dialog was cancelled or the printer is not ready: nothing is written
    not_opened,  // the file could not be opened; it was reported
};

class ReportOutput {
public:
    ReportOutput() = default;
    // An output that was not closed is abandoned: the old file stays, an append is taken back.
    ~ReportOutput();
    ReportOutput(const ReportOutput&) = delete;
    ReportOutput& operator=(const ReportOutput&) = delete;

    // Asks where the text goes and opens it. With to_files (StatusFile.results_to_files): the text-output
    // dialog on txt_file_name (choose_text_output); else " Принтер готов ? " (ask_printer_ready), and then
    // the printer with `handler` as its error handler while the output is open (null: the handler in
    // force). The dialogs take the text or graphics form by text_mode.
    ReportOpen open(int16_t to_files, int16_t text_mode, PrinterErrorHandler handler = nullptr);
    // The dialog's answer (choose_text_output's or ask_printer_ready's).
    int16_t dialog_answer() const { return answer_; }

    // A file by its DOS name, without a dialog: appended to, or written in place of the old one.
    ReportOpen open_file(std::string_view name, bool append, int16_t text_mode);
    // The printer, without a question.
    void open_printer(PrinterErrorHandler handler = nullptr);

    bool is_open() const { return kind_ != Kind::closed; }
    bool to_file() const { return kind_ == Kind::replacing || kind_ == Kind::appending; }

    // Writes the text; after a failure nothing more is written.
    void write(std::string_view text);
    // Writes the text formatted as printf does.
    void print(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Ends the output. True when every write and the close succeeded; a file that failed is reported and
    // the old file (or the text it had) stays. The printer's previous handler is put back.
    bool close();

private:
    enum class Kind : int8_t { closed, printer, replacing, appending };

    void fail_file();
    void report_failure() const;
    void abandon();

    Kind kind_ = Kind::closed;
    bool failed_ = false;
    int16_t answer_ = 0;
    int16_t text_mode_ = 1;
    std::string name_;
    std::unique_ptr<dos::ReplacingFile> replacing_;
    std::FILE* append_ = nullptr;
    long append_start_ = 0;
    PrinterErrorHandler previous_handler_ = nullptr;
    bool handler_set_ = false;
};

}  // namespace toolkit
