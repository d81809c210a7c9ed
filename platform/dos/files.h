// Files opened, renamed and deleted by their DOS names (see names.h for how a name finds its host path).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace dos {

// fopen by DOS name. A mode beginning with 'r' opens an existing file; 'w' and 'a' create or replace one
// under host_path_to_create. nullptr with errno set on failure.
std::FILE* open_file(std::string_view dos_name, const char* mode);
bool file_exists(std::string_view dos_name);
bool remove_file(std::string_view dos_name);
// Renames within the host file system; an existing target is replaced in one step.
bool rename_file(std::string_view from, std::string_view to);

// A file written under a DOS name that takes the place of the old one only when it is complete: the
// bytes go to a temporary file in the same directory, which commit() renames over the target after every
// write and the close succeeded. Without a commit (or when it fails) the temporary file is removed and
// an old file of that name stays as it was. The name goes through host_path_to_create.
class ReplacingFile {
public:
    explicit ReplacingFile(std::string_view dos_name);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // The stream to write; nullptr when the name cannot be created or the temporary file cannot.
    std::FILE* stream() const { return file_; }
    // True when every write, the close and the rename succeeded.
    bool commit();

private:
    std::string target_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
};

}  // namespace dos
