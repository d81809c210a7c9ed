/*
 * Drives real controls as a program does, through their setters, and as a user does, through
 * simulated clicks and keys, and compares what they hold, show and report. Each test builds its
 * own window or form, so none depends on another, but a QApplication must exist before the widgets
 * are made. Text widths vary with the installed fonts, so the checks for widening compare with a
 * measured need, and exact widths are expected only where the given size should stay.
 */
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/rich_lines.h"
#include "platform/forms/string_grid.h"
#include "platform/forms/up_down.h"

#include <QFontInfo>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(UpDown, ClicksStepWithinTheRangeWrapAndWriteTheEdit) {
    QWidget window;
    forms::Edit eNtab(&window, 10, 10, 40);
    eNtab.setReadOnly(true);
    // Range 3 to 100 with wrapping on, so both ends can be stepped over below.
    forms::UpDown UD_Ntab(&window, &eNtab, 3, 100, true);
    QStringList changes;
    eNtab.onChange([&] { changes << eNtab.text(); });

    EXPECT_EQ(UD_Ntab.pos(), QPoint(50, 10));  // at the edit's right edge
    UD_Ntab.setPosition(24);
    EXPECT_EQ(eNtab.text(), "24");
    UD_Ntab.up();
    UD_Ntab.setPosition(100);
    UD_Ntab.up();  // wraps to the minimum
    UD_Ntab.down();
    // One entry for each change: set to 24, up to 25, set to 100, up past the maximum to 3, and
    // down past the minimum back to 100.
    EXPECT_EQ(changes, (QStringList{"24", "25", "100", "3", "100"}));

    UD_Ntab.setWrap(false);
    // At 100 with wrapping off, the step has nowhere to go and the position stays.
    UD_Ntab.up();
    EXPECT_EQ(UD_Ntab.position(), 100);
    UD_Ntab.setRange(0, 12);  // the position follows into the new range
    EXPECT_EQ(UD_Ntab.position(), 12);
    // A position outside the range is brought to its nearest end, here from -5 to 0.
    UD_Ntab.setPosition(-5);
    EXPECT_EQ(eNtab.text(), "0");

    eNtab.setText("7");  // the program wrote a number: the next click starts there
    UD_Ntab.up();
    EXPECT_EQ(eNtab.text(), "8");
    eNtab.setFocus();
    // The key goes to the edit, not to the buttons, and still steps them: 8 becomes 7.
    QTest::keyClick(&eNtab, Qt::Key_Down);
    EXPECT_EQ(UD_Ntab.position(), 7);

    // Disabled buttons ignore a step asked for by the program too.
    UD_Ntab.setEnabled(false);
    UD_Ntab.up();
    EXPECT_EQ(UD_Ntab.position(), 7);
}

TEST(Controls, EditTextIsAsTypedAndItsChangeFiresForTypingAndSetting) {
    QWidget window;
    forms::Edit eCI1(&window, 0, 0);
    int changes = 0;
    eCI1.onChange([&] { ++changes; });
    // The spaces and the decimal comma must come back untouched, neither trimmed nor read as a
    // number.
    eCI1.setText(" 1,5 ");
    EXPECT_EQ(eCI1.text(), " 1,5 ");
    QTest::keyClicks(&eCI1, "e3");
    EXPECT_EQ(eCI1.text(), " 1,5 e3");
    // One for setText and one for each of the two characters typed.
    EXPECT_EQ(changes, 3);
}

TEST(Controls, ComboChangeIsForUserPicksOnlyAndCheckBoxClicksForClicks) {
    QWidget window;
    forms::ComboBox CB_TitlFun(&window, {"S, м", "S, мм", "Psi, рад.", "F"}, 0, 0);
    int comboChanges = 0;
    CB_TitlFun.onChange([&] { ++comboChanges; });
    // Set by the program, so the handler must stay silent; the key press below is the first change
    // it counts.
    CB_TitlFun.setItemIndex(2);
    EXPECT_EQ(comboChanges, 0);
    EXPECT_EQ(CB_TitlFun.itemText(CB_TitlFun.itemIndex()), "Psi, рад.");
    CB_TitlFun.setFocus();
    QTest::keyClick(&CB_TitlFun, Qt::Key_Down);  // the user picks the next item
    EXPECT_EQ(CB_TitlFun.itemIndex(), 3);
    EXPECT_EQ(comboChanges, 1);

    forms::CheckBox CB_CI_MNK(&window, "Константы интегрирования вычислять по МНК", 0, 30);
    int clicks = 0;
    CB_CI_MNK.onClick([&] { ++clicks; });
    CB_CI_MNK.setChecked(true);
    EXPECT_EQ(clicks, 0);
    // The box was checked silently just before, so the click unchecks it and is the only one
    // counted.
    CB_CI_MNK.click();
    EXPECT_FALSE(CB_CI_MNK.isChecked());
    EXPECT_EQ(clicks, 1);
}

TEST(Controls, RadioGroupAndProgressBar) {
    QWidget window;
    forms::RadioGroup RG_Farg(&window, "Аргумент", {"0,000e-00", "0,0000000", "000,00000", "0000,0000"}, 0, 0, 150,
                              120);
    int clicks = 0;
    RG_Farg.onClick([&] { ++clicks; });
    // A new group has no button chosen, which is index -1.
    EXPECT_EQ(RG_Farg.itemIndex(), -1);
    RG_Farg.setItemIndex(3);
    EXPECT_EQ(RG_Farg.itemIndex(), 3);
    RG_Farg.button(1)->click();
    EXPECT_EQ(RG_Farg.itemIndex(), 1);
    // Only the click on button 1 counts; choosing index 3 from the program did not.
    EXPECT_EQ(clicks, 1);
    // Takes the choice away again, back to the state of a new group.
    RG_Farg.setItemIndex(-1);
    EXPECT_EQ(RG_Farg.itemIndex(), -1);

    forms::ProgressBar bar(&window, 0, 130, 200);
    bar.setPosition(37);
    EXPECT_EQ(bar.position(), 37);
}

TEST(RichLines, ClearAddReadAndCountLinesInAMonospaceUnwrappedView) {
    QWidget window;
    forms::RichLines RE_Tab(&window, 0, 0, 200, 100);
    EXPECT_EQ(RE_Tab.count(), 0);
    // Spaces at both ends, an empty line and a line far wider than the view are what a text
    // control could most easily alter or break up.
    RE_Tab.add("  i     t, c  ");
    RE_Tab.add("");
    RE_Tab.add(QString(300, 'x'));
    EXPECT_EQ(RE_Tab.count(), 3);
    EXPECT_EQ(RE_Tab.line(0), "  i     t, c  ");
    EXPECT_EQ(RE_Tab.line(1), "");
    EXPECT_EQ(RE_Tab.line(2).size(), 300);
    EXPECT_EQ(RE_Tab.line(3), "");
    EXPECT_EQ(RE_Tab.line(-1), "");
    // Three lines are joined by two line breaks, so the empty line is shown and the long one is
    // not split.
    EXPECT_EQ(RE_Tab.toPlainText().count('\n'), 2);  // what is shown matches
    EXPECT_TRUE(RE_Tab.isReadOnly());
    EXPECT_EQ(RE_Tab.lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_TRUE(QFontInfo(RE_Tab.font()).fixedPitch());
    RE_Tab.clear();
    EXPECT_EQ(RE_Tab.count(), 0);
    EXPECT_TRUE(RE_Tab.toPlainText().isEmpty());
}

TEST(StringGrid, HeadingRowCellsAndRowCountChanges) {
    QWidget window;
    // The 26 rows include the heading, so cells run from row 1 to row 25.
    forms::StringGrid grid(&window, 0, 0, 400, 300, 5, 26);
    // Widths 41 to 45 for columns 0 to 4, which makes column 3 44 wide; the columns are still
    // empty, so nothing widens them.
    for (int col : {0, 1, 2, 3, 4}) grid.setColWidth(col, 41 + col);
    grid.setDefaultRowHeight(17);
    EXPECT_EQ(grid.rowCount(), 26);
    EXPECT_EQ(grid.columnWidth(3), 44);
    EXPECT_EQ(grid.cell(2, 0), "");  // not Qt's column number
    grid.setCell(0, 0, "i");
    grid.setCell(3, 0, "max");
    grid.setCell(2, 1, "1,5");
    grid.setCell(2, 25, "7");
    EXPECT_EQ(grid.cell(0, 0), "i");
    EXPECT_EQ(grid.cell(3, 0), "max");
    EXPECT_EQ(grid.cell(2, 1), "1,5");
    EXPECT_EQ(grid.cell(1, 1), "");

    // Cuts rows 10 to 25. Row 1 and the heading stay, while the 7 in row 25 is lost.
    grid.setRowCount(10);
    EXPECT_EQ(grid.rowCount(), 10);
    grid.setRowCount(26);
    EXPECT_EQ(grid.cell(2, 1), "1,5");
    EXPECT_EQ(grid.cell(2, 25), "");  // rows cut off and added again are empty
    EXPECT_EQ(grid.cell(3, 0), "max");

    // Column 9 of 5 and row 99 of 26: both writes must vanish without growing the grid.
    grid.setCell(9, 3, "ignored");
    grid.setCell(1, 99, "ignored");
    EXPECT_EQ(grid.cell(9, 3), "");
    EXPECT_EQ(grid.cell(1, 99), "");
    EXPECT_EQ(grid.cell(-1, -1), "");
}

TEST(StringGrid, CellsReadWhatIsTypedWhileTheEditorIsStillOpen) {
    forms::Form form("grid", 500, 400);
    forms::StringGrid grid(form.client(), 0, 0, 480, 380, 5, 5);
    // Also creates the table item that editItem is given below.
    grid.setCell(2, 2, "old");
    form.show();
    QTest::qWait(0);
    grid.setCurrentCell(1, 2);  // row 2 of the grid is row 1 of the table
    grid.editItem(grid.item(1, 2));
    // The editor is the grid's only line edit at this point, so the search by type finds it.
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // The selected "old" is replaced by the first key typed.
    editor->selectAll();
    QTest::keyClicks(editor, "12,5");
    // The editor is still open, so the text read next was not delivered by closing it.
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(grid.cell(2, 2), "12,5");
    // Removing characters is passed on as well: 12,5 loses its last digit and keeps the comma.
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(grid.cell(2, 2), "12,");
}

TEST(Controls, TextsFitTheirControlsWhereTheGivenSizesAreTooSmall) {
    QWidget window;
    // A large bold font, inherited by the controls made below, so that the small sizes given to
    // them cannot hold their texts.
    window.setFont(QFont("DejaVu Sans", 13, QFont::Bold));
    // A button widens to its caption, its left edge kept; a wide enough one keeps its width.
    forms::Button start(&window, "Старт блочного процесса", 170, 74, 40);
    EXPECT_EQ(start.pos(), QPoint(170, 74));
    EXPECT_GE(start.width(), start.sizeHint().width());
    forms::Button exit(&window, "Выход", 500, 74, 100);
    EXPECT_EQ(exit.width(), 100);
    exit.setCaption("Выход без запоминания");
    EXPECT_GE(exit.width(), exit.sizeHint().width());

    // An edit widens to its longest value; boxed in, its font becomes smaller instead.
    forms::Edit constant(&window, 300, 52, 120);
    constant.fitText("-1,23456789012345E-100");
    EXPECT_EQ(constant.pos(), QPoint(300, 52));
    EXPECT_GT(constant.width(), 120);
    EXPECT_LE(constant.fontMetrics().horizontalAdvance(constant.longestText()), constant.innerWidth());
    forms::Edit boxed(&window, 10, 10, 60);
    // The second number is the widest the edit may become. It grows from 60 to 140, and the rest
    // has to come from a smaller font.
    boxed.fitText("-1,23456789012345E-100", 140);
    EXPECT_EQ(boxed.width(), 140);
    EXPECT_LT(QFontInfo(boxed.font()).pixelSize(), QFontInfo(window.font()).pixelSize());
    EXPECT_LE(boxed.fontMetrics().horizontalAdvance(boxed.longestText()), boxed.innerWidth());
    forms::Edit wide(&window, 10, 40, 200);
    // A short value does not shrink an edit that is wide enough.
    wide.fitText("100");
    EXPECT_EQ(wide.width(), 200);
    // The up-down buttons stay at the edit's right edge.
    forms::Edit iterations(&window, 10, 80, 30);
    forms::UpDown bound(&window, &iterations, 0, 100);
    // Shown before the edit changes size, because Qt holds back the resize events of a hidden
    // widget.
    window.show();
    iterations.fitText("2147483647");
    EXPECT_EQ(bound.x(), iterations.x() + iterations.width());

    forms::ComboBox titles(&window, {"S, м", "Psi, рад. и длинный текст"}, 0, 100, 20);
    EXPECT_GE(titles.width(), titles.sizeHint().width());
    forms::CheckBox box(&window, "Таблицы с разделительными линиями", 0, 130, 30);
    EXPECT_GE(box.width(), box.sizeHint().width());
    forms::RadioGroup group(&window, "1-я производная, длинный заголовок", {"0,000e-00", "-000,00000"}, 0, 160, 40, 30);
    EXPECT_GE(group.width(), group.sizeHint().width());
    EXPECT_GE(group.height(), group.sizeHint().height());
}

TEST(StringGrid, AColumnWidensToItsWidestTextWhetherSetOrTyped) {
    forms::Form form("grid", 500, 400);
    forms::StringGrid grid(form.client(), 0, 0, 390, 300, 5, 6);
    // One width for each of the five columns, set while they hold no text and so taken as given.
    const int widths[] = {41, 87, 90, 76, 73};
    for (int col = 0; col < 5; ++col) grid.setColWidth(col, widths[col]);
    grid.setCell(3, 0, "max");
    EXPECT_EQ(grid.columnWidth(3), 76);  // what fits keeps the width given
    const QString longest = "-0,0000123456789012345";
    grid.setCell(3, 2, longest);
    EXPECT_GE(grid.columnWidth(3), grid.cellWidthNeeded(2, longest));
    // Proves that the text really needs more than 76; otherwise the checks around it would pass
    // without any widening.
    EXPECT_GT(grid.cellWidthNeeded(2, longest), 76);
    grid.setColWidth(3, 76);  // never narrower than its texts
    EXPECT_GE(grid.columnWidth(3), grid.cellWidthNeeded(2, longest));

    form.show();
    QTest::qWait(0);
    // An empty text still creates the table item, without which there would be nothing to edit.
    grid.setCell(4, 3, "");
    // Row 3 of the grid is row 2 of the table; the column number is the same in both.
    grid.setCurrentCell(2, 4);
    grid.editItem(grid.item(2, 4));
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "-12345,6789012345");
    // Checked with the editor still open: the column grows with the typing, not at its end.
    EXPECT_GE(grid.columnWidth(4), grid.cellWidthNeeded(3, "-12345,6789012345"));
}

TEST(StringGrid, RowsCutOffCanBeKeptUntilForgotten) {
    QWidget window;
    forms::StringGrid grid(&window, 0, 0, 400, 300, 3, 6);
    // Rows 1 to 5 hold 10 to 50, so a restored row shows by its value where it came from.
    for (int row = 1; row < 6; ++row) grid.setCell(2, row, QString::number(row * 10));
    grid.setRowCountKeepingCells(3);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cell(2, 4), "");
    // Grows back in two steps: row 3 returns first, and rows 4 and 5 must still be waiting for the
    // second.
    grid.setRowCountKeepingCells(4);
    grid.setRowCountKeepingCells(6);
    EXPECT_EQ(grid.cell(2, 3), "30");
    EXPECT_EQ(grid.cell(2, 5), "50");
    // Keeps rows 2 to 5 and then forgets them, so only row 1, which was never cut, still has its
    // value.
    grid.setRowCountKeepingCells(2);
    grid.forgetCutRows();
    grid.setRowCountKeepingCells(6);
    EXPECT_EQ(grid.cell(2, 1), "10");
    EXPECT_EQ(grid.cell(2, 2), "");
    // The plain row count loses what it cuts.
    grid.setCell(2, 5, "x");
    grid.setRowCount(3);
    // The keeping call would bring back anything still held, so an empty cell proves that the
    // plain one saved nothing.
    grid.setRowCountKeepingCells(6);
    EXPECT_EQ(grid.cell(2, 5), "");
}

TEST(RichLines, ALongListShowsFromItsFirstLine) {
    forms::Form form("table", 400, 300);
    forms::RichLines table(form.client(), 0, 0, 300, 120);
    form.show();
    // The scroll bars get their real ranges only when the window has been laid out and shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Line i ends in i letters, so the list outgrows the view both downwards and sideways and both
    // scroll bars could move.
    for (int i = 0; i < 200; ++i) table.add(QString("%1 %2").arg(i, 4).arg(QString(i, 'x')));
    QTest::qWait(0);
    EXPECT_GT(table.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(table.verticalScrollBar()->value(), 0);
    EXPECT_EQ(table.horizontalScrollBar()->value(), 0);
    // Asks which line lies under the top left corner, a check on the view itself besides the
    // scroll bar values.
    EXPECT_EQ(table.cursorForPosition(QPoint(5, 5)).blockNumber(), 0);
}

TEST(Image, APainterDrawsThePictureAgainAtEachNewSize) {
    QWidget window;
    forms::Image image(&window, 0, 0, 100, 50);
    // A hidden widget gets its resize event only when shown, and the painter has to run at the
    // resize below.
    window.show();
    QList<QSize> drawn;
    image.setPainter([&](forms::Surface& s) {
        drawn << QSize(s.width(), s.height());
        s.fill(Qt::black);
        s.setPixel(s.width() - 1, s.height() - 1, Qt::red);
    });
    image.resize(160, 80);
    // A single entry: setting the painter drew nothing, and the one resize drew once, at the new
    // size.
    ASSERT_EQ(drawn, (QList<QSize>{QSize(160, 80)}));
    // The last pixel of a picture of 160 by 80, so the painter was handed the surface in its full
    // new size.
    EXPECT_EQ(image.surface().pixel(159, 79), QColor(Qt::red));
    EXPECT_EQ(image.surface().pixel(10, 70), QColor(Qt::black));
    image.setPainter({});
    image.resize(200, 100);
    // Column 190 and row 90 lie outside the old 160 by 80, so this pixel is new.
    EXPECT_EQ(image.surface().pixel(190, 90), QColor(Qt::white));  // no painter: the new area is white
}

TEST(ProcessMessages, DeliversWaitingEvents) {
    bool delivered = false;
    // A timer of 0 fires only when events are processed, and no event loop runs here, so the call
    // below has to do it.
    QTimer::singleShot(0, [&] { delivered = true; });
    forms::ProcessMessages();
    EXPECT_TRUE(delivered);
}

}  // namespace
