// A string grid: a fixed heading row 0 and editable cells in the rows below, addressed as in the old
// library by column and row, cell(col, row), with row 0 the heading. rowCount() counts the heading row.
//
// The cell editor writes each keystroke into its cell, so cell() reads what is typed while the editor
// is still open (a check run from a menu or button sees the number the user is typing).
#pragma once

#include <QTableWidget>

namespace forms {

class StringGrid : public QTableWidget {
public:
    StringGrid(QWidget* parent, int left, int top, int width, int height, int colCount, int rowCount);

    int colCount() const { return columnCount(); }
    void setColCount(int count);
    // Rows with the heading row; at least 1. New rows are empty, rows cut off lose their cells.
    int rowCount() const { return QTableWidget::rowCount() + 1; }
    void setRowCount(int count);

    // An empty text outside the grid; a write outside it is ignored.
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);

    void setColWidth(int col, int width) { setColumnWidth(col, width); }
    void setDefaultRowHeight(int height);
};

}  // namespace forms
