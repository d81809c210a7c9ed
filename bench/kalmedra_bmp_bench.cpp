// kalmedra's file work on the 640 x 480 screen: BM_ReadPicture/4 and /8 read a 640 x 480 picture of 4
// and 8 bits and draw it (the VGA switch included); BM_WriteScreen/4 and /1 write the full VGA screen
// in the 16-colour and the two-colour form. Goal: 10 ms each.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/kalmedra_screen.h"
#include "dos/toolkit/screen_bmp.h"
#include "dos/utils/kalmedra/bmp_reader.h"
#include "dos/utils/kalmedra/bmp_writer.h"
#include "dos/utils/kalmedra/display_modes.h"
#include "dos/utils/kalmedra/kalmedra_state.h"
#include "platform/graph/graph.h"
#include "platform/pc/machine.h"

namespace {

char folder[] = "/tmp/kalmedra-bench-XXXXXX";

void remove_folder() {
    for (const char* name : {"/P4.BMP", "/P8.BMP", "/OUT.BMP"}) std::remove((std::string(folder) + name).c_str());
    rmdir(folder);
}

// A machine on the VGA screen in a scratch folder, the screen in bands of every colour.
void vga_screen() {
    static bool ready = [] {
        if (!mkdtemp(folder) || chdir(folder) != 0) std::abort();
        std::atexit(remove_folder);
        pc::create_process_machine();
        return true;
    }();
    (void)ready;
    kalmedra_bench::paint_vga_screen([](int x, int y) { return (x / 7 + y / 5) % 16; });
}

// A 640 x 480 picture of that depth (the 8-bit one from the 4-bit screen, values 16 c + 5).
std::string picture_file(int bits) {
    kalmedra::bmp_colour_mode = 1;
    if (kalmedra::write_screen_picture("P4.BMP", {0, 0, 639, 479}) != toolkit::BmpWriteResult::written) std::abort();
    if (bits == 4) return "P4.BMP";
    std::FILE* in = std::fopen("P4.BMP", "rb");
    std::string four(118 + 640 * 480 / 2, '\0');
    if (!in || std::fread(four.data(), 1, four.size(), in) != four.size()) std::abort();
    std::fclose(in);
    std::string eight(54 + 1024, '\0');
    eight.replace(0, 54, four, 0, 54);
    eight[10] = static_cast<char>((54 + 1024) & 0xFF);
    eight[11] = static_cast<char>((54 + 1024) >> 8);
    eight[28] = 8;
    for (std::size_t i = 118; i < four.size(); ++i) {
        const auto b = static_cast<uint8_t>(four[i]);
        eight += static_cast<char>(16 * (b >> 4) + 5);
        eight += static_cast<char>(16 * (b & 15) + 5);
    }
    std::FILE* out = std::fopen("P8.BMP", "wb");
    if (!out || std::fwrite(eight.data(), 1, eight.size(), out) != eight.size()) std::abort();
    std::fclose(out);
    return "P8.BMP";
}

void BM_ReadPicture(benchmark::State& state) {
    vga_screen();
    const std::string name = picture_file(static_cast<int>(state.range(0)));
    kalmedra::PicturePlace place;
    for (auto _ : state)
        if (kalmedra::read_bmp_to_screen(name.c_str(), &place, kalmedra::position_left) != 1) state.SkipWithError("refused");
}
BENCHMARK(BM_ReadPicture)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_WriteScreen(benchmark::State& state) {
    vga_screen();
    kalmedra::bmp_colour_mode = state.range(0) == 1 ? 3 : 1;
    kalmedra::bmp_without_shades = state.range(0) == 1 ? 1 : 0;
    for (auto _ : state)
        if (kalmedra::write_screen_picture("OUT.BMP", {0, 0, 639, 479}) != toolkit::BmpWriteResult::written)
            state.SkipWithError("not written");
}
BENCHMARK(BM_WriteScreen)->Arg(4)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
