// Help files made by the tests: every line names its section and its line ("S05 L012" and so on, padded
// with '.' to the record length), so that a screen or a store shows where each line came from.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "zeltra/shell/help_file.h"

namespace help_test {

inline std::string fixture_line(int section, int line, uint16_t record_length) {
    char text[16];
    std::snprintf(text, sizeof text, "S%02d L%03d", section, line);
    std::string s = text;
    s.resize(record_length > s.size() ? record_length - 1 : s.size(), '.');  // one NUL at the end at least
    return s;
}

// A whole help file of that record length, cut after `records` records (all of them by default).
inline std::string fixture_help_file(uint16_t record_length, int records = zeltra::HELP_RECORD_COUNT) {
    std::string bytes = {static_cast<char>(record_length & 0xFF), static_cast<char>(record_length >> 8)};
    int written = 0;
    for (int k = 0; k < zeltra::HELP_SECTION_COUNT; ++k)
        for (int r = 0; r < zeltra::HELP_SECTION_RECORDS[static_cast<size_t>(k)]; ++r) {
            if (written++ == records) return bytes;
            std::string record = fixture_line(k, r, record_length);
            record.resize(record_length, '\0');
            bytes += record;
        }
    return bytes;
}

}  // namespace help_test
