// Test support for every writer that replaces a user's file: the failing steps each writer is tried with
// (write_faults.h), the fault set for this process or for the programs a test starts, and the
// temporary files that none of them may leave behind.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/replacing_file.h"
#include "platform/dos/write_faults.h"

namespace write_fault_test {

// A full disk at the first write (a small file's only one, in the flush of its buffer), a failing
// flush to the disk, close and rename.
inline const std::vector<std::string> step_faults = {"write:1:ENOSPC", "flush:EIO", "close:EIO", "rename:ENOSPC"};

// The fault for the writers of this process, until the end of the scope.
class InjectedFault {
public:
    explicit InjectedFault(const std::string& fault) { dos::set_write_fault(dos::parse_write_fault(fault)); }
    ~InjectedFault() { dos::set_write_fault(std::nullopt); }
    InjectedFault(const InjectedFault&) = delete;
    InjectedFault& operator=(const InjectedFault&) = delete;
};

// The fault for the programs the test starts (pcrun hands its environment on), until the end of the scope.
class FaultForPrograms {
public:
    explicit FaultForPrograms(const std::string& fault) { setenv(dos::write_fault_variable, fault.c_str(), 1); }
    ~FaultForPrograms() { unsetenv(dos::write_fault_variable); }
    FaultForPrograms(const FaultForPrograms&) = delete;
    FaultForPrograms& operator=(const FaultForPrograms&) = delete;
};

// The entries of `dir` that are temporary files of a replacing write, of any target.
inline std::vector<std::string> temporaries_in(const std::filesystem::path& dir) {
    std::vector<std::string> found;
    constexpr std::size_t tail = 1 + 6 + 4;  // ".XXXXXX.tmp"
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.size() > tail + 1 && name[0] == '.' &&
            dos::is_replacing_temporary(name, std::string_view(name).substr(1, name.size() - 1 - tail)))
            found.push_back(name);
    }
    return found;
}

}  // namespace write_fault_test
