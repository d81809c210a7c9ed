// The tables of the main window: their text in RE_Tab against texts printed here, formats and headings.
#include "kurvola/ui/tables.h"

#include "kurvola/ui/table_commands.h"
#include "output_fixture.h"

#include <cmath>
#include <cstdio>

namespace kurvola::testing {
namespace {

using Curves = std::function<std::vector<double>(double t)>;

// The expected table: the heading, then per grid point k the row printed with `nodeRow` (k, t, F at
// the node, the curves) or `betweenRow` (k, t, the curves).
QStringList ExpectedTable(const QString& heading, const char* nodeRow, const char* betweenRow, int drob,
                          const Curves& curves) {
    // The grid divides each table step into `drob` parts. With Ntab = 8, dT = 0.25 and drob = 4
    // the step d is 0.0625 and k runs from 0 to 32, which gives 33 rows under the heading; k = 4
    // is node 1 at t = 0.25.
    QStringList lines{heading};
    const double d = dT / drob;
    for (int k = 0; k <= Ntab * drob; ++k) {
        const double t = k * d;
        std::vector<double> v = curves(t);
        // CubicSpline returns two values and the others three. Padding to three lets one snprintf
        // call serve formats of different lengths, since printf ignores arguments the format does
        // not use.
        v.resize(3, 0.0);
        char row[256];
        // At a node k / drob is exact and picks the tabulated value. Between nodes there is no F
        // to print, so that branch passes one argument less and needs a format without the
        // function's conversion.
        if (k % drob == 0)
            std::snprintf(row, sizeof row, nodeRow, k, t, F[k / drob], v[0], v[1], v[2]);
        else
            std::snprintf(row, sizeof row, betweenRow, k, t, v[0], v[1], v[2]);
        lines << QString::fromUtf8(row);
    }
    return lines;
}

// Tables whose curves have closed forms, so the expected rows come from formulas and not from the
// engine being tested.
enum class Data { Cosine, Line, Cubic };

// The series of the cosine is the cosine (period 2, so w = pi).
std::vector<double> CosineSeries(double t) {
    const double w = kPi;
    return {2 + std::cos(w * t + 0.3), -w * std::sin(w * t + 0.3), -w * w * std::cos(w * t + 0.3)};
}
// The line fitted by a straight line, its integrals with the constants 0.5 and -0.25.
std::vector<double> LineIntegrals(double t) {
    // At t = 0 this gives 1, 0.5 and -0.25, so each constant is the value its integral starts
    // from. The first constant also enters the second integral as 0.5 * t: at t = 1 the values are
    // 2, 2 and about 0.9167.
    return {1 + t, t + t * t / 2 + 0.5, t * t / 2 + t * t * t / 6 + 0.5 * t - 0.25};
}
// The spline through a cubic is the cubic.
std::vector<double> CubicSpline(double t) { return {std::pow(1 + t, 3), 3 * (1 + t) * (1 + t)}; }

class TablesTest : public OutputTest {
protected:
    // The cosine covers one full period in 8 steps, so node 8 repeats node 0. The line and the
    // cubic are 1 + t and (1 + t)^3 at t = i * step, the same formulas that LineIntegrals and
    // CubicSpline start from.
    void LoadData(Data data) {
        switch (data) {
            case Data::Cosine: LoadTable(8, 0.25, [](int i) { return 2 + std::cos(k2Pi * i / 8 + 0.3); }); break;
            case Data::Line: LoadTable(8, 0.25, [](int i) { return 1 + i * 0.25; }); break;
            case Data::Cubic: LoadTable(6, 0.5, [](int i) { return std::pow(1 + i * 0.5, 3); }); break;
        }
    }
    static QStringList Shown() { return Form1->RE_Tab->lines(); }
};

// Each case loads its data, sets the format codes and the grid division, clicks the menu command
// and compares the whole text of RE_Tab with rows printed here, so a wrong width, column or row
// count shows up as well as a wrong number.
TEST_F(TablesTest, FunctionTablesPrintEveryGridPointWithTheFunctionAtTheNodes) {
    struct Case {
        const char* title;
        Data data;
        forms::MenuItem* TForm1::*command;
        int drob;
        // A code of 0 prints %11.3e, 1 prints %11.7f, 2 prints %11.5f and 3 prints %11.4f. Element
        // 0 formats the argument, 1 the function and its curve, 2 and 3 the derivatives, 6 and 7
        // the integrals, and 8 turns the separators on. So {3, 1, 2, 3, ...} gives t four
        // decimals, S and the series seven, and the derivatives five and four.
        std::array<int, 9> codes;
        QString heading;
        const char* nodeRow;
        const char* betweenRow;
        Curves curves;
    };
    // In a row between nodes eleven blanks stand where the function would be printed, so the later
    // columns stay aligned; with separators the bar before the blanks remains. With Drob 1 each
    // row is a node, and betweenRow can be empty.
    const Case cases[] = {
        {"series with both derivatives, Drob 4, plain", Data::Cosine, &TForm1::M_Tab_F_P12, 4, {},
         QStringLiteral("  i ") + "    t, c  " + "     S, м  " + "      Ряд  " + "  Произв-я 1" + "  Произв-я 2",
         "%4d%11.3e%11.3e%11.3e%11.3e%11.3e", "%4d%11.3e           %11.3e%11.3e%11.3e", CosineSeries},
        {"series with both derivatives, Drob 1, separators", Data::Cosine, &TForm1::M_Tab_F_P12, 1,
         {3, 1, 2, 3, 0, 0, 0, 0, 1},
         QStringLiteral("  i ") + " |" + "    t, c  " + " |" + "     S, м  " + " |" + "      Ряд  " + " |" +
             "  Произв-я 1" + " |" + "  Произв-я 2",
         "%4d |%11.4f |%11.7f |%11.7f |%11.5f |%11.4f", "", CosineSeries},
        {"series alone, Drob 4, separators", Data::Cosine, &TForm1::M_Tab_Func, 4, {0, 1, 0, 0, 0, 0, 0, 0, 1},
         QStringLiteral("  i ") + " |" + "    t, c  " + " |" + "     S, м  " + " |" + "      Ряд  ",
         "%4d |%11.3e |%11.7f |%11.7f", "%4d |%11.3e" " |           " " |%11.7f", CosineSeries},
        {"polynomial with both integrals, Drob 4, separators", Data::Line, &TForm1::M_Tab_F_I12_MHK, 4,
         {0, 2, 0, 0, 0, 0, 1, 3, 1},
         QStringLiteral("  i ") + " |" + "    t, c  " + " |" + "     S, м  " + " |" + "    Полином" + " |" +
             "  Интеграл 1" + " |" + "  Интеграл 2",
         "%4d |%11.3e |%11.5f |%11.5f |%11.7f |%11.4f", "%4d |%11.3e" " |           " " |%11.5f |%11.7f |%11.4f",
         LineIntegrals},
        {"interpolating spline with the 1st derivative, Drob 1, plain", Data::Cubic, &TForm1::M_Tab_F_P1_InSp, 1,
         {0, 1, 2, 0, 0, 0, 0, 0, 0},
         QStringLiteral("  i ") + "    t, c  " + "     S, м  " + "    Cплaйн " + "  Произв-я 1",
         "%4d%11.3e%11.7f%11.7f%11.5f", "", CubicSpline},
        {"interpolating spline with the 1st derivative, Drob 4, plain", Data::Cubic, &TForm1::M_Tab_F_P1_InSp, 4,
         {0, 1, 2, 0, 0, 0, 0, 0, 0},
         QStringLiteral("  i ") + "    t, c  " + "     S, м  " + "    Cплaйн " + "  Произв-я 1",
         "%4d%11.3e%11.7f%11.7f%11.5f", "%4d%11.3e           %11.7f%11.5f", CubicSpline},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        LoadData(c.data);
        FmtCodes = c.codes;
        Form1->UD_Drob->setPosition(c.drob);
        // Degree 1 makes the polynomial case exact: the fit to a line is then the line itself, and
        // LineIntegrals describes its integrals.
        Form1->UD_Ns_MNK->setPosition(1);
        // The same constants are written into LineIntegrals, so the two places must change
        // together.
        CI1 = 0.5;
        CI2 = -0.25;
        ASSERT_TRUE((Form1->*c.command)->click());
        EXPECT_EQ(Shown(), ExpectedTable(c.heading, c.nodeRow, c.betweenRow, c.drob, c.curves));
        // Ntab * drob steps have one grid point more than steps, and the heading adds another
        // line: 8 * 4 + 2 = 34.
        EXPECT_EQ(TabLines, Ntab * c.drob + 2);
        EXPECT_TRUE(Form1->RE_Tab->isVisible());
        EXPECT_TRUE(Form1->M_Tab_to_TXT->enabled());
        EXPECT_TRUE(script.shown().empty());
    }
}

TEST_F(TablesTest, CoefficientRowZeroKeepsTheSeparatorAndAPhaseOfZeroBIsHalfPi) {
    // An impulse at t = 0: every Ai is 1 and every Bi exactly 0.
    LoadTable(8, 0.5, [](int i) { return i % 8 == 0 ? 4.0 : 0.0; });
    // The period is 8 steps of 0.5, that is 4, so harmonic i has the angular frequency i * 2 pi /
    // 4 and the frequency i / 4. Harmonic 4 stands at 6.283 and 1.
    const auto w = [](int i) { return i * k2Pi / 4; };
    const auto f = [](int i) { return i / 4.0; };

    FmtCodes = {0, 0, 0, 0, 0, 0, 0, 0, 1};
    ASSERT_TRUE(Form1->M_Tab_AB->click());
    QStringList expected{QStringLiteral("  i ") + " |" + " Част.,1/c" + " |" + " Част., гц" + " |" + "     Ai   " + " |" +
                         "     Bi   "};
    char row[200];
    for (int i = 0; i <= 4; ++i) {
        if (i == 0)
            std::snprintf(row, sizeof row, "%4d |%11.3e |%11.3e |%11.3e |", i, w(i), f(i), 1.0);
        else
            std::snprintf(row, sizeof row, "%4d |%11.3e |%11.3e |%11.3e |%11.3e", i, w(i), f(i), 1.0, 0.0);
        expected << row;
    }
    EXPECT_EQ(Shown(), expected);
    // A literal beside the computed rows, so that a slip in the formats above cannot hide a lost
    // separator.
    EXPECT_TRUE(Shown()[1].endsWith("1.000e+00 |"));
    EXPECT_EQ(TabLines, 6);

    // Element 5 formats the second frequency column, here as %11.5f, and element 1 the amplitudes,
    // as %11.7f.
    FmtCodes = {0, 1, 0, 0, 0, 2, 0, 0, 0};
    ASSERT_TRUE(Form1->M_Tab_C_Alf->click());
    expected = QStringList{QStringLiteral("  i ") + " Част.,1/c" + " Част., гц" + "     Ci   " + "   Фазы i "};
    for (int i = 0; i <= 4; ++i) {
        // The amplitude of row 0 is half of its Ai, 1 / 2 = 0.5, and it has no phase. The later
        // rows have sqrt(1 * 1 + 0 * 0) = 1 and the phase pi / 2.
        if (i == 0)
            std::snprintf(row, sizeof row, "%4d%11.3e%11.5f%11.7f", i, w(i), f(i), 0.5);
        else
            std::snprintf(row, sizeof row, "%4d%11.3e%11.5f%11.7f%10.4f", i, w(i), f(i), 1.0, 1.5707963267945);
        expected << row;
    }
    EXPECT_EQ(Shown(), expected);
    EXPECT_TRUE(Shown()[2].endsWith("1.0000000    1.5708"));

    // With separators the phase stands after its own bar.
    FmtCodes[8] = 1;
    ASSERT_TRUE(Form1->M_Tab_C_Alf->click());
    EXPECT_TRUE(Shown()[2].endsWith(" |    1.5708"));
    EXPECT_TRUE(Shown()[0].endsWith(" |   Фазы i "));
}

TEST_F(TablesTest, SplineParametersHaveOneRowPerIntervalAndSmoothingTablesTakeFsgl) {
    LoadData(Data::Cubic);
    FmtCodes = {1, 1, 1, 1, 1, 1, 1, 1, 1};  // these tables keep their own format
    const auto expected = [](const char* heading, double scale) {
        QStringList lines{QString::fromUtf8(heading)};
        // The last node starts no interval, so 7 nodes give 6 rows. The coefficients are those of
        // (1 + t)^3 expanded about the left node: at t = 0.5 they are 6.75, 4.5 and 1.
        for (int i = 0; i < Ntab; ++i) {
            const double t = i * dT;
            char row[120];
            std::snprintf(row, sizeof row, "%4d. %11.3e %11.3e %11.3e %11.3e", i, t, scale * 3 * (1 + t) * (1 + t),
                          scale * 3 * (1 + t), scale * 1.0);
            lines << row;
        }
        return lines;
    };
    ASSERT_TRUE(Form1->M_Tab_Par_InSp->click());
    EXPECT_EQ(Shown(), expected("   i       t           Bi          Ci          Di", 1));
    EXPECT_EQ(TabLines, Ntab + 1);

    // The smoothing spline's parameters come from the smoothed ordinates.
    for (int i = 0; i <= Ntab; ++i) Fsgl[i] = 2 * F[i];
    M_Tab_Par_SgSpClick();
    EXPECT_EQ(Shown(), expected("   i       t          Bsi         Csi         Dsi", 2));

    // Its function table: the spline through Fsgl beside the table's own F.
    FmtCodes = {0, 1, 0, 0, 0, 0, 0, 0, 0};
    M_Tab_Func_SgSpClick();
    // Asserted, because the loop below indexes the lines up to Ntab + 1.
    ASSERT_EQ(Shown().size(), Ntab + 2);
    for (int i = 0; i <= Ntab; ++i) {
        char row[100];
        std::snprintf(row, sizeof row, "%4d%11.3e%11.7f%11.7f", i, i * dT, F[i], Fsgl[i]);
        EXPECT_EQ(Shown()[i + 1], row);
    }
}

TEST_F(TablesTest, PolynomialTablesStopOnASingularSystemAndKeepThePreviousTable) {
    LoadData(Data::Line);
    Form1->UD_Ns_MNK->setPosition(1);
    // The data are 1 + t, so the first-degree fit has both coefficients equal to 1.
    ASSERT_TRUE(Form1->M_Tab_CoefMHK->click());
    EXPECT_EQ(Shown(), (QStringList{"   i  Коэффициенты полинома МНК", "   0.   1.000e+00", "   1.   1.000e+00"}));
    EXPECT_EQ(TabLines, 3);

    // Arguments below the power routine's threshold make the normal equations singular.
    LoadTable(8, 1e-12, [](int i) { return 1.0 + i; });
    Form1->UD_Ns_MNK->setPosition(1);
    // Taken after the new data are loaded, so that just the two failing commands lie between this
    // copy and the comparison.
    const QStringList before = Shown();
    ASSERT_TRUE(Form1->M_Tab_Func_MHK->click());
    ASSERT_TRUE(Form1->M_Tab_CoefMHK->click());
    EXPECT_EQ(script.texts(), (QStringList{"Не выполнено. Вырождена матрица.", "Вырождена матрица полинома MHK."}));
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(TabLines, 3);
}

TEST(TableFormats, CodesOutsideTheirRangeFallBackAndAreMended) {
    ResetWorkingState();
    std::string fmt;
    int code = 7;
    // The code is passed by reference: 7 has no format, so the cell gets %11.3e and the caller's
    // variable becomes 0.
    TabCellFmt(fmt, code);
    EXPECT_EQ(fmt, "%11.3e");
    EXPECT_EQ(code, 0);
    FmtCodes = {-1, 3, 2, 9, 0, 0, 0, 0, 1};
    // Codes 3 and 2 give %11.4f and %11.5f, while -1 for the argument and 9 for the last column
    // fall back to %11.3e. The second argument 0 leaves the function column blank.
    EXPECT_EQ(TabRowFmt(2, 0, 1), std::string("%4d |%11.3e") + " |           " + " |%11.4f |%11.5f |%11.3e");
    EXPECT_EQ(FmtCodes[0], 0);
    EXPECT_EQ(FmtCodes[3], 0);
    EXPECT_EQ(TabRowFmt(5, 1, 0), "%4d |%11.3e |%11.3e |%11.4f |");
    // With 0 as the third argument the format ends after its last bar, like row 0 of the
    // coefficient tables; with 2 the phase column follows as %10.4f.
    EXPECT_EQ(TabRowFmt(6, 1, 0), "%4d |%11.3e |%11.3e |%11.4f |");
    EXPECT_EQ(TabRowFmt(6, 1, 2), "%4d |%11.3e |%11.3e |%11.4f |%10.4f");
}

TEST(TableFormats, HeadingsFallBackForDesignationsOutsideTheirRange) {
    ResetWorkingState();
    struct Case {
        int argTitle, funTitle;
        const char* argText;
        const char* funText;
        // TabHeadLine writes a mended designation back into ArgTitle and FunTitle. An argument
        // designation of 5 prints the general heading and leaves 2, while function designation 3
        // prints the same text as 2 yet stays 3.
        int argAfter, funAfter;
    };
    const Case cases[] = {
        {0, 0, "    t, c  ", "     S, м  ", 0, 0},
        {1, 1, "  Fi, рад ", "     S, мм ", 1, 1},
        {2, 2, "    Арг.  ", "      F    ", 2, 2},
        // "F" is a designation of its own and stays.
        {5, 3, "    Арг.  ", "      F    ", 2, 3},
        {-1, 9, "    Арг.  ", "      F    ", 2, 2},
    };
    for (const Case& c : cases) {
        ArgTitle = c.argTitle;
        FunTitle = c.funTitle;
        EXPECT_EQ(TabHeadLine(3, kTabSpline), std::string("  i ") + c.argText + c.funText + "    Cплaйн " + "  Интеграл 1");
        EXPECT_EQ(ArgTitle, c.argAfter);
        EXPECT_EQ(FunTitle, c.funAfter);
    }
}

}  // namespace
}  // namespace kurvola::testing
