/*
 * Keeps one bounded integer and moves it by buttons or arrow keys. Both inputs end in step(),
 * which reads the edit's text back, clamps it, adds the delta and writes the result out through
 * showInEdit(). The edit's text thus counts as the current value while it parses as an integer;
 * otherwise position_ does. An event filter on the edit brings in the keys and keeps the buttons
 * beside it.
 */
#include "platform/forms/up_down.h"

#include "platform/forms/controls.h"

#include <QEvent>
#include <QKeyEvent>
#include <QToolButton>

namespace forms {

UpDown::UpDown(QWidget* parent, Edit* associate, int min, int max, bool wrap)
    : QWidget(parent),
      associate_(associate),
      upButton_(new QToolButton(this)),
      downButton_(new QToolButton(this)),
      min_(min),
      max_(max < min ? min : max),
      position_(min),
      wrap_(wrap) {
    const int height = associate ? associate->height() : 22;
    if (associate) move(associate->x() + associate->width(), associate->y());
    resize(17, height);
    upButton_->setArrowType(Qt::UpArrow);
    downButton_->setArrowType(Qt::DownArrow);
    upButton_->setGeometry(0, 0, 17, height / 2);
    // The lower button takes the odd pixel: a height of 23 splits into 11 and 12.
    downButton_->setGeometry(0, height / 2, 17, height - height / 2);
    upButton_->setAutoRepeat(true);
    downButton_->setAutoRepeat(true);
    connect(upButton_, &QToolButton::clicked, this, [this] { runGuarded([this] { up(); }); });
    connect(downButton_, &QToolButton::clicked, this, [this] { runGuarded([this] { down(); }); });
    if (associate) associate->installEventFilter(this);
}

void UpDown::setRange(int min, int max) {
    min_ = min;
    max_ = max < min ? min : max;
    if (position_ < min_) position_ = min_;
    if (position_ > max_) position_ = max_;
}

void UpDown::setPosition(int position) {
    position_ = position < min_ ? min_ : position > max_ ? max_ : position;
    showInEdit();
}

void UpDown::step(int delta) {
    if (!isEnabled()) return;
    if (associate_) {
        bool isNumber = false;
        const int typed = associate_->text().trimmed().toInt(&isNumber);
        // Clamping comes before the step: with 0 to 100, a typed 250 becomes 100, so a step up
        // stays at 100, or goes to 0 with wrap. Empty or non-numeric text leaves position_ as it
        // was.
        if (isNumber) position_ = typed < min_ ? min_ : typed > max_ ? max_ : typed;
    }
    // 64-bit so that a step beyond INT_MAX does not overflow.
    long long next = static_cast<long long>(position_) + delta;
    if (next > max_) next = wrap_ ? min_ : max_;
    if (next < min_) next = wrap_ ? max_ : min_;
    position_ = static_cast<int>(next);
    showInEdit();
}

void UpDown::showInEdit() {
    if (associate_) associate_->setText(QString::number(position_));
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    // The buttons stay at the edit's right edge when the edit widens for its text.
    if (watched == associate_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        move(associate_->x() + associate_->width(), associate_->y());
    if (watched == associate_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true keeps the arrow key from the edit, even when step() does nothing because
        // the control is disabled.
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            runGuarded([this, key] { step(key == Qt::Key_Up ? +1 : -1); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace forms
