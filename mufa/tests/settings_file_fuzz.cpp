// The settings reader on arbitrary bytes: nothing read out of bounds, and what it keeps stays within the
// ranges the settings menu keeps.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mufa/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mufa::TutorSettings s;
    const int read = mufa::read_settings_text(std::string_view(reinterpret_cast<const char*>(data), size), s);
    if (read < 0 || read > 3) std::abort();
    if (s.save_flag != 0 && s.save_flag != 1) std::abort();
    if (!(s.graph_scale > 1.0 && s.graph_scale < 1000.0) && s.graph_scale != 8.0) std::abort();
    if (s.slowdown < 0 || s.slowdown > 30000) std::abort();
    return 0;
}
