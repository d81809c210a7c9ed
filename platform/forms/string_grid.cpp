/*
 * Joins two row numberings: the caller's row 0 is the table's horizontal header, and the caller's
 * row r is table row r - 1. Text arrives through setCell() or through the cell editor, whose
 * delegate commits each keystroke, and either way the column is widened when the text needs it.
 * Rows cut off with their cells kept wait in cutRows_ under the caller's row number until the
 * count grows again or they are forgotten.
 */
#include "platform/forms/string_grid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

#include <algorithm>

namespace forms {

namespace {

// Commits every keystroke of the cell editor to the model.
class CommittingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // textEdited comes from the user's typing and not from setText, so a text the view writes
        // back into the editor does not start another commit.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // createEditor is const but emitting commitData is not, hence the cast. As the context
            // object, the delegate also ends the connection when it goes.
            auto* self = const_cast<CommittingDelegate*>(this);
            connect(line, &QLineEdit::textEdited, self, [self, line] { emit self->commitData(line); });
        }
        return editor;
    }
};

}  // namespace

StringGrid::StringGrid(QWidget* parent, int left, int top, int width, int height, int colCount, int rowCount)
    : QTableWidget(parent) {
    setGeometry(left, top, width, height);
    // A view does not own its delegate; the grid deletes it as its parent.
    setItemDelegate(new CommittingDelegate(this));
    verticalHeader()->setVisible(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setColCount(colCount);
    setRowCount(rowCount);
    // Typed text widens its column as the program's does.
    connect(this, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* item) { widenFor(item->column(), item->row() + 1, item->text()); });
}

void StringGrid::setColCount(int count) {
    setColumnCount(count < 1 ? 1 : count);
    // Empty headings, not Qt's column numbers.
    for (int col = 0; col < columnCount(); ++col) {
        // Only missing headings are made, so those already set survive a change of the count.
        if (!horizontalHeaderItem(col)) setHorizontalHeaderItem(col, new QTableWidgetItem(QString()));
    }
}

void StringGrid::setRowCount(int count) {
    resizeRows(count, false);
}

void StringGrid::setRowCountKeepingCells(int count) {
    resizeRows(count, true);
}

// The count includes the heading, so 6 means 5 table rows. With keepCut the rows to go are copied
// while their cells can still be read: from 6 to 3, the caller's rows 3, 4 and 5 are saved.
// Growing to 4 then restores row 3 and drops its copy, while 4 and 5 go on waiting.
void StringGrid::resizeRows(int count, bool keepCut) {
    if (!keepCut) cutRows_.clear();
    const int rows = count < 1 ? 0 : count - 1;
    const int before = QTableWidget::rowCount();
    if (keepCut) {
        for (int row = rows; row < before; ++row) {
            QStringList cells;
            for (int col = 0; col < columnCount(); ++col) cells << cell(col, row + 1);
            cutRows_[row + 1] = cells;
        }
    }
    QTableWidget::setRowCount(rows);
    for (int row = before; row < rows; ++row) {
        const auto kept = cutRows_.find(row + 1);
        if (kept == cutRows_.end()) continue;
        // Bounded by both sizes, since the number of columns may have changed after the row was
        // saved.
        for (int col = 0; col < kept->second.size() && col < columnCount(); ++col)
            if (!kept->second[col].isEmpty()) setCell(col, row + 1, kept->second[col]);
        cutRows_.erase(kept);
    }
}

// Also the way for code to narrow a column once a long text is gone, since widenFor() only widens.
void StringGrid::setColWidth(int col, int width) {
    int needed = width;
    for (int row = 0; row < rowCount(); ++row) needed = std::max(needed, cellWidthNeeded(row, cell(col, row)));
    setColumnWidth(col, needed);
}

int StringGrid::cellWidthNeeded(int row, const QString& text) const {
    if (text.isEmpty()) return 0;
    // The heading is painted by the header, with its own font and margins: a text of 60 pixels
    // with a margin of 4 needs 60 + 2 * 4 + 2 = 70.
    if (row == 0) {
        const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader());
        return horizontalHeader()->fontMetrics().horizontalAdvance(text) + 2 * margin + 2;
    }
    // What the item view's delegate asks for the text, and the grid line.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = text;
    return style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).width() + 1;
}

void StringGrid::widenFor(int col, int row, const QString& text) {
    if (col < 0 || col >= columnCount()) return;
    const int needed = cellWidthNeeded(row, text);
    if (needed > columnWidth(col)) setColumnWidth(col, needed);
}

QString StringGrid::cell(int col, int row) const {
    if (col < 0 || col >= colCount() || row < 0 || row >= rowCount()) return {};
    // A cell never written may have no item at all; it reads as empty.
    const QTableWidgetItem* item = row == 0 ? horizontalHeaderItem(col) : this->item(row - 1, col);
    return item ? item->text() : QString();
}

void StringGrid::setCell(int col, int row, const QString& text) {
    if (col < 0 || col >= colCount() || row < 0 || row >= rowCount()) return;
    if (row == 0) {
        QTableWidgetItem* heading = horizontalHeaderItem(col);
        if (heading) heading->setText(text);
        else setHorizontalHeaderItem(col, new QTableWidgetItem(text));
        widenFor(col, 0, text);
        return;
    }
    if (QTableWidgetItem* existing = item(row - 1, col)) existing->setText(text);
    else setItem(row - 1, col, new QTableWidgetItem(text));
    widenFor(col, row, text);
}

void StringGrid::setDefaultRowHeight(int height) {
    // The minimum is lowered first, so that it does not hold up a small row height.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(height);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setFixedHeight(height + 2);
}

}  // namespace forms
