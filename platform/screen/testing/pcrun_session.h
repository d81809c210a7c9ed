// Test support for the DOS programs' end-to-end tests: runs a program under pcrun in a scratch folder of
// its own (its current directory), with a script, and reads back the dumps and the files it left.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pc/cp866.h"

namespace pcrun_test {

namespace fs = std::filesystem;

inline std::string read_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// A text as the script language quotes it (\" and \\ escaped), typed into the program.
inline std::string script_text(const std::string& text) {
    std::string q = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') q += '\\';
        q += c;
    }
    return q + "\"";
}

struct PcrunSession {
    fs::path dir;  // the program's current directory; the dumps go to dir / "dumps"
    int status = -1;

    explicit PcrunSession(const std::string& name) {
        dir = fs::path(TEST_OUTPUT_DIR) / "pcrun_sessions" / name;
        fs::remove_all(dir);
        fs::create_directories(dir / "dumps");
    }

    void copy_in(const fs::path& from, const std::string& as) const {
        fs::copy_file(from, dir / as, fs::copy_options::overwrite_existing);
    }
    void write(const std::string& name, const std::string& text) const { std::ofstream(dir / name, std::ios::binary) << text; }
    bool exists(const std::string& name) const { return fs::exists(dir / name); }
    std::string file(const std::string& name) const { return read_text(dir / name); }

    // Runs pcrun with the script and waits for its end; the exit status goes to `status`.
    int run(const std::string& script, const std::string& program, const std::vector<std::string>& args,
            double timeout = 60) {
        return finish(start(script, program, args, timeout));
    }

    // The same in two halves, for a test that acts while the program runs: the pid of pcrun, then its end.
    pid_t start(const std::string& script, const std::string& program, const std::vector<std::string>& args,
                double timeout = 60) const {
        const fs::path script_file = dir / "dumps" / "script.txt";
        std::ofstream(script_file) << script;
        std::vector<std::string> argv_text = {PROGRAM_DIR "/pcrun", "--script", script_file.string(), "--dump",
                                              (dir / "dumps").string(), "--timeout", std::to_string(timeout), "--",
                                              program};
        argv_text.insert(argv_text.end(), args.begin(), args.end());
        const pid_t pid = fork();
        if (pid == 0) {
            if (chdir(dir.c_str()) != 0) _exit(97);
            if (!freopen("dumps/stdout.txt", "w", stdout) || !freopen("dumps/stderr.txt", "w", stderr)) _exit(99);
            std::vector<char*> argv;
            for (auto& a : argv_text) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(98);
        }
        return pid;
    }
    int finish(pid_t pcrun) {
        int wait_status = 0;
        waitpid(pcrun, &wait_status, 0);
        status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
        return status;
    }

    // A dumped text page as CP866 rows of 80 cells, and one row's cells from a 1-based column as UTF-8.
    std::vector<std::string> page(const std::string& dump) const {
        std::vector<std::string> rows;
        for (const std::string& l : lines_of(read_text(dir / "dumps" / (dump + ".txt")))) rows.push_back(cp866::from_utf8(l));
        return rows;
    }
    std::string cells(const std::string& dump, int row, int column, int count) const {
        const auto rows = page(dump);
        if (row < 1 || static_cast<size_t>(row) > rows.size()) return {};
        const std::string& r = rows[static_cast<size_t>(row - 1)];
        if (static_cast<size_t>(column - 1) >= r.size()) return {};
        return cp866::to_utf8(r.substr(static_cast<size_t>(column - 1), static_cast<size_t>(count)));
    }
    // The cells at (row, column) as many as the text has characters, to compare with it (UTF-8).
    std::string at(const std::string& dump, int row, int column, const std::string& text) const {
        return cells(dump, row, column, static_cast<int>(cp866::from_utf8(text).size()));
    }
    // The run log (with --dump) without its first line, pcrun's own start of the program.
    std::vector<std::string> later_log_lines() const {
        std::vector<std::string> lines = lines_of(read_text(dir / "dumps" / "programs.log"));
        if (!lines.empty()) lines.erase(lines.begin());
        return lines;
    }
    // The attribute row of a dump as its text (two hexadecimal digits a cell).
    std::string attributes(const std::string& dump, int row) const {
        const auto rows = lines_of(read_text(dir / "dumps" / (dump + ".attr")));
        return static_cast<size_t>(row) <= rows.size() ? rows[static_cast<size_t>(row - 1)] : std::string();
    }
    bool dumped(const std::string& dump) const { return fs::exists(dir / "dumps" / (dump + ".txt")); }
};

// Expects the text at (row, column) of a session's dump.
#define EXPECT_CELLS(session, dump, row, column, text) EXPECT_EQ((session).at(dump, row, column, text), text)

}  // namespace pcrun_test
