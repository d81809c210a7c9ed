/*
 * Searches directories through the DOS layer and does string work on CP866 paths, keeping no state
 * between calls. A chooser builds its search path first, lists it, then sorts. Sorting follows the
 * limit, so a cut listing holds the first names found, not the lowest.
 */
#include "zeltra/shell/file_listing.h"

#include <algorithm>

#include "platform/dos/find.h"
#include "platform/pc/cp866.h"

namespace zeltra {

namespace {

// Whether the CP866 name stands for the host name exactly, so that opening it finds that file.
bool shown_exactly(const dos::FoundFile& file) { return cp866::to_utf8(file.name) == file.host_name; }

}  // namespace

FileListing list_files(std::string_view path, std::size_t limit) {
    FileListing listing;
    dos::FileSearch search;
    for (bool found = dos::find_first(path, 0, search); found; found = dos::find_next(search)) {
        if (!shown_exactly(search.file)) continue;
        // Tested only after the exactness filter, so exactly limit showable names leave more
        // false.
        if (listing.names.size() >= limit) {
            listing.more = true;
            break;
        }
        listing.names.push_back(search.file.name);
    }
    return listing;
}

void sort_names(std::vector<std::string>& names) {
    // std::string compares its characters as unsigned bytes.
    std::sort(names.begin(), names.end());
}

std::string directory_check_path(std::string_view current_directory) {
    std::string path(current_directory);
    // Only a three-character root may end in a backslash; "C:\DATA\" would give "C:\DATA\\*.*".
    path += path.size() == 3 && path.back() == '\\' ? "*.*" : "\\*.*";
    return path;
}

std::string listing_path(int16_t mode, std::string_view template_text, std::string_view current_directory) {
    if (mode == CHOOSER_FULL_PATH) return std::string(template_text);
    std::string path(current_directory);
    // No separator is ever inserted: "C:\DATA" with "*.D" gives "C:\DATA*.D", so the template must
    // bring its own.
    if (!path.empty() && path.back() == '\\' && template_text.starts_with('\\')) path.pop_back();
    path += template_text;
    return path;
}

bool names_a_drive(std::string_view edited_path) { return edited_path.size() >= 2 && edited_path[1] == ':'; }

std::string picked_file_name(std::string_view path, std::string_view name) {
    // Either separator ends the directory part: the DOS layer takes "C:/SUB/*.D" as "C:\SUB\*.D".
    std::size_t end = path.find_last_of("\\/");
    if (end == std::string_view::npos) end = path.find(':');
    std::string result(end == std::string_view::npos ? std::string_view() : path.substr(0, end + 1));
    result += name;
    return result;
}

std::string path_line_text(std::string_view path, std::size_t width) {
    // The size test keeps the unsigned subtraction from wrapping; at width 10, "C:\DATA\*.D" (11
    // characters) shows as ":\DATA\*.D".
    return std::string(path.size() > width ? path.substr(path.size() - width) : path);
}

}  // namespace zeltra
