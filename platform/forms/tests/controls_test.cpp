#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/rich_lines.h"
#include "platform/forms/string_grid.h"
#include "platform/forms/up_down.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(UpDown, ClicksStepWithinTheRangeWrapAndWriteTheEdit) {
    QWidget window;
    forms::Edit eNtab(&window, 10, 10, 40);
    eNtab.setReadOnly(true);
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
    EXPECT_EQ(changes, (QStringList{"24", "25", "100", "3", "100"}));

    UD_Ntab.setWrap(false);
    UD_Ntab.up();
    EXPECT_EQ(UD_Ntab.position(), 100);
    UD_Ntab.setRange(0, 12);  // the position follows into the new range
    EXPECT_EQ(UD_Ntab.position(), 12);
    UD_Ntab.setPosition(-5);
    EXPECT_EQ(eNtab.text(), "0");

    eNtab.setText("7");  // the program wrote a number: the next click starts there
    UD_Ntab.up();
    EXPECT_EQ(eNtab.text(), "8");
    eNtab.setFocus();
    QTest::keyClick(&eNtab, Qt::Key_Down);
    EXPECT_EQ(UD_Ntab.position(), 7);

    UD_Ntab.setEnabled(false);
    UD_Ntab.up();
    EXPECT_EQ(UD_Ntab.position(), 7);
}

TEST(Controls, EditTextIsAsTypedAndItsChangeFiresForTypingAndSetting) {
    QWidget window;
    forms::Edit eCI1(&window, 0, 0);
    int changes = 0;
    eCI1.onChange([&] { ++changes; });
    eCI1.setText(" 1,5 ");
    EXPECT_EQ(eCI1.text(), " 1,5 ");
    QTest::keyClicks(&eCI1, "e3");
    EXPECT_EQ(eCI1.text(), " 1,5 e3");
    EXPECT_EQ(changes, 3);
}

TEST(Controls, ComboChangeIsForUserPicksOnlyAndCheckBoxClicksForClicks) {
    QWidget window;
    forms::ComboBox CB_TitlFun(&window, {"S, м", "S, мм", "Psi, рад.", "F"}, 0, 0);
    int comboChanges = 0;
    CB_TitlFun.onChange([&] { ++comboChanges; });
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
    EXPECT_EQ(RG_Farg.itemIndex(), -1);
    RG_Farg.setItemIndex(3);
    EXPECT_EQ(RG_Farg.itemIndex(), 3);
    RG_Farg.button(1)->click();
    EXPECT_EQ(RG_Farg.itemIndex(), 1);
    EXPECT_EQ(clicks, 1);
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
    RE_Tab.add("  i     t, c  ");
    RE_Tab.add("");
    RE_Tab.add(QString(300, 'x'));
    EXPECT_EQ(RE_Tab.count(), 3);
    EXPECT_EQ(RE_Tab.line(0), "  i     t, c  ");
    EXPECT_EQ(RE_Tab.line(1), "");
    EXPECT_EQ(RE_Tab.line(2).size(), 300);
    EXPECT_EQ(RE_Tab.line(3), "");
    EXPECT_EQ(RE_Tab.line(-1), "");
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
    forms::StringGrid grid(&window, 0, 0, 400, 300, 5, 26);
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

    grid.setRowCount(10);
    EXPECT_EQ(grid.rowCount(), 10);
    grid.setRowCount(26);
    EXPECT_EQ(grid.cell(2, 1), "1,5");
    EXPECT_EQ(grid.cell(2, 25), "");  // rows cut off and added again are empty
    EXPECT_EQ(grid.cell(3, 0), "max");

    grid.setCell(9, 3, "ignored");
    grid.setCell(1, 99, "ignored");
    EXPECT_EQ(grid.cell(9, 3), "");
    EXPECT_EQ(grid.cell(1, 99), "");
    EXPECT_EQ(grid.cell(-1, -1), "");
}

TEST(StringGrid, CellsReadWhatIsTypedWhileTheEditorIsStillOpen) {
    forms::Form form("grid", 500, 400);
    forms::StringGrid grid(form.client(), 0, 0, 480, 380, 5, 5);
    grid.setCell(2, 2, "old");
    form.show();
    QTest::qWait(0);
    grid.setCurrentCell(1, 2);  // row 2 of the grid is row 1 of the table
    grid.editItem(grid.item(1, 2));
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "12,5");
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(grid.cell(2, 2), "12,5");
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(grid.cell(2, 2), "12,");
}

TEST(ProcessMessages, DeliversWaitingEvents) {
    bool delivered = false;
    QTimer::singleShot(0, [&] { delivered = true; });
    forms::ProcessMessages();
    EXPECT_TRUE(delivered);
}

}  // namespace
