// A scratch directory under /tmp for one test, and small helpers for the files in it.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

namespace dos_test {

// Makes a fresh directory for one test and removes it, with all its contents, when the object goes
// out of scope. It also remembers the current directory, so a test may change into the scratch
// directory and still leave the process where it was. Copying is off because two owners would
// remove the same tree.
class ScratchDir {
public:
    ScratchDir() {
        char pattern[] = "/tmp/DosTest-XXXXXX";
        char* made = mkdtemp(pattern);
        char real[PATH_MAX];
        // realpath resolves symbolic links, so path() agrees with what getcwd reports after a
        // chdir into the directory.
        path_ = made && realpath(made, real) ? real : "";
        char cwd[PATH_MAX];
        old_cwd_ = getcwd(cwd, sizeof cwd) ? cwd : "/";
    }
    ~ScratchDir() {
        if (chdir(old_cwd_.c_str()) != 0) { /* nothing left to do */ }
        std::error_code ignored;
        // The error_code overload reports a failure without throwing out of the destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }
    // The directory's own name, the last component of path().
    std::string name() const { return path_.substr(path_.rfind('/') + 1); }

    void write(const std::string& relative, const std::string& content = "x") const {
        const std::filesystem::path target = path_ + "/" + relative;
        std::filesystem::create_directories(target.parent_path());
        std::ofstream(target, std::ios::binary) << content;
    }
    void make_dir(const std::string& relative) const { std::filesystem::create_directories(path_ + "/" + relative); }

private:
    std::string path_;
    std::string old_cwd_;
};

inline std::string upper_ascii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace dos_test
