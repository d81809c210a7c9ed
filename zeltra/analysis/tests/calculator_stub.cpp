// Stands in for the calculator in the tests: writes the arguments it was started with to tomvaru.args in
// the current directory, one a line, and ends.
#include <cstdio>

int main(int argc, char** argv) {
    FILE* out = std::fopen("tomvaru.args", "w");
    if (!out) return 1;
    for (int i = 1; i < argc; ++i) std::fprintf(out, "%s\n", argv[i]);
    return std::fclose(out) == 0 ? 0 : 1;
}
