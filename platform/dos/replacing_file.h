// The one writer of files that take the place of an old file: results, input data, initial conditions,
// status files, reports and tables, pictures, Kurvola's data files.
//
// The bytes go to a temporary file beside the target, ".NAME.XXXXXX.tmp", which commit() renames over
// the target after every write, the flush to the disk and the close succeeded. Everything that can be
// known before the work is checked when the writer is made: a target that is a directory or a device, a
// read-only file (no owner write permission, as DOS's read-only attribute) and a folder without write
// permission give no stream, and the old file is never touched.
//
// No temporary file outlives its program: without a commit (or when it fails) it is removed, and it is
// removed too when the program exits without unwinding (exit from a screen, the front end's quit) or
// ends on SIGTERM, SIGINT or SIGHUP, and before the program replaces itself by another. A program killed
// outright leaves its temporary file unlocked; the next write of the same target removes it.
//
// Every step passes the test layer of write_faults.h.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace dos {

// A file named by its host path, for the programs that name files as the host does (Kurvola).
struct HostPath {
    std::string path;
};

class ReplacingFile {
public:
    // A DOS name, through host_path_to_create (files.h).
    explicit ReplacingFile(std::string_view dos_name);
    explicit ReplacingFile(const HostPath& target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // The stream to write (written in order: it cannot seek); nullptr when the target cannot be replaced
    // or the temporary file cannot be made.
    std::FILE* stream() const { return file_; }
    // True when every write, the flush, the close and the rename succeeded. Once only.
    bool commit();
    // The errno value of the first failure, 0 while there is none.
    int error() const { return error_; }

private:
    void open(const std::string& target);
    void fail(int error);
    void drop_temporary();

    std::string target_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
    int fd_ = -1;
    int slot_ = -1;
    int error_ = 0;

    friend struct ReplacingStream;
};

// Whether a directory entry is a temporary file of a replacing write of `target_name`.
bool is_replacing_temporary(std::string_view entry, std::string_view target_name);

// Removes the temporary files of this process's unfinished replacing writes (they are abandoned), and
// the files held for removal at its end. Async-signal-safe.
void remove_replacing_temporaries();

// A file of the program's own that must not outlive it (a scratch file) is removed with the temporary
// files: at exit, on the ending signals and before the program replaces itself by another. The slot, or
// -1 when none is left (only its owner then removes it); forget_at_program_end gives the slot back once
// the owner has removed the file.
int remove_at_program_end(const std::string& host_path);
void forget_at_program_end(int slot);

}  // namespace dos
