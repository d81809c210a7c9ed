/*
 * Carries out the graph commands: each takes its settings from the main window, lays out one to
 * three images, fills blocks of the shared GrfVal with tables of curves and plots them against
 * GrfArg. The subdivision must be taken before the grid, whose spacing is dT / Drob, and
 * coefficients must be computed before the tables made from them. Plotting copies the data into
 * the image, so a block may be overwritten as soon as its graph is drawn. The last function ties
 * the commands to the menu and lets the picture submenu follow the layout drawn.
 */
#include "kurvola/ui/graph_commands.h"

#include "kurvola/engine/fourier.h"
#include "kurvola/engine/least_squares.h"
#include "kurvola/engine/spline.h"
#include "kurvola/engine/working_state.h"
#include "kurvola/ui/axis_titles.h"
#include "kurvola/ui/data_form.h"
#include "kurvola/ui/field_input.h"
#include "kurvola/ui/graph03.h"
#include "kurvola/ui/graph_layouts.h"
#include "kurvola/ui/kurvola_windows.h"
#include "kurvola/ui/main_window.h"
#include "kurvola/ui/spectra.h"
#include "platform/forms/dialogs.h"

#include <algorithm>
#include <functional>
#include <span>

namespace kurvola {

namespace {

constexpr int kLines = 0;    // Graph03 mode: every curve a line
constexpr int kMarkers = 2;  // the first curve (the table) as circles at the nodes

// The grid as one command has prepared it.
struct Grid {
    int b = 0;  // block length of GrfVal
    AxisTitles axes{};
};

// What differs from graph to graph; firstCurve..lastCurve are block numbers in GrfVal, both
// included.
struct GraphSpec {
    forms::Image* image;
    int firstCurve, lastCurve;
    AxisLetter value;
    QString title;
    int mode;
    int colourCycle;
    int stepNote;
};

// A layout without the wanted image is passed over silently.
void Plot(const Grid& g, const GraphSpec& s) {
    if (!s.image) return;
    // The fixed arguments mean: errors shown, points from 0 to the grid's last, no horizontal grid
    // lines and no tick labels, pen width 2, minima and maxima noted, no curve numbers, font size
    // 10. Scale mode 3 fits each graph to its own values and leaves the remembered scale alone.
    Graph03OnImage(*s.image, 1, GrfArg, GrfVal, g.b, s.firstCurve, s.lastCurve, 0, GridLast(), g.axes.stepX, 0, 0,
                   2, s.colourCycle, 1, 0, g.axes.argument.letter, g.axes.argument.font, s.value.letter, s.value.font,
                   10, s.title, s.mode, 3, s.stepNote);
}

AxisLetter Letter(CurveKind kind) { return ValueLetter(kind, DataForm->CB_TitlFun->itemIndex()); }

// An edit without an integer leaves the subdivision as it was.
void TakeDrob() { Drob = EditInt(*Form1->eDrob, Drob); }

// Block length, the grid's arguments, the first two blocks cleared and the table at the nodes in block 0;
// the tick step and the letters. False when the table or the subdivision do not fit the grid.
bool PrepareGrid(Grid& g) {
    // Tested before anything is written, so a refusal leaves the former grid whole.
    if (!GridCurveFits(0)) return false;
    g.b = GridBlockLen();
    const double h = dT / Drob;
    // Later blocks are not cleared and may hold curves of an earlier command, so a command must
    // fill them before it plots them.
    std::fill_n(GrfVal.begin(), 2 * kGridSize, 0.0);
    // Each argument is a product and not a running sum, so rounding errors do not build up along
    // the grid.
    for (int i = 0; i < kGridSize; ++i) GrfArg[i] = i * h;
    // With dT = 0.5 and Drob = 5 the spacing is 0.1, and node 3 lands at index 15, argument 1.5.
    // Between the nodes block 0 stays 0, so it is fit for circles at the nodes but not for a line.
    for (int k = 0; k <= Ntab; ++k) GrfVal[k * Drob] = F[k];
    g.axes = AxisStepAndTitles(dT, DataForm->CB_TitlArg->itemIndex(), DataForm->CB_TitlFun->itemIndex());
    return true;
}

// The image of the second graph: the bottom one of two, the middle one of three.
forms::Image* SecondImage(int layout) { return LayoutImage(layout, layout == 2 ? 2 : 1); }
forms::Image* ThirdImage() { return LayoutImage(3, 2); }

// ---- Fourier series

void StartFourier(int layout) {
    LayoutGraphImages(layout);
    // Must come before PrepareGrid, which divides by Drob and places the nodes by it.
    TakeSeriesSettings();
}

// The top graph: the table and the series.
bool FourierTop(int layout, Grid& g) {
    if (!PrepareGrid(g)) return false;
    FourSer(g.b);
    Plot(g, {LayoutImage(layout, 0), 0, 1, g.axes.function, "Фурье-аппроксимация функции", kMarkers, 0, 1});
    return true;
}

// ---- Splines

const Column& SplineNodes(int kind) { return kind == 1 ? Fsgl : F; }

QString SplineTitle(int kind) {
    return kind == 1 ? QStringLiteral("Аппроксимация функции сглаживающим сплайном")
                     : QStringLiteral("Аппроксимация функции интерполяционным сплайном");
}

// Layout, subdivision, grid and the spline through the nodes of `kind` in block 1.
bool StartSpline(int layout, int kind, Grid& g) {
    LayoutGraphImages(layout);
    TakeDrob();
    if (!PrepareGrid(g)) return false;
    const Column& y = SplineNodes(kind);
    // SplB, SplC and SplD are shared by all spline commands and hold one spline at a time. They
    // keep this one until the next SplBuild, so callers can tabulate its derivatives or integrals
    // without building it again.
    SplBuild(Ntab, dT, y, SplB, SplC, SplD);
    SplTab(g.b, y, SplB, SplC, SplD);
    return true;
}

bool SplineTop(int layout, int kind, Grid& g) {
    if (!StartSpline(layout, kind, g)) return false;
    Plot(g, {LayoutImage(layout, 0), 0, 1, g.axes.function, SplineTitle(kind), kMarkers, 0, 1});
    return true;
}

// ---- Least-squares polynomial

int FitMnk() { return MnkFit(Ns_MNK, 0, Ntab, T, F, CoefMNK); }

QString MnkTitle(const char* text) { return QString::fromUtf8(text).arg(Ns_MNK); }

// ---- Comparisons

bool StartComparison(Grid& g) {
    LayoutGraphImages(1);
    TakeSeriesSettings();
    return PrepareGrid(g);
}

// A singular system leaves the coefficients as they were; the comparison is drawn all the same.
void FitForComparison() {
    if (FitMnk() != 0) forms::dialogs().information("Вырождена матрица полинома MHK.");
}

void PlotComparison(const Grid& g, int lastCurve, AxisLetter value, const QString& title, int mode) {
    // Colour cycling is on because up to five curves share the image: blocks 0 to 4 get colours 1
    // to 5.
    Plot(g, {Form1->Image11, 0, lastCurve, value, title, mode, 1, 1});
}

// The comparison of the derivatives or integrals: the series' curve into block 0, the polynomial's
// into block 1, the interpolating spline's into block 2 and, with a smoothing result, the smoothing
// spline's into block 3.
struct ComparedCurves {
    void (*series)(int blk);
    void (*polynomial)(int blk, int m, double step, std::span<const double> c);
    std::function<void(const Column& nodes, int blk)> spline;  // from the spline through the nodes
    AxisLetter value;
    QString what;  // the title's beginning
};

void DrawComparisonOf(const ComparedCurves& c) {
    Grid g;
    if (!StartComparison(g)) return;
    // This overwrites the table that PrepareGrid put into block 0. The comparison holds computed
    // curves only, hence the line mode for all of them.
    c.series(0);
    FitForComparison();
    c.polynomial(g.b, Ns_MNK, dT / Drob, CoefMNK);
    // Building and tabulating go together, because the second spline replaces the coefficients of
    // the first. The nodes are handed on as well, since the integrals need them besides the
    // coefficients.
    const auto spline = [&](const Column& y, int blk) {
        SplBuild(Ntab, dT, y, SplB, SplC, SplD);
        c.spline(y, blk);
    };
    spline(F, 2 * g.b);
    // Without a smoothing result the plot must end at block 2: block 3 has not been filled by this
    // command.
    const bool smoothing = SglReady > 0;
    if (smoothing) spline(Fsgl, 3 * g.b);
    PlotComparison(g, smoothing ? 3 : 2, c.value,
                   c.what + (smoothing ? QStringLiteral(": Фурье, MHK, интерполяционный и сглаживающий сплайны")
                                       : QStringLiteral(": Фурье, MHK и интерполяционный сплайн")),
                   kLines);
}

}  // namespace

// Edits that hold no integer keep the current numbers, so this step cannot fail. The polynomial's
// number of terms is read here too, because the comparisons use it.
void TakeSeriesSettings() {
    TForm1& w = *Form1;
    SpectrAo = w.CB_SpectrAo->isChecked() ? 1 : 0;
    FreqUnit = w.CoBox_Freq->itemIndex();
    Drob = EditInt(*w.eDrob, Drob);
    Nfur = EditInt(*w.eNfur, Nfur);
    Ns_MNK = EditInt(*w.eNs_MNK, Ns_MNK);
}

void DrawFourier() {
    Grid g;
    StartFourier(1);
    FourierTop(1, g);
}

void DrawFourierP1() {
    Grid g;
    StartFourier(2);
    if (!FourierTop(2, g)) return;
    // The top image has its own copy of the table, so block 0 is free for the derivative.
    FourSerPr1(0);
    Plot(g, {SecondImage(2), 0, 0, Letter(CurveKind::Derivative1), "1-я производная", kLines, 0, 0});
}

void DrawFourierP12() {
    Grid g;
    StartFourier(3);
    if (!FourierTop(3, g)) return;
    FourSerPr1(0);
    Plot(g, {SecondImage(3), 0, 0, Letter(CurveKind::Derivative1), "1-я производная", kLines, 0, 0});
    // Block 0 is used once more, which is why the first derivative has to be plotted before this
    // call.
    FourSerPr2(0);
    Plot(g, {ThirdImage(), 0, 0, Letter(CurveKind::Derivative2), "2-я производная", kLines, 0, 0});
}

// False means only that the integration constants were refused. A grid that does not fit still
// gives true, because the layout has changed and the submenu has to follow it.
bool DrawFourierIntegrals(int order) {
    const int layout = order == 2 ? 3 : 2;
    StartFourier(layout);
    // Read before any curve is computed; by now the images are already laid out, so a refusal
    // leaves the new layout without new graphs.
    if (Form1->ReadIntConstants() != 0) return false;
    CI_MNK = Form1->CB_CI_MNK->isChecked() ? 1 : 0;
    Grid g;
    if (!FourierTop(layout, g)) return true;
    const AxisLetter letter = Letter(CurveKind::FourierIntegral);
    FourSerInt1(0);
    Plot(g, {SecondImage(layout), 0, 0, letter, "1-й интеграл", kLines, 0, 0});
    if (order == 2) {
        FourSerInt2(0);
        Plot(g, {ThirdImage(), 0, 0, letter, "2-й интеграл", kLines, 0, 0});
    }
    return true;
}

void DrawSpline(int kind) {
    Grid g;
    if (!StartSpline(1, kind, g)) return;
    int lastCurve = 1;
    if (kind == 1) {
        const forms::Reply reply =
            forms::dialogs().confirm("Коридор сглаживания изображать ?", forms::Buttons::YesNoCancel);
        // Cancel stops after the layout and the tables are made but before anything is plotted.
        if (reply == forms::Reply::Cancel) return;
        if (reply == forms::Reply::Yes) {
            // The corridor's borders become splines of their own in blocks 2 and 3. The smoothing
            // spline already stands in block 1, so losing its coefficients here does no harm.
            SplBuild(Ntab, dT, Fmax, SplB, SplC, SplD);
            SplTab(2 * g.b, Fmax, SplB, SplC, SplD);
            SplBuild(Ntab, dT, Fmin, SplB, SplC, SplD);
            SplTab(3 * g.b, Fmin, SplB, SplC, SplD);
            lastCurve = 3;
        }
    }
    // The smoothing spline is drawn in cycled colours with or without its corridor, the
    // interpolating one in black.
    Plot(g, {Form1->Image11, 0, lastCurve, g.axes.function, SplineTitle(kind), kMarkers, kind == 1 ? 1 : 0, 1});
}

void DrawSplineP1(int kind) {
    Grid g;
    if (!SplineTop(2, kind, g)) return;
    // Works on the coefficients that SplineTop has just built, and reuses block 0 after its graph
    // is drawn.
    SplTabPr1(0, SplB, SplC, SplD);
    Plot(g, {SecondImage(2), 0, 0, Letter(CurveKind::Derivative1), "1-я производная", kLines, 0, 0});
}

void DrawSplineP12(int kind) {
    Grid g;
    if (!SplineTop(3, kind, g)) return;
    SplTabPr1(0, SplB, SplC, SplD);
    Plot(g, {SecondImage(3), 0, 0, Letter(CurveKind::Derivative1), "1-я производная", kLines, 0, 0});
    SplTabPr2Resplined(0, SplC, SplD);
    Plot(g, {ThirdImage(), 0, 0, Letter(CurveKind::Derivative2), "2-я производная", kLines, 0, 0});
}

void DrawSplineI1(int kind) {
    Grid g;
    if (!SplineTop(2, kind, g)) return;
    // The integral goes into block 2, past the table and the spline, and is plotted alone as curve
    // 2..2.
    SplTabInt(1, 2 * g.b, SplineNodes(kind), SplB, SplC, SplD);
    Plot(g, {SecondImage(2), 2, 2, Letter(CurveKind::SplineIntegral), "1-й интеграл", kLines, 0, 0});
}

void DrawSplineI12(int kind) {
    Grid g;
    if (!SplineTop(3, kind, g)) return;
    const AxisLetter letter = Letter(CurveKind::SplineIntegral);
    SplTabInt(1, 2 * g.b, SplineNodes(kind), SplB, SplC, SplD);
    Plot(g, {SecondImage(3), 2, 2, letter, "1-й интеграл", kLines, 0, 0});
    // The second integral is made from the first one's values in block 2, so it depends on the
    // SplTabInt call above, and goes into block 3.
    SplTabInt2Resplined(2 * g.b, 3 * g.b);
    Plot(g, {ThirdImage(), 3, 3, letter, "2-й интеграл", kLines, 0, 0});
}

// `set` chooses the graphs: 0 the function alone, 1 with the first derivative, 2 with both
// derivatives, 3 with the first integral, 4 with both integrals. `report` 1 adds a message after a
// successful fit.
void DrawMnk(int set, int report) {
    if (set < 0 || set > 4) return;
    static constexpr int kLayouts[5] = {1, 2, 3, 2, 3};
    const int layout = kLayouts[set];
    LayoutGraphImages(layout);
    TForm1& w = *Form1;
    // Unlike the comparisons, which fall back on the current number, this command refuses a bad
    // entry and stops. The images have been laid out by then.
    if (!ReadIntField(*w.eNs_MNK, "Ошибка в значении числа членов ряда МНК.", Ns_MNK)) return;
    // A singular system ends the command here, whereas a comparison goes on with the coefficients
    // it had.
    if (FitMnk() != 0) {
        forms::dialogs().information("Не выполнено. Вырождена матрица.");
        return;
    }
    if (report == 1)
        forms::dialogs().information(QStringLiteral("Выполнено.\nВычислены коэффициенты для %1 членов ряда.").arg(Ns_MNK));
    // The fit uses only the nodes, so the subdivision is needed no earlier than for the grid.
    TakeDrob();
    Grid g;
    if (!PrepareGrid(g)) return;
    const double step = dT / Drob;
    MnkTab(g.b, Ns_MNK, step, CoefMNK);
    // The polynomial's graphs all carry the function's letter.
    const AxisLetter letter = g.axes.function;
    Plot(g, {LayoutImage(layout, 0), 0, 1, letter, MnkTitle("MHK-aппроксимация функции полиномом степени %1"),
             kMarkers, 0, 1});
    if (set == 0) return;
    const bool derivatives = set <= 2;
    if (derivatives) {
        // Blocks 0 and 1 keep the table and the polynomial; the further curves take blocks 2 and
        // 3, each plotted as a single curve.
        MnkTabPr1(2 * g.b, Ns_MNK, step, CoefMNK);
        Plot(g, {SecondImage(layout), 2, 2, letter,
                 MnkTitle("1-я производная при MHK-аппроксимации полиномом степени %1"), kLines, 0, 1});
    } else {
        MnkTabInt1(2 * g.b, Ns_MNK, step, CoefMNK);
        Plot(g, {SecondImage(layout), 2, 2, letter,
                 MnkTitle("1-й интеграл при MHK-аппроксимации полиномом степени %1"), kLines, 0, 1});
    }
    // Only sets 2 and 4 have a third image.
    if (layout != 3) return;
    if (derivatives) {
        MnkTabPr2(3 * g.b, Ns_MNK, step, CoefMNK);
        Plot(g, {ThirdImage(), 3, 3, letter, MnkTitle("2-я производная при MHK-аппроксимации полиномом степени %1"),
                 kLines, 0, 1});
    } else {
        MnkTabInt2(3 * g.b, Ns_MNK, step, CoefMNK);
        Plot(g, {ThirdImage(), 3, 3, letter, MnkTitle("2-й интеграл при MHK-аппроксимации полиномом степени %1"),
                 kLines, 0, 1});
    }
}

void DrawCompareFunc() {
    Grid g;
    if (!StartComparison(g)) return;
    const double step = dT / Drob;
    // Here block 0 keeps the table, shown as circles, and the curves follow it: series in 1,
    // polynomial in 2, interpolating spline in 3 and, when there is one, smoothing spline in 4.
    FourSer(g.b);
    FitForComparison();
    MnkTab(2 * g.b, Ns_MNK, step, CoefMNK);
    SplBuild(Ntab, dT, F, SplB, SplC, SplD);
    SplTab(3 * g.b, F, SplB, SplC, SplD);
    const bool smoothing = SglReady >= 1;
    if (smoothing) {
        // Replaces the coefficients of the interpolating spline, which is already tabulated in
        // block 3.
        SplBuild(Ntab, dT, Fsgl, SplB, SplC, SplD);
        SplTab(4 * g.b, Fsgl, SplB, SplC, SplD);
    }
    PlotComparison(g, smoothing ? 4 : 3, g.axes.function,
                   smoothing ? QStringLiteral("Аппроксимация: Фурье, MHK интерполяционный и сглаживающий сплайны")
                             : QStringLiteral("Аппроксимация: Фурье, MHK и интерполяционный сплайн"),
                   kMarkers);
}

void DrawCompareDeriv(int order) {
    // Any order other than 1 is taken as the second.
    if (order == 1)
        DrawComparisonOf({FourSerPr1, MnkTabPr1, [](const Column&, int blk) { SplTabPr1(blk, SplB, SplC, SplD); },
                          Letter(CurveKind::Derivative1), "1-я производная"});
    else
        DrawComparisonOf({FourSerPr2, MnkTabPr2, [](const Column&, int blk) { SplTabPr2Resplined(blk, SplC, SplD); },
                          Letter(CurveKind::Derivative2), "2-я производная"});
}

void DrawCompareInt(int order) {
    // The letter is fixed here and does not follow the titles chosen in the data window.
    const AxisLetter letter{"I", kFontTimesNewRoman};
    if (order == 1)
        DrawComparisonOf({FourSerInt1, MnkTabInt1,
                          [](const Column& y, int blk) { SplTabInt(1, blk, y, SplB, SplC, SplD); }, letter,
                          "1-й интеграл"});
    else
        DrawComparisonOf({FourSerInt2, MnkTabInt2,
                          [](const Column& y, int blk) {
                              SplTabInt(1, blk, y, SplB, SplC, SplD);
                              // Source and target are the same block, so the second integral
                              // replaces the first. The neighbouring blocks belong to the other
                              // curves and leave no room for an intermediate result.
                              SplTabInt2Resplined(blk, blk);
                          },
                          letter, "2-й интеграл"});
}

// Form1 and its menu items must exist before this is called.
void ConnectGraphCommands() {
    TForm1& w = *Form1;
    // A resized window places its graphs and table again; each graph draws itself at its new size.
    w.onResize([] {
        PlaceGraphImages();
        PlaceTableView();
    });
    // A command draws its layout, then the picture submenu follows it.
    const auto command = [](int layout, forms::Handler draw) -> forms::Handler {
        // Layout and command are captured by value because the handler runs long after this
        // function has returned. The submenu is set even when the command gave up early, since
        // `draw` reports nothing back.
        return [layout, draw = std::move(draw)] {
            draw();
            SetPictureCommands(layout);
        };
    };
    const auto connect = [&](forms::MenuItem* item, int layout, forms::Handler draw) {
        item->setOnClick(command(layout, std::move(draw)));
    };
    // These three are kept by name because the combined command at the end runs them again.
    const forms::Handler fourier = command(1, DrawFourier);
    const forms::Handler fourierP1 = command(2, DrawFourierP1);
    const forms::Handler fourierP12 = command(3, DrawFourierP12);
    w.M_Grf_Func->setOnClick(fourier);
    w.M_Grf_F_P1->setOnClick(fourierP1);
    w.M_Grf_F_P12->setOnClick(fourierP12);
    // A bad integration constant leaves the picture submenu as it was.
    w.M_Grf_F_I1->setOnClick([] {
        if (DrawFourierIntegrals(1)) SetPictureCommands(2);
    });
    w.M_Grf_F_I12->setOnClick([] {
        if (DrawFourierIntegrals(2)) SetPictureCommands(3);
    });
    connect(w.M_Grf_ASpectr, 1, DrawAmplSpectrum);
    connect(w.M_Grf_PhSpectr, 1, DrawPhaseSpectrum);
    connect(w.M_Grf_APhSpectr, 2, DrawBothSpectra);

    // Connects the five commands of one spline kind, so both kinds share the same layouts: one
    // image for the function, two with one more curve, three with two more.
    const auto splines = [&](int kind, forms::MenuItem* func, forms::MenuItem* p1, forms::MenuItem* p12,
                             forms::MenuItem* i1, forms::MenuItem* i12) {
        connect(func, 1, [kind] { DrawSpline(kind); });
        connect(p1, 2, [kind] { DrawSplineP1(kind); });
        connect(p12, 3, [kind] { DrawSplineP12(kind); });
        connect(i1, 2, [kind] { DrawSplineI1(kind); });
        connect(i12, 3, [kind] { DrawSplineI12(kind); });
    };
    splines(0, w.M_Grf_Func_InSp, w.M_Grf_F_P1_InSp, w.M_Grf_F_P12_InSp, w.M_Grf_F_I1_InSp, w.M_Grf_F_I12_InSp);
    splines(1, w.M_Grf_Func_SgSp, w.M_Grf_F_P1_SgSp, w.M_Grf_F_P12_SgSp, w.M_Grf_F_I1_SgSp, w.M_Grf_F_I12_SgSp);

    connect(w.M_Grf_Func_MHK, 1, [] { DrawMnk(0, 0); });
    connect(w.M_Grf_Func_1pr_MHK, 2, [] { DrawMnk(1, 0); });
    connect(w.M_Grf_Func_12pr_MHK, 3, [] { DrawMnk(2, 0); });
    connect(w.M_Grf_Func_1int_MHK, 2, [] { DrawMnk(3, 0); });
    connect(w.M_Grf_Func_12int_MHK, 3, [] { DrawMnk(4, 0); });

    // All comparisons use the single-image layout. Order 2 shows the second derivatives or second
    // integrals alone, without the first ones.
    connect(w.M_Grf_Func_Srav, 1, DrawCompareFunc);
    connect(w.M_Grf_F_P1_Srav, 1, [] { DrawCompareDeriv(1); });
    connect(w.M_Grf_F_P12_Srav, 1, [] { DrawCompareDeriv(2); });
    connect(w.M_Grf_F_I1_Srav, 1, [] { DrawCompareInt(1); });
    connect(w.M_Grf_F_I12_Srav, 1, [] { DrawCompareInt(2); });

    w.setGraphCommands({
        // All three layouts filled, the one-graph approximation left on view.
        [=] {
            // The order matters: the last call decides which layout stays on view, so the first
            // command is repeated at the end.
            fourier();
            fourierP1();
            fourierP12();
            fourier();
        },
        command(1, [] { DrawSpline(1); }),
        command(1, [] { DrawMnk(0, 1); }),
    });
}

}  // namespace kurvola
