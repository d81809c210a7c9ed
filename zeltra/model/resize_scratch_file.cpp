/*
 * Resizes a model by a round trip through a scratch file: the model is written out, the stream
 * rewound, and the same file read back under the new dimensions.
 */
#include "zeltra/model/resize_scratch_file.h"

#include "platform/pc/cp866.h"
#include "zeltra/model/input_data_file.h"

namespace zeltra {

ResizeResult resize_model(EditorModel& model, const ModelDimensions& new_dimensions, const MessageSink& sink) {
    if (!dimensions_fit_storage(new_dimensions)) return RESIZE_REFUSED;
    auto say = [&](const char* text) {
        if (sink) sink(message_with_name(text, RESIZE_SCRATCH_FILE).c_str());
    };
    ScratchFile scratch(RESIZE_SCRATCH_FILE);
    // The chain stops at the first failure, so a null stream is never written to and an unfit
    // model never reaches the writer; the flush exposes buffered write errors before the read
    // starts.
    if (!scratch.stream() || !model_fits_storage(model) || !write_input_data(scratch.stream(), model) ||
        std::fflush(scratch.stream()) != 0) {
        say(" Файл %s не открылся "_cp866);
        return RESIZE_FAILED;
    }
    std::rewind(scratch.stream());
    const ReadResult result = read_resized_input_data(scratch.stream(), new_dimensions, model);
    if (result == READ_OK) return RESIZE_DONE;
    say(result == READ_NO_MEMORY ? " Нехватает оперативной памяти "_cp866 : " Файл '%s' испорчен "_cp866);
    return RESIZE_FAILED;
}

}  // namespace zeltra
