// zeltra's file chooser on a folder of 5000 files: the listing with its sort, and the whole way to the
// first grid (directory check, panel, listing, sort, grid; an Esc waiting in the keyboard ends it at
// once). Goal: under 50 ms for the first grid.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/graph/graph.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"
#include "zeltra/shell/file_chooser.h"

namespace {

namespace fs = std::filesystem;

constexpr int file_count = 5000;

// A folder of 5000 data files that stands for drive C: and is the current directory.
class Folder {
public:
    Folder() {
        char pattern[] = "/tmp/ChooserBench-XXXXXX";
        if (!mkdtemp(pattern)) return;
        path_ = pattern;
        for (int i = 0; i < file_count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "F%04d.D", (i * 7919) % file_count);
            std::ofstream(path_ / name) << "x";
        }
        setenv("PC_DRIVE_C", path_.c_str(), 1);
        if (chdir(path_.c_str()) != 0) path_.clear();
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    bool ready() const { return !path_.empty(); }

private:
    fs::path path_;
};

Folder& folder() {
    static Folder f;
    return f;
}

void BM_ListAndSort(benchmark::State& state) {
    if (!folder().ready()) return state.SkipWithError("no folder");
    for (auto _ : state) {
        zeltra::FileListing listing = zeltra::list_files("C:\\*.D", 200);
        zeltra::sort_names(listing.names);
        benchmark::DoNotOptimize(listing.names.data());
    }
}
BENCHMARK(BM_ListAndSort)->Unit(benchmark::kMillisecond);

void BM_FirstGrid(benchmark::State& state) {
    if (!folder().ready()) return state.SkipWithError("no folder");
    pc::create_process_machine();
    graph::_setvideomode(graph::_TEXTC80);
    for (auto _ : state) {
        pc::push_key(pc::machine(), 0x011B);  // Esc
        std::string result;
        if (zeltra::choose_file(0, "\\*.D", result, 4, 6, 10, 6, 0, zeltra::ChooserColours{}) != zeltra::CHOOSER_LEFT)
            return state.SkipWithError("the chooser did not leave on Esc");
    }
}
BENCHMARK(BM_FirstGrid)->Unit(benchmark::kMillisecond);

}  // namespace
