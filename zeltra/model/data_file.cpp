#include "zeltra/model/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace zeltra {

std::string message_with_name(const char* cp866_format, const std::string& name) {
    std::string text(cp866_format);
    const auto at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, name);
    return text;
}

std::string data_file_host_path(const std::string& name) { return name; }

FILE* open_data_file(const std::string& name, const char* mode) {
    return std::fopen(data_file_host_path(name).c_str(), mode);
}

namespace {

mode_t mode_for_new_file() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

ReplacingFile::ReplacingFile(const std::string& name) : target_(data_file_host_path(name)) {
    const auto slash = target_.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    std::string pattern = dir + "." + base + ".XXXXXX";
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return;
    struct stat old {};
    fchmod(fd, stat(target_.c_str(), &old) == 0 ? (old.st_mode & 07777) : mode_for_new_file());
    file_ = fdopen(fd, "w");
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
    if (written && closed && std::rename(temporary_.c_str(), target_.c_str()) == 0) {
        temporary_.clear();
        return true;
    }
    unlink(temporary_.c_str());
    temporary_.clear();
    return false;
}

ReplacingFile::~ReplacingFile() {
    if (file_) std::fclose(file_);
    if (!temporary_.empty()) unlink(temporary_.c_str());
}

ScratchFile::ScratchFile(const std::string& name) : path_(data_file_host_path(name)) {
    unlink(path_.c_str());
    const int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;
    file_ = fdopen(fd, "w+");
    if (!file_) {
        close(fd);
        unlink(path_.c_str());
    }
}

ScratchFile::~ScratchFile() {
    if (!file_) return;
    std::fclose(file_);
    unlink(path_.c_str());
}

}  // namespace zeltra
