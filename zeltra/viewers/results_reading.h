// Reading the results file again for a request: from its start, record by record.
#pragma once

#include <cstdint>
#include <functional>

#include "zeltra/analysis/results_file.h"

namespace zeltra {

// The node values of one record, each block 1-based: 0 accelerations, 1 velocities, 2 displacements.
struct RecordValues {
    const float* block[3];
};

// Rewinds the file and hands records 0 to recs - 1 to take, in order. False when the file ends before
// them, holds a value that is not finite, or no longer has the header the request was sized by
// (`header`): the results are short.
bool read_result_records(ResultsFileReader& file, const ResultsHeader& header, int16_t node_count, int32_t recs,
                         const std::function<void(int32_t r, const RecordValues& values)>& take);

}  // namespace zeltra
