// The table of a plot's data set as zeltra5 prints it or writes it to a text file.
#pragma once

#include <string>

#include "dos/toolkit/report_output.h"
#include "zeltra/viewers/data_set.h"

namespace zeltra {

// The heading of the data set's columns ("\n    i       T" and a column name per curve; the phase and
// characteristic plots their own; none for a spectrum).
std::string result_table_header(const DataSet& d);

// The heading, "\n", then per column c of the rows "\n%5d" with c and "  %11.3e" with the value of each
// row, and a final "\n".
void write_result_table(toolkit::ReportOutput& out, const DataSet& d);

}  // namespace zeltra
