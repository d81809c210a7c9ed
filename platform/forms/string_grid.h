// A string grid: a fixed heading row 0 and editable cells in the rows below, addressed as in the old
// library by column and row, cell(col, row), with row 0 the heading. rowCount() counts the heading row.
//
// The cell editor writes each keystroke into its cell, so cell() reads what is typed while the editor
// is still open (a check run from a menu or button sees the number the user is typing).
//
// A column is never narrower than its widest text: where the width set is too small for the installed
// fonts, the column widens (the grid then scrolls sideways), so every cell shows its text whole.
#pragma once

#include <QStringList>
#include <QTableWidget>

#include <map>

namespace forms {

class StringGrid : public QTableWidget {
public:
    StringGrid(QWidget* parent, int left, int top, int width, int height, int colCount, int rowCount);

    int colCount() const { return columnCount(); }
    void setColCount(int count);
    // Rows with the heading row; at least 1. New rows are empty, rows cut off lose their cells.
    int rowCount() const { return QTableWidget::rowCount() + 1; }
    void setRowCount(int count);
    // The same, except that rows cut off keep their cells until forgetCutRows(): raising the count
    // again shows them as they were.
    void setRowCountKeepingCells(int count);
    void forgetCutRows() { cutRows_.clear(); }

    // An empty text outside the grid; a write outside it is ignored.
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);

    // At least the width the column's texts need.
    void setColWidth(int col, int width);
    void setDefaultRowHeight(int height);
    // The width the text needs in a cell of the column (row 0: the heading).
    int cellWidthNeeded(int row, const QString& text) const;

private:
    void resizeRows(int count, bool keepCut);
    void widenFor(int col, int row, const QString& text);

    std::map<int, QStringList> cutRows_;  // row -> its cells, while kept
};

}  // namespace forms
