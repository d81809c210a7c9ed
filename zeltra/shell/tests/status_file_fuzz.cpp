// Every status-file reader, lesmirok's layout too, on arbitrary bytes: nothing out of bounds, and what it
// keeps stays within the settings' ranges and the name buffers.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "zeltra/shell/status_file.h"

using namespace zeltra;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    for (auto reader : {StatusReader::zeltra_start, StatusReader::zeltra_replace, StatusReader::zeltra1,
                        StatusReader::analysis}) {
        FILE* in = fmemopen(const_cast<uint8_t*>(data), size, "r");
        if (!in) return 0;
        StatusFile status;
        read_status(in, reader, status);
        std::fclose(in);
        const StatusSettings& s = status.settings;
        if (s.code_table < 0 || s.code_table > 2 || s.results_to_files < 0 || s.results_to_files > 1) std::abort();
        if (reader != StatusReader::analysis && (s.name_entry_mode < 0 || s.name_entry_mode > 1)) std::abort();
        for (const auto* n : {&status.names.input_data_name, &status.names.initial_conditions_name, &status.names.results_name})
            if (n->size() > STATUS_NAME_MAX) std::abort();
    }
    FILE* in = fmemopen(const_cast<uint8_t*>(data), size, "r");
    if (!in) return 0;
    int16_t code_table = CODE_TABLE_CP866;
    read_viewer_status(in, code_table);
    std::fclose(in);
    if (code_table < 0 || code_table > 2) std::abort();
    return 0;
}
