// The results and initial-conditions readers on arbitrary bytes. The first byte chooses the node count
// (1..100); the rest is the file. Neither reader may go out of bounds, and what they accept must hold
// what they promise.
#include "zeltra/analysis/initial_conditions_file.h"
#include "zeltra/analysis/results_file.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace zeltra;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const auto nodes = static_cast<int16_t>(1 + data[0] % 100);
    void* bytes = const_cast<uint8_t*>(data + 1);

    ResultsFileReader results;
    if (results.open(fmemopen(bytes, size - 1, "rb"), nodes) == RESULTS_READ) {
        std::vector<float> a(nodes + 1), v(nodes + 1), x(nodes + 1);
        while (results.read_record(a.data(), v.data(), x.data()) == RESULTS_READ)
            for (int i = 1; i <= nodes; ++i)
                if (!std::isfinite(a[i]) || !std::isfinite(v[i]) || !std::isfinite(x[i])) std::abort();
        if (results.records_read() > results_record_count(results.header())) std::abort();
    }

    if (std::FILE* f = fmemopen(bytes, size - 1, "rb")) {
        std::vector<double> v(nodes + 1, 0.0), x(nodes + 1, 0.0);
        int16_t flag = 0;
        if (read_initial_conditions(f, nodes, flag, v.data(), x.data()) == INITIAL_CONDITIONS_READ)
            for (int i = 1; i <= nodes; ++i)
                if (!std::isfinite(v[i]) || !std::isfinite(x[i])) std::abort();
        std::fclose(f);
    }
    return 0;
}
