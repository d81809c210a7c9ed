// The file chooser's work on names and paths, free of any screen: the directory listing, its sort, the
// path that is listed and the name that a pick gives. The text-mode chooser (file_chooser.h) and the
// programs' own choosers build on these, so that every chooser lists, sorts and names files alike.
//
// Paths are DOS paths in CP866 ("C:\DATA\*.D"); they are held whole, however long.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zeltra {

// Names of one listing, CP866, in the order the directory gives them (sort_names puts them in order).
struct FileListing {
    std::vector<std::string> names;
    bool more = false;  // a further name exists beyond the limit
    bool empty() const { return names.empty() && !more; }
};

// The ordinary and read-only files that a path with template matches, up to limit names; directories,
// hidden and system entries are left out, and so is a host name that CP866 cannot show exactly (shown
// with '?', no program could open it by that name). A name longer than a DOS name is kept whole. A
// path naming a missing drive or directory, or one that cannot be read, lists nothing.
FileListing list_files(std::string_view path, std::size_t limit);

// Ascending byte order of the CP866 names.
void sort_names(std::vector<std::string>& names);

// What the chooser searches to learn whether the current directory holds any file: the directory
// followed by "\*.*", or by "*.*" when it is a drive root ("C:\").
std::string directory_check_path(std::string_view current_directory);

// Chooser modes: the caller's template stands for the current directory, or it is a full path.
inline constexpr int16_t CHOOSER_CURRENT_DIRECTORY = 0;
inline constexpr int16_t CHOOSER_FULL_PATH = 1;

// The path that is listed. Mode 0: the current directory followed by the template, the directory's
// closing "\" dropped when the template begins with one ("C:\" and "\*.D" give "C:\*.D"); mode 1: the
// template as it stands.
std::string listing_path(int16_t mode, std::string_view template_text, std::string_view current_directory);

// Whether an edited path is taken as a full path: its second character is a colon ("C:...").
bool names_a_drive(std::string_view edited_path);

// The name a pick gives: the listed path up to and including its last backslash (or slash, which the DOS
// layer takes alike), then the name. A path without either ("C:*.D") gives the part up to and including
// its colon, which the DOS layer resolves in that drive's current directory; a path with neither gives
// the name alone.
std::string picked_file_name(std::string_view path, std::string_view name);

// The path as a line of width cells shows it: whole when it fits, else its last width characters, so
// that the template stays in view.
std::string path_line_text(std::string_view path, std::size_t width);

}  // namespace zeltra
