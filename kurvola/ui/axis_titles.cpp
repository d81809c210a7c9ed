/*
 * Picks axis letters from a fixed table and widens the tick step as the table grows, reading the
 * length from the shared Ntab.
 */
#include "kurvola/ui/axis_titles.h"

#include "kurvola/engine/working_state.h"

namespace kurvola {

AxisLetter ValueLetter(CurveKind kind, int funTitle) {
    const int column = funTitle == 2 ? 1 : funTitle == 3 ? 2 : 0;
    struct Row {
        AxisLetter byColumn[3];
    };
    // The rows stand in the order of CurveKind, whose value is the index, so the two must change
    // together. Derivative1 with funTitle 2 gives "W" in the Symbol font.
    static const Row rows[] = {
        {{{"S", kFontTimesNewRoman}, {"y", kFontSymbol}, {"F", kFontTimesNewRoman}}},  // function
        {{{"V", kFontTimesNewRoman}, {"W", kFontSymbol}, {"P", kFontTimesNewRoman}}},  // 1st derivative
        {{{"W", kFontTimesNewRoman}, {"e", kFontSymbol}, {"P", kFontTimesNewRoman}}},  // 2nd derivative
        {{{"I", kFontTimesNewRoman}, {"I", kFontTimesNewRoman}, {"I", kFontTimesNewRoman}}},  // Fourier integrals
        {{{"I", kFontTimesNewRoman}, {"I", kFontSymbol}, {"F", kFontTimesNewRoman}}},  // spline integrals
    };
    return rows[static_cast<int>(kind)].byColumn[column];
}

AxisLetter ArgumentLetter(int argTitle) {
    return argTitle == 0 ? AxisLetter{"t", kFontTimesNewRoman} : AxisLetter{"j", kFontSymbol};
}

AxisTitles AxisStepAndTitles(double dT, int argTitle, int funTitle) {
    // With Ntab 24 the factor is 3, so dT 0.5 gives ticks 1.5 apart.
    const int factor = Ntab <= 12 ? 1 : Ntab <= 18 ? 2 : Ntab <= 36 ? 3 : Ntab <= 48 ? 4 : Ntab <= 72 ? 5 : 6;
    return {factor * dT, ArgumentLetter(argTitle), ValueLetter(CurveKind::Function, funTitle)};
}

}  // namespace kurvola
