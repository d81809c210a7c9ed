// HelpFile: the package's help text, "zeltra.hlp", which zeltras shows. Binary: a 16-bit little-endian
// record length L, then the twelve sections one after the other, each exactly its number of line
// records of L bytes; a record's text ends at its first NUL byte, or after L bytes. The file is made from
// its UTF-8 source while building (tools/help_file_generator) and never written by a program.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace zeltra {

inline constexpr const char* HELP_FILE_NAME = "zeltra.hlp";
inline constexpr int HELP_SECTION_COUNT = 12;
// Records of sections 0 to 11: purpose, data files, input data (with its four subtopics 3 to 6),
// natural frequencies, initial conditions, time calculation, graphs, dynamic picture.
inline constexpr std::array<int16_t, HELP_SECTION_COUNT> HELP_SECTION_RECORDS = {34, 54, 23, 116, 80, 35,
                                                                                 58, 46, 33, 23, 79, 38};
inline constexpr int HELP_RECORD_COUNT = 619;
// The longest record the line buffers hold.
inline constexpr uint16_t HELP_RECORD_LENGTH_MAX = 77;
// zeltras's line store: the longest section fits.
inline constexpr int HELP_STORE_LINES = 120;

using HelpLineStore = std::array<std::string, HELP_STORE_LINES>;

enum class HelpRead : int16_t {
    read = 0,
    damaged = 1,  // no record length within 1..77, or not one whole record: nothing stored
};

// Reads sections 0 to `section` in order, each into the store from line 0 on, so that the store ends
// holding that section in its first HELP_SECTION_RECORDS[section] lines (the lines after them are left
// as they were). The record length goes to `record_length`. Lines the file does not give (it ends
// early, or in the middle of a record) are blank; a line feed in a record, which would break the row
// it is shown on, is stored as a blank.
HelpRead read_help_sections(std::FILE* in, int section, HelpLineStore& store, uint16_t& record_length);

}  // namespace zeltra
