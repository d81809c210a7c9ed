// pcrun [--script FILE] [--dump DIR] [--timeout S] -- PROGRAM [ARGS]: runs a DOS program of the package
// headless on a virtual PC with a virtual clock, feeding it the script (see script.h), writing the dumps,
// the run log (programs.log) and the printed bytes (printer.out) into DIR. Ends with the program's exit
// status; 3 when the script ran out while the program waits for input, 124 on a timeout, 125 for a bad
// script or usage, 127 when the program cannot be started, 128 + S when pcrun gets signal S.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/screen/runner.h"

namespace {

int usage() {
    std::fputs("usage: pcrun [--script FILE] [--dump DIR] [--timeout SECONDS] -- PROGRAM [ARGS]\n", stderr);
    return pcrun::status_failed;
}

}  // namespace

int main(int argc, char** argv) {
    pcrun::Options options;
    std::string script_file;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (a.empty() || a[0] != '-') break;
        if (i + 1 >= argc) return usage();
        const std::string value = argv[++i];
        if (a == "--script") {
            script_file = value;
        } else if (a == "--dump") {
            options.dump_dir = value;
        } else if (a == "--timeout") {
            char* end = nullptr;
            options.timeout_seconds = std::strtod(value.c_str(), &end);
            if (*end != '\0' || !(options.timeout_seconds > 0) || options.timeout_seconds > 1e6) return usage();
        } else {
            return usage();
        }
    }
    if (i >= argc) return usage();
    options.program = argv[i];
    for (++i; i < argc; ++i) options.args.emplace_back(argv[i]);

    if (!script_file.empty()) {
        std::ifstream in(script_file, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "pcrun: cannot read the script %s\n", script_file.c_str());
            return pcrun::status_failed;
        }
        std::stringstream text;
        text << in.rdbuf();
        pcrun::ParseResult parsed = pcrun::parse_script(text.str());
        if (!parsed.error.empty()) {
            std::fprintf(stderr, "pcrun: %s: %s\n", script_file.c_str(), parsed.error.c_str());
            return pcrun::status_failed;
        }
        options.script = std::move(parsed.commands);
    }
    return pcrun::run(options);
}
