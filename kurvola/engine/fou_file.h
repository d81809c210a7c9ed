// The ".fou" data file: four settings lines, then one row per table point (value, upper bound,
// lower bound). Numbers are read and written in the C forms whatever the locale.
#pragma once

#include <string>

namespace kurvola {

// The text WriteFouFile writes for the current state.
std::string FouFileText();

// 0 written, 1 the user declined to overwrite, 2 the file cannot be written and the user wants to
// type another name, 3 it cannot be written and the user gives up. `ask` > 0 asks before
// overwriting an existing file. The old file is replaced only once the new one is complete.
int WriteFouFile(const std::string& path, int ask);

// 0 read, 1 file not found, 2 file damaged. A damaged file leaves the state as it was; the message
// names the stage where the damage was met (1..4 the settings lines, 5 a point row).
int ReadFouFile(const std::string& path);

}  // namespace kurvola
