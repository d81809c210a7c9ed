/*
 * Holds each line twice, in a string list that line() and count() read and in the text widget that
 * shows it, so add() and clear() must change both.
 */
#include "platform/forms/rich_lines.h"

#include "platform/forms/fonts.h"

#include <QScrollBar>

namespace forms {

RichLines::RichLines(QWidget* parent, int left, int top, int width, int height) : QPlainTextEdit(parent) {
    setGeometry(left, top, width, height);
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::NoWrap);
    setFont(fontOfPixels(QStringLiteral("Courier New"), 13));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void RichLines::clear() {
    lines_.clear();
    // Qualified, because a plain clear() here would call this function again without end.
    QPlainTextEdit::clear();
}

void RichLines::add(const QString& line) {
    lines_ << line;
    // Appending follows the end; the view stays where it was (at the first line of a new list).
    QScrollBar* vertical = verticalScrollBar();
    QScrollBar* horizontal = horizontalScrollBar();
    const int top = vertical->value();
    const int left = horizontal->value();
    appendPlainText(line);
    vertical->setValue(top);
    horizontal->setValue(left);
}

QString RichLines::line(int index) const {
    // The range is tested first, since a QStringList must not be indexed with -1 or count().
    return index >= 0 && index < count() ? lines_[index] : QString();
}

}  // namespace forms
