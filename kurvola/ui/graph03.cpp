/*
 * Turns tables of curves into a picture in one pass: the arguments are checked, the extremes
 * found, the margins taken from the text lengths and the scales from the room left, and then
 * everything is painted from the background to the notes. Grid, curves and number lines reach
 * pixels through the same px and py, so they stay aligned. The remembered vertical scale lives
 * between calls, and Drob and dT come from the working state. The image variant draws at once and
 * then gives the image a painter with its own copies of the data, which repeats the drawing later.
 */
#include "kurvola/ui/graph03.h"

#include "kurvola/engine/num_text.h"
#include "kurvola/engine/working_state.h"
#include "platform/forms/dialogs.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace kurvola {

namespace {

// The vertical scale that ScaleMode 0 stores and ScaleMode 2 uses.
double rememberedKy = 0.0;

// More multiples of a grid step than this would merge into a solid area: no grid then.
constexpr double kMaxGridLines = 4000.0;

const QString kLabelFont = QStringLiteral("MS Sans Serif");
constexpr int kLabelSize = 8;

// "%lg" of a value, whatever the locale.
QString lg(double value) { return QString::fromStdString(FormatG(value)); }

// Reals to pixels truncate toward zero; out-of-range values are held where the int conversion is safe.
int trunc(double value) {
    // NaN must be caught first: clamp would hand it through, and converting it to int is
    // undefined.
    if (std::isnan(value)) return 0;
    // The limit of ten million leaves room to add an axis pixel without overflowing int.
    // Truncation goes toward zero, so 2.7 gives 2 and -2.7 gives -2.
    return static_cast<int>(std::clamp(value, -1.0e7, 1.0e7));
}

bool finite(double value) {
    return std::isfinite(value);
}

// Grid values on both sides of 0. Zero itself is in neither list, because the axis is drawn there.
struct Multiples {
    std::vector<double> positive;  // step, 2*step, ... below high (when high > 0)
    std::vector<double> negative;  // -step, -2*step, ... above low (when low < 0)
};

Multiples multiplesOf(double step, double low, double high) {
    Multiples m;
    const double s = std::fabs(step);
    // Written as a negated comparison so that a NaN step is refused together with 0.
    if (!(s > 0.0) || !finite(s)) return m;
    // Each side is judged by itself, so a side with too many lines is dropped while the other may
    // stay: up to 10 with step 0.001 would be 10000 lines and gives none. The limit also bounds
    // the loop counter.
    if (high > 0.0 && high / s <= kMaxGridLines) {
        for (int i = 1; i * s < high; ++i) m.positive.push_back(i * s);
    }
    if (low < 0.0 && -low / s <= kMaxGridLines) {
        for (int i = 1; -i * s > low; ++i) m.negative.push_back(-i * s);
    }
    return m;
}

// Length in characters, 0 when there is no multiple, so that an absent grid takes no margin.
int longestText(const Multiples& m) {
    int longest = 0;
    for (const auto* list : {&m.positive, &m.negative})
        for (double v : *list) longest = std::max(longest, static_cast<int>(lg(v).size()));
    return longest;
}

// Extent of the values that the plot's size stands for, and the pixel where the axis through 0 lies.
struct Scale {
    double extent;
    int axis;
};

// The plot always includes argument 0. A range 2..5 gives extent 5 with the axis on the left
// border; -5..-2 gives extent -5 with the axis on the right. The extent keeps its sign, so the
// caller takes its absolute value.
Scale horizontalScale(double xmin, double xmax, int L, int Wp) {
    if (xmin != 0.0 && xmax != 0.0 && (xmin > 0.0) == (xmax > 0.0)) {
        const double xs = std::fabs(xmax) > std::fabs(xmin) ? xmax : xmin;
        return {xs, xs > 0.0 ? L : L + Wp};
    }
    // With 0 inside the range the axis divides the width in proportion: -1..3 over 400 pixels has
    // extent 4 and its axis at L + 100.
    if (xmin < 0.0 && xmax > 0.0) {
        const double xs = std::fabs(xmin) + std::fabs(xmax);
        return {xs, L + trunc(std::fabs(xmin) * Wp / xs)};
    }
    if (xmin == 0.0) return {xmax, L};
    return {xmin, L + Wp};  // xmax == 0
}

// The vertical counterpart, with pixels counted downward: positive values put the axis on the
// bottom border and negative ones on the top. For -1..3 over 200 pixels the extent is 4 and the
// axis lies at T + 150.
Scale verticalScale(double ymin, double ymax, int T, int Hp) {
    if (ymin != 0.0 && ymax != 0.0 && (ymin > 0.0) == (ymax > 0.0)) {
        const double ys = std::fabs(ymax) > std::fabs(ymin) ? ymax : ymin;
        return {ys, ys > 0.0 ? T + Hp : T};
    }
    if (ymin < 0.0 && ymax > 0.0) {
        const double ys = std::fabs(ymax) + std::fabs(ymin);
        return {ys, T + trunc(std::fabs(ymax) * Hp / ys)};
    }
    // A curve that is 0 everywhere lies on the bottom border.
    if (ymin == 0.0) return {ymax, T + Hp};
    return {ymin, T};  // ymax == 0
}

// The colour index of the next curve: 1..6 in turn with ColourCycle, else black.
int nextColour(int current, int ColourCycle) {
    // Callers start from 0, so the first curve gets 1 and the seventh gets 1 again. The curve,
    // number and note loops each restart the count, which keeps one curve in one colour
    // throughout.
    if (ColourCycle < 1) return 0;
    return current >= 6 ? 1 : current + 1;
}

void setText(forms::Surface& s, const QString& font, int size, bool bold, int colour) {
    s.setFontName(font);
    s.setFontSize(size);
    s.setFontBold(bold);
    s.setFontColour(Graph03Colour(colour));
}

void line(forms::Surface& s, int x1, int y1, int x2, int y2) {
    s.moveTo(x1, y1);
    s.lineTo(x2, y2);
}

int fail(int ShowErrors, int result, const QString& text) {
    if (ShowErrors >= 1) forms::dialogs().information(text);
    return result;
}

}  // namespace

// Steps of 19 do not map 20 to 0: index 20 becomes 1, and -1 becomes 18.
QColor Graph03Colour(int index) {
    while (index < 0) index += 19;
    while (index >= 20) index -= 19;
    static const QRgb palette[18] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                     0x008080, 0x808080, 0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00,
                                     0x0000FF, 0xFF00FF, 0x00FFFF, 0xC0C0C0, 0x808080, 0xFFFFFF};
    // The palette ends at 17, so 18 and 19 must be answered before it is indexed.
    if (index == 18) return QColor(Qt::transparent);
    if (index == 19) return QColor(Qt::black);
    return QColor(palette[index]);
}

QString Graph03FontName(int index) {
    static const char* const names[6] = {"Arial", "Courier New", "MS Sans Serif",
                                         "Symbol", "Tahoma", "Times New Roman"};
    if (index < 0 || index > 5) index = 2;
    return QString::fromLatin1(names[index]);
}

int Graph03(forms::Surface& surface, int ShowErrors, std::span<const double> X, std::span<const double> Y,
            int BlockLen, int FirstCurve, int LastCurve, int FirstPoint, int LastPoint, double StepX,
            double StepY, int Labels, int PenWidth, int ColourCycle, int MinMaxNote, int CurveNumbers,
            const QString& TitleX, int FontX, const QString& TitleY, int FontY, int FontSize,
            const QString& Title, int Mode, int ScaleMode) {
    return Graph03(surface, ShowErrors, X, Y, BlockLen, FirstCurve, LastCurve, FirstPoint, LastPoint, StepX, StepY,
                   Labels, PenWidth, ColourCycle, MinMaxNote, CurveNumbers, TitleX, FontX, TitleY, FontY, FontSize,
                   Title, Mode, ScaleMode, 0);
}

int Graph03(forms::Surface& surface, int ShowErrors, std::span<const double> X, std::span<const double> Y,
            int BlockLen, int FirstCurve, int LastCurve, int FirstPoint, int LastPoint, double StepX,
            double StepY, int Labels, int PenWidth, int ColourCycle, int MinMaxNote, int CurveNumbers,
            const QString& TitleX, int FontX, const QString& TitleY, int FontY, int FontSize,
            const QString& Title, int Mode, int ScaleMode, int StepNote) {
    // 1. Arguments; points and curves outside the arrays count as missing, so nothing is read beyond them.
    if (FirstPoint >= LastPoint || LastPoint < 0 || FirstPoint < 0 || static_cast<std::size_t>(LastPoint) >= X.size())
        return fail(ShowErrors, 1, QStringLiteral("Graph03: Нулевая длина таблицы"));
    if (BlockLen < 1) return fail(ShowErrors, 2, QStringLiteral("Graph03: Нулевая длина блока"));
    // The largest index needed is computed in long long, where the product cannot overflow:
    // LastCurve 2, BlockLen 100 and LastPoint 50 need index 250, so Y must hold at least 251
    // values.
    if (LastCurve < FirstCurve || LastCurve < 0 || FirstCurve < 0 ||
        static_cast<long long>(LastCurve) * BlockLen + LastPoint >= static_cast<long long>(Y.size()))
        return fail(ShowErrors, 3, QStringLiteral("Graph03: Не задан диапазон функций"));

    const int curves = LastCurve - FirstCurve + 1;
    auto value = [&](int j, int k) { return Y[static_cast<std::size_t>(j) * BlockLen + k]; };

    // Extremes of each curve, starting as NaN for "no value yet"; a curve without a finite value
    // keeps NaN. They are allocated before any drawing, so a lack of memory leaves the surface
    // alone.
    std::vector<double> mn, mx;
    try {
        mn.assign(static_cast<std::size_t>(curves), NAN);
    } catch (const std::bad_alloc&) {
        return fail(ShowErrors, -1, QStringLiteral("Graph03: не выделена память под массив f_mn"));
    }
    try {
        mx.assign(static_cast<std::size_t>(curves), NAN);
    } catch (const std::bad_alloc&) {
        return fail(ShowErrors, -1, QStringLiteral("Graph03: не выделена память под массив f_mx"));
    }

    // 2. Extremes. A point whose argument or value is not finite takes no part: it is a gap.
    double xmin = HUGE_VAL, xmax = -HUGE_VAL, ymin = HUGE_VAL, ymax = -HUGE_VAL;
    // Point of the largest value over all curves, needed by the note under bars. The strict
    // comparison below keeps the first of equal maxima, in point order and then curve order.
    int imax = FirstPoint;
    for (int k = FirstPoint; k <= LastPoint; ++k) {
        const double x = X[static_cast<std::size_t>(k)];
        // A bad argument drops the point for every curve, while a bad value drops it for its own
        // curve only.
        if (!finite(x)) continue;
        xmin = std::min(xmin, x);
        xmax = std::max(xmax, x);
        for (int j = FirstCurve; j <= LastCurve; ++j) {
            const double y = value(j, k);
            if (!finite(y)) continue;
            double& low = mn[static_cast<std::size_t>(j - FirstCurve)];
            double& high = mx[static_cast<std::size_t>(j - FirstCurve)];
            if (std::isnan(low) || y < low) low = y;
            if (std::isnan(high) || y > high) high = y;
            ymin = std::min(ymin, y);
            if (y > ymax) {
                ymax = y;
                imax = k;
            }
        }
    }
    // Refuses both a table without finite arguments, where xmin stays above xmax, and one where
    // all are equal. The horizontal extent is therefore never 0 further down. The test for values
    // lets equal extremes pass, so a constant curve is drawn.
    if (!(xmin < xmax)) return fail(ShowErrors, 4, QStringLiteral("Не задана таблица аргумента"));
    if (ymin > ymax) return fail(ShowErrors, 5, QStringLiteral("Не задана таблица функции"));

    // 3. Margins.
    const int s = FontSize;
    const int u = StepY == 0.0 ? 0 : longestText(multiplesOf(StepY, ymin, ymax));
    // Margins are estimated at `s` pixels a character and not measured. With s = 10, a one-letter
    // title and labels of up to 4 characters, L is 10 * 2 + 10 * 3 = 50.
    const int L = s * (static_cast<int>(TitleY.size()) + 1) + (u > 1 ? s * (u - 1) : 0);
    const int T = 12 + (Title.isEmpty() ? 0 : s);
    const int v = StepX == 0.0 ? 0 : Labels >= 2 ? longestText(multiplesOf(StepX, xmin, xmax)) : 2;
    // The bottom margin holds one line of notes for each curve: s = 10, no grid along x and two
    // curves with MinMaxNote give 12 + 2 * 14 = 40.
    const int B = (s < 13 ? 12 : s) + (v > 1 ? s * (v - 1) : 0) + (MinMaxNote >= 1 ? curves * (s + 4) : 0);
    const int W = surface.width();
    const int H = surface.height();
    const int Wp = W - L - 24;
    const int Hp = H - T - B;

    // No drawing area: nothing to draw on, or a plot that would have no inside.
    if (W <= 0 || H <= 0) return 0;
    // A plot too small to draw is left white and still counts as drawn, so an image keeps the call
    // and shows the graph once it is large enough. The remembered scale is not reached here and
    // stays as it was.
    if (Wp < 1 || Hp < 1) {
        surface.fill(Qt::white);
        surface.refresh();
        return 0;
    }

    // 4 and 5. Scales.
    const Scale horizontal = horizontalScale(xmin, xmax, L, Wp);
    const int x0 = horizontal.axis;
    // Pixels per unit, made positive because the extent of a range left of 0 is negative: 400
    // pixels for extent 4 give 100.
    const double kx = std::fabs(Wp / horizontal.extent);
    const Scale vertical = verticalScale(ymin, ymax, T, Hp);
    const int y0 = vertical.axis;
    // Values that are all 0 have extent 0; a scale of 0 then draws them flat on the axis and
    // avoids the division.
    double ky = vertical.extent == 0.0 ? 0.0 : std::fabs(Hp / vertical.extent);
    // Mode 2 relies on an earlier drawing with mode 0 and takes only its scale; the axis still
    // comes from the present values. Any other mode uses its own scale and stores nothing.
    if (ScaleMode == 0) rememberedKy = ky;
    else if (ScaleMode == 2) ky = rememberedKy;
    auto px = [&](double x) { return x0 + trunc(x * kx); };
    // Subtracted because pixels grow downward while values grow upward.
    auto py = [&](double y) { return y0 - trunc(y * ky); };

    // 6. Background and frame.
    surface.fill(Qt::white);
    surface.setBrushStyle(forms::BrushStyle::Clear);
    surface.setPenInsideFrame(false);
    surface.setPenColour(Graph03Colour(0));
    surface.setPenWidth(1);
    // The dotted pen serves the frame and the grid lines alike, until the axes switch to a solid
    // one.
    surface.setPenStyle(forms::PenStyle::Dot);
    surface.rectangle(L, T, L + Wp, T + Hp);
    setText(surface, kLabelFont, kLabelSize, false, 0);

    // 7. Grid and tick labels.
    if (StepX != 0.0) {
        const Multiples m = multiplesOf(StepX, xmin, xmax);
        for (const auto* list : {&m.positive, &m.negative}) {
            const int labelDrop = list == &m.negative ? 2 : 0;
            for (double x : *list) {
                line(surface, px(x), T, px(x), T + Hp);
                if (Labels == 1) {
                    const QString text = lg(x);
                    // Half of an assumed 8 pixels a character, which centres the label under its
                    // line: "0.5" starts 12 pixels to the left.
                    surface.textOut(px(x) - 4 * static_cast<int>(text.size()), T + Hp + labelDrop, text);
                }
            }
        }
    }
    if (StepY != 0.0) {
        const Multiples m = multiplesOf(StepY, ymin, ymax);
        for (const auto* list : {&m.positive, &m.negative}) {
            for (double y : *list) {
                // The multiples start at the step, not at ymin: for values 10..12 and step 1 the
                // list is 1..11, and only 11 gets a line. The grid along x has no such test and
                // covers the whole way from 0.
                if (!(y > ymin && y < ymax)) continue;
                line(surface, L, py(y), L + Wp, py(y));
                if (Labels >= 1) {
                    const QString text = lg(y);
                    surface.textOut(L - 8 * static_cast<int>(text.size()) - 2, py(y) - 4, text);
                }
            }
        }
    }

    // 8. Axes with arrow heads.
    surface.setPenStyle(forms::PenStyle::Solid);
    line(surface, L, y0, L + Wp + 7, y0);
    line(surface, x0, T - 7, x0, T + Hp);
    const QColor black = Graph03Colour(0);
    const int E = L + Wp + 7;
    // The head is made of pixel pairs mirrored about the axis, 1 pixel off it at 2 and 3 behind
    // the tip and 2 off at 3 and 4. The loop for the vertical axis turns the same shape upward.
    for (const auto& [dx, dy] : {std::pair{2, 1}, {3, 1}, {3, 2}, {4, 2}}) {
        surface.setPixel(E - dx, y0 - dy, black);
        surface.setPixel(E - dx, y0 + dy, black);
    }
    const int F = T - 7;
    for (const auto& [dx, dy] : {std::pair{1, 2}, {1, 3}, {2, 3}, {2, 4}}) {
        surface.setPixel(x0 - dx, F + dy, black);
        surface.setPixel(x0 + dx, F + dy, black);
    }

    // 9. Curves.
    surface.setPenWidth(std::max(1, PenWidth));
    surface.setPenInsideFrame(true);
    // Held at 1 or more because it divides the point number below.
    const int drob = std::max(1, Drob);
    int c = 0;
    for (int j = FirstCurve; j <= LastCurve; ++j) {
        c = nextColour(c, ColourCycle);
        surface.setPenColour(Graph03Colour(c));
        const bool markers = Mode == 2 && j == FirstCurve;
        bool drawing = false;
        for (int k = FirstPoint; k <= LastPoint; ++k) {
            const double x = X[static_cast<std::size_t>(k)];
            const double y = value(j, k);
            // A gap lifts the pen, and the next good point only moves there. A single good point
            // between two gaps therefore leaves no line.
            if (!finite(x) || !finite(y)) {
                drawing = false;
                continue;
            }
            if (Mode == 1) {
                // Bars from the axis to the value with flat ends: a value of 0 is no bar.
                surface.verticalBar(px(x), y0, py(y));
            } else if (markers) {
                // Circles stand only where k is a multiple of the subdivision, besides the first
                // point: with Drob 4 at points 0, 4, 8. The points between them are passed over.
                if (k == FirstPoint || k % drob == 0) surface.ellipse(px(x) - 4, py(y) - 4, px(x) + 4, py(y) + 4);
            } else if (drawing) {
                surface.lineTo(px(x), py(y));
            } else {
                surface.moveTo(px(x), py(y));
                drawing = true;
            }
        }
    }
    surface.setPenInsideFrame(false);

    // 10. The origin.
    surface.textOut(x0 - 8, y0 - 4, QStringLiteral("0"));

    // 11. Titles.
    if (!Title.isEmpty()) {
        // Where the installed font is too wide for the plot, a smaller size keeps the title inside it.
        const int x = std::max((W - s * static_cast<int>(Title.size())) / 2, L + 1);
        // The position assumes `s` pixels a character, but the loop measures the real width and
        // shrinks the font down to size 6 at the least. The position itself is not computed again.
        int size = s;
        surface.setFontSize(size);
        while (size > 6 && x + surface.textWidth(Title) > W - 2) surface.setFontSize(--size);
        surface.textOut(x, 2, Title);
    }
    // The title may have left a smaller size behind.
    surface.setFontSize(s);
    surface.setFontName(Graph03FontName(FontX));
    surface.textOut(L + Wp + 7, y0 + 3, TitleX);
    surface.setFontName(Graph03FontName(FontY));
    surface.textOut(x0 - s * static_cast<int>(TitleY.size()) - 4, T - 11, TitleY);
    surface.setPenWidth(1);
    surface.setPenColour(black);
    surface.setFontColour(black);

    // 12. Curve numbers.
    if (CurveNumbers >= 1) {
        const int span = LastPoint - FirstPoint;
        // The number line leaves the curve a little before its end if there are enough points: 10
        // steps take the last point but two, 4 or 5 the last but one, fewer the last itself.
        const int anchor = span > 5 ? LastPoint - 2 : span >= 4 ? LastPoint - 1 : LastPoint;
        const double ax = X[static_cast<std::size_t>(anchor)];
        int cc = 0;
        for (int j = FirstCurve; j <= LastCurve; ++j) {
            cc = nextColour(cc, ColourCycle);
            surface.setPenColour(Graph03Colour(cc));
            surface.setFontColour(Graph03Colour(cc));
            const int ny = (j - FirstCurve) * (s + 5) + T + s;
            const double ay = value(j, anchor);
            // A gap at the anchor costs only the line; the number is still written in its row, so
            // the others keep their places.
            if (finite(ax) && finite(ay)) line(surface, px(ax), py(ay), L + Wp + 4, ny);
            // For curves 2..3 a setting of 1 writes 1 and 2, a higher one writes the block numbers
            // 2 and 3.
            const int number = CurveNumbers == 1 ? j - FirstCurve + 1 : j;
            surface.textOut(L + Wp + 6, ny - s / 2, QString::number(number));
        }
    }

    // 13. Notes.
    setText(surface, kLabelFont, s, true, 0);
    // X[1] exists because LastPoint is at least 1 here; it equals the step when the arguments
    // start at 0.
    if (Mode == 1) {
        surface.textOut(2, T + Hp + s,
                        QStringLiteral("Шаг частот = ") + lg(X[1]) + QStringLiteral(", максимум на частоте: ") +
                            lg(X[static_cast<std::size_t>(imax)]));
    } else {
        if (StepNote >= 1) {
            surface.textOut(px(X[static_cast<std::size_t>(LastPoint)]) - 130, T + Hp + s + 3,
                            QStringLiteral("dTф = ") + lg(dT));
        }
        if (MinMaxNote >= 1) {
            const int top = T + Hp + s + 3;
            surface.textOut(2, top, QStringLiteral("min, max:"));
            int longestMin = 0;
            for (double low : mn) longestMin = std::max(longestMin, static_cast<int>(lg(low).size()));
            const int minX = 2 + 9 * s;
            // The column of maxima starts behind the longest minimum: with s = 10 the minima stand
            // at 92, and one of 5 characters puts the maxima at 162.
            const int maxX = minX + s * (longestMin + 2);
            int cc = 0;
            for (int i = 0; i < curves; ++i) {
                cc = nextColour(cc, ColourCycle);
                surface.setFontColour(Graph03Colour(cc));
                const int y = top + i * (s + 2);
                const double low = mn[static_cast<std::size_t>(i)];
                const double high = mx[static_cast<std::size_t>(i)];
                // A negative number moves half a character left to make room for its minus sign,
                // so the digits stay roughly in line.
                surface.textOut(minX - (low < 0.0 ? s / 2 : 0), y, lg(low));
                surface.textOut(maxX - (high < 0.0 ? s / 2 : 0), y, lg(high));
            }
        }
    }

    // 14. Back to the surface's defaults, and show it.
    surface.setPenColour(black);
    surface.setPenStyle(forms::PenStyle::Solid);
    setText(surface, kLabelFont, kLabelSize, false, 0);
    surface.refresh();
    return 0;
}

int Graph03OnImage(forms::Image& image, int ShowErrors, std::span<const double> X, std::span<const double> Y,
                   int BlockLen, int FirstCurve, int LastCurve, int FirstPoint, int LastPoint, double StepX,
                   double StepY, int Labels, int PenWidth, int ColourCycle, int MinMaxNote, int CurveNumbers,
                   const QString& TitleX, int FontX, const QString& TitleY, int FontY, int FontSize,
                   const QString& Title, int Mode, int ScaleMode, int StepNote) {
    const int result = Graph03(image.surface(), ShowErrors, X, Y, BlockLen, FirstCurve, LastCurve, FirstPoint,
                               LastPoint, StepX, StepY, Labels, PenWidth, ColourCycle, MinMaxNote, CurveNumbers,
                               TitleX, FontX, TitleY, FontY, FontSize, Title, Mode, ScaleMode, StepNote);
    // After a failure the image keeps the painter it had before.
    if (result != 0) return result;
    // Copies of what was drawn, as far as the call reads: the arrays are overwritten by the next command.
    const std::size_t points = static_cast<std::size_t>(LastPoint) + 1;
    // One more than the last index read: LastCurve 3, BlockLen 101 and LastPoint 100 give 303 +
    // 101 = 404. Graph03 has already checked that Y is this long.
    const std::size_t values = static_cast<std::size_t>(LastCurve) * BlockLen + points;
    std::vector<double> x(X.begin(), X.begin() + static_cast<std::ptrdiff_t>(points));
    std::vector<double> y(Y.begin(), Y.begin() + static_cast<std::ptrdiff_t>(values));
    const int drob = Drob;
    const double step = dT;
    image.setPainter([=, x = std::move(x), y = std::move(y)](forms::Surface& surface) {
        // Graph03 reads Drob and dT from the working state, which may have changed since the first
        // drawing. The values of that time are lent to it and the present ones put back
        // afterwards.
        const int keptDrob = Drob;
        const double keptStep = dT;
        Drob = drob;
        dT = step;
        Graph03(surface, 0, x, y, BlockLen, FirstCurve, LastCurve, FirstPoint, LastPoint, StepX, StepY, Labels, PenWidth,
                ColourCycle, MinMaxNote, CurveNumbers, TitleX, FontX, TitleY, FontY, FontSize, Title, Mode,
                ScaleMode == 0 ? 3 : ScaleMode, StepNote);  // a redraw leaves the remembered scale alone
        Drob = keptDrob;
        dT = keptStep;
    });
    return 0;
}

void ClearGraph03Image(forms::Image& image) {
    image.setPainter({});
    image.surface().fill(Qt::white);
    image.surface().refresh();
}

}  // namespace kurvola
