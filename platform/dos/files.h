// Files opened, renamed and deleted by their DOS names (see names.h for how a name finds its host path).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/dos/replacing_file.h"  // ReplacingFile: the writer that replaces a file

namespace dos {

// fopen by DOS name. A mode beginning with 'r' opens an existing file; 'w' and 'a' create or replace one
// under host_path_to_create. A read-only file (no owner write permission) is not opened for writing.
// nullptr with errno set on failure.
std::FILE* open_file(std::string_view dos_name, const char* mode);
bool file_exists(std::string_view dos_name);
bool remove_file(std::string_view dos_name);
// Renames within the host file system; an existing target is replaced in one step.
bool rename_file(std::string_view from, std::string_view to);

}  // namespace dos
