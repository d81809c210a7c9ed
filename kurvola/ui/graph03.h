// Graph03: Kurvola's one plotting routine. Draws curves that share one argument array on a drawing
// surface: frame, optional grid and tick labels, axes with arrow heads, the curves as lines, bars or
// point markers, titles, curve numbers and a line of notes.
//
// Curve j is Y[j*BlockLen + k] for the points k = FirstPoint..LastPoint, argument X[k]. Results:
// 0 drawn; 1 no table length; 2 no block length; 3 no range of curves; 4 no argument range; 5 no value;
// -1 no memory. Unless ShowErrors < 1 a failure is shown in an information box; the surface is not
// touched. Reads Drob (markers) and dT (step note) from the working state.
#pragma once

#include "platform/forms/image.h"
#include "platform/forms/surface.h"

#include <QColor>
#include <QString>

#include <span>

namespace kurvola {

int Graph03(forms::Surface& surface, int ShowErrors, std::span<const double> X, std::span<const double> Y,
            int BlockLen, int FirstCurve, int LastCurve, int FirstPoint, int LastPoint, double StepX,
            double StepY, int Labels, int PenWidth, int ColourCycle, int MinMaxNote, int CurveNumbers,
            const QString& TitleX, int FontX, const QString& TitleY, int FontY, int FontSize,
            const QString& Title, int Mode, int ScaleMode, int StepNote);

// The same for an off-screen bitmap: no step note.
int Graph03(forms::Surface& bitmap, int ShowErrors, std::span<const double> X, std::span<const double> Y,
            int BlockLen, int FirstCurve, int LastCurve, int FirstPoint, int LastPoint, double StepX,
            double StepY, int Labels, int PenWidth, int ColourCycle, int MinMaxNote, int CurveNumbers,
            const QString& TitleX, int FontX, const QString& TitleY, int FontY, int FontSize,
            const QString& Title, int Mode, int ScaleMode);

// Graph03 on an image control, which keeps the call: whenever the image is resized it draws the same
// graph again at its new size (silently, with the subdivision and step of the first drawing).
int Graph03OnImage(forms::Image& image, int ShowErrors, std::span<const double> X, std::span<const double> Y,
                   int BlockLen, int FirstCurve, int LastCurve, int FirstPoint, int LastPoint, double StepX,
                   double StepY, int Labels, int PenWidth, int ColourCycle, int MinMaxNote, int CurveNumbers,
                   const QString& TitleX, int FontX, const QString& TitleY, int FontY, int FontSize,
                   const QString& Title, int Mode, int ScaleMode, int StepNote);
// The image blank white again, with no graph to draw again at a new size.
void ClearGraph03Image(forms::Image& image);

// Colour of a palette index (0 black, 1 maroon, ... 17 white, 18 none, 19 the surface's default);
// indices outside 0..19 are brought into it by steps of 19.
QColor Graph03Colour(int index);

// Font of a font index: 0 "Arial", 1 "Courier New", 2 "MS Sans Serif", 3 "Symbol", 4 "Tahoma",
// 5 "Times New Roman"; other indices 2.
QString Graph03FontName(int index);

}  // namespace kurvola
