// InputDataFile: the text file of one model, written by zeltra1 (and converter), read by zeltra1 to
// zeltra6.
//
// Layout: the ten ModelDimensions; per node its code, load kind and mass, and after a loaded node (code
// not 0, load kind above 0) a StandardLoad block when the model has standard loads and a LoadTable block
// when it has load tables, whatever the node's own kind (a block whose number exceeds its kind's count
// is read and dropped); the link triples; per link its polynomial coefficients or its four
// characteristic records; the picture scale; the node coordinates. Numbers are scanned regardless of
// line breaks.
//
// Every reader checks what it reads against the storage before storing it, refuses a damaged file
// (truncated, not a number where one belongs, a non-finite value, a count, node, load or record number,
// section count or degree outside the storage) with a message, and leaves the model in memory as it was.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "zeltra/model/data_file.h"
#include "zeltra/model/model_storage.h"

namespace zeltra {

enum ReadResult : int16_t {
    READ_OK = 0,
    READ_NOT_OPENED = 1,
    READ_DAMAGED = 2,
    READ_NO_MEMORY = 3,
};

// zeltra1 (floats) and converter (64-bit values). Writes the whole model in place of the file `name`: 0
// written, 1 not (the file could not be written, or the model does not fit its storage); then " Файл %s
// не открылся " goes to `sink` (when there is one) and an existing file stays as it was.
template <typename Real>
int16_t write_input_data_file(const std::string& name, const ModelStorage<Real>& model, const MessageSink& sink);

// zeltra1's reader: the dimensions from the file, fresh storage for them, the whole model as floats.
// Messages: " Файл '%s' не найден ", " Файл '%s' испорчен ", " Нехватает оперативной памяти ".
ReadResult read_input_data_file(const std::string& name, EditorModel& model, const MessageSink& sink);

// Reads a file whose own dimensions may differ from `new_dimensions` into a model of the new dimensions,
// keeping what fits (the resize of ResizeScratchFile, whose header says what that is). Messages as
// read_input_data_file.
ReadResult read_resized_input_data(const std::string& name, const ModelDimensions& new_dimensions, EditorModel& model,
                                   const MessageSink& sink);

// The 64-bit readers of the other programs, each keeping what its program uses (the rest stays 0):
//   zeltra2: node codes, masses, links, stiffness coefficients, characteristic records;
//   zeltra3: as zeltra4, changed for the static deflection: every polynomial link's damping becomes the
//            single coefficient 7777, every piecewise stiffness record keeps its first section only,
//            every piecewise damping record becomes one section 0..7777 of degree 0 with c0 = 7777,
//            and every load kind becomes LOAD_NONE;
//   zeltra4, zeltra5: the whole model;
//   zeltra6: node codes, load kinds, links, the picture scale and the coordinates.
// Messages: zeltra2 to zeltra4 " Файл '%s' не найден " and " Файл '%s' испорчен ", zeltra5 and zeltra6
// " Файл %s не найден " and " Файл %s испорчен "; " Нехватает оперативной памяти ".
enum class ModelReader { zeltra2, zeltra3, zeltra4, zeltra5, zeltra6 };
ReadResult read_program_model(const std::string& name, ModelReader reader, ProgramModel& model, const MessageSink& sink);

// The same on an open stream, without messages (READ_NOT_OPENED never comes back). Every value is
// written with %g, floats and 64-bit values alike.
template <typename Real>
bool write_input_data(FILE* out, const ModelStorage<Real>& model);
ReadResult read_input_data(FILE* in, EditorModel& model);
ReadResult read_resized_input_data(FILE* in, const ModelDimensions& new_dimensions, EditorModel& model);
ReadResult read_program_model(FILE* in, ModelReader reader, ProgramModel& model);

// Whether the model's storage is sized by its dimensions and every link kind, record and table fits it:
// what the writer needs.
template <typename Real>
bool model_fits_storage(const ModelStorage<Real>& model);

}  // namespace zeltra
