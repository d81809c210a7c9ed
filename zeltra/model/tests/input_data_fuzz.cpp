// Every input-data reader on arbitrary bytes: none may read or write out of bounds, and a model that
// zeltra1's reader accepts is written back as a file that reads into the same text again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "zeltra/model/input_data_file.h"

using namespace zeltra;

namespace {

// The stream settles text and length only when it is flushed or closed, so the string is built
// after fclose. The buffer comes from malloc and has to be freed here.
std::string written(const EditorModel& m) {
    char* text = nullptr;
    size_t length = 0;
    FILE* out = open_memstream(&text, &length);
    if (!write_input_data(out, m)) std::abort();
    std::fclose(out);
    std::string s(text, length);
    std::free(text);
    return s;
}

FILE* open_bytes(const void* data, size_t size) { return fmemopen(const_cast<void*>(data), size, "r"); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The models outlive the call, so each input is read over whatever the previous one left in
    // them.
    static auto editor = std::make_unique<EditorModel>();
    static auto again = std::make_unique<EditorModel>();
    static auto program = std::make_unique<ProgramModel>();

    if (FILE* in = open_bytes(data, size)) {
        if (read_input_data(in, *editor) == READ_OK) {
            if (!model_fits_storage(*editor)) std::abort();
            const std::string first = written(*editor);
            FILE* back = open_bytes(first.data(), first.size());
            // The two texts are compared, not the two models: digits lost in the first write do
            // not matter as long as reading them back and writing again gives the same text.
            if (read_input_data(back, *again) != READ_OK || written(*again) != first) std::abort();
            std::fclose(back);
        }
        std::fclose(in);
    }
    for (auto reader : {ModelReader::zeltra3, ModelReader::zeltra4}) {
        if (FILE* in = open_bytes(data, size)) {
            read_program_model(in, reader, *program);
            std::fclose(in);
        }
    }
    if (FILE* in = open_bytes(data, size)) {
        // With three nodes, two links and tables up to index 4, even a modest input is larger than
        // the target. The result is ignored, because a refusal is as acceptable as a read.
        ModelDimensions small;
        small.node_count = 3;
        small.polynomial_link_count = small.piecewise_link_count = 1;
        small.stiffness_degree = small.damping_degree = 1;
        small.standard_load_count = small.table_load_count = 1;
        small.max_table_length = 4;
        read_resized_input_data(in, small, *editor);
        std::fclose(in);
    }
    return 0;
}
