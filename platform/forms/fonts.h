// The Windows font names the windows and the plotter use, mapped to the installed DejaVu faces.
#pragma once

#include <QFont>
#include <QString>

namespace forms {

// "Arial", "MS Sans Serif", "Tahoma" and "Symbol" → DejaVu Sans; "Courier New" → DejaVu Sans Mono;
// "Times New Roman" → DejaVu Serif. Other names are left as they are (fontconfig picks a substitute).
QString mapFontFamily(const QString& windowsName);

bool isSymbolFont(const QString& windowsName);

// Latin letters as the Symbol font shows them: a → α, b → β, ..., j → φ, t → τ, w → ω, y → ψ, W → Ω;
// other characters are kept.
QString symbolToGreek(const QString& text);

// Pixel height of a font size in points on the 96-dpi screen the windows were laid out for.
int pointsToPixels(int points);

// A font of a Windows name at a pixel height (the windows' "13-pixel MS Sans Serif").
QFont fontOfPixels(const QString& windowsName, int pixels, bool bold = false);
// The same at a size in points (the drawing surfaces' font sizes).
QFont fontOfPoints(const QString& windowsName, int points, bool bold = false);

}  // namespace forms
