// The initial-conditions readers (into doubles and into floats) on arbitrary bytes. The file does not say how many nodes it is for: it
// is read for as many nodes as its words make pairs (1..100), and for one more, a file too short for its
// model. The reader may not go out of bounds, and what it accepts must be finite.
#include "zeltra/analysis/initial_conditions_file.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace zeltra;

namespace {

int words_in(const uint8_t* data, size_t size) {
    int words = 0;
    for (size_t i = 0; i < size; ++i)
        if (!std::isspace(data[i]) && (i == 0 || std::isspace(data[i - 1]))) ++words;
    return words;
}

void read_for(const uint8_t* data, size_t size, int16_t nodes) {
    std::FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "r");
    if (!f) return;
    std::vector<double> v(nodes + 1, 0.0), x(nodes + 1, 0.0);
    int16_t flag = 0;
    if (read_initial_conditions(f, nodes, flag, v.data(), x.data()) == INITIAL_CONDITIONS_READ)
        for (int i = 1; i <= nodes; ++i)
            if (!std::isfinite(v[i]) || !std::isfinite(x[i])) std::abort();
    std::fclose(f);

    f = fmemopen(const_cast<uint8_t*>(data), size, "r");
    if (!f) return;
    std::vector<float> fv(nodes + 1, 0.0f), fx(nodes + 1, 0.0f);
    if (read_initial_conditions(f, nodes, flag, fv.data(), fx.data()) == INITIAL_CONDITIONS_READ)
        for (int i = 1; i <= nodes; ++i)
            if (!std::isfinite(fv[i]) || !std::isfinite(fx[i])) std::abort();
    std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int pairs = (words_in(data, size) - 1) / 2;
    const auto nodes = static_cast<int16_t>(pairs < 1 ? 1 : pairs > 99 ? 99 : pairs);
    read_for(data, size, nodes);
    read_for(data, size, static_cast<int16_t>(nodes + 1));
    return 0;
}
