// The help file's UTF-8 source (zeltra/shell/help/zeltra_help.txt) and the HelpFile made from it.
//
// The source is text lines. A line "@@ N TITLE" begins section N (0 to 11, in order, every one once; the
// title only tells the reader of the source what the section is about); the lines up to the next such
// line are the section's text, empty lines included. Every text line must be CP866 text without control
// characters, at most the record length long, and a section at most its number of records long.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace help_source {

// The record length of the package's help file: the pager's frame then ends at column 80.
inline constexpr uint16_t RECORD_LENGTH = 76;

struct Section {
    std::vector<std::string> lines;  // CP866
};

// The twelve sections, or an empty vector with `error` saying which line is refused and why.
std::vector<Section> parse(std::string_view source, uint16_t record_length, std::string& error);

// The HelpFile: the record length, then every section's lines as records padded with NUL bytes, and
// each section padded with empty records to its number of records.
std::string help_file_bytes(const std::vector<Section>& sections, uint16_t record_length);

}  // namespace help_source
