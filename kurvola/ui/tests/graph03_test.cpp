#include "kurvola/ui/graph03.h"

#include "kurvola/engine/working_state.h"
#include "platform/forms/scripted_dialogs.h"

#include <QDir>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const QColor white(Qt::white);
const QColor black(Qt::black);
const QColor maroon(0x80, 0, 0);
const QColor green(0, 0x80, 0);

struct Args {
    int ShowErrors = 1;
    std::vector<double> X = {0, 1, 2, 3, 4};
    std::vector<double> Y = {1, 2, 3, 4, 5};
    int BlockLen = -1;  // -1: the length of X
    int FirstCurve = 0, LastCurve = 0;
    int FirstPoint = 0, LastPoint = -2;  // -2: the last index of X
    double StepX = 0, StepY = 0;
    int Labels = 0, PenWidth = 1, ColourCycle = 1, MinMaxNote = 0, CurveNumbers = 0;
    QString TitleX = "t";
    int FontX = 5;
    QString TitleY = "S";
    int FontY = 5;
    int FontSize = 10;
    QString Title = "Функция";
    int Mode = 0, ScaleMode = 3, StepNote = 0;
};

int draw(forms::Surface& s, const Args& a) {
    const int n = static_cast<int>(a.X.size());
    return kurvola::Graph03(s, a.ShowErrors, a.X, a.Y, a.BlockLen == -1 ? n : a.BlockLen, a.FirstCurve, a.LastCurve,
                            a.FirstPoint, a.LastPoint == -2 ? n - 1 : a.LastPoint, a.StepX, a.StepY, a.Labels,
                            a.PenWidth, a.ColourCycle, a.MinMaxNote, a.CurveNumbers, a.TitleX, a.FontX, a.TitleY,
                            a.FontY, a.FontSize, a.Title, a.Mode, a.ScaleMode, a.StepNote);
}

QString outputPath(const QString& name) {
    QDir().mkpath(TEST_OUTPUT_DIR);
    return QStringLiteral(TEST_OUTPUT_DIR "/") + name;
}

int blackPixelsInColumn(const forms::Surface& s, int x, int fromY, int toY) {
    int count = 0;
    for (int y = fromY; y <= toY; ++y) count += s.pixel(x, y) == black;
    return count;
}

class Graph03Test : public ::testing::Test {
protected:
    void SetUp() override { kurvola::ResetWorkingState(); }
    void TearDown() override { kurvola::ResetWorkingState(); }

    forms::ScriptedDialogs script;
    forms::ScopedDialogService use{script};
};

// Both axes and their eight-pixel arrow heads where the plot's margins put them.
void expectAxes(const forms::Surface& s, int L, int Wp, int T, int Hp, int x0, int y0) {
    SCOPED_TRACE(testing::Message() << "L " << L << " Wp " << Wp << " T " << T << " Hp " << Hp << " x0 " << x0
                                    << " y0 " << y0);
    const int E = L + Wp + 7, F = T - 7;
    for (int x : {L, (L + E) / 2, E}) EXPECT_EQ(s.pixel(x, y0), black) << "x axis at " << x;
    EXPECT_EQ(s.pixel(E + 1, y0), white);
    for (int y : {F, (F + T + Hp) / 2, T + Hp}) EXPECT_EQ(s.pixel(x0, y), black) << "y axis at " << y;
    EXPECT_EQ(s.pixel(x0, F - 1), white);
    for (auto [dx, dy] : {std::pair{2, 1}, {3, 1}, {3, 2}, {4, 2}}) {
        EXPECT_EQ(s.pixel(E - dx, y0 - dy), black) << "x arrow " << dx << "," << -dy;
        EXPECT_EQ(s.pixel(E - dx, y0 + dy), black) << "x arrow " << dx << "," << dy;
    }
    for (auto [dx, dy] : {std::pair{1, 2}, {1, 3}, {2, 3}, {2, 4}}) {
        EXPECT_EQ(s.pixel(x0 - dx, F + dy), black) << "y arrow " << -dx << "," << dy;
        EXPECT_EQ(s.pixel(x0 + dx, F + dy), black) << "y arrow " << dx << "," << dy;
    }
    // The heads are open: the pixels between their strokes stay white.
    EXPECT_EQ(s.pixel(E - 1, y0 - 1), white);
    EXPECT_EQ(s.pixel(E - 2, y0 - 2), white);
    EXPECT_EQ(s.pixel(x0 - 1, F + 1), white);
    EXPECT_EQ(s.pixel(x0 - 2, F + 2), white);
}

TEST_F(Graph03Test, PositiveDataFromZeroPutTheAxesOnTheBorderAndThePointsWhereTheScalesSay) {
    // L = 10*(1+1) = 20, T = 12+10 = 22, B = 12; Wp = 400-20-24 = 356, Hp = 300-22-12 = 266;
    // y axis at x0 = L = 20, x axis at y0 = T+Hp = 288; kx = 356/4 = 89, ky = 266/5 = 53.2.
    forms::Surface s(400, 300);
    ASSERT_EQ(draw(s, {}), 0);
    expectAxes(s, 20, 356, 22, 266, 20, 288);
    EXPECT_EQ(s.pixel(198, 288 - 159), maroon);  // point 2: (2·89, 3·53.2)
    EXPECT_EQ(s.pixel(109, 288 - 106), maroon);  // point 1
    EXPECT_EQ(s.pixel(198, 140), white);
    // The dotted frame (20, 22)–(376, 288).
    int dots = 0, gaps = 0;
    for (int x = 100; x < 300; ++x) (s.pixel(x, 22) == black ? dots : gaps)++;
    EXPECT_GT(dots, 40);
    EXPECT_GT(gaps, 40);
    EXPECT_GT(blackPixelsInColumn(s, 376, 100, 200), 20);  // and its right edge
    EXPECT_LT(blackPixelsInColumn(s, 376, 100, 200), 80);
    EXPECT_TRUE(script.texts().isEmpty());
}

TEST_F(Graph03Test, MarginsFollowLabelsTitlesFontSizeAndNotes) {
    struct Case {
        const char* what;
        Args args;
        int L, Wp, T, Hp, x0, y0;
    };
    Args yLabels;  // u = 3 ("0.5"): L = 20+10·2; x labels of width 2: B = 12+10, notes: +14
    yLabels.StepY = 0.5;
    yLabels.StepX = 1;
    yLabels.Labels = 1;
    yLabels.MinMaxNote = 1;
    Args xLabelSpace;  // Labels 2: B = 12 + 10·(4-1) for "0.25"
    xLabelSpace.StepX = 0.25;
    xLabelSpace.Labels = 2;
    Args bigFont;  // s = 14: L = 14·3, T = 12, B = 14
    bigFont.FontSize = 14;
    bigFont.TitleY = "Fi";
    bigFont.Title = "";
    Args threeNotes;  // three curves: B = 12 + 3·14
    threeNotes.Y = {1, 2, 3, 4, 5, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3};
    threeNotes.LastCurve = 2;
    threeNotes.MinMaxNote = 1;
    const Case cases[] = {
        {"y labels", yLabels, 40, 336, 22, 242, 40, 264},
        {"x label space", xLabelSpace, 20, 356, 22, 236, 20, 258},
        {"font 14", bigFont, 42, 334, 12, 274, 42, 286},
        {"notes of 3 curves", threeNotes, 20, 356, 22, 224, 20, 246},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        forms::Surface s(400, 300);
        ASSERT_EQ(draw(s, c.args), 0);
        expectAxes(s, c.L, c.Wp, c.T, c.Hp, c.x0, c.y0);
    }
}

TEST_F(Graph03Test, MixedSignsPutTheAxesAtTheProportionalPlaces) {
    Args a;
    a.X = {-1, 0, 1, 2, 3};
    a.Y = {-1, 0, 3, 2, 1};
    // x0 = 20 + trunc(1·356/4) = 109; y0 = 22 + trunc(3·266/4) = 221; ky = 66.5.
    forms::Surface s(400, 300);
    ASSERT_EQ(draw(s, a), 0);
    expectAxes(s, 20, 356, 22, 266, 109, 221);
    EXPECT_EQ(s.pixel(20, 221 + 66), maroon);   // (-1, -1)
    EXPECT_EQ(s.pixel(198, 221 - 199), maroon);  // (1, 3)
}

TEST_F(Graph03Test, AllZeroValuesLieOnTheBottomBorder) {
    Args a;
    a.Y = {0, 0, 0, 0, 0};
    forms::Surface s(400, 300);
    ASSERT_EQ(draw(s, a), 0);
    for (int x : {21, 200, 376}) EXPECT_EQ(s.pixel(x, 288), maroon) << x;  // drawn over the x axis
    EXPECT_EQ(s.pixel(380, 287), black);  // whose arrow head is at the bottom border
    EXPECT_EQ(s.pixel(381, 289), black);
    EXPECT_EQ(s.pixel(200, 287), white);
}

TEST_F(Graph03Test, CurvesCycleThroughSixColoursSoTheSeventhIsMaroonAgain) {
    Args a;
    a.Y.clear();
    for (int j = 0; j < 7; ++j)
        for (int k = 0; k < 5; ++k) a.Y.push_back(j + 1);
    a.LastCurve = 6;
    // ky = 266/7 = 38: curve j lies at y = 288 - 38·(j+1).
    forms::Surface s(400, 300);
    ASSERT_EQ(draw(s, a), 0);
    const QColor expected[7] = {maroon, green, QColor(0x80, 0x80, 0), QColor(0, 0, 0x80), QColor(0x80, 0, 0x80),
                                QColor(0, 0x80, 0x80), maroon};
    for (int j = 0; j < 7; ++j) EXPECT_EQ(s.pixel(200, 288 - 38 * (j + 1)), expected[j]) << "curve " << j + 1;

    a.ColourCycle = 0;
    ASSERT_EQ(draw(s, a), 0);
    for (int j = 0; j < 7; ++j) EXPECT_EQ(s.pixel(200, 288 - 38 * (j + 1)), black) << "curve " << j + 1;
}

TEST_F(Graph03Test, CurveNumbersAreJoinedToTheCurvesInTheirColours) {
    Args a;
    a.Y = {1, 2, 3, 4, 5, 2, 2, 2, 2, 2};
    a.LastCurve = 1;
    a.CurveNumbers = 1;
    forms::Surface s(400, 300);
    ASSERT_EQ(draw(s, a), 0);
    // Lines end at (L+Wp+4, (j-FirstCurve)·(s+5)+T+s).
    EXPECT_EQ(s.pixel(380, 32), maroon);
    EXPECT_EQ(s.pixel(380, 47), green);
    bool numberShown = false;
    for (int y = 27; y < 40; ++y)
        for (int x = 382; x < 395; ++x) numberShown = numberShown || s.pixel(x, y) == maroon;
    EXPECT_TRUE(numberShown);
}

TEST_F(Graph03Test, BarModeDrawsBarsFromTheAxisAndTheFrequencyNote) {
    Args a;
    a.X = {0, 0.5, 1, 1.5, 2};
    a.Y = {1, 3, 4, 2, 1};
    a.Title = "Амплитудный спектр";
    a.TitleY = "A";
    a.Mode = 1;
    a.MinMaxNote = 1;
    a.PenWidth = 3;
    a.ColourCycle = 0;
    // B = 12+14, Hp = 252, y0 = 274, ky = 63, kx = 178: bar 1 at x = 109 up to y = 274-189 = 85.
    forms::Surface s(400, 300);
    ASSERT_EQ(draw(s, a), 0);
    EXPECT_EQ(s.pixel(109, 150), black);
    EXPECT_EQ(s.pixel(109, 86), black);
    EXPECT_EQ(s.pixel(109, 80), white);
    EXPECT_EQ(s.pixel(150, 150), white);
    EXPECT_EQ(s.pixel(198, 274 - 250), black);  // the highest bar

    // The note, and nothing else, below the plot: the same text at (2, T+Hp+s) in bold.
    forms::Surface note(400, 300);
    note.setFontName("MS Sans Serif");
    note.setFontSize(10);
    note.setFontBold(true);
    note.textOut(2, 284, "Шаг частот = 0.5, максимум на частоте: 1");
    for (int y = 284; y < 300; ++y)
        for (int x = 0; x < 380; ++x) ASSERT_EQ(s.pixel(x, y), note.pixel(x, y)) << x << "," << y;
}

TEST_F(Graph03Test, ABarCoversTheRowsFromTheAxisToItsValueAndAZeroBarNone) {
    Args a;
    a.X = {0, 1, 2, 3, 4};
    // ky = Hp = 252: 1.5/252 is one pixel high, 1 the whole plot.
    a.Y = {0, 0, 1.5 / 252, 1, 0.5};
    a.Title = "Амплитудный спектр";
    a.TitleY = "C";
    a.Mode = 1;
    a.MinMaxNote = 1;
    a.PenWidth = 3;
    a.ColourCycle = 0;
    forms::Surface s(400, 300);
    ASSERT_EQ(draw(s, a), 0);
    const int y0 = 22 + 252;  // the axis on the bottom border
    // Around each bar, row by row from two above to two below the axis: 'x' black, '.' white.
    const auto around = [&](int x, int fromY) {
        QStringList rows;
        for (int y = fromY; y <= y0 + 2; ++y) {
            QString row;
            for (int dx = -3; dx <= 3; ++dx) row += s.pixel(x + dx, y) == black ? 'x' : '.';
            rows << row;
        }
        return rows;
    };
    // The zero bar: only the axis row.
    EXPECT_EQ(around(109, y0 - 3), (QStringList{".......", ".......", ".......", "xxxxxxx", ".......", "......."}));
    // The bar of one pixel: one row of the pen's three columns right above the axis, nothing below it.
    EXPECT_EQ(around(198, y0 - 3), (QStringList{".......", ".......", "..xxx..", "xxxxxxx", ".......", "......."}));
    // The highest bar reaches the top of the plot and no further.
    EXPECT_EQ(s.pixel(287, 22), black);
    EXPECT_EQ(s.pixel(287, 21), white);
    EXPECT_EQ(s.pixel(287, y0 + 1), white);
}

TEST_F(Graph03Test, MinMaxAndStepNotesStandInTheirColumnsAndColours) {
    kurvola::dT = 0.1;
    Args a;
    a.Y = {1, 2, 3, 4, 5, -2, 0, 1, 2, 3};
    a.LastCurve = 1;
    a.MinMaxNote = 1;
    a.StepNote = 1;
    // B = 12 + 2·14, Hp = 238; notes from y = 22+238+13 = 273; minima at x = 92, maxima 10·(2+2) further.
    forms::Surface s(400, 300);
    ASSERT_EQ(draw(s, a), 0);
    forms::Surface notes(400, 300);
    notes.setFontName("MS Sans Serif");
    notes.setFontSize(10);
    notes.setFontBold(true);
    notes.textOut(246, 273, "dTф = 0.1");  // x of the last point less 130
    notes.textOut(2, 273, "min, max:");
    notes.setFontColour(maroon);
    notes.textOut(92, 273, "1");
    notes.textOut(132, 273, "5");
    notes.setFontColour(green);
    notes.textOut(87, 285, "-2");  // a negative number starts s/2 further left
    notes.textOut(132, 285, "3");
    for (int y = 273; y < 300; ++y)
        for (int x = 0; x < 380; ++x) ASSERT_EQ(s.pixel(x, y), notes.pixel(x, y)) << x << "," << y;
}

TEST_F(Graph03Test, MarkerModeCirclesTheTableNodesOfTheFirstCurveAndDrawsNoLine) {
    kurvola::Drob = 3;
    Args a;
    a.X = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    a.Y = std::vector<double>(10, 3.0);
    a.Y.insert(a.Y.end(), 10, 4.0);
    a.LastCurve = 1;
    a.Mode = 2;
    a.PenWidth = 2;
    a.ColourCycle = 0;
    // kx = 356/9, ky = 66.5: curve 0 at y = 288-199 = 89; nodes 3 and 6 at x = 138 and 257.
    forms::Surface s(400, 300);
    ASSERT_EQ(draw(s, a), 0);
    for (int x : {138, 257}) {
        EXPECT_EQ(s.pixel(x - 4, 89), black) << x;  // the ring of radius 4
        EXPECT_EQ(s.pixel(x + 4, 89), black) << x;
        EXPECT_EQ(s.pixel(x, 85), black) << x;
        EXPECT_EQ(s.pixel(x, 89), white) << x;  // hollow
    }
    for (int x : {59, 55, 98, 158, 200}) EXPECT_EQ(s.pixel(x, 89), white) << x;  // no line, no other circle
    EXPECT_EQ(s.pixel(200, 22), black);  // the second curve is a line
}

TEST_F(Graph03Test, ScaleModeTwoReusesTheVerticalScaleThatModeZeroRemembered) {
    Args first;
    first.Y = {0, 2, 4, 6, 10};
    first.ScaleMode = 0;  // ky = 26.6
    forms::Surface a(400, 300), b(400, 300), own(400, 300);
    ASSERT_EQ(draw(a, first), 0);
    Args second;
    second.Y = {0, 1, 2, 3, 5};
    second.ScaleMode = 2;
    ASSERT_EQ(draw(b, second), 0);
    EXPECT_EQ(b.pixel(198, 288 - 53), maroon);  // 2·26.6
    EXPECT_EQ(b.pixel(198, 288 - 106), white);  // where its own scale would put it
    second.ScaleMode = 3;
    ASSERT_EQ(draw(own, second), 0);
    EXPECT_EQ(own.pixel(198, 288 - 106), maroon);
    second.ScaleMode = 2;  // other modes leave the remembered scale alone
    ASSERT_EQ(draw(b, second), 0);
    EXPECT_EQ(b.pixel(198, 288 - 53), maroon);
}

TEST_F(Graph03Test, BadArgumentsGiveTheirResultAndTextAndLeaveTheSurfaceAlone) {
    struct Case {
        const char* what;
        Args args;
        int result;
        const char* text;
    };
    auto with = [](auto change) {
        Args a;
        change(a);
        return a;
    };
    const Case cases[] = {
        {"one point", with([](Args& a) { a.LastPoint = 0; }), 1, "Graph03: Нулевая длина таблицы"},
        {"negative last point", with([](Args& a) { a.FirstPoint = -3, a.LastPoint = -1; }), 1,
         "Graph03: Нулевая длина таблицы"},
        {"points beyond X", with([](Args& a) { a.LastPoint = 5; }), 1, "Graph03: Нулевая длина таблицы"},
        {"block length 0", with([](Args& a) { a.BlockLen = 0; }), 2, "Graph03: Нулевая длина блока"},
        {"curves reversed", with([](Args& a) { a.FirstCurve = 1; }), 3, "Graph03: Не задан диапазон функций"},
        {"negative curve", with([](Args& a) { a.FirstCurve = -2, a.LastCurve = -1; }), 3,
         "Graph03: Не задан диапазон функций"},
        {"curve beyond Y", with([](Args& a) { a.LastCurve = 1; }), 3, "Graph03: Не задан диапазон функций"},
        {"equal arguments", with([](Args& a) { a.X = {2, 2, 2, 2, 2}; }), 4, "Не задана таблица аргумента"},
        {"falling arguments", with([](Args& a) { a.X = {NAN, NAN, NAN, NAN, 4}; }), 4,
         "Не задана таблица аргумента"},
        {"no value", with([](Args& a) { a.Y = {NAN, INFINITY, NAN, -INFINITY, NAN}; }), 5,
         "Не задана таблица функции"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int showErrors : {1, 0}) {
            script.clear();
            forms::Surface s(200, 100);
            s.fill(Qt::red);
            const QImage before = s.image();
            Args a = c.args;
            a.ShowErrors = showErrors;
            EXPECT_EQ(draw(s, a), c.result);
            EXPECT_EQ(script.texts(), showErrors ? QStringList{c.text} : QStringList{});
            EXPECT_EQ(s.image(), before);
        }
    }
}

TEST_F(Graph03Test, NonFiniteValuesAreGapsAndAnEmptyDrawingAreaIsNoCrash) {
    Args gaps;
    gaps.Y = {1, NAN, 3, INFINITY, 5};
    gaps.X = {0, 1, 2, 3, 4};
    forms::Surface s(400, 300);
    ASSERT_EQ(draw(s, gaps), 0);
    expectAxes(s, 20, 356, 22, 266, 20, 288);  // the scale is that of the finite values
    EXPECT_EQ(s.pixel(109, 288 - 106), white);   // no line through the gap

    forms::Surface empty;
    EXPECT_EQ(draw(empty, {}), 0);
    EXPECT_TRUE(empty.isEmpty());
    forms::Surface tiny(30, 20);  // no room inside the margins
    tiny.fill(Qt::red);
    EXPECT_EQ(draw(tiny, {}), 0);
    EXPECT_EQ(tiny.pixel(15, 10), white);

    // A remembered scale far too large for the next data, and grid steps that would never end.
    Args tinyValues;
    tinyValues.Y = {1e-300, 2e-300, 3e-300, 4e-300, 5e-300};
    tinyValues.ScaleMode = 0;
    ASSERT_EQ(draw(s, tinyValues), 0);
    Args huge;
    huge.ScaleMode = 2;
    huge.StepX = 1e-12;
    huge.StepY = -1e-12;
    huge.Labels = 1;
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(draw(s, huge), 0);
    EXPECT_LT(timer.elapsed(), 5000);
}

TEST_F(Graph03Test, ANegativeGridStepDrawsTheGridOfItsMagnitude) {
    Args a;
    a.StepX = 1;
    a.StepY = 1;
    a.Labels = 1;
    forms::Surface positive(400, 300), negative(400, 300);
    ASSERT_EQ(draw(positive, a), 0);
    a.StepX = -1;
    a.StepY = -1;
    ASSERT_EQ(draw(negative, a), 0);
    EXPECT_EQ(positive.image(), negative.image());
    EXPECT_GT(blackPixelsInColumn(positive, 109, 30, 180), 30);  // the dotted grid line at x = 1
    EXPECT_EQ(blackPixelsInColumn(positive, 150, 30, 180), 0);
}

TEST_F(Graph03Test, PaletteAndFontTables) {
    EXPECT_EQ(kurvola::Graph03Colour(0), black);
    EXPECT_EQ(kurvola::Graph03Colour(9), QColor(0xFF, 0, 0));
    EXPECT_EQ(kurvola::Graph03Colour(17), white);
    EXPECT_EQ(kurvola::Graph03Colour(18).alpha(), 0);
    EXPECT_EQ(kurvola::Graph03Colour(-1), kurvola::Graph03Colour(18));
    EXPECT_EQ(kurvola::Graph03Colour(-19), kurvola::Graph03Colour(0));
    EXPECT_EQ(kurvola::Graph03Colour(20), kurvola::Graph03Colour(1));
    EXPECT_EQ(kurvola::Graph03Colour(40), kurvola::Graph03Colour(2));
    EXPECT_EQ(kurvola::Graph03FontName(3), "Symbol");
    EXPECT_EQ(kurvola::Graph03FontName(5), "Times New Roman");
    EXPECT_EQ(kurvola::Graph03FontName(6), "MS Sans Serif");
    EXPECT_EQ(kurvola::Graph03FontName(-1), "MS Sans Serif");
}

TEST_F(Graph03Test, ASavedBmpReadsBackWithTheSamePixels) {
    forms::Surface s(400, 300);
    Args a;
    a.StepX = 1;
    a.Labels = 1;
    a.MinMaxNote = 1;
    ASSERT_EQ(draw(s, a), 0);
    const QString path = outputPath("graph03.bmp");
    s.saveBmp(path);
    forms::Surface back;
    back.loadPicture(path);
    EXPECT_EQ(back.image(), s.image());
}

// A full graph kept under the test output folder for a look by eye.
TEST_F(Graph03Test, ALongTitleFitsBetweenTheAxisAndTheRightEdge) {
    // The longest comparison title on the graph of the smallest main window: the title's pixels are those
    // of a drawing with the title less those of one without it.
    Args a;
    a.Y = {-1, 2, 3, -4, 5};
    a.TitleY = "W";
    a.FontY = 5;
    a.Title = "1-я производная: Фурье, MHK, интерполяционный и сглаживающий сплайны";
    forms::Surface with(420, 300), without(420, 300);
    ASSERT_EQ(draw(with, a), 0);
    a.Title = QString(a.Title.size(), ' ');  // the same margins, no text
    ASSERT_EQ(draw(without, a), 0);
    const int L = 10 * 2;  // the font size times the y title's length plus one
    int titlePixels = 0, rightmost = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) == without.pixel(x, y)) continue;
            ++titlePixels;
            EXPECT_GT(x, L) << x << "," << y;  // clear of the axis letter left of the axis
            rightmost = std::max(rightmost, x);
        }
    }
    EXPECT_GT(titlePixels, 300);
    EXPECT_LT(rightmost, with.width() - 1);
    // The title keeps its place and size where it fits.
    a.Title = "Функция";
    forms::Surface shortTitle(420, 300);
    ASSERT_EQ(draw(shortTitle, a), 0);
    forms::Surface text(420, 300);
    text.setFontName("MS Sans Serif");
    text.setFontSize(10);
    text.textOut((420 - 10 * 7) / 2, 2, "Функция");
    for (int y = 2; y < 18; ++y) {
        for (int x = 160; x < 260; ++x) {
            if (text.pixel(x, y) == black) {
                ASSERT_EQ(shortTitle.pixel(x, y), black) << x << "," << y;
            }
        }
    }
}

TEST_F(Graph03Test, RendersAReviewPicture) {
    kurvola::Drob = 4;
    kurvola::dT = 0.25;
    Args a;
    a.X.clear();
    a.Y.assign(3 * 101 * 4, 0.0);
    const int last = 24 * 4;
    for (int k = 0; k <= last; ++k) {
        const double x = k * 0.25 / 4;
        a.X.push_back(x);
        const double f = std::sin(x * 2 * 3.141592653589 / 6) * 3 + 1;
        a.Y[static_cast<std::size_t>(k)] = k % 4 == 0 ? f : 0.0;
        a.Y[static_cast<std::size_t>(404 + k)] = f + 0.2 * std::sin(x * 5);
        a.Y[static_cast<std::size_t>(808 + k)] = std::cos(x * 2 * 3.141592653589 / 6) * 3;
    }
    a.X.resize(1010, 0.0);
    a.BlockLen = 404;
    a.LastCurve = 2;
    a.LastPoint = last;
    a.StepX = 0.5;
    a.StepY = 1;
    a.Labels = 1;
    a.PenWidth = 2;
    a.MinMaxNote = 1;
    a.CurveNumbers = 1;
    a.TitleX = "j";
    a.FontX = 3;
    a.TitleY = "y";
    a.FontY = 3;
    a.Title = "Аппроксимация: Фурье, MHK и интерполяционный сплайн";
    a.Mode = 2;
    a.StepNote = 1;
    forms::Surface s(640, 420);
    ASSERT_EQ(draw(s, a), 0);
    const QString path = outputPath("graph03.png");
    ASSERT_TRUE(s.image().save(path, "PNG"));
    EXPECT_GT(QFileInfo(path).size(), 1000);
}

}  // namespace
