// zeltra1's tables item, on the text screen: the masses and the polynomial coefficients in number
// tables, a printed list of the model's parameters, and a load table's values, step and length.
#pragma once

#include <cstdint>

#include "dos/toolkit/report_output.h"
#include "zeltra/model/model_storage.h"

namespace zeltra {

// The menu of the tables until its exit item or Esc: the number of changes made (values stored in the
// tables, and one for each step or length stored); 0 when nothing changed. The print goes to a text file
// when results_to_files is set (StatusFile.results_to_files), else to the printer.
int16_t edit_tables(EditorModel& model, int16_t results_to_files);

// The printed list: every node's mass (or its kind of support), then every link's stiffness and damping
// coefficients, six to a line.
void write_model_parameters(const EditorModel& model, toolkit::ReportOutput& out);

}  // namespace zeltra
