// A read-only list of text lines (the old rich text control as the windows use it): clear, add a line,
// read line i, count. Monospace by default, no wrapping, scroll bars as needed; the lines added show
// from the first one on.
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

namespace forms {

class RichLines : public QPlainTextEdit {
public:
    RichLines(QWidget* parent, int left, int top, int width, int height);

    void clear();
    void add(const QString& line);
    // Line i (from 0); an empty text outside 0..count()-1.
    QString line(int index) const;
    int count() const { return static_cast<int>(lines_.size()); }
    const QStringList& lines() const { return lines_; }

private:
    QStringList lines_;
};

}  // namespace forms
