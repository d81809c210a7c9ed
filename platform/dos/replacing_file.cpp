#include "platform/dos/replacing_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/dos/write_faults.h"

namespace dos {

namespace {

constexpr std::string_view temporary_suffix = ".tmp";
constexpr int random_letters = 6;

// The temporary files of unfinished writes, for the removal at exit and on the ending signals, which
// must not allocate: fixed slots of a path and the process that made it (a forked child leaves its
// parent's alone).
struct TemporarySlot {
    std::atomic<pid_t> owner{0};
    char path[PATH_MAX];
};
std::array<TemporarySlot, 32> temporaries;

int hold_temporary(const std::string& path) {
    if (path.size() >= PATH_MAX) return -1;
    for (std::size_t i = 0; i < temporaries.size(); ++i) {
        TemporarySlot& slot = temporaries[i];
        if (slot.owner.load() != 0) continue;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.owner.store(getpid());
        return static_cast<int>(i);
    }
    return -1;  // more unfinished writes than slots: this one is only removed by its writer
}

void release_temporary(int slot) {
    if (slot >= 0) temporaries[static_cast<std::size_t>(slot)].owner.store(0);
}

constexpr int ending_signals[] = {SIGTERM, SIGINT, SIGHUP};

// The handler stays in place until the files are gone: a second signal in the meantime waits (it is
// blocked while the handler runs) instead of ending the program at once by the default action.
void remove_and_end(int signal_number) {
    remove_replacing_temporaries();
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal_number, &fallback, nullptr);
    raise(signal_number);  // delivered once the handler returns: the program ends by the signal
}

// Once, at the first write: the removal at exit, and on each ending signal the program leaves at its
// default (one it ignores or handles itself stays as it is).
void watch_program_end() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    std::atexit(remove_replacing_temporaries);
    for (int s : ending_signals) {
        struct sigaction old {};
        if (sigaction(s, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = remove_and_end;
        sigemptyset(&action.sa_mask);
        sigaction(s, &action, nullptr);
    }
}

bool writable_by_owner(const struct stat& st) { return (st.st_mode & S_IWUSR) != 0; }

// Removes the temporary files of `name` in `dir` that no writer holds: a writer keeps an exclusive lock
// on its own for as long as it lives.
void remove_stale_temporaries(const std::string& dir, const std::string& name) {
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    while (const dirent* e = readdir(d)) {
        if (!is_replacing_temporary(e->d_name, name)) continue;
        const std::string path = dir + "/" + e->d_name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat held {}, named {};
        if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            unlink(path.c_str());
        close(fd);
    }
    closedir(d);
}

int umask_value() {
    const mode_t mask = umask(0);
    umask(mask);
    return static_cast<int>(mask);
}

}  // namespace

// The stream's bottom: the writes and the close of the temporary file, each through the test layer.
struct ReplacingStream {
    static ssize_t write(void* cookie, const char* data, size_t size) {
        ReplacingFile& file = *static_cast<ReplacingFile*>(cookie);
        size_t done = 0;
        if (const int e = injected_write_failure(WriteStep::write)) {
            file.fail(e);
            return 0;  // the stream marks the error
        }
        while (done < size) {
            const ssize_t n = ::write(file.fd_, data + done, size - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                file.fail(n < 0 ? errno : ENOSPC);
                return static_cast<ssize_t>(done);
            }
            done += static_cast<size_t>(n);
        }
        return static_cast<ssize_t>(done);
    }
    static int close(void* cookie) {
        ReplacingFile& file = *static_cast<ReplacingFile*>(cookie);
        const int injected = injected_write_failure(WriteStep::close);
        const int closed = ::close(file.fd_);
        file.fd_ = -1;
        if (injected || closed != 0) {
            file.fail(injected ? injected : errno);
            errno = file.error_;
            return -1;
        }
        return 0;
    }
};

bool is_replacing_temporary(std::string_view entry, std::string_view target_name) {
    const std::size_t letters_at = target_name.size() + 2;
    if (entry.size() != letters_at + random_letters + temporary_suffix.size() || entry[0] != '.' ||
        entry.substr(1, target_name.size()) != target_name || entry[letters_at - 1] != '.' ||
        !entry.ends_with(temporary_suffix))
        return false;
    for (const char c : entry.substr(letters_at, random_letters))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

void remove_replacing_temporaries() {
    const pid_t self = getpid();
    for (TemporarySlot& slot : temporaries) {
        if (slot.owner.load() != self) continue;
        unlink(slot.path);
        slot.owner.store(0);
    }
}

int remove_at_program_end(const std::string& host_path) {
    watch_program_end();
    return hold_temporary(host_path);
}

void forget_at_program_end(int slot) { release_temporary(slot); }

ReplacingFile::ReplacingFile(const HostPath& target) { open(target.path); }

void ReplacingFile::fail(int error) {
    if (error_ == 0) error_ = error != 0 ? error : EIO;
}

void ReplacingFile::open(const std::string& target) {
    if (target.empty() || target.back() == '/') return fail(EISDIR);
    target_ = target;
    const std::size_t slash = target_.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : target_.substr(0, slash);
    const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);

    // A read-only file, a directory or a device stays as it is; so does a file in a folder we may not
    // write in.
    struct stat old {};
    mode_t mode = static_cast<mode_t>(0666 & ~umask_value());
    if (stat(target_.c_str(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) return fail(EISDIR);
        if (!S_ISREG(old.st_mode)) return fail(EINVAL);
        if (!writable_by_owner(old) || access(target_.c_str(), W_OK) != 0) return fail(EACCES);
        mode = old.st_mode & 07777;  // the new file keeps the old one's permissions
    } else if (errno != ENOENT) {
        return fail(errno);
    }
    struct stat folder {};
    if (stat(dir.c_str(), &folder) != 0) return fail(errno);
    if (!S_ISDIR(folder.st_mode)) return fail(ENOTDIR);
    if (!writable_by_owner(folder) || access(dir.c_str(), W_OK | X_OK) != 0) return fail(EACCES);

    watch_program_end();
    remove_stale_temporaries(dir, name);
    // A temporary file is locked at once; should a sweep of another writer have taken it in the moment
    // between (it then holds the lock until it has removed the file), the next name is tried.
    for (int attempt = 0; attempt < 8 && fd_ < 0; ++attempt) {
        std::string pattern = (slash == std::string::npos ? std::string() : dir + "/") + "." + name + "." +
                              std::string(random_letters, 'X') + std::string(temporary_suffix);
        const int fd = mkostemps(pattern.data(), static_cast<int>(temporary_suffix.size()), O_CLOEXEC);
        if (fd < 0) return fail(errno);
        if (flock(fd, LOCK_EX) != 0) {  // an error, not another holder: the file is ours to remove
            unlink(pattern.c_str());
            close(fd);
            continue;
        }
        struct stat made {};
        if (fstat(fd, &made) != 0 || made.st_nlink == 0) {
            close(fd);
            continue;
        }
        fd_ = fd;
        temporary_ = pattern;
    }
    if (fd_ < 0) return fail(EAGAIN);
    slot_ = hold_temporary(temporary_);
    if (fchmod(fd_, mode) != 0) {
        fail(errno);
        return drop_temporary();
    }

    cookie_io_functions_t io{};
    io.write = ReplacingStream::write;
    io.close = ReplacingStream::close;
    file_ = fopencookie(this, "wb", io);
    if (!file_) {
        fail(errno);
        drop_temporary();
    }
}

void ReplacingFile::drop_temporary() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
    release_temporary(slot_);
    slot_ = -1;
}

bool ReplacingFile::commit() {
    if (!file_) {
        fail(EBADF);
        return false;
    }
    if (std::fflush(file_) != 0 || std::ferror(file_)) fail(errno);
    // The data on the disk before the name changes, so that a crash cannot leave an empty file in the
    // old one's place. A file system that cannot sync (EINVAL) has nothing to flush.
    if (error_ == 0) {
        const int injected = injected_write_failure(WriteStep::flush);
        if (injected) {
            fail(injected);
        } else if (fdatasync(fd_) != 0 && errno != EINVAL) {
            fail(errno);
        }
    }
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed) fail(errno);
    if (error_ == 0) {
        const int injected = injected_write_failure(WriteStep::rename);
        if (injected) {
            fail(injected);
        } else if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
            fail(errno);
        } else {
            temporary_.clear();
        }
    }
    drop_temporary();
    return error_ == 0;
}

ReplacingFile::~ReplacingFile() { drop_temporary(); }

}  // namespace dos
