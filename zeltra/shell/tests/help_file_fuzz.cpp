// The help-file reader on arbitrary bytes, for every section: nothing out of bounds, a record length
// within the line buffers, and no line longer than a record or with a line feed in it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "zeltra/shell/help_file.h"

using namespace zeltra;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    for (int section = 0; section < HELP_SECTION_COUNT; ++section) {
        FILE* in = fmemopen(const_cast<uint8_t*>(data), size, "rb");
        if (!in) return 0;
        HelpLineStore store;
        uint16_t length = 0;
        const HelpRead result = read_help_sections(in, section, store, length);
        std::fclose(in);
        if (result != HelpRead::read) continue;
        if (length < 1 || length > HELP_RECORD_LENGTH_MAX) std::abort();
        for (const std::string& line : store)
            if (line.size() > length || line.find('\n') != std::string::npos) std::abort();
    }
    return 0;
}
