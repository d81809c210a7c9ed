// StatusFile: the package's configuration. Three lines name the current task's input-data,
// initial-conditions and results files (an empty line is an empty name); the line after them carries
// three integers: name-entry mode, display code table, output destination.
//
// Every program reads the file with its own defaults and clamps (StatusReader); zeltra and plomadu
// write it. Every write replaces the file only when it is complete.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "zeltra/shell/code_table.h"

namespace zeltra {

inline constexpr const char* DEFAULT_STATUS_FILE = "DERFIL.STA";
// The programs hold each name in 80 characters with the terminator.
inline constexpr size_t STATUS_NAME_MAX = 79;

struct StatusNames {
    std::string input_data_name;
    std::string initial_conditions_name;
    std::string results_name;
    bool operator==(const StatusNames&) const = default;
};

struct StatusSettings {
    int16_t name_entry_mode = 0;                // 0 names are typed, 1 picked with the file chooser
    int16_t code_table = CODE_TABLE_CP866;      // CodeTable
    int16_t results_to_files = 0;               // 0 printer, 1 files
    bool operator==(const StatusSettings&) const = default;
};

struct StatusFile {
    StatusNames names;
    StatusSettings settings;
    bool operator==(const StatusFile&) const = default;
};

// Whose reading: each keeps the values the file does not give as they were in `status`, then applies
// its defaults and clamps.
enum class StatusReader {
    // zeltra at start: all three names (a file without them is refused, `status` untouched); mode and
    // code in one read, 0 and 1 at the end of the file; mode outside 0..1 becomes 0, code outside 0..2
    // becomes 1; results missing or outside 0..1 become 1.
    zeltra_start,
    // zeltra's Replace: as at start, but the names read before a missing one stay, and results missing
    // or outside 0..1 become 0.
    zeltra_replace,
    // zeltra1: the input-data name only, the first integer ignored; code outside 0..2 becomes 1,
    // results outside 0..1 become 0.
    zeltra1,
    // zeltra2 to zeltra6: the three names and the mode; code becomes 1 whatever the file holds; results
    // missing or outside 0..1 become 1.
    analysis,
};

enum StatusReadResult : int16_t {
    STATUS_READ = 0,
    STATUS_NOT_OPENED = 1,
    STATUS_NAMES_MISSING = 2,  // the file ends before its third name line
    STATUS_NAME_TOO_LONG = 3,  // a name longer than STATUS_NAME_MAX, or with a NUL: refused, `status` untouched
};

StatusReadResult read_status_file(const std::string& name, StatusReader reader, StatusFile& status);
StatusReadResult read_status(FILE* in, StatusReader reader, StatusFile& status);

// lesmirok's reading, a layout of its own: nine words, all discarded, then integers of which the second
// becomes the code table when it is 0, 1 or 2 (the others are not used). The package's own file holds
// six words, so the nine word reads take it whole and code_table stays as it was; so it does for a file
// that ends early or holds no number there. False when the file cannot be opened.
void read_viewer_status(FILE* in, int16_t& code_table);
bool read_viewer_status_file(const std::string& name, int16_t& code_table);

// The settings line as each writer puts it.
enum class StatusLine {
    data_files_menu,  // zeltra's data-files submenu: " %d %d %d\n"
    copy,             // zeltra's Copy, plomadu: "%d %d %d\n"
};
// Whether the readers take the name back: at most STATUS_NAME_MAX characters and no control character.
bool status_name_storable(const std::string& name);
// True when the whole file was written in place of `name`. Names that status_name_storable refuses are
// not written: no writer leaves a file that the readers refuse.
bool write_status_file(const std::string& name, const StatusFile& status, StatusLine line);
// plomadu's new status file: mode 0, its code table, output to files.
bool write_new_status_file(const std::string& name, const StatusNames& names, int16_t code_table);

enum OutputSettingResult : int16_t {
    OUTPUT_SETTING_WRITTEN = 0,
    OUTPUT_SETTING_NOT_OPENED = 1,   // the status file cannot be read; nothing written
    OUTPUT_SETTING_NOT_WRITTEN = 2,  // the new file could not be written; the old one stays
    OUTPUT_SETTING_NOT_STATUS = 3,   // the file lacks its three names (or holds one too long); nothing written
};
// zeltra's output settings: the status file is rewritten with the names in memory, the mode and code
// table it holds (clamped as at start), and the new output destination, without a line end.
OutputSettingResult rewrite_output_destination(const std::string& status_name, const StatusNames& names,
                                               int16_t results_to_files);

}  // namespace zeltra
