// Up-down buttons bound to an edit: each click (or the Up and Down keys in the edit) moves the position by
// one within min..max, wrapping around when wrap is set, and writes it into the edit as a decimal integer,
// which fires the edit's change event. A click first takes the position from the edit's text when that is
// an integer, so a number the program wrote into the edit is where the next click starts.
#pragma once

#include "platform/forms/application.h"

#include <QWidget>

class QToolButton;

namespace forms {

class Edit;

class UpDown : public QWidget {
public:
    // Placed at the right edge of the edit, as high as the edit; it follows the edit when that moves or
    // widens.
    UpDown(QWidget* parent, Edit* associate, int min = 0, int max = 100, bool wrap = false);

    int min() const { return min_; }
    int max() const { return max_; }
    void setMin(int min) { setRange(min, max_ < min ? min : max_); }
    void setMax(int max) { setRange(min_ > max ? max : min_, max); }
    void setRange(int min, int max);  // keeps the position inside
    int position() const { return position_; }
    void setPosition(int position);   // clamped to the range; the edit shows it
    bool wrap() const { return wrap_; }
    void setWrap(bool wrap) { wrap_ = wrap; }

    // A click on the upper or lower button.
    void up() { step(+1); }
    void down() { step(-1); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(int delta);
    void showInEdit();

    Edit* associate_;
    QToolButton* upButton_;
    QToolButton* downButton_;
    int min_;
    int max_;
    int position_;
    bool wrap_;
};

}  // namespace forms
