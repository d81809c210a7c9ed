// help_file_generator SOURCE OUTPUT: makes the package's help file "zeltra.hlp" from its UTF-8 source
// (see help_source.h). A source it refuses stops the build with the line and the reason.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/help_source.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: help_file_generator SOURCE OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "help_file_generator: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream source;
    source << in.rdbuf();
    std::string error;
    const auto sections = help_source::parse(source.str(), help_source::RECORD_LENGTH, error);
    if (sections.empty()) {
        std::fprintf(stderr, "%s:%s\n", argv[1], error.c_str());
        return 1;
    }
    const std::string bytes = help_source::help_file_bytes(sections, help_source::RECORD_LENGTH);
    const std::string temporary = std::string(argv[2]) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary);
        out << bytes;
        out.close();
        if (!out) {
            std::fprintf(stderr, "help_file_generator: cannot write %s\n", temporary.c_str());
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "help_file_generator: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
