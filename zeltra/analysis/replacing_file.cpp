/*
 * Builds the new contents under a temporary name and moves them over the target with a single
 * rename. A non-null stream_ marks a pending file: open sets it, and commit and abandon both clear
 * it, so the destructor does nothing after a commit.
 */
#include "zeltra/analysis/replacing_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace zeltra {

namespace {

// A bare name gives "." and a name directly under the root gives "/", where the cut before the
// slash would be empty.
std::string directory_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

ReplacingFile::~ReplacingFile() { abandon(); }

bool ReplacingFile::open(const std::string& target) {
    abandon();
    if (target.empty() || target.back() == '/') return false;
    target_ = target;
    failed_ = false;
    const std::string directory = directory_of(target);
    // With process id 4321, "out/run.dat" becomes "out/.run.dat.4321.0.tmp". Staying in the
    // target's directory keeps both names on one file system, which rename needs.
    const std::string base = directory + "/." + name_of(target) + "." + std::to_string(getpid()) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = base + std::to_string(attempt) + ".tmp";
        // A new name of our own: an existing file or link of that name is never followed.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            // Only a name already taken is worth another number; any other error would most likely
            // recur.
            if (errno == EEXIST) continue;
            return false;
        }
        stream_ = fdopen(fd, "wb");
        if (stream_ == nullptr) {
            ::close(fd);
            ::unlink(candidate.c_str());
            return false;
        }
        temporary_ = candidate;
        return true;
    }
    return false;
}

bool ReplacingFile::commit() {
    if (stream_ == nullptr) return false;
    bool ok = !failed_ && std::fflush(stream_) == 0 && std::ferror(stream_) == 0;
    // fclose stands first in the expression so that the stream is closed even when an earlier step
    // failed.
    ok = std::fclose(stream_) == 0 && ok;
    stream_ = nullptr;
    if (ok) ok = std::rename(temporary_.c_str(), target_.c_str()) == 0;
    if (!ok) ::unlink(temporary_.c_str());
    temporary_.clear();
    return ok;
}

void ReplacingFile::abandon() {
    if (stream_ == nullptr) return;
    std::fclose(stream_);
    stream_ = nullptr;
    ::unlink(temporary_.c_str());
    temporary_.clear();
}

}  // namespace zeltra
