/*
 * Opens, tests, removes and renames files by DOS name, first turning the name into a host path and
 * then calling the host's own routines. Names that must exist go through existing_host_path(),
 * names that may be new through host_path_to_create(); without a path the operation fails.
 */
#include "platform/dos/files.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/dos/names.h"

namespace dos {

std::FILE* open_file(std::string_view dos_name, const char* mode) {
    const bool creates = mode && (mode[0] == 'w' || mode[0] == 'a');
    const auto path = creates ? host_path_to_create(dos_name) : existing_host_path(dos_name);
    if (!path) {
        errno = creates ? EINVAL : ENOENT;
        return nullptr;
    }
    // A read-only file is opened for reading only, as DOS opens it (whoever the program runs as).
    struct stat st {};
    // "r+" writes without creating, hence the search for '+'. A file not there yet fails the stat
    // below and goes on to fopen.
    const bool writes = creates || (mode && std::string_view(mode).find('+') != std::string_view::npos);
    if (writes && stat(path->c_str(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)) {
        errno = EACCES;
        return nullptr;
    }
    return std::fopen(path->c_str(), mode);
}

bool file_exists(std::string_view dos_name) {
    const auto path = existing_host_path(dos_name);
    struct stat st;
    // A directory of that name does not count as a file.
    return path && stat(path->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool remove_file(std::string_view dos_name) {
    const auto path = existing_host_path(dos_name);
    return path && std::remove(path->c_str()) == 0;
}

bool rename_file(std::string_view from, std::string_view to) {
    const auto source = existing_host_path(from);
    // A missing source leaves the target empty too, so rename is not called.
    const auto target = source ? host_path_to_create(to) : std::nullopt;
    return target && std::rename(source->c_str(), target->c_str()) == 0;
}

ReplacingFile::ReplacingFile(std::string_view dos_name) {
    if (const auto path = host_path_to_create(dos_name))
        open(*path);
    else
        fail(EINVAL);
}

}  // namespace dos
