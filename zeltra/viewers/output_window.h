// zeltra5's output keys: F1 sends the highlighted window out, F2 the screen above the key line, to the
// printer or to a BMP file as the status file says; F1 on the window whose plot the kept data set holds
// first asks whether the graph or its table goes out (the table to the printer or a text file).
#pragma once

#include <cstdint>

#include "zeltra/viewers/result_viewer.h"

namespace zeltra {

// key: 59 (F1) or 60 (F2); the window is v's, (x0, y0 - 12)-(x1, y1 + 1) with its title line.
void output_window(int16_t key, const ResultViewer& v);

}  // namespace zeltra
