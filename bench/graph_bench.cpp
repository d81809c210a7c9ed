// Hot paths of the graphics library, each as time per operation on the 640 x 480 screen.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/pc/bios_video.h"
#include "platform/pc/fonts.h"
#include "platform/pc/machine.h"

using namespace graph;

namespace {

void vga_screen() {
    pc::create_process_machine();
    _setvideomode(_VRES16COLOR);
}

void BM_SetPixel(benchmark::State& state) {
    vga_screen();
    int i = 0;
    for (auto _ : state) {
        _setcolor(static_cast<short>(i & 15));
        benchmark::DoNotOptimize(_setpixel(static_cast<short>(i % 640), static_cast<short>((i / 640) % 480)));
        ++i;
    }
}
BENCHMARK(BM_SetPixel);

void BM_GetPixel(benchmark::State& state) {
    vga_screen();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(_getpixel(static_cast<short>(i % 640), static_cast<short>((i / 640) % 480)));
        ++i;
    }
}
BENCHMARK(BM_GetPixel);

// A line across the screen, alternating between a diagonal and a shallow slope, solid or dashed.
void BM_LineAcrossScreen(benchmark::State& state) {
    vga_screen();
    _setlinestyle(static_cast<unsigned short>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        _moveto(0, static_cast<short>((i & 1) ? 0 : 200));
        _lineto(639, static_cast<short>((i & 1) ? 479 : 260));
        ++i;
    }
}
BENCHMARK(BM_LineAcrossScreen)->Arg(0xFFFF)->Arg(0x3F3F);

void BM_FilledRectangleFullScreen(benchmark::State& state) {
    vga_screen();
    int i = 0;
    for (auto _ : state) {
        _setcolor(static_cast<short>(i++ & 15));
        _rectangle(_GFILLINTERIOR, 0, 0, 639, 479);
    }
}
BENCHMARK(BM_FilledRectangleFullScreen);

// A full redraw by 2400 filled rectangles of 8 x 16 pixels (one per character cell).
void BM_FullRedrawByCellRectangles(benchmark::State& state) {
    vga_screen();
    int i = 0;
    for (auto _ : state) {
        for (short y = 0; y < 480; y += 16)
            for (short x = 0; x < 640; x += 8) {
                _setcolor(static_cast<short>(i++ & 15));
                _rectangle(_GFILLINTERIOR, x, y, static_cast<short>(x + 7), static_cast<short>(y + 15));
            }
    }
}
BENCHMARK(BM_FullRedrawByCellRectangles);

void BM_FilledRectangleThroughMask(benchmark::State& state) {
    vga_screen();
    const unsigned char mask[8] = {0x25, 0x9A, 0x04, 0x1A, 0xC7, 0x20, 0x68, 0x49};
    _setfillmask(mask);
    for (auto _ : state) _rectangle(_GFILLINTERIOR, 0, 0, 639, 479);
}
BENCHMARK(BM_FilledRectangleThroughMask);

// The whole screen flood-filled, alternating colours so that every run fills all of it.
void BM_FloodFillWholeScreen(benchmark::State& state) {
    vga_screen();
    int i = 0;
    for (auto _ : state) {
        _setcolor(static_cast<short>(1 + (i++ & 1)));
        benchmark::DoNotOptimize(_floodfill(320, 240, 15));
    }
}
BENCHMARK(BM_FloodFillWholeScreen);

void BM_GetImageWholeScreen(benchmark::State& state) {
    vga_screen();
    std::vector<char> image(static_cast<std::size_t>(_imagesize(0, 0, 639, 479)));
    for (auto _ : state) {
        _getimage(0, 0, 639, 479, image.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GetImageWholeScreen);

void BM_PutImageWholeScreen(benchmark::State& state) {
    vga_screen();
    std::vector<char> image(static_cast<std::size_t>(_imagesize(0, 0, 639, 479)));
    _getimage(0, 0, 639, 479, image.data());
    const short action = static_cast<short>(state.range(0));
    for (auto _ : state) _putimage(0, 0, image.data(), action);
}
BENCHMARK(BM_PutImageWholeScreen)->Arg(_GPSET)->Arg(_GXOR);

// A full screen of glyphs (80 x 30 cells of the 8 x 16 font) written by _outtext.
void BM_GraphicsTextFullScreen(benchmark::State& state) {
    vga_screen();
    _wrapon(_GWRAPOFF);
    std::string row;
    for (int c = 0; c < 80; ++c) row += static_cast<char>(0x80 + c);
    for (auto _ : state) {
        for (short r = 1; r <= 30; ++r) {
            _settextposition(r, 1);
            _outtext(row.c_str());
        }
    }
}
BENCHMARK(BM_GraphicsTextFullScreen);

}  // namespace
