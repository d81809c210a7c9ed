#include "platform/forms/string_grid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace forms {

namespace {

// Commits every keystroke of the cell editor to the model.
class CommittingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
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
}

void StringGrid::setColCount(int count) {
    setColumnCount(count < 1 ? 1 : count);
    // Empty headings, not Qt's column numbers.
    for (int col = 0; col < columnCount(); ++col) {
        if (!horizontalHeaderItem(col)) setHorizontalHeaderItem(col, new QTableWidgetItem(QString()));
    }
}

void StringGrid::setRowCount(int count) {
    QTableWidget::setRowCount(count < 1 ? 0 : count - 1);
}

QString StringGrid::cell(int col, int row) const {
    if (col < 0 || col >= colCount() || row < 0 || row >= rowCount()) return {};
    const QTableWidgetItem* item = row == 0 ? horizontalHeaderItem(col) : this->item(row - 1, col);
    return item ? item->text() : QString();
}

void StringGrid::setCell(int col, int row, const QString& text) {
    if (col < 0 || col >= colCount() || row < 0 || row >= rowCount()) return;
    if (row == 0) {
        QTableWidgetItem* heading = horizontalHeaderItem(col);
        if (heading) heading->setText(text);
        else setHorizontalHeaderItem(col, new QTableWidgetItem(text));
        return;
    }
    if (QTableWidgetItem* existing = item(row - 1, col)) existing->setText(text);
    else setItem(row - 1, col, new QTableWidgetItem(text));
}

void StringGrid::setDefaultRowHeight(int height) {
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(height);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setFixedHeight(height + 2);
}

}  // namespace forms
