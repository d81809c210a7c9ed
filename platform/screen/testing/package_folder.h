// Test support for the end-to-end tests of programs that start others: a package folder of the test's
// own, holding a copy of the program under test beside copies of the stub program (stub_program.cpp)
// under the names of the programs it starts. A program looks for the package's programs in its own
// folder, so the run log shows each start, and a name left out is a program that is missing.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace pcrun_test {

struct PackageFolder {
    std::filesystem::path dir;

    explicit PackageFolder(std::filesystem::path folder) : dir(std::move(folder)) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }

    // The program under the name (a hard link where the file system allows one, else a copy); its path.
    std::filesystem::path add(const std::filesystem::path& program, const std::string& name) const {
        const auto to = dir / name;
        std::error_code linked;
        std::filesystem::create_hard_link(program, to, linked);
        if (linked) std::filesystem::copy_file(program, to, std::filesystem::copy_options::overwrite_existing);
        return to;
    }
    void add_stubs(const std::filesystem::path& stub, const std::vector<std::string>& names) const {
        for (const std::string& name : names) add(stub, name);
    }
};

}  // namespace pcrun_test
