// Opening the package's data files by the names the user, a status file or a program gives.
//
// Every open of a data file goes through these functions, so that DOS-style names are mapped onto host
// paths in one place, by the DOS layer.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "platform/dos/files.h"

namespace zeltra {

// Where the file readers and writers send their one-line messages (CP866 text). A program binds it to
// its message box (no time limit, centred, foreground 14, background 4, prompt colour 7).
using MessageSink = std::function<void(const char* cp866_text)>;

// The message with `name` in place of its %s.
std::string message_with_name(const char* cp866_format, const std::string& name);

// fopen of a data file (mode as for fopen); nullptr when it cannot be opened.
FILE* open_data_file(const std::string& name, const char* mode);

// A file that replaces `name` only when it is complete (the DOS layer's, shared by every writer).
using dos::ReplacingFile;

// A scratch file of the program's own, created new (an existing file of that name is removed first,
// and a link is never followed), open for writing and reading back, and removed when this ends or the
// program does, however it ends.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& name);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    FILE* stream() const { return file_; }

private:
    std::string path_;
    FILE* file_ = nullptr;
    int removal_slot_ = -1;
};

}  // namespace zeltra
