// The results reader, and the reading of a run's last state, on arbitrary bytes. The file does not store its node count (the model does): the
// bytes are read for the count whose records fill a complete run exactly, else for one node, so that a
// real results file is read as its program reads it. The reader may not go out of bounds, and what it
// accepts must hold what it promises.
#include "zeltra/analysis/results_file.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace zeltra;

namespace {

int16_t node_count_of(const uint8_t* data, size_t size) {
    if (size <= static_cast<size_t>(RESULTS_HEADER_BYTES)) return 1;
    ResultsHeader header;
    std::memcpy(&header.point_count, data, sizeof header.point_count);
    std::memcpy(&header.decimation, data + 10, sizeof header.decimation);
    if (header.point_count < 1 || header.decimation < 1) return 1;
    const size_t record_bytes = 12 * static_cast<size_t>(results_record_count(header));
    const size_t body = size - static_cast<size_t>(RESULTS_HEADER_BYTES);
    const size_t nodes = body % record_bytes == 0 ? body / record_bytes : 0;
    return nodes >= 1 && nodes <= 100 ? static_cast<int16_t>(nodes) : 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int16_t nodes = node_count_of(data, size);
    ResultsFileReader results;
    if (results.open(fmemopen(const_cast<uint8_t*>(data), size, "rb"), nodes) == RESULTS_READ) {
        std::vector<float> a(nodes + 1), v(nodes + 1), x(nodes + 1);
        while (results.read_record(a.data(), v.data(), x.data()) == RESULTS_READ)
            for (int i = 1; i <= nodes; ++i)
                if (!std::isfinite(a[i]) || !std::isfinite(v[i]) || !std::isfinite(x[i])) std::abort();
        const int32_t first_pass = results.records_read();
        if (first_pass > results_record_count(results.header())) std::abort();
        // The viewers read the file again for every request: a second pass reads the same records.
        if (results.rewind() != RESULTS_READ) std::abort();
        while (results.read_record(a.data(), v.data(), x.data()) == RESULTS_READ) {
        }
        if (results.records_read() != first_pass) std::abort();
    }
    std::vector<float> v(nodes + 1, 0.0f), x(nodes + 1, 0.0f);
    if (read_last_results_state(fmemopen(const_cast<uint8_t*>(data), size, "rb"), nodes, v.data(), x.data()) ==
        RESULTS_READ)
        for (int i = 1; i <= nodes; ++i)
            if (!std::isfinite(v[i]) || !std::isfinite(x[i])) std::abort();
    return 0;
}
