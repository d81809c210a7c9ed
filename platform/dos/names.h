// DOS file names on the host file system.
//
// Programs hold names as DOS does: CP866 text, "\" or "/" between components, an optional drive letter
// ("C:\TMP\X\DATA.D", "..\X.D", "DATA.D"). Drive C: is the host root unless PC_DRIVE_C names another host
// directory; further drives exist where PC_DRIVE_<letter> names one. Each component is matched exactly
// first and then without regard to case (Latin and Cyrillic); a created file keeps the case it was typed
// in. Host names are UTF-8 and are shown in CP866, '?' standing for what CP866 lacks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dos {

inline bool is_separator(char c) { return c == '\\' || c == '/'; }

// Upper case of a CP866 character: Latin and Cyrillic letters, Ё and the Ukrainian letters; others as they are.
unsigned char upper_case(unsigned char c);
// Equal without regard to case.
bool same_name(std::string_view a, std::string_view b);

// A host path inside a host directory ("/" + name at the root).
std::string host_join(const std::string& dir, std::string_view name);

// Host directory that a drive stands for ("/" for C: by default); empty when there is no such drive.
std::string drive_root(char letter);

// The pieces of a name as the run time splits it: drive "C:", directory "\TMP\X\" (with its closing
// separator), name "DATA", extension ".D" (with its dot). Joining puts them back, adding the separator
// after a directory and the dot before an extension where they are missing.
struct NameParts {
    std::string drive;
    std::string dir;
    std::string name;
    std::string ext;
};
NameParts split_name(std::string_view dos_name);
std::string join_name(std::string_view drive, std::string_view dir, std::string_view name, std::string_view ext);

// Whether one component may name a new file or directory: not empty, not "." or "..", a name part
// before its dot (not ".STA"), no wildcard, no control character, no ':' and not a device name (CON,
// PRN, AUX, NUL, COM1-4, LPT1-3, CLOCK$, with or without an extension).
bool name_can_be_created(std::string_view component);

// Host path of a file or directory that exists; nullopt when some component is missing or the drive is.
std::optional<std::string> existing_host_path(std::string_view dos_name);
// Host path under which a file is created or replaced: every directory must exist; the last component is
// the existing entry it matches, or else the name as typed once name_can_be_created allows it.
std::optional<std::string> host_path_to_create(std::string_view dos_name);
// Host name of the entry of a host directory that a DOS component names (exact match first, then
// without regard to case; of several the first in byte order); nullopt when there is none.
std::optional<std::string> find_in_directory(const std::string& host_dir, std::string_view component);

// A host path shown as a DOS path: "C:\home\user" for /home/user (the host's case is kept).
std::string dos_path_of(std::string_view host_path);
// The current directory as a DOS path, "C:\" at the root.
std::string current_directory();
bool change_directory(std::string_view dos_name);

// The running executable as a DOS path (its host directory, the package's own, is pc::program_directory).
std::string program_path();

}  // namespace dos
