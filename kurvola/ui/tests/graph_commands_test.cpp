// The graph and spectrum commands of the main window, offscreen: each graph is compared with the one the
// plotter draws from curves computed by direct engine calls.
#include "kurvola/engine/fourier.h"
#include "kurvola/engine/least_squares.h"
#include "kurvola/engine/spline.h"
#include "kurvola/engine/working_state.h"
#include "kurvola/ui/axis_titles.h"
#include "kurvola/ui/data_form.h"
#include "kurvola/ui/field_input.h"
#include "kurvola/ui/graph03.h"
#include "kurvola/ui/graph_commands.h"
#include "kurvola/ui/graph_layouts.h"
#include "kurvola/ui/kurvola_windows.h"
#include "kurvola/ui/main_window.h"
#include "kurvola/ui/sglag_form.h"
#include "kurvola/ui/spectra.h"
#include "platform/forms/scripted_dialogs.h"

#include <QDir>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the global
// namespace beside QString, outside kurvola. It makes a failed comparison show the text as UTF-8
// in quotes.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace kurvola {
namespace {

using forms::Reply;

// Creates the output folder before building the path, since QImage::save does not create missing
// folders. mkpath also succeeds when the folder is already there.
QString OutputPath(const QString& name) {
    QDir().mkpath(TEST_OUTPUT_DIR);
    return QStringLiteral(TEST_OUTPUT_DIR "/") + name;
}

// Counts the distinct pixel values. A surface filled with one colour gives 1, so the tests take a
// result above 1 as proof that something was drawn.
int Colours(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

// Looks for an exact match, so a blended shade along the edge of a line does not count as the
// colour itself.
bool HasColour(const QImage& image, const QColor& colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) return true;
    return false;
}

// What one graph of a command should show: the curves `first`..`last` after `fill` has put them on a
// freshly prepared grid by direct engine calls, and the plotter arguments that vary between graphs.
struct Expected {
    int position;  // 0 top, 1 middle, 2 bottom (LayoutImage)
    // Receives b, the length of one curve's block in GrfVal, so curve k begins at k * b. It runs
    // after the table values have been put into block 0 and may overwrite them.
    std::function<void(int b)> fill;
    // Curve numbers, both inclusive. 0, 1 plots the table points with one approximation, while 2,
    // 2 plots only the curve that starts at 2 * b.
    int first, last;
    AxisLetter value;
    QString title;
    int mode, colourCycle, stepNote;
};

// Draws the reference picture from the working state (Ntab, dT, Drob, F, ArgTitle, FunTitle) and
// overwrites the shared GrfArg and GrfVal. A caller must therefore fetch the image a command drew,
// and check any grid values, before calling this.
QImage ExpectedImage(const forms::Image& image, const Expected& e) {
    // One block has room for nodes 0 to 100 with Drob points per interval. With Drob = 3, b is 303
    // and the curves begin at 0, 303, 606 and 909, whatever the length of the table.
    const int b = 101 * Drob;
    // 2020 values are two blocks at Drob = 10. Later blocks are not cleared, so a fill that plots
    // curves beyond this stretch must write every point it shows.
    std::fill_n(GrfVal.begin(), 2020, 0.0);
    for (int i = 0; i < 1010; ++i) GrfArg[i] = i * (dT / Drob);
    // Curve 0 holds the table itself, a value at every Drob-th point and zeros between: with Drob
    // = 3, F[1] goes to index 3 and F[24] to index 72, the last index plotted.
    for (int k = 0; k <= Ntab; ++k) GrfVal[k * Drob] = F[k];
    e.fill(b);
    const AxisTitles axes = AxisStepAndTitles(dT, ArgTitle, FunTitle);
    // The plotter's scales depend on the size of the surface, so the reference is drawn at exactly
    // the size of the image under test.
    forms::Surface s(image.width(), image.height());
    EXPECT_EQ(Graph03(s, 1, GrfArg, GrfVal, b, e.first, e.last, 0, Ntab * Drob, axes.stepX, 0, 0, 2, e.colourCycle,
                      1, 0, axes.argument.letter, axes.argument.font, e.value.letter, e.value.font, 10, e.title,
                      e.mode, 3, e.stepNote),
              0);
    return s.image();
}

// Both images are brought to one pixel format first, so a difference in storage format or alpha
// alone does not count. Images of different size are never the same.
bool SameImage(const QImage& a, const QImage& b) {
    return a.size() == b.size() && a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// Runs `body` each time a form enters its modal loop; the body must end it.
class WhenModal {
public:
    // The hook is one static slot of Form, not a stack. The destructor empties it instead of
    // restoring an earlier one, so two WhenModal objects must not be nested.
    explicit WhenModal(std::function<void(forms::Form&)> body) { forms::Form::setModalHook(std::move(body)); }
    ~WhenModal() { forms::Form::setModalHook({}); }
};

// Fixture that owns the windows and answers their dialogs from a script. The engine's working
// state is global and is not reset between tests, so each test sets the table and flags it relies
// on, mostly through SeriesOf.
class GraphsTest : public ::testing::Test {
protected:
    void SetUp() override {
        windows = std::make_unique<KurvolaWindows>();
        Form1->show();  // filling the work area at its first show
        // Must follow show(), whose first call would replace the size. A fixed size keeps the
        // image sizes in these tests independent of the screen.
        Form1->resize(1280, 900);
    }
    void TearDown() override {
        // Checked after every test, so a dialog problem noted by the script fails the test even if
        // its body never looks at the script.
        EXPECT_TRUE(script.problems().isEmpty()) << script.problems().join("; ").toStdString();
        windows.reset();
    }

    // A table as the editor would have accepted it, then the series command; its message is dropped.
    void SeriesOf(int n, double step, const std::function<double(int)>& f, int drob = 1) {
        // n counts intervals, not points: SeriesOf(24, 0.1, ...) fills the 25 nodes 0 to 24, with
        // arguments from 0 to 2.4.
        Ntab = n;
        dT = step;
        for (int i = 0; i <= n; ++i) {
            T[i] = i * step;
            F[i] = f(i);
            // The corridor limits lie 0.5 above and below the table, far enough from the curve for
            // their lines to be told apart in the pictures.
            Fmax[i] = F[i] + 0.5;
            Fmin[i] = F[i] - 0.5;
        }
        Form1->UD_Nfur->setRange(0, n / 2);
        // Half the interval count is the highest number of harmonics the range allows: 12 for n =
        // 24, and 20 for n = 41 because the division drops the remainder.
        Form1->UD_Nfur->setPosition(n / 2);
        Form1->UD_Ns_MNK->setRange(0, n);
        // The polynomial setting also becomes n / 2. This is where the degree 12 in the expected
        // titles and in the MnkTab calls for a table of 24 comes from.
        Form1->UD_Ns_MNK->setPosition(n / 2);
        Form1->UD_Drob->setPosition(drob);
        for (QWidget* edit : std::initializer_list<QWidget*>{Form1->eNfur, Form1->eNs_MNK}) edit->setEnabled(true);
        // Calls the handler directly instead of clicking the menu item. It also leaves the Fourier
        // graph in Image11, which several tests keep as their "before" picture.
        Form1->M_SeriesClick();
        script.clear();
    }
    // Sets the working state and the combo boxes together, so that both agree whichever of them a
    // command reads.
    static void Designations(int arg, int fun) {
        ArgTitle = arg;
        FunTitle = fun;
        DataForm->CB_TitlArg->setItemIndex(arg);
        DataForm->CB_TitlFun->setItemIndex(fun);
    }
    // Goes through all three layouts, not just the wanted one, so an image left visible from
    // another layout fails too. LayoutImage returns null for positions a layout does not use, and
    // those are skipped.
    static void ExpectLayout(int layout) {
        for (int l = 1; l <= 3; ++l)
            for (int p = 0; p < 3; ++p)
                if (forms::Image* image = LayoutImage(l, p)) {
                    EXPECT_EQ(image->isVisible(), l == layout) << "layout " << l << " image " << p;
                }
    }
    // Checks GraphsShown and the picture submenu, which may differ from the layout on view: a
    // command that stops at a bad integration constant switches the images but leaves these at the
    // last graph drawn.
    static void ExpectPictureCommands(int layout) {
        EXPECT_EQ(GraphsShown, layout);
        EXPECT_TRUE(Form1->M_Grf_to_BMP->enabled());
        EXPECT_EQ(Form1->M_upGrf_to_BMP->caption(), layout == 1 ? "Вывести ..." : "Верхний ...");
        EXPECT_EQ(Form1->M_midlGrf_to_BMP->visible(), layout == 3);
        EXPECT_EQ(Form1->M_downGrf_to_BMP->visible(), layout >= 2);
    }

    // Declared before `use`, which refers to it: members are built in this order and destroyed in
    // reverse, so the script outlives the service that hands dialogs to it. The windows are
    // created later still, in SetUp.
    forms::ScriptedDialogs script;
    forms::ScopedDialogService use{script};
    std::unique_ptr<KurvolaWindows> windows;
};

// An oscillation on a rising line, with values of both signs. Its ends differ, -1.5 at i = 0
// against about 3.9 at i = 24, so it does not close into a period.
double Wave(int i) { return 2 * std::sin(i * 0.7) + 0.3 * i - 1.5; }

TEST_F(GraphsTest, SeriesOfAFixtureFileShowsItsMessageAndLeavesTheFourierApproximationOnView) {
    const QString path = QStringLiteral(TEST_DATA_DIR "/series24.fou");
    // The file choice has to be queued before M_OpenData is clicked, because the dialog is
    // answered while the click is still running.
    script.chooseFile(path);
    {
        // Leaves the data form as soon as it turns modal. Without this the click on M_OpenData
        // would not return.
        WhenModal hook([](forms::Form& form) {
            ASSERT_EQ(&form, DataForm);
            DataForm->M_Data_Exit->click();
        });
        ASSERT_TRUE(Form1->M_OpenData->click());
    }
    ASSERT_TRUE(Form1->M_Series->enabled());
    // Drops whatever the loading reported, so that the next check sees the message of the series
    // command alone.
    script.clear();
    ASSERT_TRUE(Form1->M_Series->click());
    EXPECT_EQ(script.texts(), QStringList{"Выполнено. Вычислены коэффициенты ряда Фурье,\nпараметры интерполяционного "
                                          "сплайна\nи коэффициенты полинома МНК для текущего числа членов ряда."});
    ExpectLayout(1);
    ExpectPictureCommands(1);
    // The three-graph layout was filled on the way.
    EXPECT_GT(Colours(Form1->Image3->surface().image()), 1);
    // Taken before ExpectedImage runs. The reference uses the table just loaded, since the command
    // and the direct calls share one working state.
    const QImage shown = Form1->Image11->surface().image();
    EXPECT_TRUE(SameImage(shown, ExpectedImage(*Form1->Image11, {0, [](int b) { FourSer(b); }, 0, 1,
                                                                 ValueLetter(CurveKind::Function, 0),
                                                                 "Фурье-аппроксимация функции", 2, 0, 1})));
}

// Every graph command against direct engine calls, with a subdivision of 3 and the designations "Fi, рад."
// and "Psi, рад.", whose letters tell every curve kind apart.
TEST_F(GraphsTest, EveryGraphEqualsThePlotOfDirectEngineCalls) {
    Designations(1, 2);
    // With 24 intervals in 3 parts each, a block is 303 long, the last plotted index is 72 and the
    // grid step is 0.1 / 3.
    SeriesOf(24, 0.1, Wave, 3);
    Fsgl = F;
    // Made clearly different from F, so a command that plots the interpolating spline in place of
    // the smoothing one cannot match the expected picture.
    for (int i = 0; i <= Ntab; ++i) Fsgl[i] = 0.8 * F[i] + 0.1;
    SglReady = 1;
    for (forms::MenuItem* m : {Form1->N15, Form1->N16}) m->setEnabled(true);
    // The edits use a decimal comma. The check at the end of the test expects 0.5 in CI1 and -1 in
    // CI2.
    Form1->eCI1->setText("0,5");
    Form1->eCI2->setText("-1");

    const auto letter = [](CurveKind kind) { return ValueLetter(kind, 2); };
    const AxisLetter fn = letter(CurveKind::Function), d1 = letter(CurveKind::Derivative1),
                     d2 = letter(CurveKind::Derivative2), fi = letter(CurveKind::FourierIntegral),
                     si = letter(CurveKind::SplineIntegral);
    // Both splines share the coefficient columns SplB, SplC and SplD, so a fill must rebuild them
    // for its own y right before tabulating. Tabulating after a build for another column would
    // plot a mixture of the two.
    const auto spline = [](const Column& y) { SplBuild(Ntab, dT, y, SplB, SplC, SplD); };
    // ASSERT_EQ only returns from this lambda. After a failed fit the calling fill still
    // tabulates, but the test is already marked as failed.
    const auto fit = [] { ASSERT_EQ(MnkFit(Ns_MNK, 0, Ntab, T, F, CoefMNK), 0); };
    const double h = 0.1 / 3;
    const QString inSpl = "Аппроксимация функции интерполяционным сплайном";
    const QString sgSpl = "Аппроксимация функции сглаживающим сплайном";
    const Expected fourierTop{0, [](int b) { FourSer(b); }, 0, 1, fn, "Фурье-аппроксимация функции", 2, 0, 1};
    // The returned function outlives this call, so it keeps a copy of `spline` and refers only to
    // y. The arguments passed are the global columns F and Fsgl, which stay in place.
    const auto splineTop = [&](const Column& y, const QString& title) {
        return Expected{0, [&y, spline](int b) { spline(y); SplTab(b, y, SplB, SplC, SplD); }, 0, 1, fn, title, 2, 0,
                        1};
    };
    const auto mnkTop = [&] {
        return Expected{0, [fit, h](int b) { fit(); MnkTab(b, 12, h, CoefMNK); }, 0, 1, fn,
                        "MHK-aппроксимация функции полиномом степени 12", 2, 0, 1};
    };
    const auto splineSecondDerivative = [spline](const Column& y, int blk) {
        spline(y);
        SplTabPr2Resplined(blk, SplC, SplD);
    };
    // Puts the first integral into blk1 and, unless blk2 is negative, derives the second from it
    // into blk2. With blk1 equal to blk2 the second integral replaces the first, which the
    // comparison of second integrals uses to keep one block per curve.
    const auto splineIntegrals = [spline](const Column& y, int blk1, int blk2) {
        spline(y);
        SplTabInt(1, blk1, y, SplB, SplC, SplD);
        if (blk2 >= 0) SplTabInt2Resplined(blk1, blk2);
    };

    struct Case {
        const char* name;
        forms::MenuItem* item;
        int layout;
        // Replies to the command's questions in the order they are asked, empty for a command that
        // asks nothing.
        std::vector<Reply> answers;
        std::vector<Expected> graphs;
    };
    // The order of entries matters. The Fourier integrals come before the other integrals because
    // they load CI1 and CI2 from the edits, and the later commands and the direct engine calls
    // then work with those values. In the fills, a graph with first and last both 0 has its
    // derivative or integral written over the table points in block 0.
    const std::vector<Case> cases = {
        {"Fourier", Form1->M_Grf_Func, 1, {}, {fourierTop}},
        {"Fourier P1", Form1->M_Grf_F_P1, 2, {}, {fourierTop, {2, [](int) { FourSerPr1(0); }, 0, 0, d1, "1-я производная", 0, 0, 0}}},
        {"Fourier P12", Form1->M_Grf_F_P12, 3, {},
         {fourierTop, {1, [](int) { FourSerPr1(0); }, 0, 0, d1, "1-я производная", 0, 0, 0},
          {2, [](int) { FourSerPr2(0); }, 0, 0, d2, "2-я производная", 0, 0, 0}}},
        {"Fourier I1", Form1->M_Grf_F_I1, 2, {}, {fourierTop, {2, [](int) { FourSerInt1(0); }, 0, 0, fi, "1-й интеграл", 0, 0, 0}}},
        {"Fourier I12", Form1->M_Grf_F_I12, 3, {},
         {fourierTop, {1, [](int) { FourSerInt1(0); }, 0, 0, fi, "1-й интеграл", 0, 0, 0},
          {2, [](int) { FourSerInt2(0); }, 0, 0, fi, "2-й интеграл", 0, 0, 0}}},
        {"interpolating spline", Form1->M_Grf_Func_InSp, 1, {}, {splineTop(F, inSpl)}},
        {"smoothing spline with corridor", Form1->M_Grf_Func_SgSp, 1, {Reply::Yes},
         {{0, [&](int b) {
               // Four curves share this graph: the table points in block 0, the smoothing spline
               // at 303, the upper limit at 606 and the lower limit at 909. Each limit is drawn as
               // a spline through its own column.
               spline(Fsgl);
               SplTab(b, Fsgl, SplB, SplC, SplD);
               spline(Fmax);
               SplTab(2 * b, Fmax, SplB, SplC, SplD);
               spline(Fmin);
               SplTab(3 * b, Fmin, SplB, SplC, SplD);
           }, 0, 3, fn, sgSpl, 2, 1, 1}}},
        {"smoothing spline without corridor", Form1->M_Grf_Func_SgSp, 1, {Reply::No},
         {{0, [&](int b) { spline(Fsgl); SplTab(b, Fsgl, SplB, SplC, SplD); }, 0, 1, fn, sgSpl, 2, 1, 1}}},
        {"spline P1", Form1->M_Grf_F_P1_InSp, 2, {},
         {splineTop(F, inSpl), {2, [&](int) { spline(F); SplTabPr1(0, SplB, SplC, SplD); }, 0, 0, d1, "1-я производная", 0, 0, 0}}},
        {"smoothing spline P12", Form1->M_Grf_F_P12_SgSp, 3, {},
         {splineTop(Fsgl, sgSpl),
          {1, [&](int) { spline(Fsgl); SplTabPr1(0, SplB, SplC, SplD); }, 0, 0, d1, "1-я производная", 0, 0, 0},
          {2, [&](int) { splineSecondDerivative(Fsgl, 0); }, 0, 0, d2, "2-я производная", 0, 0, 0}}},
        {"spline I1", Form1->M_Grf_F_I1_InSp, 2, {},
         {splineTop(F, inSpl), {2, [&](int b) { splineIntegrals(F, 2 * b, -1); }, 2, 2, si, "1-й интеграл", 0, 0, 0}}},
        {"smoothing spline I12", Form1->M_Grf_F_I12_SgSp, 3, {},
         {splineTop(Fsgl, sgSpl),
          {1, [&](int b) { splineIntegrals(Fsgl, 2 * b, -1); }, 2, 2, si, "1-й интеграл", 0, 0, 0},
          {2, [&](int b) { splineIntegrals(Fsgl, 2 * b, 3 * b); }, 3, 3, si, "2-й интеграл", 0, 0, 0}}},
        {"polynomial", Form1->M_Grf_Func_MHK, 1, {}, {mnkTop()}},
        {"polynomial P12", Form1->M_Grf_Func_12pr_MHK, 3, {},
         {mnkTop(),
          {1, [&](int b) { fit(); MnkTabPr1(2 * b, 12, h, CoefMNK); }, 2, 2, fn,
           "1-я производная при MHK-аппроксимации полиномом степени 12", 0, 0, 1},
          {2, [&](int b) { fit(); MnkTabPr2(3 * b, 12, h, CoefMNK); }, 3, 3, fn,
           "2-я производная при MHK-аппроксимации полиномом степени 12", 0, 0, 1}}},
        {"polynomial I1", Form1->M_Grf_Func_1int_MHK, 2, {},
         {mnkTop(), {2, [&](int b) { fit(); MnkTabInt1(2 * b, 12, h, CoefMNK); }, 2, 2, fn,
                     "1-й интеграл при MHK-аппроксимации полиномом степени 12", 0, 0, 1}}},
        {"polynomial I12", Form1->M_Grf_Func_12int_MHK, 3, {},
         {mnkTop(),
          {1, [&](int b) { fit(); MnkTabInt1(2 * b, 12, h, CoefMNK); }, 2, 2, fn,
           "1-й интеграл при MHK-аппроксимации полиномом степени 12", 0, 0, 1},
          {2, [&](int b) { fit(); MnkTabInt2(3 * b, 12, h, CoefMNK); }, 3, 3, fn,
           "2-й интеграл при MHK-аппроксимации полиномом степени 12", 0, 0, 1}}},
        {"compare functions", Form1->M_Grf_Func_Srav, 1, {},
         {{0, [&](int b) {
               // Table points in block 0, then Fourier, polynomial, interpolating spline and
               // smoothing spline in blocks 1 to 4. The block order decides the curve numbers and
               // so the colours.
               FourSer(b);
               fit();
               MnkTab(2 * b, 12, h, CoefMNK);
               spline(F);
               SplTab(3 * b, F, SplB, SplC, SplD);
               spline(Fsgl);
               SplTab(4 * b, Fsgl, SplB, SplC, SplD);
           }, 0, 4, fn, "Аппроксимация: Фурье, MHK интерполяционный и сглаживающий сплайны", 2, 1, 1}}},
        {"compare 1st derivatives", Form1->M_Grf_F_P1_Srav, 1, {},
         {{0, [&](int b) {
               // No table points here: the Fourier derivative takes block 0, so each remaining
               // curve sits one block lower than in the comparison of functions, and the last
               // number is 3 instead of 4.
               FourSerPr1(0);
               fit();
               MnkTabPr1(b, 12, h, CoefMNK);
               spline(F);
               SplTabPr1(2 * b, SplB, SplC, SplD);
               spline(Fsgl);
               SplTabPr1(3 * b, SplB, SplC, SplD);
           }, 0, 3, d1, "1-я производная: Фурье, MHK, интерполяционный и сглаживающий сплайны", 0, 1, 1}}},
        {"compare 1st integrals", Form1->M_Grf_F_I1_Srav, 1, {},
         {{0, [&](int b) {
               // All four curves use the integration constants left in CI1 by the earlier Fourier
               // integral commands, so the curves can be compared directly.
               FourSerInt1(0);
               fit();
               MnkTabInt1(b, 12, h, CoefMNK);
               splineIntegrals(F, 2 * b, -1);
               splineIntegrals(Fsgl, 3 * b, -1);
           }, 0, 3, {"I", kFontTimesNewRoman}, "1-й интеграл: Фурье, MHK, интерполяционный и сглаживающий сплайны", 0, 1, 1}}},
        {"compare 2nd derivatives", Form1->M_Grf_F_P12_Srav, 1, {},
         {{0, [&](int b) {
               FourSerPr2(0);
               fit();
               MnkTabPr2(b, 12, h, CoefMNK);
               splineSecondDerivative(F, 2 * b);
               splineSecondDerivative(Fsgl, 3 * b);
           }, 0, 3, d2, "2-я производная: Фурье, MHK, интерполяционный и сглаживающий сплайны", 0, 1, 1}}},
        {"compare 2nd integrals", Form1->M_Grf_F_I12_Srav, 1, {},
         {{0, [&](int b) {
               FourSerInt2(0);
               fit();
               MnkTabInt2(b, 12, h, CoefMNK);
               // Equal block arguments turn the first integral into the second in place, so block
               // 2 ends with the second integral and block 3 stays free for the smoothing spline.
               splineIntegrals(F, 2 * b, 2 * b);
               splineIntegrals(Fsgl, 3 * b, 3 * b);
           }, 0, 3, {"I", kFontTimesNewRoman}, "2-й интеграл: Фурье, MHK, интерполяционный и сглаживающий сплайны", 0, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script.clear();
        for (Reply r : c.answers) script.answer(r);
        ASSERT_TRUE(c.item->click());
        // A reply left over would mean that the corridor question was not asked.
        EXPECT_EQ(script.pending(), 0u);
        ExpectLayout(c.layout);
        ExpectPictureCommands(c.layout);
        // The images first, since the expected curves overwrite the grid.
        std::vector<QImage> shown;
        for (const Expected& e : c.graphs) shown.push_back(LayoutImage(c.layout, e.position)->surface().image());
        for (std::size_t g = 0; g < c.graphs.size(); ++g) {
            SCOPED_TRACE(g);
            // Needed beside the comparison, which would also pass if the command and the reference
            // both left a blank surface.
            EXPECT_GT(Colours(shown[g]), 1);  // not blank
            EXPECT_TRUE(SameImage(shown[g], ExpectedImage(*LayoutImage(c.layout, c.graphs[g].position), c.graphs[g])));
        }
        // Only the Fourier integral graphs take the constants from their edits: the other integrals go on
        // with the constants those took.
        if (c.item == Form1->M_Grf_F_I12) {
            // From here the edits disagree with CI1 and CI2. A later command that read them would
            // plot with 7 and 8, fail its comparison and change the values checked after the loop.
            Form1->eCI1->setText("7");
            Form1->eCI2->setText("8");
        }
    }
    EXPECT_EQ(CI1, 0.5);
    EXPECT_EQ(CI2, -1.0);
}

TEST_F(GraphsTest, TheLayoutsPlaceTheirImagesAndTheTableViewFromTheWindowSize) {
    SeriesOf(24, 0.1, Wave);
    const int top = Form1->Image1->y(), left = Form1->Image1->x();
    // The graphs take the left half of the window: 1280 / 2 - 14 gives 626 pixels.
    const int width = Form1->width() / 2 - 14;
    const int h = Form1->height() - (top + 55);
    LayoutGraphImages(3);
    // The images of all three layouts are placed by one call, also those that stay hidden, so
    // their geometry can be checked without switching layouts.
    EXPECT_EQ(Form1->Image11->geometry(), QRect(left, top, width, h));
    EXPECT_EQ(Form1->Image12->geometry(), QRect(left, top, width, h / 2));
    EXPECT_EQ(Form1->Image22->geometry(), QRect(left, top + h / 2, width, h / 2));
    EXPECT_EQ(Form1->Image2->geometry(), QRect(left, top + h / 3, width, h / 3));
    // The third image starts at twice the truncated third, so it touches the second without a gap.
    // For h = 800 that is 2 * 266 = 532, where 2 * h / 3 would give 533.
    EXPECT_EQ(Form1->Image3->geometry(), QRect(left, top + 2 * (h / 3), width, h / 3));
    ExpectLayout(3);

    LayoutTableView();
    EXPECT_TRUE(Form1->RE_Tab->isVisible());
    EXPECT_EQ(Form1->RE_Tab->geometry(), QRect(left + width + 5, top, Form1->width() - left - width - 20,
                                               Form1->height() - top - 60));

    // The help pictures hide and bring back the layout last filled and the table shown beside it.
    Form1->M_Grf_F_P1->click();
    // 0 stands for a table on view, so hiding the graphs hides RE_Tab as well and showing them
    // brings it back. With -1, set further down, ShowGraphs leaves RE_Tab alone.
    TableShown = 0;
    ShowGraphs(false);
    EXPECT_FALSE(Form1->Image12->isVisible() || Form1->Image22->isVisible() || Form1->RE_Tab->isVisible());
    ShowGraphs(true);
    ExpectLayout(2);
    EXPECT_TRUE(Form1->RE_Tab->isVisible());
    TableShown = -1;
    ShowGraphs(false);
    EXPECT_TRUE(Form1->RE_Tab->isVisible());

    // The picture submenu saves the images of the layout by position.
    const std::vector<std::vector<forms::Image*>> byLayout = {{Form1->Image11, nullptr, nullptr},
                                                              {Form1->Image12, nullptr, Form1->Image22},
                                                              {Form1->Image1, Form1->Image2, Form1->Image3}};
    // Layout 1 has only position 0 and layout 2 has no middle image. Callers such as ExpectLayout
    // rely on null for the gaps, and layout 0 has no image at all.
    for (int l = 1; l <= 3; ++l)
        for (int p = 0; p < 3; ++p) EXPECT_EQ(LayoutImage(l, p), byLayout[l - 1][p]);
    EXPECT_EQ(LayoutImage(0, 0), nullptr);
}

TEST_F(GraphsTest, AResizedWindowDrawsItsGraphsAgainAndNeverCutsItsControlsOff) {
    SeriesOf(100, 0.05, Wave, 10);
    // Made smaller than its controls need, the window stops at its minimum size.
    Form1->resize(900, 650);
    const QSize extent = Form1->controlsExtent({Form1->Image1, Form1->Image2, Form1->Image3, Form1->Image11,
                                                Form1->Image12, Form1->Image22, Form1->RE_Tab});
    EXPECT_GE(Form1->clientWidth(), extent.width());
    // QRect::right() is the last column inside the control, so the greatest value still fully
    // visible is clientWidth() - 1. The same holds for bottom() and the height below.
    for (const QWidget* control : std::initializer_list<const QWidget*>{Form1->CoBox_Freq, Form1->CB_SpectrAo,
                                                                        Form1->B_HideHelp})
        EXPECT_LE(control->geometry().right(), Form1->clientWidth() - 1);
    EXPECT_LE(Form1->ImageHlp->geometry().bottom(), Form1->clientHeight() - 1);
    EXPECT_LE(Form1->minimumWidth(), 1280);  // a screen 1280 pixels wide holds it

    // The spectra and a table, then a larger window: the graphs are those the commands draw at the new size.
    Form1->resize(1280, 900);
    ASSERT_TRUE(Form1->M_Grf_APhSpectr->click());
    ASSERT_TRUE(Form1->M_Tab_F_P12->click());
    Form1->resize(1400, 1000);
    // These pictures come from the resize alone. The command is run again afterwards at the same
    // size, and its drawing serves as the reference.
    const QImage upper = Form1->Image12->surface().image(), lower = Form1->Image22->surface().image();
    EXPECT_EQ(upper.width(), 1400 / 2 - 14);
    // The table view starts at left + width + 5 and is Form1->width() - left - width - 20 wide, so
    // it ends 15 pixels before the window's edge. right() names the last column inside, hence 16.
    EXPECT_EQ(Form1->RE_Tab->geometry().right(), Form1->width() - 16);
    ASSERT_TRUE(Form1->M_Grf_APhSpectr->click());
    EXPECT_TRUE(SameImage(upper, Form1->Image12->surface().image()));
    EXPECT_TRUE(SameImage(lower, Form1->Image22->surface().image()));

    // A table opens at its first row.
    QTest::qWait(0);
    // 100 intervals in 10 parts make 1001 grid points, so the list needs more than 1000 rows.
    EXPECT_GT(Form1->RE_Tab->count(), 1000);
    EXPECT_EQ(Form1->RE_Tab->verticalScrollBar()->value(), 0);
    // Shows that the list really can scroll. Without that, the value 0 above would prove nothing.
    EXPECT_GT(Form1->RE_Tab->verticalScrollBar()->maximum(), 0);

    // The table editor's data graph follows its window as well.
    DataForm->resize(1280, 900);
    DataForm->show();
    script.answer(forms::Reply::No).answer(forms::Reply::No);  // the wave's end values differ: kept
    DataForm->M_Data_Grf_F->click();
    DataForm->resize(1300, 950);
    EXPECT_EQ(DataForm->ImgGrfData->width(), 1300 - DataForm->ImgGrfData->x() - 20);
    // As with the main window, the picture left by the resize is kept first and then compared with
    // a fresh run of the command at the new size.
    const QImage data = DataForm->ImgGrfData->surface().image();
    DataForm->M_Data_Grf_F->click();
    EXPECT_TRUE(SameImage(data, DataForm->ImgGrfData->surface().image()));
    DataForm->hide();
}

TEST(AxisStep, TheTickStepGrowsWithTheTableLength) {
    // The pairs stand on both sides of each change of factor. With a table step of 0.25, 12
    // intervals give ticks every 0.25 and 13 give ticks every 0.5.
    const std::pair<int, int> cases[] = {{3, 1},  {12, 1}, {13, 2}, {18, 2}, {19, 3}, {36, 3}, {37, 4},
                                         {48, 4}, {49, 5}, {72, 5}, {73, 6}, {100, 6}};
    // AxisStepAndTitles reads the table length from the global Ntab, so the test changes it and
    // puts it back for the tests that follow. The checks in the loop do not leave the function, so
    // the last line is reached.
    const int saved = Ntab;
    for (const auto& [n, factor] : cases) {
        Ntab = n;
        EXPECT_DOUBLE_EQ(AxisStepAndTitles(0.25, 0, 0).stepX, factor * 0.25) << n;
    }
    Ntab = saved;
}

TEST_F(GraphsTest, TheCorridorQuestionDecidesTheCurvesAndCancelDrawsNothing) {
    SeriesOf(24, 0.1, Wave);
    for (int i = 0; i <= Ntab; ++i) Fsgl[i] = F[i] + 0.2;
    SglReady = 1;
    Form1->N15->setEnabled(true);
    Form1->M_Grf_F_P1->click();  // layout 2 on view, picture submenu for two graphs
    // Image11 is hidden at this point but still holds the Fourier graph drawn by SeriesOf. Cancel
    // switches to layout 1 and must show that same picture.
    const QImage before = Form1->Image11->surface().image();

    script.answer(Reply::Cancel);
    ASSERT_TRUE(Form1->M_Grf_Func_SgSp->click());
    EXPECT_EQ(script.texts(), QStringList{"Коридор сглаживания изображать ?"});
    EXPECT_EQ(script.shown()[0].buttons, forms::Buttons::YesNoCancel);
    ExpectLayout(1);
    ExpectPictureCommands(1);
    EXPECT_TRUE(SameImage(Form1->Image11->surface().image(), before));

    // Yes draws the corridor lines in colours of their own.
    script.clear();
    script.answer(Reply::Yes);
    ASSERT_TRUE(Form1->M_Grf_Func_SgSp->click());
    const QImage withCorridor = Form1->Image11->surface().image();
    // The corridor adds curves 2 and 3 to the table points and the spline, which brings in colours
    // 3 and 4. With the reply No, colour 3 is absent.
    EXPECT_TRUE(HasColour(withCorridor, Graph03Colour(3)) && HasColour(withCorridor, Graph03Colour(4)));
    script.clear();
    script.answer(Reply::No);
    ASSERT_TRUE(Form1->M_Grf_Func_SgSp->click());
    EXPECT_FALSE(HasColour(Form1->Image11->surface().image(), Graph03Colour(3)));
}

TEST_F(GraphsTest, ASmoothingRunEndsWithTheSmoothingSplineAndItsQuestion) {
    SeriesOf(24, 0.1, Wave);
    // Queued before the run, because the question comes at its end, inside the same click on
    // M_SglagSpl.
    script.answer(Reply::No);
    {
        // Starting the run is enough to end the modal loop here, so the hook needs no separate
        // click to close the form.
        WhenModal hook([](forms::Form& form) {
            ASSERT_EQ(&form, FrmSglag);
            FrmSglag->StartSglag->click();
        });
        ASSERT_TRUE(Form1->M_SglagSpl->click());
    }
    ASSERT_EQ(SglReady, 1);
    ASSERT_FALSE(script.texts().isEmpty());
    // Only the last text is compared, since the run may report other messages before the question.
    EXPECT_EQ(script.texts().back(), "Коридор сглаживания изображать ?");
    ExpectLayout(1);
    ExpectPictureCommands(1);
}

TEST_F(GraphsTest, AFailedFitStopsThePolynomialGraphButNotTheComparison) {
    // Arguments so small that their powers vanish: the normal equations are singular.
    SeriesOf(8, 1e-12, Wave);
    // Puts layout 2 on view, so the later check for layout 1 shows that the failing command did
    // switch. With 8 intervals the degree is 4 and the normal equations need powers up to 8:
    // (8e-12)^8 is about 1.7e-89, nothing beside the count of 9 points.
    Form1->M_Grf_F_P1->click();
    const QImage before = Form1->Image11->surface().image();

    ASSERT_TRUE(Form1->M_Grf_Func_MHK->click());
    EXPECT_EQ(script.texts(), QStringList{"Не выполнено. Вырождена матрица."});
    ExpectLayout(1);
    ExpectPictureCommands(1);
    // The layout and the submenu have switched, but the picture is still the one from before the
    // failed fit.
    EXPECT_TRUE(SameImage(Form1->Image11->surface().image(), before));

    script.clear();
    // The comparison reports the singular matrix and still draws the curves that do not need the
    // fit.
    ASSERT_TRUE(Form1->M_Grf_F_P1_Srav->click());
    EXPECT_EQ(script.texts(), QStringList{"Вырождена матрица полинома MHK."});
    EXPECT_FALSE(SameImage(Form1->Image11->surface().image(), before));
    // SameImage is also false for different sizes, so equal sizes are needed to show that the
    // content changed.
    EXPECT_EQ(Form1->Image11->surface().image().size(), before.size());
}

TEST_F(GraphsTest, PolynomialMessagesReportTheDegreeAndABadSetting) {
    SeriesOf(24, 0.1, Wave);
    ASSERT_TRUE(Form1->M_SglagMHK->click());
    EXPECT_EQ(script.texts(), QStringList{"Выполнено.\nВычислены коэффициенты для 12 членов ряда."});
    ExpectLayout(1);
    ExpectPictureCommands(1);

    script.clear();
    // Puts layout 3 on view, so that the layout 2 expected below can only come from the failing
    // command.
    Form1->M_Grf_F_P12->click();
    Form1->eNs_MNK->setText("1,5");
    // Takes the focus away first, so finding it in the edit afterwards shows that the command put
    // it there.
    Form1->eNs_MNK->clearFocus();
    ASSERT_TRUE(Form1->M_Grf_Func_1pr_MHK->click());
    EXPECT_EQ(script.texts(), QStringList{"Ошибка в значении числа членов ряда МНК."});
    EXPECT_EQ(Form1->focusWidget(), Form1->eNs_MNK);
    // The text "1,5" is refused and the last good setting stays in force.
    EXPECT_EQ(Ns_MNK, 12);
    ExpectLayout(2);
    ExpectPictureCommands(2);
}

TEST_F(GraphsTest, ABadIntegrationConstantSwitchesTheLayoutButDrawsNothing) {
    SeriesOf(24, 0.1, Wave);
    // Leaves GraphsShown at 1, the value the submenu must keep while the failing commands below
    // switch the visible layout to 2 and then 3.
    Form1->M_Grf_Func->click();
    const QImage before = Form1->Image22->surface().image();
    struct Case {
        forms::MenuItem* item;
        const char* ci1;
        const char* ci2;
        QString message;
        forms::Edit* focus;
        int layout;
    };
    const Case cases[] = {
        {Form1->M_Grf_F_I1, "x", "0", "Ошибка в константе 1-го интегрирования", Form1->eCI1, 2},
        {Form1->M_Grf_F_I12, "1,5", "", "Ошибка в константе 2-го интегрирования", Form1->eCI2, 3},
    };
    for (const Case& c : cases) {
        script.clear();
        // The second case has a valid first constant, so the command gets as far as the empty
        // second one and the message and focus belong to eCI2.
        Form1->eCI1->setText(c.ci1);
        Form1->eCI2->setText(c.ci2);
        ASSERT_TRUE(c.item->click());
        EXPECT_EQ(script.texts(), QStringList{c.message});
        EXPECT_EQ(Form1->focusWidget(), c.focus);
        ExpectLayout(c.layout);
        ExpectPictureCommands(1);  // as the last graph left it
    }
    EXPECT_TRUE(SameImage(Form1->Image22->surface().image(), before));

    // Fitted constants are shown in the edits.
    Form1->eCI2->setText("0");
    // With the box checked the first constant is computed instead of read. The edit still holds
    // 1,5 from the last case, so a CI1 other than 1.5, shown in the edit, proves the replacement.
    Form1->CB_CI_MNK->setChecked(true);
    ASSERT_TRUE(Form1->M_Grf_F_I12->click());
    EXPECT_EQ(CI_MNK, 1);
    EXPECT_EQ(Form1->eCI1->text(), RealText(CI1));
    EXPECT_NE(CI1, 1.5);
    ExpectPictureCommands(3);
}

TEST_F(GraphsTest, FiveCurvesOfTheLargestGridAreComparedInFiveColours) {
    SeriesOf(100, 0.05, [](int i) { return std::sin(i * 0.2) * 3 + 0.01 * i; }, 10);
    for (int i = 0; i <= Ntab; ++i) Fsgl[i] = F[i] * 0.7;
    SglReady = 1;
    ASSERT_TRUE(Form1->M_Grf_Func_Srav->click());
    EXPECT_TRUE(script.texts().isEmpty());
    const QImage image = Form1->Image11->surface().image();
    // Five colours for five curves: the table points, Fourier, polynomial, interpolating spline
    // and smoothing spline. At 100 intervals in 10 parts each block is 1010 long, so the grid is
    // filled up to 5050 values.
    for (int c = 1; c <= 5; ++c) EXPECT_TRUE(HasColour(image, Graph03Colour(c))) << c;
    EXPECT_FALSE(HasColour(image, Graph03Colour(6)));
    for (forms::MenuItem* item : {Form1->M_Grf_F_P12_Srav, Form1->M_Grf_F_I12_Srav}) {
        ASSERT_TRUE(item->click());
        // The comparisons of derivatives and integrals have no table points, so four colours are
        // enough there.
        EXPECT_TRUE(HasColour(Form1->Image11->surface().image(), Graph03Colour(4)));
    }
    // Without a smoothing result one curve less.
    SglReady = 0;
    ASSERT_TRUE(Form1->M_Grf_Func_Srav->click());
    // The smoothing spline is the last curve, so leaving it out removes colour 5 and keeps the
    // others unchanged.
    EXPECT_TRUE(HasColour(Form1->Image11->surface().image(), Graph03Colour(4)));
    EXPECT_FALSE(HasColour(Form1->Image11->surface().image(), Graph03Colour(5)));
}

// The axes of a graph stand where the plotter's margins and scales put them for the image's size.
TEST_F(GraphsTest, AxesStandWhereThePlotterPutsThemForTheLayout) {
    SeriesOf(24, 0.1, [](int i) { return 1.0 + (i % 5); });  // positive values: x axis on the bottom border
    struct Case {
        forms::MenuItem* item;
        forms::Image* image;
        int curves;   // min and max lines under the plot
    };
    for (const Case& c : {Case{Form1->M_Grf_Func, Form1->Image11, 2}, Case{Form1->M_Grf_F_P12_InSp, Form1->Image1, 2},
                          Case{Form1->M_Grf_F_I12_InSp, Form1->Image3, 1}}) {
        ASSERT_TRUE(c.item->click());
        const forms::Surface& s = c.image->surface();
        const int size = 10;
        const int L = size * 2, T = 12 + size;
        // For size 10, L is 20 and T is 22. B is 12 + 10 + 14 per line below the plot: 50 with two
        // lines, 36 with one. An image 626 pixels wide then has Wp = 582, and the x axis ends at E
        // = 609, 7 pixels beyond the plot.
        const int B = 12 + size * (2 - 1) + c.curves * (size + 4);
        const int Wp = s.width() - L - 24, Hp = s.height() - T - B;
        const int y0 = T + Hp, x0 = L, E = L + Wp + 7, top = T - 7;
        const QColor black(Qt::black);
        // The x axis is checked only for the two graphs of the function itself, whose values of 1
        // to 5 keep it on the bottom border. The y axis is checked for all three.
        if (c.image != Form1->Image3) {
            for (const QPoint p : {QPoint(E - 2, y0 - 1), QPoint(E - 4, y0 - 2), QPoint(E - 3, y0 + 2), QPoint(L + Wp / 2, y0)})
                EXPECT_EQ(s.pixel(p.x(), p.y()), black) << p.x() << "," << p.y();
        }
        for (const QPoint p : {QPoint(x0 - 1, top + 2), QPoint(x0 - 2, top + 4), QPoint(x0 + 2, top + 3), QPoint(x0, T + Hp / 2)})
            EXPECT_EQ(s.pixel(p.x(), p.y()), black) << p.x() << "," << p.y();
        // A pixel just outside the tip of the axis must stay white, so a solid black block there
        // would not pass.
        EXPECT_EQ(s.pixel(E - 2, y0 - 3), QColor(Qt::white));
    }
}

TEST_F(GraphsTest, SpectraShowOneBarPerHarmonic) {
    SeriesOf(24, 0.1, Wave);
    Form1->CB_SpectrAo->setChecked(false);
    ASSERT_TRUE(Form1->M_Grf_ASpectr->click());
    ExpectLayout(1);
    ExpectPictureCommands(1);
    EXPECT_EQ(SpectrAo, 0);
    EXPECT_EQ(GrfVal[0], 0.0);
    for (int i = 1; i <= 12; ++i) {
        // The base frequency is 2 pi over the table length 24 * 0.1 = 2.4. The digits of the
        // literal matter: EXPECT_DOUBLE_EQ allows only 4 units in the last place, and a 2 pi of
        // full precision lies outside that.
        EXPECT_DOUBLE_EQ(GrfArg[i], i * 6.283185307178 / 2.4) << i;
        EXPECT_DOUBLE_EQ(GrfVal[i], std::hypot(FourA[i], FourB[i])) << i;
    }
    // The first value after the last harmonic, 24 / 2 = 12, must be zero.
    EXPECT_EQ(GrfVal[13], 0.0);

    // The picture against the plotter's bar mode, and the pen width by the number of harmonics.
    const auto expected = [](const forms::Image& image, int n, int pen, const QString& letter, int font,
                             const QString& freq, int freqFont, const QString& title) {
        // Reads GrfArg and GrfVal as they stand, so it must be called while the grid still holds
        // the spectrum in question. Points 0 to n are frequency 0 and n harmonics.
        forms::Surface s(image.width(), image.height());
        Graph03(s, 1, GrfArg, GrfVal, n + 1, 0, 0, 0, n, 0, 0, 1, pen, 0, 1, 0, freq, freqFont, letter, font, 10, title,
                1, 3, 0);
        return s.image();
    };
    const QImage amplitudes = Form1->Image11->surface().image();
    EXPECT_TRUE(SameImage(amplitudes, expected(*Form1->Image11, 12, 3, "C", 5, "w", 3, "Амплитудный спектр")));
    // The same plot with pen width 2 must differ, which shows that the comparison does notice the
    // width.
    EXPECT_FALSE(SameImage(amplitudes, expected(*Form1->Image11, 12, 2, "C", 5, "w", 3, "Амплитудный спектр")));

    Form1->CB_SpectrAo->setChecked(true);
    Form1->CoBox_Freq->setItemIndex(1);
    ASSERT_TRUE(Form1->M_Grf_APhSpectr->click());
    ExpectLayout(2);
    ExpectPictureCommands(2);
    EXPECT_EQ(FreqUnit, 1);
    // Frequency unit 1 leaves out the factor 2 pi, so the first harmonic stands at 1 / 2.4.
    EXPECT_DOUBLE_EQ(GrfArg[1], 1 / 2.4);
    EXPECT_EQ(GrfVal[0], 0.0);  // the phase at frequency 0
    // The phases are drawn last and remain in the grid, so they can be checked directly and the
    // lower image is compared first.
    for (int i = 1; i <= 12; ++i) EXPECT_DOUBLE_EQ(GrfVal[i], HarmonicPhase(FourA[i], FourB[i]));
    EXPECT_TRUE(SameImage(Form1->Image22->surface().image(),
                          expected(*Form1->Image22, 12, 3, "a", 3, "f", 5, "Фазовый спектр")));
    // The amplitude graph above was drawn with A0/2 at frequency 0.
    GrfVal[0] = FourA[0] / 2;
    // The amplitudes are put back by hand, because the command has already overwritten them with
    // the phases that the reference for the upper image must not use.
    for (int i = 1; i <= 12; ++i) GrfVal[i] = std::hypot(FourA[i], FourB[i]);
    EXPECT_TRUE(SameImage(Form1->Image12->surface().image(),
                          expected(*Form1->Image12, 12, 3, "C", 5, "f", 5, "Амплитудный спектр")));

    // The pen width changes between 20 and 21 harmonics: n = 41 gives 20 and pen 3, n = 42 gives
    // 21 and pen 2.
    for (const auto& [n, pen] : {std::pair{41, 3}, std::pair{42, 2}, std::pair{100, 2}}) {
        SCOPED_TRACE(n);
        SeriesOf(n, 0.1, Wave);
        ASSERT_TRUE(Form1->M_Grf_PhSpectr->click());
        EXPECT_TRUE(SameImage(Form1->Image11->surface().image(),
                              expected(*Form1->Image11, n / 2, pen, "a", 3, "f", 5, "Фазовый спектр")));
    }
}

TEST_F(GraphsTest, EveryLayoutIsKeptAsAScreenshot) {
    SeriesOf(24, 0.1, Wave, 2);
    for (int i = 0; i <= Ntab; ++i) Fsgl[i] = F[i] * 0.9;
    SglReady = 1;
    const std::pair<forms::MenuItem*, const char*> shots[] = {
        {Form1->M_Grf_Func_Srav, "kurvola_layout1_comparison.png"},
        {Form1->M_Grf_F_P1, "kurvola_layout2_fourier.png"},
        {Form1->M_Grf_F_P12_InSp, "kurvola_layout3_spline.png"},
        {Form1->M_Grf_APhSpectr, "kurvola_layout2_spectra.png"},
    };
    // The files are written for viewing. The test itself asks only that each one can be saved and
    // that the window shows more than five colours.
    for (const auto& [item, name] : shots) {
        ASSERT_TRUE(item->click());
        const QImage image = Form1->grab().toImage();
        EXPECT_TRUE(image.save(OutputPath(name))) << name;
        EXPECT_GT(Colours(image), 5) << name;
    }
}

}  // namespace
}  // namespace kurvola
