// zeltra5's state between requests: the model and the open results file, where the output goes, the
// window and page being worked on, the quantity and phase pair chosen last, the tension axis and the
// data set of the last plot.
#pragma once

#include <cstdint>

#include "zeltra/analysis/results_file.h"
#include "zeltra/model/model_storage.h"
#include "zeltra/viewers/data_set.h"

namespace zeltra {

struct ResultViewer {
    ResultViewer(const ProgramModel& m, ResultsFileReader& r) : model(m), results(r) {}

    const ProgramModel& model;
    ResultsFileReader& results;  // open; each request reads it again from its start
    int16_t results_to_files = 1;  // StatusFile.results_to_files: 0 the printer, 1 files

    // The item highlighted on the window selector (1 to 5) and the rectangle it gives.
    int16_t window = 1;
    int16_t x0 = 0, y0 = 12, x1 = 319, y1 = 168;
    int16_t page = 0;  // the graphics page shown and drawn on

    int16_t quantity = 0;    // of the quantity menu, 0 to 8
    int16_t phase_pair = 0;  // of the phase menu, 0 to 5
    // The coordinate along which a link is seen stretched or compressed: 0 X, 1 Y, 2 Z; -1 until asked.
    int16_t tension_axis = -1;

    DataSet data;  // the last plot's; data.window 0 when no window holds it
};

// The window of a selector item: 1 and 3 on the left, the others on the right; 1 and 2 at the top.
void set_viewer_window(ResultViewer& v, int16_t item);

// Records a run holds by the header read last: n / M + 1.
int32_t viewer_record_count(const ResultViewer& v);

}  // namespace zeltra
