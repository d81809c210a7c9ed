// The text tables of the main window: row formats and headings after the column formats in FmtCodes,
// and the lines of each table, computed from the working state (Drob, Nfur, Ns_MNK as the commands
// took them from the window). The lines are UTF-8 text; the commands put them into RE_Tab.
#pragma once

#include "kurvola/engine/working_state.h"

#include <span>
#include <string>
#include <vector>

namespace kurvola {

// Row kinds: 0 function and approximation, 1 with the 1st derivative, 2 with both derivatives, 3 with
// the 1st integral, 4 with both integrals, 5 coefficients Ai, Bi, 6 amplitudes and phases.
// Approximations: 0 the series, 1 a spline, 2 the polynomial.
inline constexpr int kTabSeries = 0;
inline constexpr int kTabSpline = 1;
inline constexpr int kTabPolynomial = 2;

// Appends " |" when separator lines are on, then the cell format of `code` (an element of FmtCodes);
// a code outside 1..3 is first set to 0 there.
void TabCellFmt(std::string& fmt, int& code);
// The printf format of one row: `node` > 0 when the function value column is filled, `more` > 0 when
// a spectrum row has its second value.
std::string TabRowFmt(int kind, int node, int more);
// The heading line. ArgTitle and FunTitle outside their ranges are put back into them.
std::string TabHeadLine(int kind, int approx);

// One row printed by a format of TabRowFmt: the number and up to five values, in the order the
// format takes them (values past its end are not used).
std::string FormatTabRow(const std::string& fmt, int number, std::span<const double> values);

using TableLines = std::vector<std::string>;

// A function table (kinds 0..4) of the series, the spline through `nodes` (F or Fsgl; the function
// column always shows F) or the polynomial: the curves into GrfVal, then heading and rows. False
// leaves `lines` and the grid untouched: the polynomial's system is singular (or N, Drob lie outside
// the arrays).
bool FunctionTable(int kind, int approx, const Column& nodes, TableLines& lines);
// The series coefficients Ai, Bi over the frequencies of the harmonics 0..N/2.
void CoefficientTable(TableLines& lines);
// Amplitudes Ci and phases of the harmonics 0..N/2.
void AmplitudePhaseTable(TableLines& lines);
// b, c, d of the spline through F (smoothing = false) or Fsgl, one row per interval.
void SplineParameterTable(bool smoothing, TableLines& lines);
// The polynomial's coefficients c0..cm; false (lines untouched) when its system is singular.
bool PolynomialCoefficientTable(TableLines& lines);

}  // namespace kurvola
