/*
 * Lists the entries of one host directory that fit a DOS template. The first call reads, filters
 * and sorts the whole directory into the pending list of the search; later calls only walk that
 * list. A host name is turned into CP866, matched, and then described with DOS attributes, size
 * and packed time. The state sits in the caller's FileSearch, so changes on the host after the
 * first call no longer show.
 */
#include "platform/dos/find.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>

#include "platform/dos/names.h"
#include "platform/pc/cp866.h"

namespace dos {

namespace {

// One part (name or extension) against its template part.
bool matches_part(std::string_view name, std::string_view pattern) {
    std::size_t i = 0;
    for (std::size_t p = 0; p < pattern.size(); ++p) {
        const char c = pattern[p];
        // What follows the star in this part is not looked at, so A*B takes the same names as A*.
        if (c == '*') return true;
        if (c == '?') {
            if (i < name.size()) ++i;
            continue;
        }
        if (i >= name.size() || upper_case(static_cast<unsigned char>(name[i])) != upper_case(static_cast<unsigned char>(c)))
            return false;
        ++i;
    }
    return i == name.size();
}

std::pair<std::string_view, std::string_view> split_extension(std::string_view name) {
    // The last dot splits: A.B.C gives A.B and C, and .profile gives an empty base with the
    // extension profile.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return {name, {}};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

// DOS dates run from 1980 to 2107; times outside are shown as the nearest end.
void set_dos_time(FoundFile& file, time_t mtime) {
    std::tm t{};
    localtime_r(&mtime, &t);
    if (t.tm_year < 80) {
        file.time = 0;
        file.date = 1 << 5 | 1;
        return;
    }
    if (t.tm_year > 80 + 127) {
        file.time = 23 << 11 | 59 << 5 | 29;
        file.date = 127 << 9 | 12 << 5 | 31;
        return;
    }
    // Seconds are stored halved, and a leap second of 60 is cut to 59 first: 13:45:31 packs as 13
    // << 11 | 45 << 5 | 15.
    file.time = static_cast<uint16_t>(t.tm_hour << 11 | t.tm_min << 5 | std::min(t.tm_sec, 59) / 2);
    file.date = static_cast<uint16_t>((t.tm_year - 80) << 9 | (t.tm_mon + 1) << 5 | t.tm_mday);
}

// Fills in what the host knows of the entry; false when it has gone.
bool describe(const std::string& dir, FoundFile& file) {
    const std::string path = host_join(dir, file.host_name);
    struct stat st;
    // A symbolic link whose target is missing fails stat but passes lstat; it is then described as
    // the link itself and becomes a system entry.
    if (stat(path.c_str(), &st) != 0 && lstat(path.c_str(), &st) != 0) return false;
    if (S_ISDIR(st.st_mode)) {
        file.attributes = attr_directory;
    } else if (S_ISREG(st.st_mode)) {
        file.attributes = attr_archive;
        file.size = st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(st.st_size);
    } else {
        file.attributes = attr_system;
    }
    if (!(st.st_mode & S_IWUSR)) file.attributes |= attr_read_only;
    if (file.host_name.front() == '.') file.attributes |= attr_hidden;
    set_dos_time(file, st.st_mtime);
    return true;
}

}  // namespace

bool matches_template(std::string_view name, std::string_view pattern) {
    const auto [name_base, name_ext] = split_extension(name);
    const auto [pattern_base, pattern_ext] = split_extension(pattern);
    return matches_part(name_base, pattern_base) && matches_part(name_ext, pattern_ext);
}

bool find_first(std::string_view dos_pattern, uint8_t attributes, FileSearch& search) {
    search = FileSearch{};
    const NameParts parts = split_name(dos_pattern);
    const std::string pattern = parts.name + parts.ext;
    const std::string dir_name = parts.drive + parts.dir;
    const auto dir = existing_host_path(dir_name.empty() ? "." : dir_name);
    if (pattern.empty() || !dir) return false;
    DIR* handle = opendir(dir->c_str());
    if (!handle) return false;
    // Read-only and archive bits cannot exclude an entry; a hidden, system or directory bit that
    // the caller did not ask for does.
    const uint8_t wanted = attributes | attr_read_only | attr_archive;
    while (const dirent* entry = readdir(handle)) {
        FoundFile file;
        file.host_name = entry->d_name;
        if (file.host_name == "." || file.host_name == "..") continue;
        // The name first: only the entries it selects are looked up on the host.
        file.name = cp866::from_utf8(file.host_name);
        if (!matches_template(file.name, pattern) || !describe(*dir, file) || (file.attributes & ~wanted) != 0) continue;
        search.pending.push_back(std::move(file));
    }
    closedir(handle);
    std::sort(search.pending.begin(), search.pending.end(),
              [](const FoundFile& a, const FoundFile& b) { return a.host_name < b.host_name; });
    return find_next(search);
}

bool find_next(FileSearch& search) {
    // At the end search.file still holds the entry found last.
    if (search.next >= search.pending.size()) return false;
    search.file = search.pending[search.next++];
    return true;
}

}  // namespace dos
