#include "mufa/settings_file.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "mufa/isolation_model.h"
#include "mufa/screen_module.h"
#include "platform/dos/files.h"

namespace mufa {

namespace {

// More than a line of three numbers can need; the rest of a larger file is not looked at.
constexpr std::size_t settings_read_limit = 4096;

// The next number of the text from `at`, as strtol or strtod reads it (blanks first); false when none
// stands there. `at` moves past what was read.
bool next_integer(const char*& at, long& value, bool& in_range) {
    char* end = nullptr;
    errno = 0;
    value = std::strtol(at, &end, 10);
    if (end == at) return false;
    in_range = errno != ERANGE;
    at = end;
    return true;
}

bool next_real(const char*& at, double& value) {
    char* end = nullptr;
    value = std::strtod(at, &end);
    if (end == at) return false;
    at = end;
    return true;
}

}  // namespace

bool graph_scale_acceptable(double mg) { return std::isfinite(mg) && mg > 1.0 && mg < 1000.0; }

bool slowdown_acceptable(long slowdown) { return slowdown >= 0 && slowdown <= 30000; }

int read_settings_text(std::string_view text, TutorSettings& s) {
    // The numbers end at the first NUL, as they would in the C library's reading.
    const std::string copy(text.substr(0, std::min(text.size(), settings_read_limit)));
    const char* at = copy.c_str();
    long n = 0;
    bool in_range = false;
    if (!next_integer(at, n, in_range)) return 0;
    if (in_range && (n == 0 || n == 1)) s.save_flag = static_cast<int16_t>(n);
    double mg = 0.0;
    if (!next_real(at, mg)) return 1;
    if (graph_scale_acceptable(mg)) s.graph_scale = mg;
    if (!next_integer(at, n, in_range)) return 2;
    if (in_range && slowdown_acceptable(n)) s.slowdown = static_cast<int16_t>(n);
    return 3;
}

std::string settings_line(const TutorSettings& s) {
    char line[96];
    std::snprintf(line, sizeof line, "%d  %lg  %d\n", s.save_flag, s.graph_scale, s.slowdown);
    return line;
}

TutorSettings current_settings() { return {save_settings_flag, graph_scale, slowdown}; }

void apply_settings(const TutorSettings& s) {
    save_settings_flag = s.save_flag;
    graph_scale = s.graph_scale;
    slowdown = s.slowdown;
}

int16_t load_settings() {
    if (std::FILE* in = dos::open_file(settings_file_name, "r")) {
        std::vector<char> buffer(settings_read_limit);
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
        std::fclose(in);
        TutorSettings s = current_settings();
        read_settings_text(std::string_view(buffer.data(), got), s);
        apply_settings(s);
        return 1;
    }
    if (!dos::file_exists(settings_file_name)) save_settings();
    return 0;
}

void save_settings() {
    dos::ReplacingFile out(settings_file_name);
    if (out.stream() == nullptr) return;
    const std::string line = settings_line(current_settings());
    std::fputs(line.c_str(), out.stream());
    out.commit();  // a failure keeps the old file; the tutor has no message for it
}

}  // namespace mufa
