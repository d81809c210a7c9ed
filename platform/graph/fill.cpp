// Flood fill: the 4-connected area around a point, bounded by a colour and the screen's edges.
#include <vector>

#include "platform/graph/graph.h"
#include "platform/graph/library_state.h"

namespace graph {

namespace {

struct Seed {
    short x, y;
};

}  // namespace

short _floodfill(short x, short y, short boundary) {
    Surface s{};
    if (!active_surface(s) || !s.contains(x, y)) return 0;
    const uint8_t border = static_cast<uint8_t>(boundary & 0x0F);
    if (s.row(y)[x] == border) return 0;
    const uint8_t colour = current_colour();

    // Pixels already filled are marked apart from the screen: through a fill mask, or in the boundary
    // colour itself, a filled pixel may look like an unfilled one.
    static std::vector<uint8_t> filled;
    filled.assign(static_cast<std::size_t>(s.width) * s.height, 0);
    auto open = [&](int px, int py) {
        const std::size_t i = static_cast<std::size_t>(py) * s.width + px;
        return !filled[i] && s.pixels[i] != border;
    };
    static std::vector<Seed> seeds;
    seeds.clear();
    seeds.push_back({x, y});
    while (!seeds.empty()) {
        const Seed seed = seeds.back();
        seeds.pop_back();
        const int sy = seed.y;
        if (!open(seed.x, sy)) continue;
        int left = seed.x;
        int right = seed.x;
        while (left > 0 && open(left - 1, sy)) --left;
        while (right < s.width - 1 && open(right + 1, sy)) ++right;
        std::fill(filled.begin() + static_cast<std::ptrdiff_t>(sy) * s.width + left,
                  filled.begin() + static_cast<std::ptrdiff_t>(sy) * s.width + right + 1, 1);
        fill_span(s, sy, left, right, colour);
        // One seed for every run of open pixels in the rows above and below the span.
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= s.height) continue;
            bool in_run = false;
            for (int nx = left; nx <= right; ++nx) {
                const bool o = open(nx, ny);
                if (o && !in_run) seeds.push_back({static_cast<short>(nx), static_cast<short>(ny)});
                in_run = o;
            }
        }
    }
    video_changed();
    return 1;
}

}  // namespace graph
