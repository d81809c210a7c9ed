// The windows driven through their handlers, offscreen, with every dialog answered from a script.
#include "kurvola/engine/smoothing.h"
#include "kurvola/engine/working_state.h"
#include "kurvola/ui/about_form.h"
#include "kurvola/ui/data_form.h"
#include "kurvola/ui/field_input.h"
#include "kurvola/ui/file_names.h"
#include "kurvola/ui/format_tab.h"
#include "kurvola/ui/kurvola_windows.h"
#include "kurvola/ui/main_window.h"
#include "kurvola/ui/sglag_form.h"
#include "kurvola/ui/window_host.h"
#include "platform/forms/scripted_dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

// Readable texts in the failure messages.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace kurvola {
namespace {

using forms::Reply;

// Runs `body` each time a form enters its modal loop; the body must end it.
class WhenModal {
public:
    // setModalHook is static, so the body gets the form as an argument and has to look at it when
    // it expects a certain one.
    explicit WhenModal(std::function<void(forms::Form&)> body) { forms::Form::setModalHook(std::move(body)); }
    // The body refers to locals of the test, so the hook must go before they do. It is cleared,
    // not set back to an earlier one, so two of these objects must not overlap.
    ~WhenModal() { forms::Form::setModalHook({}); }
};

// An item can be clicked when it and every submenu above it are enabled and visible.
bool Clickable(const forms::MenuItem* item) {
    // The walk goes up through parent() and ends at null or at an item that has no action. One
    // disabled or hidden level is enough for a false.
    for (; item && item->action(); item = item->parent())
        if (!item->enabled() || !item->visible()) return false;
    return true;
}

QString OutputPath(const QString& name) {
    QDir().mkpath(TEST_OUTPUT_DIR);
    return QStringLiteral(TEST_OUTPUT_DIR "/") + name;
}

// A window as it shows on the screen, kept as a test artefact; true when it shows more than one colour.
bool Screenshot(QWidget& window, const QString& name) {
    // grab() renders the widget into a pixmap without reading a screen, which is why it also works
    // offscreen.
    const QImage image = window.grab().toImage();
    const bool saved = image.save(OutputPath(name));
    QSet<QRgb> colours;
    // Every third pixel in both directions is enough to tell a drawn window from a blank one and
    // reads about a ninth of the image.
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    return saved && colours.size() > 1;
}

// Each test gets a fresh set of windows and drives it through the same menu items, buttons and
// cells a user has. The table lives in global arrays, which the tests fill beforehand and read
// afterwards; the dialogs are answered by `script`, whose answers must be queued before the click
// that needs them.
class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        windows = std::make_unique<KurvolaWindows>();
        // Counting replaces the end of the program, so a test can use the exit commands and go on.
        Form1->onExit = [this] { ++exits; };
        Form1->show();  // filling the work area at its first show
        Form1->resize(1280, 900);
    }
    void TearDown() override {
        // A test may leave the editor or the smoothing window on the screen, so both are hidden
        // before the windows are destroyed.
        for (forms::Form* f : std::initializer_list<forms::Form*>{DataForm, FrmSglag}) f->hide();
        // Reading the script's problems here makes them fail a test that did not look for them
        // itself.
        EXPECT_TRUE(script.problems().isEmpty()) << script.problems().join("; ").toStdString();
        windows.reset();
    }

    // The working state the editor fills its grid from: f(i) with the corridor f(i) +- half.
    static void PutTable(int n, double step, const std::function<double(int)>& f, double half) {
        // This writes the global arrays directly, without the editor's checks. Entries beyond n
        // keep what they held, and an editor already on the screen has to be shown again to take
        // the new values.
        Ntab = n;
        dT = step;
        for (int i = 0; i <= n; ++i) {
            F[i] = f(i);
            Fmax[i] = F[i] + half;
            Fmin[i] = F[i] - half;
        }
    }
    // The column comes first, then the row. Row 0 holds the headings, so node i stands in row i +
    // 1; columns 1 to 4 are the argument, the function, the upper bound and the lower bound.
    static QString Cell(int col, int row) { return DataForm->StringGrid_Tab->cell(col, row); }
    static void SetCell(int col, int row, const QString& text) { DataForm->StringGrid_Tab->setCell(col, row, text); }

    // The data command (or `command`, which passes into it) with `body` run in the open editor.
    void InEditor(const std::function<void(TDataForm&)>& body, forms::MenuItem* command = nullptr) {
        // click() returns after the modal loop has ended, so `body` runs inside that call and the
        // working state can be checked right behind it. The counter catches a command that never
        // opened the editor, or opened it more than once.
        int shown = 0;
        WhenModal hook([&](forms::Form& form) {
            ASSERT_EQ(&form, DataForm);
            ++shown;
            body(*DataForm);
        });
        ASSERT_TRUE((command ? command : Form1->M_Data)->click());
        EXPECT_EQ(shown, 1);
    }
    // The data command accepting the table the editor shows.
    void AcceptTable() {
        // This goes through the editor's own check, so the table put in before must be valid. A
        // table with unequal end values would also need an answer in the script.
        InEditor([](TDataForm& editor) { editor.M_Data_Exit->click(); });
        ASSERT_EQ(DataForm->isVisible(), false);
    }

    forms::ScriptedDialogs script;
    forms::ScopedDialogService use{script};
    std::unique_ptr<KurvolaWindows> windows;
    int exits = 0;
};

TEST_F(WindowsTest, AtStartOnlyTheCommandsThatNeedNoDataAreEnabled) {
    EXPECT_NE(DataForm, nullptr);
    EXPECT_EQ(Format_Tab->caption(), "Формат таблиц");
    EXPECT_EQ(FrmSglag->caption(), "Настройка и запуск процесса построения сглаживающего сплайна");
    EXPECT_FALSE(DataForm->isVisible() || Format_Tab->isVisible() || About->isVisible() || FrmSglag->isVisible());

    struct Case {
        const char* name;
        forms::MenuItem* item;
        bool clickable;
    };
    const Case cases[] = {
        {"Ввести данные", Form1->M_OpenData, true},     {"Форму -> в BMP", Form1->M_Form_to_BMP, true},
        {"Печать формы", Form1->M_Form_Print, true},    {"В ы х о д", Form1->MF_ExitProgr, true},
        {"Данные", Form1->M_Data, true},                {"Помощь", Form1->M_Hlp_Rjad, true},
        {"О программе", Form1->N8, true},               {"Выход", Form1->M_Exit, true},
        {"Сохранить данные", Form1->M_SaveData, false}, {"Разложить в ряд", Form1->M_Series, false},
        {"Сплайном", Form1->M_SglagSpl, false},         {"Полиномом MHK", Form1->M_SglagMHK, false},
        {"Графики", Form1->M_Grf_Func, false},          {"Сравнение", Form1->M_Grf_Func_Srav, false},
        {"Таблицы", Form1->M_Tab_Func, false},          {"График -> в BMP", Form1->M_upGrf_to_BMP, false},
        {"Таблицу -> в TXT", Form1->M_Tab_to_TXT, false}, {"Печать графика", Form1->M_Grf_Print, false},
    };
    // Clickable is used instead of enabled() because a command can be enabled itself while the
    // submenu that leads to it is not.
    for (const Case& c : cases) EXPECT_EQ(Clickable(c.item), c.clickable) << c.name;
    EXPECT_FALSE(Form1->M_Grf_Print->visible());
    for (QWidget* edit : std::initializer_list<QWidget*>{Form1->eNfur, Form1->UD_Nfur, Form1->eNs_MNK,
                                                         Form1->UD_Ns_MNK})
        EXPECT_FALSE(edit->isEnabled());
    EXPECT_TRUE(Form1->eCI1->isEnabled());
    EXPECT_EQ(Form1->LabelFile->caption(), "Файл данных: fourier.fou");
    EXPECT_EQ(Form1->eCI1->text(), "0");
    EXPECT_EQ(Form1->eDrob->text(), "1");
    EXPECT_FALSE(Form1->RE_Tab->isVisible());
    // StartDir carries its closing slash; a test that replaces it has to add one too.
    EXPECT_EQ(StartDir, QDir::currentPath().toStdString() + "/");

    // The about box opens modally; both exit commands end the program without a question.
    int aboutShown = 0;
    {
        WhenModal hook([&](forms::Form& form) {
            // The comparison binds before +=, so this adds 1 for the about box and 0 for any other
            // form. Together with the check for 1 it shows that the box opened once.
            aboutShown += &form == About;
            form.closeForm();
        });
        EXPECT_TRUE(Form1->N8->click());
    }
    EXPECT_EQ(aboutShown, 1);
    EXPECT_TRUE(Form1->M_Exit->click());
    EXPECT_TRUE(Form1->MF_ExitProgr->click());
    EXPECT_EQ(exits, 2);
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(WindowsTest, EditorNamesTheBadEntryAndPutsTheFocusOnIt) {
    PutTable(24, 0.1, [](int i) { return i % 5; }, 1.0);
    // 24 % 5 is 4 while F[0] is 0. Making the ends equal keeps the question about unequal end
    // values out of the messages compared below.
    F[24] = F[0];
    DataForm->show();
    TDataForm& e = *DataForm;
    struct Case {
        const char* name;
        std::function<void()> spoil;
        QString message;
        QWidget* focus;
        // The edits give negative results: -1 for the step, -2 for the constant, -3 for both the
        // percentage and the degree. A bad cell gives its grid row, which is the index in the
        // message plus one: i = 3 returns 4.
        int result;
    };
    const Case cases[] = {
        {"malformed step", [&] { e.eTd->setText("0,1x"); }, "Ошибка в значении шага", e.eTd, -1},
        {"step with a point and a comma", [&] { e.eTd->setText("0,1.5"); }, "Ошибка в значении шага", e.eTd, -1},
        {"zero step", [&] { e.eTd->setText("0"); }, "Ошибка в значении шага", e.eTd, -1},
        {"negative step", [&] { e.eTd->setText("-0,1"); }, "Ошибка в значении шага", e.eTd, -1},
        {"constant", [&] { e.eDelk->setText("1,2,3"); }, "Ошибка в значении константы", e.eDelk, -2},
        {"percent", [&] { e.eDelkP->setText(""); }, "Ошибка в значении константы %", e.eDelkP, -3},
        {"degree", [&] { e.eStPly->setText("2,5"); }, "Ошибка в значении cтепени", e.eStPly, -3},
        {"argument", [&] { SetCell(1, 4, "a"); }, "Ошибка в значении аргумента, i = 3", e.StringGrid_Tab, 4},
        {"function", [&] { SetCell(2, 25, ""); }, "Ошибка в значении функции, i = 24", e.StringGrid_Tab, 25},
        {"corridor", [&] { SetCell(4, 1, "1..5"); }, "Ошибка в значении коридора, i = 0", e.StringGrid_Tab, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Hiding and showing refills the edits and the grid from the working state, so the entry
        // spoiled by one case does not reach the next.
        e.hide();
        F[1] = 7;  // a failed check leaves the table arrays as they were
        e.show();
        // Row 2 is node 1, so a valid 3 now stands over the stored 7. It would turn up in F[1] if
        // the check stored values before it had seen all of them.
        SetCell(2, 2, "3");
        c.spoil();
        // The focus starts on an edit that no case expects, so it has to be moved by the check
        // itself.
        e.eNtab->setFocus();
        script.clear();
        EXPECT_EQ(e.ValidateTable(), c.result);
        EXPECT_EQ(script.texts(), QStringList{c.message});
        EXPECT_EQ(e.focusWidget(), c.focus);
        EXPECT_EQ(F[1], 7);
    }

    // A valid table: negative constants and a degree outside 1..Ntab are put right in their edits, and
    // numbers may be typed with a point as well as with a comma.
    e.hide();
    e.show();
    // The entries are off in ways the editor mends: the signs of -0.5 and -20 are dropped, and
    // degree 0 becomes half the table, 24 / 2 = 12.
    e.eDelk->setText("-0.5");
    e.eDelkP->setText("-20");
    e.eStPly->setText("0");
    e.eTd->setText("0.25");
    SetCell(2, 2, "0.5");
    SetCell(3, 2, "1,5E-1");
    script.clear();
    EXPECT_EQ(e.ValidateTable(), 0);
    EXPECT_TRUE(script.shown().empty());
    EXPECT_EQ(e.eDelk->text(), "0,5");
    EXPECT_EQ(Delk, 0.5);
    EXPECT_EQ(e.eDelkP->text(), "20");
    EXPECT_EQ(e.eStPly->text(), "12");
    EXPECT_EQ(StPly, 12);
    EXPECT_EQ(dT, 0.25);
    // The arguments are made anew from the step just typed: 4 * 0.25 = 1.
    EXPECT_EQ(T[4], 1.0);
    EXPECT_EQ(F[1], 0.5);
    // The exponent form is read with a comma too: 1,5E-1 is 0.15. The untouched cells keep their
    // table values, so F[2] is 2 and Fmax[3] is 3 + 1 = 4.
    EXPECT_EQ(Fmax[1], 0.15);
    EXPECT_EQ(F[2], 2);
    EXPECT_EQ(Fmax[3], 4);
    e.hide();

    // The main window's constants too; what the program shows keeps the comma.
    Form1->eCI1->setText("0.5");
    Form1->eCI2->setText("-1.25e-3");
    EXPECT_EQ(Form1->ReadIntConstants(), 0);
    EXPECT_EQ(CI1, 0.5);
    EXPECT_EQ(CI2, -1.25e-3);
    Form1->eCI1->setText("1.5,0");
    // The result names the constant that failed, 1 for the first, and 0 means that both were read.
    // A point and a comma together make no number.
    EXPECT_EQ(Form1->ReadIntConstants(), 1);
    EXPECT_EQ(script.texts().back(), "Ошибка в константе 1-го интегрирования");
    EXPECT_EQ(RealText(0.5), "0,5");
}

TEST_F(WindowsTest, TableLengthWrapsAndNewRowsGetTheirNumberAndArgument) {
    DataForm->show();
    TDataForm& e = *DataForm;
    EXPECT_EQ(e.eNtab->text(), "24");
    EXPECT_EQ(e.eStPly->text(), "12");
    // 24 steps have 25 nodes, and the heading adds a row. The last argument is 24 * 0.1 = 2,4 in
    // row 25.
    EXPECT_EQ(e.StringGrid_Tab->rowCount(), 26);
    EXPECT_EQ(Cell(1, 0), "t, c");
    EXPECT_EQ(Cell(2, 0), "S, м");
    EXPECT_EQ(Cell(1, 25), "2,4");

    // Lengthening the table fills in the row's number and argument but leaves the function empty,
    // so the longer table fails the check at its new row until a value is typed.
    e.UD_Ntab->up();
    EXPECT_EQ(Ntab, 25);
    EXPECT_EQ(e.StringGrid_Tab->rowCount(), 27);
    EXPECT_EQ(Cell(0, 26), "25");
    EXPECT_EQ(Cell(1, 26), "2,5");
    EXPECT_EQ(Cell(2, 26), "");
    EXPECT_EQ(e.ValidateTable(), 26);
    EXPECT_EQ(script.texts(), QStringList{"Ошибка в значении функции, i = 25"});

    // One click at 100 wraps to the lowest length and hides the rows; going back shows them as they were.
    e.UD_Ntab->setPosition(100);
    EXPECT_EQ(Ntab, 100);
    EXPECT_EQ(Cell(1, 101), "10");
    // Each row gets its own number, so that any row shifted or lost by the two wraps below can be
    // recognised.
    for (int row = 1; row <= 101; ++row) SetCell(2, row, QString::number(row - 1));
    e.UD_Ntab->up();
    EXPECT_EQ(Ntab, 3);
    EXPECT_EQ(e.StringGrid_Tab->rowCount(), 5);
    // Down from the lowest length, 3, wraps back to 100. The rows beyond the fifth were out of
    // sight in between, yet row 101 still holds its 100.
    e.UD_Ntab->down();
    EXPECT_EQ(Ntab, 100);
    EXPECT_EQ(e.StringGrid_Tab->rowCount(), 102);
    EXPECT_EQ(Cell(2, 5), "4");
    EXPECT_EQ(Cell(2, 101), "100");
    EXPECT_EQ(Cell(1, 101), "10");

    // A bad step keeps the grid as it is.
    e.eTd->setText("x");
    script.clear();
    // With a readable step this click would wrap to 3 and leave 5 rows; the unreadable step keeps
    // all 102.
    e.UD_Ntab->up();
    EXPECT_EQ(script.texts(), QStringList{"Ошибка в значении шага"});
    EXPECT_EQ(e.StringGrid_Tab->rowCount(), 102);
    e.eTd->setText("0,1");

    // The designations name the columns.
    e.CB_TitlFun->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt sends for a user's choice, so the signal
    // is sent by hand.
    e.CB_TitlFun->activated(2);
    EXPECT_EQ(FunTitle, 2);
    EXPECT_EQ(Cell(2, 0), "Psi, рад.");
    e.hide();
}

TEST_F(WindowsTest, RowsHiddenByAShorterTableAreGoneOnceItIsAccepted) {
    // Nodes 0 and 10 both hold 10, so the table cut to 10 steps has equal ends and is accepted
    // without a question. Node 11 holds 21, which is what must not come back.
    PutTable(24, 0.1, [](int i) { return i % 10 == 0 ? 10.0 : 10.0 + i; }, 1.0);
    InEditor([](TDataForm& editor) {
        editor.UD_Ntab->setPosition(10);
        editor.M_Data_Exit->click();  // 10 steps accepted
    });
    EXPECT_EQ(Ntab, 10);
    EXPECT_EQ(F[11], 0.0);  // nothing of the longer table left behind
    InEditor([](TDataForm& editor) {
        EXPECT_EQ(editor.StringGrid_Tab->rowCount(), 12);
        // Node 11 returns as row 12. It has to be empty here, although rows hidden within one
        // editing session do come back with their contents.
        editor.UD_Ntab->up();
        EXPECT_EQ(Cell(2, 12), "");
        // The empty row would fail the check on leaving, so the length goes back to 10 first.
        editor.UD_Ntab->down();
        editor.M_Data_Exit->click();
    });
}

TEST_F(WindowsTest, UnequalEndValuesAskToMakeThemEqual) {
    // Both answers accept the table with result 0. Yes copies F[0] into both the array and the
    // cell; No leaves the 2 in both.
    for (const Reply answer : {Reply::Yes, Reply::No}) {
        PutTable(24, 0.1, [](int i) { return i == 24 ? 2.0 : 1.0; }, 0.5);
        DataForm->show();
        script.clear();
        script.answer(answer);
        EXPECT_EQ(DataForm->ValidateTable(), 0);
        EXPECT_EQ(script.texts(), (QStringList{"Начальное значение функции не равно конечному:\nF[0] = 1\nF[24] = 2",
                                               "Присвоить F[24] = F[0] ?"}));
        EXPECT_EQ(F[24], answer == Reply::Yes ? 1.0 : 2.0);
        EXPECT_EQ(Cell(2, 25), answer == Reply::Yes ? "1" : "2");
        DataForm->hide();
    }
}

TEST_F(WindowsTest, CorridorToolsAndUnitConversionWriteTheCells) {
    PutTable(4, 0.5, [](int i) { return 2.0 - i; }, 0.0);  // 2, 1, 0, -1, -2
    DataForm->show();
    TDataForm& e = *DataForm;

    // Constant: around F as stored, the negative constant shown positive.
    e.eDelk->setText("-0,5");
    // The bounds are f + 0.5 and f - 0.5: node 0 with the value 2 gets 2,5 above, and node 4 with
    // the value -2 gets -2,5 below.
    e.M_Del_to_Tab->click();
    EXPECT_EQ(e.eDelk->text(), "0,5");
    EXPECT_EQ(Delk, 0.5);
    EXPECT_EQ(Cell(3, 1), "2,5");
    EXPECT_EQ(Cell(4, 5), "-2,5");

    // Percent: around the function column, with the upper bound above negative values too.
    const QString column[] = {"-10", "10", "0", "2,5", "-10"};
    for (int i = 0; i <= 4; ++i) SetCell(2, i + 1, column[i]);
    e.eDelkP->setText("20");
    // The half-width is 20 % of the absolute value: for -10 it is 2, which gives -8 above and -12
    // below; for 2,5 it is 0,5; for 0 the bounds meet at 0. A signed percentage would swap the
    // bounds of the negative rows.
    e.M_DelP_to_Tab->click();
    const char* upper[] = {"-8", "12", "0", "3", "-8"};
    const char* lower[] = {"-12", "8", "0", "2", "-12"};
    for (int i = 0; i <= 4; ++i) {
        EXPECT_EQ(Cell(3, i + 1), upper[i]) << i;
        EXPECT_EQ(Cell(4, i + 1), lower[i]) << i;
    }
    // A bad function value ends the tool there: the rows before it have their new bounds.
    SetCell(2, 3, "x");
    // 5 with 20 % gives 6 above. Row 1 lies before the bad row 3, so its new bound is written
    // before the tool stops.
    SetCell(2, 1, "5");
    script.clear();
    e.M_DelP_to_Tab->click();
    EXPECT_EQ(script.texts(), QStringList{"Ошибка в значении функции, i = 2"});
    EXPECT_EQ(Cell(3, 1), "6");
    EXPECT_EQ(Cell(3, 4), "3");

    // Degrees and radians; a bad value converts nothing.
    script.clear();
    // The x from above is still in row 3. Row 1 keeping its 5 shows that the column is checked as
    // a whole before any cell is converted.
    e.M_F_Gr_to_rad->click();
    EXPECT_EQ(Cell(2, 1), "5");
    SetCell(2, 3, "180");
    e.M_F_Gr_to_rad->click();
    EXPECT_EQ(Cell(2, 3), "3,141592653589");
    e.M_F_rad_to_Gr->click();
    EXPECT_EQ(Cell(2, 3), "180");
    EXPECT_EQ(script.texts(), QStringList{"Ошибка в значении функции, i = 2"});
}

TEST_F(WindowsTest, SmoothedCorridorEnclosesTheFunctionWhateverItsSign) {
    // A straight fit reproduces the constant bounds; those on the wrong side move 1 % of |F| beyond F.
    struct Case {
        double f, upper, lower;
        const char *shownUpper, *shownLower;
    };
    // In the first case the upper bound 9.9 lies below 10 and becomes 10 + 0.1, while the lower
    // one stays. In the second both are on the wrong side of -10: -10.5 becomes -9.9 and -9
    // becomes -10.1. The third already encloses the function and is kept.
    const Case cases[] = {
        {10, 9.9, 5, "10,1", "5"},
        {-10, -10.5, -9, "-9,9", "-10,1"},
        {10, 11, 9, "11", "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        Ntab = 6;
        for (int i = 0; i <= 6; ++i) {
            F[i] = c.f;
            Fmax[i] = c.upper;
            Fmin[i] = c.lower;
        }
        DataForm->show();
        // Degree 1 reproduces constant bounds, so any change in a cell comes from the correction
        // and not from the fit.
        DataForm->eStPly->setText("1");
        DataForm->But_SgladKor->click();
        for (int row = 1; row <= 7; ++row) {
            EXPECT_EQ(Cell(3, row), c.shownUpper) << row;
            EXPECT_EQ(Cell(4, row), c.shownLower) << row;
        }
        // The tool changes the arrays as well as the cells, and the function then lies strictly
        // inside.
        EXPECT_GT(Fmax[3], F[3]);
        EXPECT_LT(Fmin[3], F[3]);
        DataForm->hide();
    }
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(WindowsTest, DataGraphsDrawTheStoredTableAndEnableTheirPicture) {
    PutTable(24, 0.1, [](int i) { return std::sin(i * kPi / 12) * 2; }, 0.5);
    // In floating point sin(2 pi) is not exactly 0, so the end value is copied to make the ends
    // equal.
    F[24] = F[0];
    DataForm->resize(1280, 900);
    DataForm->show();
    EXPECT_FALSE(DataForm->M_Grf_to_BMP->enabled());
    DataForm->M_Data_Grf_F3->click();
    EXPECT_EQ(DataGraphShown, 1);
    EXPECT_TRUE(DataForm->M_Grf_to_BMP->enabled());
    // GrfVal holds the curves one behind another, each Ntab + 1 = 25 values long: the function
    // from 0, the lower bound from 25 and the upper bound from 50. Node 6 is therefore at 6, 31
    // and 56.
    const int b = Ntab + 1;
    EXPECT_EQ(GrfVal[6], F[6]);
    EXPECT_EQ(GrfVal[b + 6], Fmin[6]);
    EXPECT_EQ(GrfVal[2 * b + 6], Fmax[6]);
    EXPECT_TRUE(Screenshot(*DataForm, "kurvola_table_editor.png"));
    // Kept to compare with the next drawing: the graph of the function alone must replace the one
    // with the corridor, not leave it standing.
    const QImage withCorridor = DataForm->ImgGrfData->surface().image();
    DataForm->M_Data_Grf_F->click();
    EXPECT_NE(DataForm->ImgGrfData->surface().image(), withCorridor);
    EXPECT_TRUE(script.shown().empty());

    // Opened again, the picture command stays enabled once a graph was drawn.
    DataForm->hide();
    DataForm->show();
    EXPECT_TRUE(DataForm->M_Grf_to_BMP->enabled());
}

TEST_F(WindowsTest, EditorHelpPictureLiesOverTheGraphUntilHidden) {
    QTemporaryDir dir;
    // The help pictures are looked up under StartDir, so a temporary directory decides which of
    // them exist: the one for the first command is written below, the one for the second is not.
    StartDir = dir.path().toStdString() + "/";
    forms::Surface picture(120, 80);
    picture.fill(Qt::blue);
    picture.saveBmp(dir.filePath("Hlp7s.bmp"));
    DataForm->show();
    DataForm->MF_Help_S->click();
    EXPECT_TRUE(DataForm->ImageD_Help->isVisible());
    EXPECT_EQ(DataForm->ImageD_Help->pos(), DataForm->ImgGrfData->pos());
    EXPECT_EQ(DataForm->ImageD_Help->size(), QSize(120, 80));
    // The picture takes its own size, 120 by 80, at the graph's corner, so the button that hides
    // it stands 80 pixels lower, right under the picture.
    EXPECT_EQ(DataForm->B_HideWHelp->pos(), DataForm->ImgGrfData->pos() + QPoint(0, 80));
    DataForm->B_HideWHelp->click();
    EXPECT_FALSE(DataForm->ImageD_Help->isVisible() || DataForm->B_HideWHelp->isVisible());
    EXPECT_TRUE(script.shown().empty());

    // A missing picture is reported and nothing appears.
    DataForm->MF_Help_F->click();
    EXPECT_EQ(script.texts().size(), 1);
    EXPECT_FALSE(DataForm->ImageD_Help->isVisible() || DataForm->B_HideWHelp->isVisible());
}

TEST_F(WindowsTest, MenuStatesFollowAcceptRejectSeriesAndSmoothing) {
    int seriesGraphs = 0, smoothingGraphs = 0;
    // Counters stand in for the drawing, so the test sees when the series and the smoothing ask
    // for their graphs without depending on what is drawn.
    Form1->setGraphCommands({[&] { ++seriesGraphs; }, [&] { ++smoothingGraphs; }, {}});
    const auto expectState = [](std::initializer_list<forms::MenuItem*> on,
                                std::initializer_list<forms::MenuItem*> off) {
        for (forms::MenuItem* item : on) EXPECT_TRUE(item->enabled()) << item->caption().toStdString();
        for (forms::MenuItem* item : off) EXPECT_FALSE(item->enabled()) << item->caption().toStdString();
    };
    // The values repeat after 6 steps and 24 is a multiple of 6, so the ends are equal. The
    // corridor has no width.
    PutTable(24, 0.1, [](int i) { return (i % 6) * 0.5; }, 0.0);

    // Accepted.
    Nfur = -1;
    AcceptTable();
    expectState({Form1->M_SaveData, Form1->M_Series}, {Form1->M_Sglag, Form1->M_Grf, Form1->M_Tab});
    EXPECT_TRUE(Form1->eNfur->isEnabled() && Form1->eNs_MNK->isEnabled());
    EXPECT_EQ(Form1->eNfur->text(), "12");
    EXPECT_EQ(Nfur, 12);
    EXPECT_EQ(Form1->eNs_MNK->text(), "12");
    EXPECT_EQ(DataModified, 1);
    EXPECT_EQ(DataErr, 0);

    // Series.
    script.clear();
    EXPECT_TRUE(Form1->M_Series->click());
    EXPECT_EQ(script.texts(), QStringList{"Выполнено. Вычислены коэффициенты ряда Фурье,\nпараметры интерполяционного "
                                          "сплайна\nи коэффициенты полинома МНК для текущего числа членов ряда."});
    expectState({Form1->M_Grf, Form1->M_Tab, Form1->M_SaveData, Form1->M_Sglag, Form1->N16},
                {Form1->N15, Form1->N17});
    EXPECT_EQ(seriesGraphs, 1);
    // One period is 0, 0.5, 1, 1.5, 2, 2.5 with the mean 7.5 / 6 = 1.25.
    EXPECT_DOUBLE_EQ(FourA[0], 2 * 1.25);  // twice the mean of one period

    // An unchanged table accepted again still waits for a new series.
    AcceptTable();
    expectState({Form1->M_Series}, {Form1->M_Sglag, Form1->M_Grf, Form1->M_Tab});
    EXPECT_TRUE(Form1->M_Series->click());

    // Smoothing with a result.
    script.clear();
    {
        WhenModal hook([](forms::Form& form) {
            ASSERT_EQ(&form, FrmSglag);
            FrmSglag->StartSglag->click();
        });
        EXPECT_TRUE(Form1->M_SglagSpl->click());
    }
    // The count equals 9, the lower limit the smoothing window starts with.
    EXPECT_EQ(script.texts(), QStringList{"В ы п о л н е н о.\nИтераций = 9"});
    EXPECT_EQ(SglReady, 1);
    expectState({Form1->N15, Form1->N16, Form1->N17, Form1->M_Sglag, Form1->M_Grf}, {});
    EXPECT_EQ(smoothingGraphs, 1);

    // The same table accepted again keeps the result; a changed one makes it unusable.
    AcceptTable();
    EXPECT_EQ(SglReady, 1);
    EXPECT_TRUE(Form1->N15->enabled());
    InEditor([](TDataForm& editor) {
        // Row 4 is node 3, whose value was 3 * 0.5 = 1.5. A real change like this one clears
        // SglReady, and the series brings back N16 but not the two items that need a smoothing
        // result.
        SetCell(2, 4, "0,75");
        editor.M_Data_Exit->click();
    });
    EXPECT_EQ(F[3], 0.75);
    EXPECT_EQ(SglReady, 0);
    expectState({}, {Form1->N15, Form1->N17});
    EXPECT_TRUE(Form1->M_Series->click());
    EXPECT_TRUE(Form1->N16->enabled());

    // Smoothing window left without a result.
    {
        // Leaving without a result also turns off N16, which the series had just enabled, and
        // draws no new smoothing graph.
        WhenModal hook([](forms::Form&) { FrmSglag->ExitSglag->click(); });
        EXPECT_TRUE(Form1->M_SglagSpl->click());
    }
    expectState({Form1->M_Grf, Form1->M_Sglag}, {Form1->N15, Form1->N16, Form1->N17});
    EXPECT_EQ(smoothingGraphs, 1);

    // Rejected: a bad step, left with Yes. The argument fill on leaving names the bad step again.
    script.clear();
    // One answer is enough for three messages, because just the middle one is a question.
    script.answer(Reply::Yes);
    InEditor([](TDataForm& editor) {
        editor.eTd->setText("x");
        editor.M_DF_Exit->click();
    });
    EXPECT_EQ(script.texts(), (QStringList{"Ошибка в значении шага",
                                           "Обнаружена ошибка. Данные запомнены не будут.\nВыйти из раздела ?",
                                           "Ошибка в значении шага"}));
    expectState({}, {Form1->M_SaveData, Form1->M_Series, Form1->M_Sglag, Form1->M_Grf, Form1->M_Tab});
    EXPECT_FALSE(Form1->eNfur->isEnabled() || Form1->eNs_MNK->isEnabled());
    EXPECT_EQ(DataErr, 0);

    // Closing by the title bar with an invalid table asks the same question; No keeps the editor open.
    script.clear();
    script.answer(Reply::No);
    InEditor([](TDataForm& editor) {
        SetCell(3, 2, "");
        EXPECT_FALSE(editor.closeForm());
        EXPECT_TRUE(editor.isModal());
        SetCell(3, 2, "1");
        // Once the cell is repaired, the title bar accepts the table like the exit command does:
        // saving and the series become available without another question.
        EXPECT_TRUE(editor.closeForm());
    });
    EXPECT_EQ(script.texts(), (QStringList{"Ошибка в значении коридора, i = 1",
                                           "Обнаружена ошибка. Данные запомнены не будут.\nВыйти из раздела ?"}));
    expectState({Form1->M_SaveData, Form1->M_Series}, {Form1->M_Grf});
}

TEST_F(WindowsTest, ReadingTakesTheFouFileOfTheChosenName) {
    QTemporaryDir dir;
    {
        QFile file(dir.filePath("data.fou"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The first line begins with the values checked below as Nfur 3, Ns_MNK 7 and Drob 2; 0.5
        // and -1.25 are the integration constants. The third line holds the nine format codes, and
        // the fourth starts with the step 0.2 and the length 10.
        file.write("3 7 2 1 0.5 -1.25 9 7777\n3 4 1 1 0 3\n1 2 3 0 1 2 3 0 1\n0.2 10 1 20\n");
        // Node 10 gets 10 % 10 = 0 like node 0, so accepting the table raises no question about
        // its ends.
        for (int i = 0; i <= 10; ++i) file.write(QByteArray::number(i % 10) + " 20 -20\n");
    }
    for (const QString& chosen : {dir.filePath("data.txt"), dir.filePath("data")}) {
        SCOPED_TRACE(chosen.toStdString());
        // The first pass leaves the data marked as changed. Without this reset the second one
        // would meet the question about saving before its file dialog.
        DataModified = 0;
        script.clear();
        script.chooseFile(chosen);
        InEditor([](TDataForm& editor) {
            // The read table in full, with the file's degree, and its graph.
            EXPECT_EQ(editor.eNtab->text(), "10");
            EXPECT_EQ(editor.StringGrid_Tab->rowCount(), 12);
            EXPECT_EQ(editor.eStPly->text(), "4");
            EXPECT_EQ(editor.eTd->text(), "0,2");
            EXPECT_EQ(Cell(2, 0), "F");
            EXPECT_EQ(Cell(3, 3), "20");
            EXPECT_EQ(DataGraphShown, 1);
            editor.M_Data_Exit->click();
        }, Form1->M_OpenData);
        const QString name = dir.filePath("data.fou");
        EXPECT_EQ(script.texts(), QStringList{"Введено из файла:\n" + name});
        ASSERT_FALSE(script.shown().empty());
        EXPECT_EQ(script.shown()[0].text, "Укажите файл для ввода данных:");
        EXPECT_EQ(script.shown()[0].options.defaultExtension, "fou");
        EXPECT_EQ(Form1->LabelFile->caption(), "Файл данных: " + name);
        EXPECT_EQ(FileName, name.toStdString());
        EXPECT_EQ(FileNameKnown, 1);
        EXPECT_EQ(Form1->eNfur->text(), "3");
        // The edit shows 10 / 2 = 5 while the variable still holds the file's 7.
        EXPECT_EQ(Form1->eNs_MNK->text(), "5");  // half the table, whatever the file held
        EXPECT_EQ(Ns_MNK, 7);
        EXPECT_EQ(Form1->eDrob->text(), "2");
        EXPECT_EQ(Form1->eCI2->text(), "-1,25");
        EXPECT_TRUE(Form1->CB_CI_MNK->isChecked() && Form1->CB_SpectrAo->isChecked());
        EXPECT_EQ(Form1->CoBox_Freq->itemIndex(), 1);
        EXPECT_EQ(Format_Tab->RG_FFun->itemIndex(), 2);
        EXPECT_TRUE(Form1->M_Series->enabled());
        EXPECT_EQ(DataModified, 1);  // the editor was used
    }

    // Data changed since: Yes only tells how to save, Cancel ends, No goes on to the dialog.
    script.clear();
    // Three clicks use up these four answers: Yes and Cancel end a command each, and No leads on
    // to the file dialog, which is then cancelled.
    script.answer(Reply::Yes).answer(Reply::Cancel).answer(Reply::No).cancelFile();
    for (int k = 0; k < 3; ++k) Form1->M_OpenData->click();
    const QString question = "Текущие данные сохранять надо ?";
    EXPECT_EQ(script.texts(), (QStringList{question, "Дайте команду <Сохранить данные>\nв меню <Файлы>.", question,
                                           question}));
    EXPECT_EQ(script.shown().back().kind, forms::DialogKind::Open);

    // A file that cannot be read changes nothing of the window.
    script.clear();
    // The data still count as changed, so the question has to be answered before the dialog can
    // get its name.
    script.answer(Reply::No).chooseFile(dir.filePath("missing.fou"));
    Form1->M_OpenData->click();
    EXPECT_EQ(script.texts().back(), "Файл\n" + dir.filePath("missing.fou") + "\nне найден.");
    EXPECT_EQ(Form1->LabelFile->caption(), "Файл данных: " + dir.filePath("data.fou"));
}

TEST_F(WindowsTest, EachReadOrNewTableShowsExactlyItselfAndClearsWhatWasMadeOfThePreviousOne) {
    QTemporaryDir dir;
    // Writes a small but complete table of n steps: a step of 0.1, the values 0 to 6 repeating,
    // and the bounds one above and one below each value.
    const auto write = [&](const QString& name, int n) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("-1 -1 1 0 0 0 9 7777\n3 2 0 0 0 0\n0 0 0 0 0 0 0 0 0\n");
        file.write("0.1 " + QByteArray::number(n) + " 1 20\n");
        for (int i = 0; i <= n; ++i) {
            const int f = i == n ? 0 : i % 7;  // the end value equals the first one
            file.write(QByteArray::number(f) + " " + QByteArray::number(f + 1) + " " + QByteArray::number(f - 1) + "\n");
        }
    };
    write("long.fou", 100);
    write("short.fou", 2);  // three points, below the lowest length of 3

    script.chooseFile(dir.filePath("long.fou"));
    InEditor([](TDataForm& editor) { editor.M_Data_Exit->click(); }, Form1->M_OpenData);
    ASSERT_EQ(Ntab, 100);
    // The series, its graphs and a table are made first, so that there is something for the second
    // reading to clear.
    ASSERT_TRUE(Form1->M_Series->click());
    ASSERT_TRUE(Form1->M_Tab_Func->click());
    ASSERT_TRUE(Form1->Image11->isVisible() && Form1->RE_Tab->isVisible());
    // A line put in by hand stands for the output of a smoothing run, so no run is needed to see
    // the list emptied.
    FrmSglag->RichEdit1->add(" 0.      0.0000      0.0000 |     1.0000    -1.0000");

    script.clear();
    script.answer(Reply::No).chooseFile(dir.filePath("short.fou"));
    InEditor(
        [](TDataForm& editor) {
            EXPECT_EQ(editor.eNtab->text(), "2");
            EXPECT_EQ(editor.StringGrid_Tab->rowCount(), 4);
            EXPECT_EQ(Cell(2, 2), "1");
            EXPECT_EQ(Cell(3, 2), "2");
            EXPECT_EQ(Cell(4, 2), "0");
            // Row 4 would be node 3, which a table of 2 steps does not have. The long table held 3
            // there, and nothing of it may show.
            EXPECT_EQ(Cell(2, 4), "");
            editor.M_Data_Exit->click();
        },
        Form1->M_OpenData);
    EXPECT_EQ(Ntab, 2);
    // The arrays are zero up to their last index and not just up to the old length, so a later,
    // longer table cannot pick up stale values.
    for (int i = 3; i <= kMaxSteps; ++i) ASSERT_TRUE(F[i] == 0.0 && Fmax[i] == 0.0 && Fmin[i] == 0.0) << i;
    TForm1& w = *Form1;
    for (QWidget* shown : std::initializer_list<QWidget*>{w.Image1, w.Image2, w.Image3, w.Image11, w.Image12,
                                                          w.Image22, w.RE_Tab})
        EXPECT_FALSE(shown->isVisible());
    // Hiding is not enough: the drawing itself is wiped, so showing the image again cannot bring
    // back the old graph.
    EXPECT_EQ(w.Image11->surface().pixel(30, 30), QColor(Qt::white));
    EXPECT_EQ(w.RE_Tab->count(), 0);
    EXPECT_EQ(FrmSglag->RichEdit1->count(), 0);
    EXPECT_FALSE(w.M_Grf_to_BMP->enabled() || w.M_Tab_to_TXT->enabled());

    // A table changed in the editor clears them as well; one accepted unchanged keeps them.
    ASSERT_TRUE(w.M_Series->click());
    InEditor([](TDataForm& editor) { editor.M_Data_Exit->click(); });
    EXPECT_TRUE(w.Image11->isVisible());
    EXPECT_EQ(GraphsShown, 1);
    InEditor([](TDataForm& editor) {
        // Node 1 goes from 1 to 5 and the ends stay equal, so the change is accepted without a
        // question and clears the graphs.
        SetCell(2, 2, "5");
        editor.M_Data_Exit->click();
    });
    EXPECT_FALSE(w.Image11->isVisible());
    EXPECT_EQ(GraphsShown, 0);
}

TEST_F(WindowsTest, TheOpenDialogTakesATxtNameAndTheReadCommandReadsTheFouFile) {
    // Qt's own open dialog, typed into as a user would; every other dialog from the script.
    struct QtOpenDialog : forms::ScriptedDialogs {
        std::optional<QString> openFile(const forms::FileDialogOptions& options) override {
            return forms::QtDialogs().openFile(options);
        }
    } dialogs;
    // This takes the place of the fixture's script until the test ends, so the texts are read from
    // `dialogs` here.
    forms::ScopedDialogService use(dialogs);
    QTemporaryDir dir;
    {
        QFile file(dir.filePath("a.fou"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("-1 -1 1 0 0 0 9 7777\n3 2 0 0 0 0\n0 0 0 0 0 0 0 0 0\n0.5 4 1 20\n");
        for (int i = 0; i <= 4; ++i) file.write(i == 4 ? "0 1 -1\n" : QByteArray::number(i) + " 9 -9\n");
    }
    // A dialog that refuses the name must not hang the test.
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, [] {
        while (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) open->reject();
    });
    const auto typeName = [&rescue](const QString& name) {
        // The dialog blocks its caller, so the typing is queued beforehand and runs once the
        // dialog's own event loop turns. The name is captured by value because typeName has
        // returned by then.
        QTimer::singleShot(0, [name] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(name);
            // accept() is protected in QFileDialog, but as a slot it can be invoked by name.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        // The timer is single-shot, and each name starts its five seconds afresh.
        rescue.start(5000);
    };
    typeName(dir.filePath("a.txt"));
    InEditor([](TDataForm& editor) { editor.M_Data_Exit->click(); }, Form1->M_OpenData);
    EXPECT_EQ(dialogs.texts(), QStringList{"Введено из файла:\n" + dir.filePath("a.fou")});
    EXPECT_EQ(Ntab, 4);
    EXPECT_EQ(dT, 0.5);

    // A name whose .fou file is missing is reported in the read command's own words.
    DataModified = 0;
    dialogs.clear();
    typeName(dir.filePath("b.txt"));
    Form1->M_OpenData->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Файл\n" + dir.filePath("b.fou") + "\nне найден."});
}

TEST_F(WindowsTest, SavingAsksAgainForANameThatCannotBeWritten) {
    QTemporaryDir dir;
    PutTable(24, 0.1, [](int) { return 1.0; }, 0.5);
    AcceptTable();

    // A bad constant ends the command before the dialog.
    Form1->eCI1->setText("1,5x");
    script.clear();
    Form1->M_SaveData->click();
    EXPECT_EQ(script.texts(), QStringList{"Ошибка в константе 1-го интегрирования"});
    EXPECT_EQ(Form1->focusWidget(), Form1->eCI1);
    // One shown dialog means that the message was all: the file dialog never opened.
    EXPECT_EQ(script.shown().size(), 1u);

    Form1->eCI1->setText("1,5");
    // The division goes from 1 to 2, which can be recognised in the saved line below.
    Form1->UD_Drob->up();
    const QString bad = dir.filePath("no/such/folder/x.fou");
    const QString good = dir.filePath("saved");
    script.clear();
    // The folders of the first path do not exist. Yes to the question brings the file dialog up
    // again, and it then takes the second name, to which the command adds the extension.
    script.chooseFile(bad).answer(Reply::Yes).chooseFile(good);
    Form1->M_SaveData->click();
    EXPECT_EQ(script.texts(), (QStringList{"Не могу открыть указанный файл\n" + bad +
                                               "\nОшибка в имени или маршруте\nПовторить ввод имени ?",
                                           "Записано в файл:\n" + good + ".fou"}));
    // The four are the file dialog, the question, the file dialog again and the closing message.
    ASSERT_EQ(script.shown().size(), 4u);
    EXPECT_EQ(script.shown()[0].text, "Укажите файл для записи данных:");
    EXPECT_EQ(script.shown()[0].options.fileName, "");
    EXPECT_EQ(script.shown()[2].kind, forms::DialogKind::Save);
    EXPECT_EQ(DataModified, 0);
    EXPECT_EQ(CI1, 1.5);
    EXPECT_EQ(Drob, 2);
    // Saving under a new name does not change the file shown in the main window, unlike reading.
    EXPECT_EQ(Form1->LabelFile->caption(), "Файл данных: fourier.fou");

    // The file is what the reader takes back.
    QFile written(good + ".fou");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // In order: 12 for Nfur, 12 for Ns_MNK, the division 2, a 0, the constants 1.5 and 0, and the
    // iteration limits 9 and 7777. The reading test takes these values from the same places.
    EXPECT_TRUE(written.readLine().startsWith("12 12 2 0 1.5 0 9 7777"));

    // Declining to overwrite ends the command without change.
    DataModified = 1;
    script.clear();
    script.chooseFile(good + ".fou").answer(Reply::No);
    Form1->M_SaveData->click();
    // The file exists from the first half of the test, so the command asks before it writes; after
    // No the data still count as changed.
    EXPECT_EQ(script.texts(), QStringList{"Файл\n" + good + ".fou\nсуществует.\nПереписать его ?"});
    EXPECT_EQ(DataModified, 1);
}

class SmoothingWindowTest : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        // Needs many iterations to stay inside its corridor.
        PutTable(24, 0.1, [](int i) { return std::sin(i * 0.3) + ((i * 7919) % 13 - 6) * 0.03; }, 0.3);
        FrmSglag->show();
    }
};

TEST_F(SmoothingWindowTest, LimitsAreCheckedBeforeStartAndClose) {
    EXPECT_EQ(FrmSglag->eMinIter->text(), "9");
    EXPECT_EQ(FrmSglag->eMaxIter->text(), "7777");
    EXPECT_FALSE(FrmSglag->ButStop->isVisible() || FrmSglag->ProgressBar->isVisible());
    struct Case {
        QString min, max, message;
        QWidget* focus;
    };
    const Case cases[] = {
        {"0", "100", "Ошибка в значении минимального числа итераций", FrmSglag->eMinIter},
        {"1,5", "100", "Ошибка в значении минимального числа итераций", FrmSglag->eMinIter},
        {"5", "4", "Ошибка в значении максимального числа итераций", FrmSglag->eMaxIter},
        {"5", "", "Ошибка в значении максимального числа итераций", FrmSglag->eMaxIter},
    };
    for (const Case& c : cases) {
        FrmSglag->eMinIter->setText(c.min);
        FrmSglag->eMaxIter->setText(c.max);
        script.clear();
        FrmSglag->StartSglag->click();
        // Starting and closing make the same check, so each case collects its message twice, and a
        // bad limit also keeps the window open.
        EXPECT_FALSE(FrmSglag->closeForm());
        EXPECT_EQ(script.texts(), (QStringList{c.message, c.message})) << c.min.toStdString();
        EXPECT_EQ(FrmSglag->focusWidget(), c.focus);
    }
    // The last case had a valid 5 and an empty upper limit, so MinIter was stored although the
    // check as a whole failed.
    EXPECT_EQ(MinIter, 5);  // each limit is kept as soon as it passes
    // 1e3 passes as the whole number 1000, while 1,5 was refused above because it is not whole.
    FrmSglag->eMaxIter->setText("1e3");
    DataErr = 1;
    EXPECT_TRUE(FrmSglag->closeForm());
    EXPECT_EQ(MaxIter, 1000);
    EXPECT_EQ(DataErr, 0);
}

TEST_F(SmoothingWindowTest, ContinuingGoesOnWhereTheRunEnded) {
    // The iterations one run needs.
    SglSplRun(Ntab, dT, F, Fmax, Fmin, Fsgl, 9, 7777);
    const int needed = SglIter;
    // A copy, because the runs started from the window write into Fsgl again.
    const Column whole = Fsgl;
    ASSERT_GT(needed, 2 * 9);  // half of it still above the minimum

    // With, say, 50 iterations needed the first part ends at 25, and Yes must carry it to 50 and
    // not to 25 + 50. Since more than 18 are needed, the half is never below the lower limit of 9.
    const int limit = needed / 2;
    FrmSglag->eMaxIter->setText(QString::number(limit));
    script.answer(Reply::Yes);
    FrmSglag->StartSglag->click();
    EXPECT_EQ(script.texts(), (QStringList{"Процесс не сошелся за " + QString::number(limit) + " итераций",
                                           "Продолжать итерации ?",
                                           "В ы п о л н е н о.\nИтераций = " + QString::number(needed)}));
    EXPECT_EQ(SglReady, 1);
    // Exact equality is meant: a continued run makes the same steps as a whole one, so not even
    // the last bit may differ.
    for (int i = 0; i <= Ntab; ++i) EXPECT_EQ(Fsgl[i], whole[i]) << i;
    EXPECT_EQ(FrmSglag->RichEdit1->count(), Ntab + 1);
    EXPECT_TRUE(FrmSglag->RichEdit1->line(0).startsWith(" 0. "));
    EXPECT_FALSE(FrmSglag->ButStop->isVisible());

    // No ends the repetition; the state is kept or not as the user answers.
    for (const Reply keep : {Reply::Yes, Reply::No}) {
        script.clear();
        script.answer(Reply::No).answer(keep);
        FrmSglag->StartSglag->click();
        // The first text, with the number of iterations, is skipped; the two questions after it
        // show that No to continuing leads to the question about keeping the state.
        EXPECT_EQ(script.texts().mid(1), (QStringList{"Продолжать итерации ?", "Запомнить состояние ?"}));
        EXPECT_EQ(SglReady, keep == Reply::Yes ? 1 : 0);
    }

    // A step that is not positive runs nothing.
    dT = 0;
    script.clear();
    FrmSglag->StartSglag->click();
    EXPECT_EQ(script.texts(), QStringList{"Ошибка в значении шага таблицы функции."});
}

TEST_F(SmoothingWindowTest, AWaveOfFortyOnePointsConvergesWithTheDefaultLimits) {
    PutTable(40, 0.1, [](int i) { return std::sin(i * 0.25); }, 0.1);
    // The window is already on the screen, so its activation is called by hand to set the limits
    // again.
    FrmSglag->FormActivate();  // the limits 9 and 7777
    FrmSglag->StartSglag->click();
    // Asserted, since the next line indexes the text. A single message also means that no question
    // about continuing came up.
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_TRUE(script.texts()[0].startsWith("В ы п о л н е н о.\nИтераций = ")) << script.texts()[0].toStdString();
    EXPECT_EQ(SglReady, 1);
    for (int i = 0; i <= Ntab; ++i) {
        EXPECT_LE(Fsgl[i], Fmax[i]) << i;
        EXPECT_GE(Fsgl[i], Fmin[i]) << i;
    }
}

TEST_F(SmoothingWindowTest, DuringARunOnlyStopActs) {
    // A point whose corridor lies off the function and has no width: the run goes on until Stop.
    Fmax[5] = Fmin[5] = F[5] + 1;
    FrmSglag->eMinIter->setText("2");
    FrmSglag->eMaxIter->setText("100000000");
    int ticks = 0;
    bool startedAgain = false, closedInRun = true;
    QTimer pass;
    // An interval of 0 makes the timer fire whenever events are processed, so each tick is one
    // pass of events that the running smoothing lets through.
    pass.setInterval(0);
    QObject::connect(&pass, &QTimer::timeout, [&] {
        // Ticks before or after the run do not count.
        if (!FrmSglag->running()) return;
        ++ticks;
        if (ticks == 2) {
            EXPECT_FALSE(FrmSglag->StartSglag->isEnabled() || FrmSglag->ExitSglag->isEnabled());
            EXPECT_TRUE(FrmSglag->ButStop->isVisible() && FrmSglag->ProgressBar->isVisible());
            // Read before the clicks: a second start would set the counter back, and SglIter would
            // then be smaller than this value.
            const int iter = SglIter;
            FrmSglag->StartSglag->click();
            FrmSglag->ExitSglag->click();
            closedInRun = FrmSglag->closeForm();
            startedAgain = SglIter < iter;
        }
        // Stop comes some passes after the attempts at tick 2, so the run is seen to go on in
        // spite of them.
        if (ticks == 6) FrmSglag->ButStop->click();
    });
    pass.start();
    script.answer(Reply::Yes);
    FrmSglag->StartSglag->click();
    pass.stop();
    EXPECT_FALSE(startedAgain);
    EXPECT_FALSE(closedInRun);
    ASSERT_EQ(script.texts().size(), 2);
    EXPECT_TRUE(script.texts()[0].startsWith("Процесс прернан на итерации "));
    EXPECT_EQ(script.texts()[0], "Процесс прернан на итерации " + QString::number(SglIter));
    EXPECT_GT(SglIter, 2);
    EXPECT_EQ(script.texts()[1], "Запомнить состояние ?");
    EXPECT_EQ(SglReady, 1);
    EXPECT_TRUE(FrmSglag->isVisible());
    EXPECT_TRUE(FrmSglag->StartSglag->isEnabled() && FrmSglag->ExitSglag->isEnabled());

    // Stopped before the first corridor test there are no ordinates to take over.
    FrmSglag->eMinIter->setText("1000000");
    FrmSglag->eMaxIter->setText("1000000");
    // Queued before the start, so it is delivered at the first pass of events inside the run.
    QTimer::singleShot(0, [] { FrmSglag->ButStop->click(); });
    script.clear();
    FrmSglag->StartSglag->click();
    // The message stands alone: without ordinates the question about keeping the state is not
    // asked, and SglReady stays 0.
    EXPECT_EQ(script.texts(), QStringList{"Процесс прернан на итерации " + QString::number(SglIter)});
    EXPECT_LT(SglIter, 1000000);
    EXPECT_EQ(SglReady, 0);
}

TEST(EventPacer, APassIsDueFirstAndThenOnceTheIntervalHasGoneBy) {
    std::int64_t now = 1000;
    // The clock is a function reading `now`, so the test sets the time itself and does not wait.
    EventPacer pacer([&] { return now; });
    std::vector<bool> due;
    for (const std::int64_t at : {1000, 1001, 1015, 1016, 1020, 1031, 1032, 5000}) {
        now = at;
        due.push_back(pacer.Due());
    }
    // A pass at 1000 makes the next one due at 1016: 1015 is one short. Counting starts again
    // there, so 1031 is too early and 1032 is due. The long gap up to 5000 gives one pass and not
    // one for each interval that went by.
    EXPECT_EQ(due, (std::vector<bool>{true, false, false, true, false, false, true, true}));
}

TEST_F(WindowsTest, FormatDialogStoresOnlyWhenAskedTo) {
    Format_Tab->show();
    Format_Tab->RG_Fpr2->setItemIndex(3);
    Format_Tab->CBox_TabSeparat->setChecked(true);
    // Button2 leaves the stored codes alone and Button1 stores them. The choice made before stays
    // in the controls between the two clicks.
    Format_Tab->Button2->click();
    EXPECT_EQ(FmtCodes[3], 0);
    Format_Tab->Button1->click();
    EXPECT_EQ(FmtCodes[3], 3);
    EXPECT_EQ(FmtCodes[8], 1);
    FmtCodes[0] = 2;
    FmtCodes[8] = 0;
    Format_Tab->LoadCodes();
    EXPECT_EQ(Format_Tab->RG_Farg->itemIndex(), 2);
    EXPECT_FALSE(Format_Tab->CBox_TabSeparat->isChecked());
    Format_Tab->hide();

    // A file's 2 puts separators in the tables, so the box shows them, and storing untouched keeps them.
    FmtCodes[8] = 2;
    Format_Tab->show();
    EXPECT_TRUE(Format_Tab->CBox_TabSeparat->isChecked());
    Format_Tab->Button1->click();
    // Only the sign is checked: both 1 and 2 mean separators, so the stored value need not stay 2.
    EXPECT_GT(FmtCodes[8], 0);
    Format_Tab->hide();
}

TEST_F(WindowsTest, MenuSeparatorsAreLinesAndAltWithALetterNeverTypesIntoAConstant) {
    for (forms::MenuItem* menu : {Form1->M_Files, Form1->N7, DataForm->M_Files}) {
        for (int i = 0; i < menu->count(); ++i) {
            if (!menu->item(i).isSeparator()) continue;
            EXPECT_EQ(menu->item(i).caption(), "-");
            EXPECT_TRUE(menu->item(i).action()->text().isEmpty());
        }
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    Form1->eCI1->setText("1,5");
    Form1->eCI1->setFocus();
    // The cursor stands behind the text, where a letter that got through would be appended and
    // spoil the number.
    Form1->eCI1->setCursorPosition(3);
    QTest::keyClick(Form1->eCI1, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(Form1->eCI1->text(), "1,5");
    EXPECT_EQ(Form1->ReadIntConstants(), 0);
    EXPECT_TRUE(script.texts().isEmpty());
}

TEST_F(WindowsTest, EscClosesOnlyAFormWithACancelButton) {
    // The table editor has none: Esc in a cell edit and then in the grid, and in an edit, leave it open
    // and the table as it was.
    PutTable(24, 0.1, [](int i) { return std::cos(i * kPi / 12); }, 0.2);
    AcceptTable();
    // A copy of the accepted values, to be compared while the editor is still open.
    const Column before = F;
    DataModified = 0;
    bool stayedOpen = false;
    InEditor([&](TDataForm& editor) {
        forms::StringGrid& grid = *editor.StringGrid_Tab;
        grid.setFocus();
        grid.setCurrentCell(3, 2);
        QTest::keyClick(&grid, Qt::Key_5);  // starts a cell edit with the key
        // The cell edit is a QLineEdit that the grid creates as its child when the key arrives, so
        // it is looked up after the key and not before.
        QLineEdit* cellEditor = grid.findChild<QLineEdit*>();
        ASSERT_NE(cellEditor, nullptr);
        QTest::keyClick(cellEditor, Qt::Key_Escape);
        // The first Esc went to the cell edit. This one goes to the grid itself, from where it
        // could reach the form.
        QTest::keyClick(&grid, Qt::Key_Escape);
        editor.eDelk->setFocus();
        QTest::keyClick(editor.eDelk, Qt::Key_Escape);
        stayedOpen = editor.isVisible() && editor.isModal();
        EXPECT_EQ(F, before);
        EXPECT_EQ(DataErr, 0);
        SetCell(2, 4, RealText(before[3]));  // leave with the table as it was
        editor.M_Data_Exit->click();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join("; ").toStdString();

    // The table formats have one: Esc leaves them without storing.
    FmtCodes[1] = 0;
    int result = -1;
    {
        WhenModal hook([](forms::Form& form) {
            ASSERT_EQ(&form, Format_Tab);
            // The choice differs from the stored 0, so the code would become 2 if Esc stored
            // anything.
            Format_Tab->RG_FFun->setItemIndex(2);
            QTest::keyClick(Format_Tab->RG_FFun, Qt::Key_Escape);
        });
        result = Format_Tab->ShowModal();
    }
    EXPECT_EQ(result, forms::mrCancel);
    EXPECT_EQ(FmtCodes[1], 0);
}

TEST_F(WindowsTest, EveryWindowIsKeptAsAScreenshot) {
    PutTable(24, 0.1, [](int i) { return std::cos(i * kPi / 12); }, 0.2);
    AcceptTable();
    EXPECT_TRUE(Screenshot(*Form1, "kurvola_main_window.png"));
    const std::pair<forms::Form*, QString> others[] = {
        {Format_Tab, "kurvola_table_formats.png"}, {About, "kurvola_about.png"}, {FrmSglag, "kurvola_smoothing.png"}};
    for (const auto& [window, file] : others) {
        window->show();
        // A run fills the smoothing window, so its picture shows results too. The table accepted
        // above supplies the data.
        if (window == FrmSglag) FrmSglag->StartSglag->click();
        EXPECT_TRUE(Screenshot(*window, file)) << file.toStdString();
        window->hide();
    }
    DataForm->resize(Form1->size());
    DataForm->show();
    DataForm->M_Data_Grf_F3->click();
    EXPECT_TRUE(Screenshot(*DataForm, "kurvola_table_editor_corridor.png"));
}

// Every text of every window shows whole: each edit's longest value within its inner width, each
// label, button, check box, radio item, combo box and group within its control, each caption within the
// title bar of its window, each grid value within its column.
TEST_F(WindowsTest, EveryEditAndCaptionOfEveryWindowHoldsItsLongestText) {
    DataForm->resize(Form1->size());  // as the data command opens it
    for (forms::Form* window : std::initializer_list<forms::Form*>{Form1, DataForm, Format_Tab, About, FrmSglag}) {
        SCOPED_TRACE(window->caption().toStdString());
        window->show();
        EXPECT_GE(window->width(), forms::titleBarWidth(window->caption()));
        const auto where = [](const QWidget* w) { return QString("at (%1, %2)").arg(w->x()).arg(w->y()).toStdString(); };
        for (const forms::Edit* edit : window->findChildren<forms::Edit*>()) {
            // Each edit has to declare its longest text; an empty one would fit any width and make
            // the next check meaningless.
            EXPECT_FALSE(edit->longestText().isEmpty()) << "no longest value for the edit " << where(edit);
            // The width is measured in the edit's own font and compared with the inner width,
            // which leaves out the frame.
            EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->longestText()), edit->innerWidth())
                << edit->longestText().toStdString() << " " << where(edit);
        }
        // For labels, buttons, combo boxes and groups the size hint is what the style needs for
        // the text, so a control narrower than its hint would cut it off.
        for (const QLabel* label : window->findChildren<QLabel*>())
            EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (button->text().isEmpty()) continue;  // the arrows of an up-down
            EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString();
        }
        for (const QComboBox* combo : window->findChildren<QComboBox*>())
            EXPECT_LE(combo->sizeHint().width(), combo->width()) << combo->currentText().toStdString();
        for (const QGroupBox* group : window->findChildren<QGroupBox*>()) {
            EXPECT_LE(group->sizeHint().width(), group->width()) << group->title().toStdString();
            EXPECT_LE(group->sizeHint().height(), group->height()) << group->title().toStdString();
        }
        window->hide();
    }
    // The grid takes the longest values the editor writes, in every column.
    DataForm->show();
    // Column 0, with the row numbers, is left out. The other four hold real numbers and must take
    // the longest one the editor writes.
    for (int col = 1; col <= 4; ++col) {
        SetCell(col, 3, kLongestRealText);
        EXPECT_GE(DataForm->StringGrid_Tab->columnWidth(col), DataForm->StringGrid_Tab->cellWidthNeeded(3, kLongestRealText));
    }
    DataForm->hide();
}

TEST(FileNames, TheExtensionIsReplacedOrAdded) {
    struct Case {
        const char *path, *expected;
    };
    // Just the last extension is replaced, so a.b.c becomes a.b.fou, and a bare closing dot counts
    // as an empty one. A dot in a folder name is no extension: /home/u.v/data gets .fou added, and
    // the backslash separates folders as the slash does.
    const Case cases[] = {
        {"/home/u/data.txt", "/home/u/data.fou"}, {"/home/u/data", "/home/u/data.fou"},
        {"/home/u.v/data", "/home/u.v/data.fou"}, {"a.b.c", "a.b.fou"},
        {"C:\\dir.x\\name", "C:\\dir.x\\name.fou"}, {"name.", "name.fou"},
    };
    for (const Case& c : cases) EXPECT_EQ(WithExtension(c.path, "fou"), c.expected) << c.path;
}

}  // namespace
}  // namespace kurvola
