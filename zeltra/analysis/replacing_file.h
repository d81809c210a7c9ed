// A file written in place of another: the data go to a temporary file in the same directory, which is
// renamed over the target only after every write and the close succeeded, so a failed write never
// destroys the old file. An instance that is not committed removes its temporary file.
#pragma once

#include <cstdio>
#include <string>

namespace zeltra {

class ReplacingFile {
public:
    ReplacingFile() = default;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile();

    // Creates the temporary file beside target; false when it cannot be created.
    bool open(const std::string& target);
    // The stream to write to; null unless open.
    std::FILE* stream() const { return stream_; }
    // Notes a failed write that the stream itself does not show (such as a refused value).
    void mark_failed() { failed_ = true; }
    // Flushes, closes and renames over the target. False when any write, the close or the rename
    // failed; the target is then as it was.
    bool commit();

private:
    void abandon();

    std::FILE* stream_ = nullptr;
    std::string target_;
    std::string temporary_;
    bool failed_ = false;
};

}  // namespace zeltra
