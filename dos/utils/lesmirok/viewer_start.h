// lesmirok's start: the status file in its own layout, the chooser's template, the index file's name
// and the screen.
#pragma once

#include <string>
#include <string_view>

namespace lesmirok {

// The index file's name part and extension.
inline constexpr const char* INDEX_FILE_NAME = "$LEN.TMP";

// The chooser's template: the drive and directory of a status-file name that carries a drive, with
// "*.*"; otherwise (also without a status file: an empty name) the current directory with "\*.*", the
// backslash not doubled at a drive root.
std::string chooser_template(std::string_view status_name, std::string_view current_directory);

// "$LEN.TMP" in the drive and directory of the status-file name; in the current directory without one.
std::string index_file_name(std::string_view status_name);

// The whole program: reads the status file named by the first argument (none: nothing is read), views one
// file, and puts back the video mode found at start.
int viewer_main(int argc, char** argv);

}  // namespace lesmirok
