// Directory search in the manner of find-first/find-next.
//
// A search names a directory and a template ("C:\DATA\*.D", "*.*", "..\?"). The template is matched
// without regard to case, name and extension apart: '*' takes the rest of its part, '?' one character
// or, at the end of its part, none; "*.*" also takes names without a dot, a template without a dot only
// names without an extension. Ordinary and read-only files are always found; hidden files (names that
// begin with a dot), system entries (anything neither file nor directory) and directories only when the
// search asks for their attribute. "." and ".." are never listed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

inline constexpr uint8_t attr_read_only = 0x01;
inline constexpr uint8_t attr_hidden = 0x02;
inline constexpr uint8_t attr_system = 0x04;
inline constexpr uint8_t attr_directory = 0x10;
inline constexpr uint8_t attr_archive = 0x20;

struct FoundFile {
    std::string name;       // CP866, as shown
    std::string host_name;  // the entry's own name on the host
    uint8_t attributes = 0;
    uint32_t size = 0;      // capped at 0xFFFFFFFF
    uint16_t time = 0;      // DOS packed: hours << 11 | minutes << 5 | seconds / 2
    uint16_t date = 0;      // DOS packed: (year - 1980) << 9 | month << 5 | day
};

// One search in progress: `file` is the entry found last. Entries come in byte order of their host names.
struct FileSearch {
    FoundFile file;
    std::vector<FoundFile> pending;
    std::size_t next = 0;
};

// true with search.file set when an entry matches; false when none does or the directory cannot be read.
bool find_first(std::string_view dos_pattern, uint8_t attributes, FileSearch& search);
bool find_next(FileSearch& search);

// Whether a CP866 name fits a template, as the search matches them.
bool matches_template(std::string_view name, std::string_view pattern);

}  // namespace dos
