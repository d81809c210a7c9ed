/*
 * Holds one report output at a time, a printer or a file, with kind_ telling which. Opening first
 * abandons whatever was still open, then sets kind_ once the target is ready. Each write goes to
 * that target, and the first failure sets failed_, which silences later writes and makes close
 * return false. Closing settles the output, while abandon takes it back without a message; both
 * restore the printer's handler and return the object to the closed state, ready for another open.
 */
#include "dos/toolkit/report_output.h"

#include <unistd.h>

#include <cstdarg>
#include <vector>

#include "dos/toolkit/context.h"
#include "dos/toolkit/output_dialogs.h"
#include "dos/toolkit/printer_dialogs.h"
#include "dos/toolkit/text_boxes.h"
#include "platform/pc/cp866.h"

namespace toolkit {

namespace {

// Cuts an appended file back to the text it had before the report.
bool cut_back(std::FILE* file, long size) {
    // Buffered text has to reach the file before the cut; otherwise fclose would write it after
    // the truncation and part of the failed report would stay.
    std::fflush(file);
    return ftruncate(fileno(file), size) == 0;
}

}  // namespace

ReportOutput::~ReportOutput() { abandon(); }

ReportOpen ReportOutput::open(int16_t to_files, int16_t text_mode, PrinterErrorHandler handler) {
    abandon();
    text_mode_ = text_mode;
    if (!to_files) {
        answer_ = ask_printer_ready(text_mode);
        if (answer_ != 0) return ReportOpen::declined;
        open_printer(handler);
        return ReportOpen::opened;
    }
    answer_ = choose_text_output(text_mode);
    if (answer_ != output_write && answer_ != output_append) return ReportOpen::declined;
    return open_file(txt_file_name, answer_ == output_append, text_mode);
}

ReportOpen ReportOutput::open_file(std::string_view name, bool append, int16_t text_mode) {
    abandon();
    text_mode_ = text_mode;
    name_ = name;
    failed_ = false;
    if (append) {
        append_ = dos::open_file(name, "ab");
        // The position of a stream opened for appending need not be at the end before the first
        // write, so the seek makes ftell give the old length. With 1200 bytes in the file,
        // append_start_ is 1200 and a failed report is cut back to that size.
        if (append_ && (std::fseek(append_, 0, SEEK_END) != 0 || (append_start_ = std::ftell(append_)) < 0)) {
            std::fclose(append_);
            append_ = nullptr;
        }
        if (append_) kind_ = Kind::appending;
    } else {
        replacing_ = std::make_unique<dos::ReplacingFile>(name);
        if (replacing_->stream()) {
            kind_ = Kind::replacing;
        } else {
            replacing_.reset();
        }
    }
    if (kind_ == Kind::closed) {
        report_failure();
        return ReportOpen::not_opened;
    }
    return ReportOpen::opened;
}

void ReportOutput::open_printer(PrinterErrorHandler handler) {
    abandon();
    failed_ = false;
    kind_ = Kind::printer;
    // Without a handler of its own the output leaves handler_set_ false, so closing does not touch
    // the handler in force.
    if (handler) {
        previous_handler_ = printer_set_error_handler(handler);
        handler_set_ = true;
    }
}

void ReportOutput::write(std::string_view text) {
    if (failed_ || text.empty()) return;
    switch (kind_) {
    case Kind::closed:
        return;
    case Kind::printer: {
        // The view need not end in a NUL, which printer_put_string relies on, hence the copy. A
        // NUL within the text ends it there on the printer, while a file gets the full length. A
        // byte the handler chose to ignore does not count as a failure.
        const std::string bytes(text);
        if (printer_put_string(bytes.c_str()) == printer_aborted) failed_ = true;
        return;
    }
    case Kind::replacing:
    case Kind::appending: {
        std::FILE* f = kind_ == Kind::replacing ? replacing_->stream() : append_;
        if (std::fwrite(text.data(), 1, text.size(), f) != text.size()) failed_ = true;
        return;
    }
    }
}

void ReportOutput::print(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::va_list again;
    // The measuring call uses up args, so the formatting call needs its own copy. For a length of
    // 5 the buffer has 6 bytes, one for the terminating NUL, and 5 are passed on.
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length > 0) {
        std::vector<char> text(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        write(std::string_view(text.data(), static_cast<std::size_t>(length)));
    }
    va_end(again);
}

bool ReportOutput::close() {
    bool ok = !failed_;
    switch (kind_) {
    case Kind::closed:
        return false;
    case Kind::printer:
        break;
    case Kind::replacing:
        ok = replacing_->commit() && ok;
        replacing_.reset();
        break;
    case Kind::appending:
        // Flushing before fclose brings out a late write error while the file is still open and
        // can be cut back. After an earlier failure the flush test is skipped and the cut is made
        // directly.
        if (!ok || std::fflush(append_) != 0 || std::ferror(append_)) {
            ok = false;
            cut_back(append_, append_start_);
        }
        if (std::fclose(append_) != 0) ok = false;
        append_ = nullptr;
        break;
    }
    // Taken before kind_ is reset, because to_file() reads it. Only a file failure is reported; a
    // printer failure shows just in the return value.
    const bool file = to_file();
    if (handler_set_) printer_set_error_handler(previous_handler_);
    handler_set_ = false;
    kind_ = Kind::closed;
    failed_ = false;
    if (!ok && file) report_failure();
    return ok;
}

void ReportOutput::report_failure() const {
    if (text_mode_) {
        std::string text = " Файл "_cp866 + name_ + " не открылся "_cp866;
        // CP866 uses one byte per character, so cutting a long text at the capacity cannot split a
        // character.
        if (text.size() > static_cast<std::size_t>(message_text_capacity)) text.resize(message_text_capacity);
        message_box(text.c_str(), 0, 0, 0, 14, 4, 7);
    } else {
        report_cannot_open(name_.c_str());
    }
}

// Can be called in any state: a closed output has nothing to cut or close. The replacing file is
// dropped without a commit, so the old file stays.
void ReportOutput::abandon() {
    if (kind_ == Kind::appending && append_) {
        cut_back(append_, append_start_);
        std::fclose(append_);
        append_ = nullptr;
    }
    replacing_.reset();
    if (handler_set_) printer_set_error_handler(previous_handler_);
    handler_set_ = false;
    kind_ = Kind::closed;
    failed_ = false;
}

}  // namespace toolkit
