// The input-data report of zeltra1's print item: the whole model as plain CP866 text (dimensions, node
// table, the parameters of every load and every link, and on request the node coordinates), to the
// printer or to a text file as the status file's output setting says.
#pragma once

#include <cstdint>
#include <span>

#include "dos/toolkit/report_output.h"
#include "zeltra/model/model_storage.h"

namespace zeltra {

// The report with its dialogs, on the text screen: where it goes (results_to_files: a text file through
// the text-output dialog, else the printer after " Принтер готов ? "), the question
// " Координаты узлов печатать ?" before the coordinates, and "  З а п и с а н о  " after a file was
// written. 0, or the answer of the output dialog that stopped it before anything was written.
int16_t print_input_data_report(const EditorModel& model, int16_t results_to_files);

// The parts of the report: everything before the coordinates, and the coordinates.
void write_input_data_report(const EditorModel& model, toolkit::ReportOutput& out);
void write_node_coordinates(const EditorModel& model, toolkit::ReportOutput& out);

// One piecewise characteristic: its section count and per section the degree, the bounds and the
// coefficients. A record number outside the storage writes nothing.
void print_characteristic(int record, std::span<const PiecewiseCharacteristic> records, toolkit::ReportOutput& out);

}  // namespace zeltra
