// The one-letter axis titles of the graphs and the tick step of the argument axis. The letters follow
// the designations chosen in the table editor's combo boxes.
#pragma once

#include <QString>

namespace kurvola {

inline constexpr int kFontSymbol = 3;          // Graph03's font table: Latin letters shown as Greek
inline constexpr int kFontTimesNewRoman = 5;

struct AxisLetter {
    QString letter;
    int font;  // index into Graph03's font table
};

enum class CurveKind { Function, Derivative1, Derivative2, FourierIntegral, SplineIntegral };

// The value letter of a curve for the function designation `funTitle` (index of "S, м", "S, мм",
// "Psi, рад.", "F"; other indices count as the first two).
AxisLetter ValueLetter(CurveKind kind, int funTitle);
// "t" for the argument designation 0 ("t, c"), else the Greek phi.
AxisLetter ArgumentLetter(int argTitle);

struct AxisTitles {
    double stepX;         // tick step of the argument axis
    AxisLetter argument;
    AxisLetter function;  // ValueLetter of the function
};

// Tick step dT for tables up to 12 steps, 2*dT up to 18, 3*dT up to 36, 4*dT up to 48, 5*dT up to 72,
// 6*dT above (for the current Ntab), with the letters of the two designations.
AxisTitles AxisStepAndTitles(double dT, int argTitle, int funTitle);

}  // namespace kurvola
