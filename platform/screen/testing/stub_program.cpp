// Stands in for a program that the tests' programs start (a calculator, a package program): writes the
// arguments it was started with to NAME.args in the current directory, one a line, NAME being the name
// it was started under, and ends.
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    std::string name = argc > 0 ? argv[0] : "stub";
    const auto slash = name.find_last_of('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    FILE* out = std::fopen((name + ".args").c_str(), "w");
    if (!out) return 1;
    for (int i = 1; i < argc; ++i) std::fprintf(out, "%s\n", argv[i]);
    return std::fclose(out) == 0 ? 0 : 1;
}
