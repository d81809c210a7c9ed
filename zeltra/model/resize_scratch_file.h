// ResizeScratchFile: zeltra1 changes the dimensions of an existing model by writing it to "$$zlt$$.zlt"
// in the current directory and reading it back under the new dimensions, keeping what fits.
#pragma once

#include <cstdint>

#include "zeltra/model/data_file.h"
#include "zeltra/model/model_storage.h"

namespace zeltra {

inline constexpr const char* RESIZE_SCRATCH_FILE = "$$zlt$$.zlt";

enum ResizeResult : int16_t {
    RESIZE_DONE = 0,
    RESIZE_REFUSED = 1,  // the new dimensions do not fit the storage; nothing done, no message
    RESIZE_FAILED = 2,   // the scratch file could not be written or read back; message sent
};

// Gives `model` the dimensions `new_dimensions` (moving_node_count is recounted): nodes, links, loads,
// table points and coefficients beyond the new counts are gone, the characteristic records of the links
// kept stay, and a node whose load no longer exists is left unloaded. A link added is a polynomial link
// between nodes 0 and 0 with zero coefficients; the polynomial and piecewise link counts then follow the
// kinds of the links (their sum is the new one). The old model stays until the
// read-back has succeeded; the scratch file is removed in every case. Messages: " Файл %s не открылся ",
// " Файл '%s' испорчен ", " Нехватает оперативной памяти ".
ResizeResult resize_model(EditorModel& model, const ModelDimensions& new_dimensions, const MessageSink& sink);

}  // namespace zeltra
