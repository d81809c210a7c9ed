/*
 * Keeps the strip of text above a graph window: blanking it, writing a ready-made title, or
 * composing one for node curves. draw_window_title clears the strip itself; node_graph_title only
 * draws, in the colour current at the call, so a caller replacing an older title has to run
 * clear_title_line first.
 */
#include "zeltra/viewers/title_line.h"

#include <cstdio>
#include <string>

#include "dos/toolkit/gtext.h"
#include "platform/graph/graph.h"
#include "platform/pc/cp866.h"
#include "zeltra/viewers/plot_frame.h"

namespace zeltra {

void clear_title_line(int16_t x0, int16_t y0, int16_t colour) {
    graph::_setcolor(0);
    graph::_rectangle(graph::_GFILLINTERIOR, static_cast<short>(x0 + 4), static_cast<short>(y0 - 10),
                      static_cast<short>(x0 + 315), static_cast<short>(y0 - 1));
    graph::_setcolor(colour);
}

void draw_window_title(int16_t x0, int16_t y0, const char* text) {
    clear_title_line(x0, y0, 10);
    select_plot_font();
    toolkit::gtext_draw_string(text, static_cast<int16_t>(x0 + 5), static_cast<int16_t>(y0 - 10));
}

void node_graph_title(int16_t quantity, std::span<const int16_t> nodes, int16_t x0, int16_t y0) {
    struct Title {
        const char* one;
        const char* several;
        int numbers_at;  // the first number's place is x0 + numbers_at + 28
    };
    static const Title titles[] = {{"Ускорение в узле %d"_cp866, "Ускорение в узлах "_cp866, 139},
                                   {"Скорость узла %d"_cp866, "Скорости узлов "_cp866, 115},
                                   {"Перемещение узла %d"_cp866, "Перемещение узлов "_cp866, 139}};
    // quantity indexes titles and nodes[0] is read below, so a value outside 0 to 2 or an empty
    // span draws nothing.
    if (quantity < 0 || quantity > 2 || nodes.empty()) return;
    const Title& t = titles[quantity];
    select_plot_font();
    const auto y = static_cast<int16_t>(y0 - 10);
    if (nodes.size() == 1) {
        char text[64];
        std::snprintf(text, sizeof text, t.one, nodes[0]);
        toolkit::gtext_draw_string(text, static_cast<int16_t>(x0 + 5), y);
        return;
    }
    toolkit::gtext_draw_string(t.several, static_cast<int16_t>(x0 + 5), y);
    for (std::size_t k = 1; k <= nodes.size(); ++k) {
        const std::string number = std::to_string(nodes[k - 1]);
        const int x = x0 + t.numbers_at + 28 * static_cast<int>(k);
        // With x0 = 0 and quantity 0 the sixth number starts at 139 + 168 = 307: one digit ends at
        // 314 and fits, two would end at 322. The break drops the later numbers too.
        if (x + 8 * static_cast<int>(number.size()) - 1 > x0 + 315) break;
        toolkit::gtext_draw_string(number.c_str(), static_cast<int16_t>(x), y);
    }
}

}  // namespace zeltra
