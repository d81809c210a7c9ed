/*
 * Turns a Windows font name and size into a QFont. Both builders end in fontOfPixels: points
 * become pixels first, then the name is mapped to a face. Symbol maps to an ordinary sans face, so
 * its text has to pass through symbolToGreek too; the font alone would show Latin letters.
 */
#include "platform/forms/fonts.h"

#include <array>

namespace forms {

QString mapFontFamily(const QString& windowsName) {
    // Case and outer spaces do not matter, but the rest must match whole; an unknown name comes
    // back trimmed.
    const QString name = windowsName.trimmed();
    if (name.compare(QStringLiteral("Courier New"), Qt::CaseInsensitive) == 0) return QStringLiteral("DejaVu Sans Mono");
    if (name.compare(QStringLiteral("Times New Roman"), Qt::CaseInsensitive) == 0) return QStringLiteral("DejaVu Serif");
    for (const char* sans : {"Arial", "MS Sans Serif", "Tahoma", "Symbol"}) {
        if (name.compare(QLatin1String(sans), Qt::CaseInsensitive) == 0) return QStringLiteral("DejaVu Sans");
    }
    return name;
}

bool isSymbolFont(const QString& windowsName) {
    return windowsName.trimmed().compare(QStringLiteral("Symbol"), Qt::CaseInsensitive) == 0;
}

QString symbolToGreek(const QString& text) {
    // The Symbol font's letters A..Z and a..z.
    static constexpr std::array<char16_t, 26> upper = {
        u'Α', u'Β', u'Χ', u'Δ', u'Ε', u'Φ', u'Γ', u'Η', u'Ι', u'ϑ', u'Κ', u'Λ', u'Μ',
        u'Ν', u'Ο', u'Π', u'Θ', u'Ρ', u'Σ', u'Τ', u'Υ', u'ς', u'Ω', u'Ξ', u'Ψ', u'Ζ'};
    static constexpr std::array<char16_t, 26> lower = {
        u'α', u'β', u'χ', u'δ', u'ε', u'ϕ', u'γ', u'η', u'ι', u'φ', u'κ', u'λ', u'μ',
        u'ν', u'ο', u'π', u'θ', u'ρ', u'σ', u'τ', u'υ', u'ϖ', u'ω', u'ξ', u'ψ', u'ζ'};
    QString result = text;
    for (QChar& c : result) {
        // The tables are indexed by distance from A or a: 'c' is 2 and gives χ.
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z') c = QChar(upper[static_cast<std::size_t>(u - u'A')]);
        else if (u >= u'a' && u <= u'z') c = QChar(lower[static_cast<std::size_t>(u - u'a')]);
    }
    return result;
}

int pointsToPixels(int points) {
    // Rounded as the old library rounded Size to Height at 96 dpi.
    const int magnitude = points < 0 ? -points : points;
    // Adding half of 72 rounds to the nearest pixel: 10 points give 996 / 72 = 13, 8 give 804 / 72
    // = 11. The sign is dropped, so -10 also gives 13.
    return (magnitude * 96 + 36) / 72;
}

QFont fontOfPixels(const QString& windowsName, int pixels, bool bold) {
    QFont font(mapFontFamily(windowsName));
    // Qt accepts only pixel sizes above zero.
    font.setPixelSize(pixels > 0 ? pixels : 1);
    font.setBold(bold);
    if (mapFontFamily(windowsName) == QStringLiteral("DejaVu Sans Mono")) font.setStyleHint(QFont::Monospace);
    return font;
}

QFont fontOfPoints(const QString& windowsName, int points, bool bold) {
    return fontOfPixels(windowsName, pointsToPixels(points), bold);
}

}  // namespace forms
