// Injected failures of the writes that replace a user's file (and of the printer port's host file), so
// that the tests can show what a full disk or a failing device does to every writer.
//
// The environment variable PC_WRITE_FAULT, read at the first write of the process, chooses one step that
// fails with an errno value:
//
//     write:N:ENOSPC    the N-th write (N >= 1) of the process to such a file and every later one, as on
//                       a disk that has filled up
//     flush:EIO         the flush of a replacing file's data to the disk before it takes the old one's place
//     close:EIO         the close of the replacing file
//     rename:ENOSPC     the rename that puts the new file in place of the old one
//
// The errno value is a name (ENOSPC, EIO, EACCES, EROFS, EDQUOT) or a number. Without the variable no
// step fails.
#pragma once

#include <optional>
#include <string_view>

namespace dos {

enum class WriteStep { write, flush, close, rename };

struct WriteFault {
    WriteStep step = WriteStep::write;
    int count = 1;  // for write: the N-th
    int error = 0;  // errno value
};

inline constexpr const char* write_fault_variable = "PC_WRITE_FAULT";

// nullopt for a text that names no fault.
std::optional<WriteFault> parse_write_fault(std::string_view text);

// Replaces the fault of the environment (the unit tests) and restarts the count of writes.
void set_write_fault(std::optional<WriteFault> fault);

// Called before each step: 0 to go on, or the errno value the step fails with.
int injected_write_failure(WriteStep step);

}  // namespace dos
