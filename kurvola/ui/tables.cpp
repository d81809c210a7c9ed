/*
 * Computes the tables and turns them into lines of text. A function table goes through the shared
 * arrays: the refined grid is put into GrfArg, the curves into consecutive blocks of GrfVal, and
 * the rows are then read from there. The spectrum tables use the same two arrays for frequencies,
 * so building one table overwrites the grid of another. Row formats and headings both follow
 * FmtCodes, and values must be passed in exactly the order in which the row format takes them.
 */
#include "kurvola/ui/tables.h"

#include "kurvola/engine/fourier.h"
#include "kurvola/engine/least_squares.h"
#include "kurvola/engine/spline.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace kurvola {

namespace {

// Indexed by the column code 0..3. Every format is at least 11 characters wide, the width of the
// blank that stands in for an empty cell.
constexpr const char* kCellFormats[] = {"%11.3e", "%11.7f", "%11.5f", "%11.4f"};

bool SeparatorsOn() { return FmtCodes[8] > 0; }

// Passes the element itself, not a copy, so a code out of range is corrected in FmtCodes.
void Cell(std::string& fmt, int column) { TabCellFmt(fmt, FmtCodes[static_cast<std::size_t>(column)]); }

// Formats that the program builds itself, with the values they take.
template <typename... Args>
std::string Printf(const char* fmt, Args... args) {
    std::array<char, 160> small{};
    const int n = std::snprintf(small.data(), small.size(), fmt, args...);
    if (n < 0) return {};
    // snprintf returns the length without the terminating zero, so 159 characters still fit the
    // 160 and 160 do not.
    if (static_cast<std::size_t>(n) < small.size()) return small.data();
    // "%11.4f" of a huge value runs long.
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), fmt, args...);
    big.resize(static_cast<std::size_t>(n));
    return big;
}

// The refined grid of the function tables: `curves` blocks cleared, GrfArg[k] = k*d.
void PrepareGrid(int curves) {
    std::fill_n(GrfVal.begin(), curves * 1010, 0.0);
    // With dT = 0.25 and Drob = 4 the grid step is 0.0625.
    const double d = dT / Drob;
    for (int k = 0; k < kGridSize; ++k) GrfArg[static_cast<std::size_t>(k)] = k * d;
}

// Fills GrfVal by blocks of b values: the approximation at 0, the first derivative or integral at
// b, the second at 2 * b. FunctionTable reads them back at the same offsets.
void SeriesCurves(int kind, int b) {
    FourSer(0);
    if (kind == 1 || kind == 2) FourSerPr1(b);
    if (kind == 2) FourSerPr2(2 * b);
    if (kind == 3 || kind == 4) FourSerInt1(b);
    if (kind == 4) FourSerInt2(2 * b);
}

void SplineCurves(int kind, int b, const Column& y) {
    // Overwrites the shared coefficients SplB, SplC and SplD; the calls below work from them, so
    // the build comes first.
    SplBuild(Ntab, dT, y, SplB, SplC, SplD);
    SplTab(0, y, SplB, SplC, SplD);
    if (kind == 1 || kind == 2) SplTabPr1(b, SplB, SplC, SplD);
    if (kind == 2) SplTabPr2Resplined(2 * b, SplC, SplD);
    if (kind == 3 || kind == 4) SplTabInt(1, b, y, SplB, SplC, SplD);
    // Is given the block of the first integral as well as its own, so it follows the step that
    // fills block b.
    if (kind == 4) SplTabInt2Resplined(b, 2 * b);
}

// Works from CoefMNK alone, so FitPolynomial must have succeeded before.
void PolynomialCurves(int kind, int b) {
    const double d = dT / Drob;
    MnkTab(0, Ns_MNK, d, CoefMNK);
    if (kind == 1 || kind == 2) MnkTabPr1(b, Ns_MNK, d, CoefMNK);
    if (kind == 2) MnkTabPr2(2 * b, Ns_MNK, d, CoefMNK);
    if (kind == 3 || kind == 4) MnkTabInt1(b, Ns_MNK, d, CoefMNK);
    if (kind == 4) MnkTabInt2(2 * b, Ns_MNK, d, CoefMNK);
}

// The least-squares polynomial of the table; false when the degree does not fit the arrays or the
// normal equations are singular.
bool FitPolynomial() {
    if (Ns_MNK < 0 || Ns_MNK > kMaxMnkDegree) return false;
    return MnkFit(Ns_MNK, 0, Ntab, T, F, CoefMNK) == 0;
}

// The frequencies of the harmonics 0..N/2: angular ones into GrfArg, in hertz into GrfVal.
void HarmonicFrequencies() {
    std::fill_n(GrfVal.begin(), 3030, 0.0);
    // For Ntab = 100 and dT = 0.01 the record lasts 1 s, so harmonic 3 lies at 3 Hz. An odd Ntab
    // is halved downwards: 5 gives harmonics 0 to 2.
    for (int i = 0; i <= Ntab / 2; ++i) {
        GrfArg[static_cast<std::size_t>(i)] = i * k2Pi / (Ntab * dT);
        GrfVal[static_cast<std::size_t>(i)] = i / (Ntab * dT);
    }
}

}  // namespace

void TabCellFmt(std::string& fmt, int& code) {
    if (SeparatorsOn()) fmt += " |";
    if (code < 1 || code > 3) code = 0;
    fmt += kCellFormats[code];
}

// With all codes 0 and no separators, kind 1 at a node gives "%4d" and four times "%11.3e":
// argument, function, approximation, derivative. Between nodes the function cell is literal blanks
// and takes no value, so the caller must leave that value out or the later columns would shift.
std::string TabRowFmt(int kind, int node, int more) {
    std::string fmt = "%4d";
    if (kind < 5) {
        Cell(fmt, 0);
        if (node > 0)
            Cell(fmt, 1);
        else
            fmt += SeparatorsOn() ? " |           " : "           ";
        Cell(fmt, 1);
        if (kind == 1 || kind == 2) Cell(fmt, 2);
        if (kind == 2) Cell(fmt, 3);
        if (kind == 3 || kind == 4) Cell(fmt, 6);
        if (kind == 4) Cell(fmt, 7);
        return fmt;
    }
    Cell(fmt, 4);
    Cell(fmt, 5);
    Cell(fmt, 1);
    if (kind == 5) {
        // Harmonic 0 has no second coefficient to show; its row keeps the separator but not the
        // cell.
        if (more > 0)
            Cell(fmt, 1);
        else if (SeparatorsOn())
            fmt += " |";
    } else {
        if (SeparatorsOn()) fmt += " |";
        if (more > 0) fmt += "%10.4f";
    }
    return fmt;
}

std::string TabHeadLine(int kind, int approx) {
    std::string line = "  i ";
    const auto title = [&line](const char* text) {
        if (SeparatorsOn()) line += " |";
        line += text;
    };
    if (kind >= 5) {
        title(" Част.,1/c");
        title(" Част., гц");
        title(kind == 5 ? "     Ai   " : "     Ci   ");
        title(kind == 5 ? "     Bi   " : "   Фазы i ");
        return line;
    }
    // The corrected value is stored in the working state, not just used for this heading.
    if (ArgTitle < 0 || ArgTitle > 1) ArgTitle = 2;
    title(ArgTitle == 0 ? "    t, c  " : ArgTitle == 1 ? "  Fi, рад " : "    Арг.  ");
    // "Psi, рад." and "F" share the plain heading; only a value beyond the designations is put back.
    if (FunTitle < 0 || FunTitle > 3) FunTitle = 2;
    title(FunTitle == 0 ? "     S, м  " : FunTitle == 1 ? "     S, мм " : "      F    ");
    title(approx == kTabSeries ? "      Ряд  " : approx == kTabSpline ? "    Cплaйн " : "    Полином");
    if (kind == 1 || kind == 2) title("  Произв-я 1");
    if (kind == 2) title("  Произв-я 2");
    if (kind == 3 || kind == 4) title("  Интеграл 1");
    if (kind == 4) title("  Интеграл 2");
    return line;
}

std::string FormatTabRow(const std::string& fmt, int number, std::span<const double> values) {
    // Five values are always handed to printf, zeros filling the missing ones. Five is also the
    // longest row: argument, function, approximation and two derivatives or integrals.
    std::array<double, 5> v{};
    std::copy_n(values.begin(), std::min(values.size(), v.size()), v.begin());
    return Printf(fmt.c_str(), number, v[0], v[1], v[2], v[3], v[4]);
}

bool FunctionTable(int kind, int approx, const Column& nodes, TableLines& lines) {
    // Both checks stand before anything is cleared, so that a refusal leaves the lines and the
    // grid as they were.
    if (!GridCurveFits(0)) return false;
    if (approx == kTabPolynomial && !FitPolynomial()) return false;
    const int b = GridBlockLen();
    const int curves = (kind == 2 || kind == 4) ? 3 : 2;
    PrepareGrid(curves);
    if (approx == kTabSeries)
        SeriesCurves(kind, b);
    else if (approx == kTabSpline)
        SplineCurves(kind, b, nodes);
    else
        PolynomialCurves(kind, b);

    lines.clear();
    lines.push_back(TabHeadLine(kind, approx));
    // Number of curves after the approximation: 0 for kind 0, 1 for kinds 1 and 3, 2 for kinds 2
    // and 4.
    const int extra = curves == 3 ? 2 : (kind == 0 ? 0 : 1);
    for (int k = 0; k <= GridLast(); ++k) {
        // Every Drob-th grid point is a table point. With Drob = 4, k = 8 shows F[2], while k = 9
        // has no function value.
        const bool node = k % Drob == 0;
        std::vector<double> values{GrfArg[static_cast<std::size_t>(k)]};
        if (node) values.push_back(F[static_cast<std::size_t>(k / Drob)]);
        for (int j = 0; j <= extra; ++j) values.push_back(GrfVal[static_cast<std::size_t>(j * b + k)]);
        lines.push_back(FormatTabRow(TabRowFmt(kind, node ? 1 : 0, 1), k, values));
    }
    return true;
}

void CoefficientTable(TableLines& lines) {
    HarmonicFrequencies();
    lines.clear();
    lines.push_back(TabHeadLine(5, kTabSeries));
    for (int i = 0; i <= Ntab / 2; ++i) {
        const auto u = static_cast<std::size_t>(i);
        const double values[] = {GrfArg[u], GrfVal[u], FourA[u], FourB[u]};
        // Passing i as `more` drops the second coefficient from row 0, though its value is still
        // in the list.
        lines.push_back(FormatTabRow(TabRowFmt(5, 1, i), i, values));
    }
}

void AmplitudePhaseTable(TableLines& lines) {
    HarmonicFrequencies();
    lines.clear();
    lines.push_back(TabHeadLine(6, kTabSeries));
    for (int i = 0; i <= Ntab / 2; ++i) {
        const auto u = static_cast<std::size_t>(i);
        // The constant term of the series is half of FourA[0], so harmonic 0 does not go through
        // the amplitude formula; its phase is not printed.
        const double amplitude = i > 0 ? HarmonicAmplitude(FourA[u], FourB[u]) : FourA[0] / 2;
        const double phase = i > 0 ? HarmonicPhase(FourA[u], FourB[u]) : 0.0;
        const double values[] = {GrfArg[u], GrfVal[u], amplitude, phase};
        lines.push_back(FormatTabRow(TabRowFmt(6, 1, i), i, values));
    }
}

void SplineParameterTable(bool smoothing, TableLines& lines) {
    for (int i = 0; i <= Ntab; ++i) GrfArg[static_cast<std::size_t>(i)] = i * dT;
    SplBuild(Ntab, dT, smoothing ? Fsgl : F, SplB, SplC, SplD);
    lines.clear();
    lines.push_back(smoothing ? "   i       t          Bsi         Csi         Dsi"
                              : "   i       t           Bi          Ci          Di");
    // Ntab intervals, so there is no row for the last point: Ntab = 10 gives rows 0 to 9.
    for (int i = 0; i < Ntab; ++i) {
        const auto u = static_cast<std::size_t>(i);
        lines.push_back(Printf("%4d. %11.3e %11.3e %11.3e %11.3e", i, i * dT, SplB[u], SplC[u], SplD[u]));
    }
}

bool PolynomialCoefficientTable(TableLines& lines) {
    if (!FitPolynomial()) return false;
    lines.clear();
    lines.push_back("   i  Коэффициенты полинома МНК");
    // A polynomial of degree 3 has four rows, 0 to 3.
    for (int i = 0; i <= Ns_MNK; ++i) lines.push_back(Printf("%4d. %11.3e", i, CoefMNK[static_cast<std::size_t>(i)]));
    return true;
}

}  // namespace kurvola
