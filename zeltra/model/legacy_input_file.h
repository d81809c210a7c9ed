// LegacyInputFile: the input-data file of the package's versions 2.90 to 4.91, which converter turns
// into the current InputDataFile. Text, numbers scanned regardless of line breaks:
//
//     Nn Nm R Ds Dd Ls Lt Tmax                 the header of eight
//     per node: code, load kind, mass          and after a loaded node its StandardLoad block (11
//                                              numbers) when Ls > 0 and its LoadTable block (last
//                                              index, step, the values) when Lt > 0, as today
//     per link: node a, node b                 every link is polynomial
//     per link: Ds + 1 stiffness, then Dd + 1 damping coefficients
//     the picture scale, then 3 x Nn coordinates
//
// The file is read by the current reader's parser, into a model of R polynomial links, no piecewise
// link and a largest link kind of 0, the values as 64-bit reals (the picture scale and the coordinates
// as floats); written with write_input_data it is the current file of that model.
#pragma once

#include <cstdio>
#include <string>

#include "zeltra/model/input_data_file.h"

namespace zeltra {

// READ_OK with `model` fresh for the file; READ_DAMAGED for a file that is not a model: a header with
// Nn < 1, R < 1, a negative degree or beyond the storage (Nn > 100, R > 300, a degree above 12, Ls or Lt
// outside 0..100, Tmax outside 0..500), or anything up to the last coefficient missing, not a number,
// not finite or beyond a float (zeltra1 reads the converted file as floats), or outside the storage as
// the current reader checks it (link ends 0..100). A file
// that ends before its picture scale or within its coordinates is read with zeros there. `model` is
// untouched unless READ_OK comes back.
ReadResult read_legacy_input_data(FILE* in, ProgramModel& model);
// The same from a file; READ_NOT_OPENED when it cannot be opened for reading.
ReadResult read_legacy_input_file(const std::string& name, ProgramModel& model);

}  // namespace zeltra
