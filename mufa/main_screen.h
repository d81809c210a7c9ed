// The tutor's two screens: the title, shown once at the start, and the main screen that every command
// covering it rebuilds: the scheme at rest, the solution panel and the graph last asked for.
#pragma once

#include <cstdint>

namespace mufa {

// The graphs' field in the right half of the main screen.
inline constexpr int16_t graph_field_x1 = 319, graph_field_y1 = 0, graph_field_x2 = 639, graph_field_y2 = 332;
// Values of shown_graph.
inline constexpr int16_t no_graph = 0;
inline constexpr int16_t amplitude_graph = 3;
inline constexpr int16_t kv_graph = 4;

// The title on page 0 while page 1 is shown, then page 0 with "Для входа нажмите любую клавишу" until a
// key or a click; shown_graph becomes 0.
void show_title_screen();

// The whole main screen on page 0.
void draw_main_screen();
// The oscillator at rest with the letters of its spring and damper.
void draw_scheme();
// Graph 3 (the amplitude response) or 4 (Kv) in the graphs' field with both curves, the range found anew.
void draw_graph(int16_t graph);

}  // namespace mufa
