/*
 * Replays the results file from its start for one request, handing each record to the caller's
 * function and stopping at the first failure.
 */
#include "zeltra/viewers/results_reading.h"

#include <array>

#include "zeltra/model/model_records.h"

namespace zeltra {

bool read_result_records(ResultsFileReader& file, const ResultsHeader& header, int16_t node_count, int32_t recs,
                         const std::function<void(int32_t r, const RecordValues& values)>& take) {
    if (file.rewind() != RESULTS_READ) return false;
    const ResultsHeader& h = file.header();
    if (h.point_count != header.point_count || h.time_step != header.time_step || h.decimation != header.decimation)
        return false;
    if (node_count < 1 || node_count > NODE_CAPACITY) return false;
    std::array<float, NODE_CAPACITY + 1> a{}, v{}, x{};
    // These pointers stay the same while every read overwrites the arrays, so take must copy what
    // it wants to keep.
    const RecordValues values{{a.data(), v.data(), x.data()}};
    for (int32_t r = 0; r < recs; ++r) {
        if (file.read_record(a.data(), v.data(), x.data()) != RESULTS_READ) return false;
        take(r, values);
    }
    return true;
}

}  // namespace zeltra
