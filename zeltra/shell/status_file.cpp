/*
 * Reads and writes the status file, a text of three name lines followed by integer settings.
 * Reading fills a copy and hands it over at the end, with missing or out-of-range settings
 * replaced according to which program is reading. Writing first checks that the names can be read
 * back as single lines, then goes through `ReplacingFile` and counts as done only when its commit
 * succeeds.
 */
#include "zeltra/shell/status_file.h"

#include <cctype>

#include "zeltra/model/data_file.h"

namespace zeltra {

namespace {

// `too_long` marks any line unusable as a name, including one that holds a NUL byte; `text` should
// then not be used.
struct NameLine {
    std::string text;
    bool too_long = false;
};

// One line, without the blanks and the CR around it; false at the end of the file before the line.
bool read_name_line(FILE* in, NameLine& line) {
    line = {};
    int c = std::fgetc(in);
    if (c == EOF) return false;
    std::string raw;
    for (; c != EOF && c != '\n'; c = std::fgetc(in)) {
        if (c == '\0') line.too_long = true;
        // The excess of an overlong line is still consumed, so the next read starts at the next
        // line. The few characters beyond the limit leave room for a CR or blanks that are trimmed
        // below.
        if (raw.size() <= STATUS_NAME_MAX + 2) raw.push_back(static_cast<char>(c));
        else line.too_long = true;
    }
    // The cast matters: CP866 letters can be negative as `char`, which `isspace` does not accept.
    const auto blank = [](char ch) { return std::isspace(static_cast<unsigned char>(ch)) != 0; };
    size_t first = 0, last = raw.size();
    while (first < last && blank(raw[first])) ++first;
    while (last > first && blank(raw[last - 1])) --last;
    line.text = raw.substr(first, last - first);
    if (line.text.size() > STATUS_NAME_MAX) line.too_long = true;
    return true;
}

// fscanf of `count` integers (1 or 2) as one read: EOF when the file ends before the first, otherwise
// the number of integers converted. A value outside 16 bits is stored as -32768, which no setting takes.
int read_integers(FILE* in, int count, int16_t& first, int16_t& second) {
    long a = 0, b = 0;
    const int r = count == 2 ? std::fscanf(in, "%ld%ld", &a, &b) : std::fscanf(in, "%ld", &a);
    // A plain cast would turn 65537 into 1, which looks like a valid setting; here it becomes
    // -32768 and the range check rejects it.
    auto narrow = [](long v) { return static_cast<int16_t>(v >= INT16_MIN && v <= INT16_MAX ? v : INT16_MIN); };
    // Values not converted keep what the caller put there. Text in place of a number gives 0, not
    // EOF, and stays in the stream, so later integer reads stop at it too.
    if (r >= 1) first = narrow(a);
    if (r >= 2) second = narrow(b);
    return r;
}

int read_integer(FILE* in, int16_t& value) {
    int16_t unused = 0;
    return read_integers(in, 1, value, unused);
}

// Unlike `std::clamp`, an outlier gets the default, not the nearest bound: 5 in the range 0 to 1
// with default 0 becomes 0.
void clamp(int16_t& value, int16_t lo, int16_t hi, int16_t otherwise) {
    if (value < lo || value > hi) value = otherwise;
}

bool names_storable(const StatusNames& n) {
    return status_name_storable(n.input_data_name) && status_name_storable(n.initial_conditions_name) &&
           status_name_storable(n.results_name);
}

// One name per line is what `read_name_line` expects, so a control character in a name would shift
// everything after it; callers check `names_storable` first.
void put_names(FILE* out, const StatusNames& n) {
    std::fprintf(out, "%s\n%s\n%s\n", n.input_data_name.c_str(), n.initial_conditions_name.c_str(),
                 n.results_name.c_str());
}

}  // namespace

// `status` is assigned only at the end, so an overlong name leaves it untouched. The one exception
// is `zeltra_replace` with names missing, which takes over the names found so far and keeps the
// old settings.
StatusReadResult read_status(FILE* in, StatusReader reader, StatusFile& status) {
    StatusFile read = status;
    std::string* const targets[] = {&read.names.input_data_name, &read.names.initial_conditions_name,
                                    &read.names.results_name};
    int names_read = 0;
    for (; names_read < 3; ++names_read) {
        NameLine line;
        if (!read_name_line(in, line)) break;
        // `zeltra1` takes only the first name. The other two lines are still consumed to reach the
        // integers, but their length does not matter.
        const bool kept = reader != StatusReader::zeltra1 || names_read == 0;
        if (!kept) continue;
        if (line.too_long) return STATUS_NAME_TOO_LONG;
        *targets[names_read] = line.text;
    }
    // The remaining two readers carry on without all the names: the integer reads then meet the
    // end of the file, the defaults apply, and the result still reports the missing names.
    const bool names_missing = names_read < 3;
    if (names_missing && reader == StatusReader::zeltra_start) return STATUS_NAMES_MISSING;
    if (names_missing && reader == StatusReader::zeltra_replace) {
        status.names = read.names;
        return STATUS_NAMES_MISSING;
    }

    StatusSettings& s = read.settings;
    switch (reader) {
        case StatusReader::zeltra_start:
        case StatusReader::zeltra_replace: {
            const int16_t results_default = reader == StatusReader::zeltra_start ? 1 : 0;
            // Only the end of the file resets both values. If just one integer converts, the code
            // table keeps its earlier value, subject to the range check.
            if (read_integers(in, 2, s.name_entry_mode, s.code_table) == EOF) {
                s.name_entry_mode = 0;
                s.code_table = CODE_TABLE_CP866;
            }
            clamp(s.name_entry_mode, 0, 1, 0);
            clamp(s.code_table, CODE_TABLE_BASIC, CODE_TABLE_MIK, CODE_TABLE_CP866);
            if (read_integer(in, s.results_to_files) == EOF) s.results_to_files = results_default;
            clamp(s.results_to_files, 0, 1, results_default);
            break;
        }
        case StatusReader::zeltra1: {
            int16_t ignored = 0;
            // The settings are positional, so each read is tried only if the one before it
            // converted; the first value is passed over.
            if (read_integer(in, ignored) == 1 && read_integer(in, s.code_table) == 1) read_integer(in, s.results_to_files);
            clamp(s.code_table, CODE_TABLE_BASIC, CODE_TABLE_MIK, CODE_TABLE_CP866);
            clamp(s.results_to_files, 0, 1, 0);
            break;
        }
        case StatusReader::analysis:
            // The code table is read just to get past it, since this reader works with CP866
            // whatever the file says.
            read_integers(in, 2, s.name_entry_mode, s.code_table);
            s.code_table = CODE_TABLE_CP866;
            if (read_integer(in, s.results_to_files) == EOF) s.results_to_files = 1;
            clamp(s.results_to_files, 0, 1, 1);
            break;
    }
    status = read;
    return names_missing ? STATUS_NAMES_MISSING : STATUS_READ;
}

StatusReadResult read_status_file(const std::string& name, StatusReader reader, StatusFile& status) {
    FILE* in = open_data_file(name, "r");
    if (!in) return STATUS_NOT_OPENED;
    const StatusReadResult result = read_status(in, reader, status);
    std::fclose(in);
    return result;
}

// Leaves `code_table` as it was when the file ends early, an integer is missing or the table is
// out of range. A suppressed `%*s` conversion counts as 0, so EOF is the only failure to test for.
void read_viewer_status(FILE* in, int16_t& code_table) {
    for (int word = 0; word < 9; ++word)
        if (std::fscanf(in, "%*s") == EOF) return;
    int16_t ignored = 0, table = -1;
    if (read_integers(in, 2, ignored, table) == 2 && table >= CODE_TABLE_BASIC && table <= CODE_TABLE_MIK)
        code_table = table;
}

// True means that the file was opened, not that it held a usable code table.
bool read_viewer_status_file(const std::string& name, int16_t& code_table) {
    FILE* in = open_data_file(name, "r");
    if (!in) return false;
    read_viewer_status(in, code_table);
    std::fclose(in);
    return true;
}

// An empty name passes, and so do bytes from 128 up, thanks to the unsigned comparison.
bool status_name_storable(const std::string& name) {
    if (name.size() > STATUS_NAME_MAX) return false;
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 32) return false;
    return true;
}

// The names are checked before the file is opened, so a refused name leaves an existing file
// alone.
bool write_status_file(const std::string& name, const StatusFile& status, StatusLine line) {
    if (!names_storable(status.names)) return false;
    ReplacingFile file(name);
    if (!file.stream()) return false;
    put_names(file.stream(), status.names);
    const StatusSettings& s = status.settings;
    // The two forms differ by a leading blank, which `%ld` skips when reading.
    std::fprintf(file.stream(), line == StatusLine::data_files_menu ? " %d %d %d\n" : "%d %d %d\n", s.name_entry_mode,
                 s.code_table, s.results_to_files);
    return file.commit();
}

bool write_new_status_file(const std::string& name, const StatusNames& names, int16_t code_table) {
    return write_status_file(name, {names, {0, code_table, 1}}, StatusLine::copy);
}

// Changes one setting by rebuilding the file: the entry mode and code table come from the old
// file, the names and destination from the caller.
OutputSettingResult rewrite_output_destination(const std::string& status_name, const StatusNames& names,
                                               int16_t results_to_files) {
    FILE* in = open_data_file(status_name, "r");
    if (!in) return OUTPUT_SETTING_NOT_OPENED;
    for (int k = 0; k < 3; ++k) {
        NameLine skipped;
        // The old names are not kept; reading them checks that this looks like a status file and
        // moves on to the integers.
        if (!read_name_line(in, skipped) || skipped.too_long) {
            std::fclose(in);
            return OUTPUT_SETTING_NOT_STATUS;
        }
    }
    StatusSettings kept;
    if (read_integers(in, 2, kept.name_entry_mode, kept.code_table) == EOF) kept = {};
    // Closed before the same name is opened for replacement.
    std::fclose(in);
    clamp(kept.name_entry_mode, 0, 1, 0);
    clamp(kept.code_table, CODE_TABLE_BASIC, CODE_TABLE_MIK, CODE_TABLE_CP866);

    if (!names_storable(names)) return OUTPUT_SETTING_NOT_WRITTEN;
    ReplacingFile file(status_name);
    if (!file.stream()) return OUTPUT_SETTING_NOT_WRITTEN;
    put_names(file.stream(), names);
    std::fprintf(file.stream(), "%d %d %d", kept.name_entry_mode, kept.code_table, results_to_files);
    return file.commit() ? OUTPUT_SETTING_WRITTEN : OUTPUT_SETTING_NOT_WRITTEN;
}

}  // namespace zeltra
