#include "platform/dos/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/dos/names.h"

namespace dos {

std::FILE* open_file(std::string_view dos_name, const char* mode) {
    const bool creates = mode && (mode[0] == 'w' || mode[0] == 'a');
    const auto path = creates ? host_path_to_create(dos_name) : existing_host_path(dos_name);
    if (!path) {
        errno = creates ? EINVAL : ENOENT;
        return nullptr;
    }
    return std::fopen(path->c_str(), mode);
}

bool file_exists(std::string_view dos_name) {
    const auto path = existing_host_path(dos_name);
    struct stat st;
    return path && stat(path->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool remove_file(std::string_view dos_name) {
    const auto path = existing_host_path(dos_name);
    return path && std::remove(path->c_str()) == 0;
}

bool rename_file(std::string_view from, std::string_view to) {
    const auto source = existing_host_path(from);
    const auto target = source ? host_path_to_create(to) : std::nullopt;
    return target && std::rename(source->c_str(), target->c_str()) == 0;
}

ReplacingFile::ReplacingFile(std::string_view dos_name) {
    const auto path = host_path_to_create(dos_name);
    if (!path) return;
    target_ = *path;
    const auto slash = target_.rfind('/');
    std::string pattern = target_.substr(0, slash + 1) + "." + target_.substr(slash + 1) + ".XXXXXX";
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return;
    // The new file keeps the old one's permissions; a new name gets the usual ones.
    struct stat old {};
    mode_t mode = 0;
    if (stat(target_.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(fd, mode);
    file_ = fdopen(fd, "wb");
    if (!file_) {
        close(fd);
        unlink(pattern.c_str());
        return;
    }
    temporary_ = pattern;
}

bool ReplacingFile::commit() {
    if (!file_) return false;
    const bool written = std::fflush(file_) == 0 && !std::ferror(file_);
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    const bool placed = written && closed && std::rename(temporary_.c_str(), target_.c_str()) == 0;
    if (!placed) unlink(temporary_.c_str());
    temporary_.clear();
    return placed;
}

ReplacingFile::~ReplacingFile() {
    if (file_) std::fclose(file_);
    if (!temporary_.empty()) unlink(temporary_.c_str());
}

}  // namespace dos
