// converter's reader of old input-data files on arbitrary bytes: it may not read or write out of bounds,
// and a model it accepts is one of polynomial links only that fits the storage, so that the writer
// takes it, and whose converted file zeltra1's reader takes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "zeltra/model/legacy_input_file.h"

using namespace zeltra;

namespace {

std::string written(const ProgramModel& m) {
    char* text = nullptr;
    size_t length = 0;
    FILE* out = open_memstream(&text, &length);
    if (!write_input_data(out, m)) std::abort();
    std::fclose(out);
    std::string s(text, length);
    std::free(text);
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static auto model = std::make_unique<ProgramModel>();
    FILE* in = fmemopen(const_cast<uint8_t*>(data), size, "r");
    if (!in) return 0;
    const ReadResult result = read_legacy_input_data(in, *model);
    std::fclose(in);
    if (result != READ_OK) return 0;
    const ModelDimensions& d = model->dimensions;
    if (!model_fits_storage(*model) || d.piecewise_link_count != 0 || d.polynomial_link_count < 1 || d.max_link_kind != 0)
        std::abort();
    for (int j = 1; j <= d.link_count(); ++j)
        if (model->links[static_cast<size_t>(j)].link_kind != POLYNOMIAL_LINK) std::abort();
    std::string text = written(*model);
    FILE* again = fmemopen(text.data(), text.size(), "r");
    if (!again) return 0;
    static auto zeltra1 = std::make_unique<EditorModel>();
    const ReadResult reread = read_input_data(again, *zeltra1);
    std::fclose(again);
    if (reread != READ_OK) std::abort();
    return 0;
}
