/*
 * Builds the controls on top of Qt widgets: the constructors place them at fixed pixels and
 * connect a Qt signal to the stored handler. The handler is looked up when the signal fires, so it
 * can be set or replaced after construction, and it runs under runGuarded. Sizes given by the
 * caller are mostly minimums, which the widgets exceed when their captions or items need more
 * room.
 */
#include "platform/forms/controls.h"

#include <QFontInfo>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include <algorithm>

namespace forms {

Label::Label(QWidget* parent, const QString& caption, int left, int top) : QLabel(caption, parent) {
    move(left, top);
    adjustSize();
}

void Label::setCaption(const QString& caption) {
    setText(caption);
    adjustSize();
}

Button::Button(QWidget* parent, const QString& caption, int left, int top, int width, int height)
    : QPushButton(caption, parent) {
    setGeometry(left, top, std::max(width, sizeHint().width()), height);
    connect(this, &QPushButton::clicked, this, [this] { runGuarded(onClick_); });
}

void Button::setCaption(const QString& caption) {
    setText(caption);
    // The button only grows: a shorter caption later leaves the width as it is.
    if (sizeHint().width() > width()) resize(sizeHint().width(), height());
}

Edit::Edit(QWidget* parent, int left, int top, int width, int height) : QLineEdit(parent) {
    setGeometry(left, top, width, height);
    connect(this, &QLineEdit::textChanged, this, [this] { runGuarded(onChange_); });
}

// Asks the style for the contents rectangle, then takes off the text margins and the room for the
// cursor. fitText relies on this to tell how much of the width is not text.
int Edit::innerWidth() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins margins = textMargins();
    constexpr int kTextMargin = 2;  // the line edit's own margin on each side of the text
    constexpr int kCursor = 1;
    return contents.width() - margins.left() - margins.right() - 2 * kTextMargin - kCursor;
}

void Edit::fitText(const QString& longest, int maxWidth) {
    longest_ = longest;
    const auto needed = [this] { return fontMetrics().horizontalAdvance(longest_); };
    // The width outside the text plus the text itself. At width 121 with 110 inside, a text of 150
    // wants 11 + 150 = 161.
    const int wanted = width() - innerWidth() + needed();
    // A maxWidth of 0 or less means no limit. An edit already wide enough is never made narrower.
    if (maxWidth <= 0 || wanted <= maxWidth) {
        if (wanted > width()) resize(wanted, height());
        return;
    }
    if (maxWidth > width()) resize(maxWidth, height());
    QFont smaller = font();
    int pixels = QFontInfo(smaller).pixelSize();
    // needed() and innerWidth() are measured again after each change of font. The size drops one
    // pixel at a time and stops at 6.
    while (needed() > innerWidth() && pixels > 6) {
        smaller.setPixelSize(--pixels);
        setFont(smaller);
    }
}

CheckBox::CheckBox(QWidget* parent, const QString& caption, int left, int top, int width)
    : QCheckBox(caption, parent) {
    move(left, top);
    adjustSize();
    // With the default width of 0 the box keeps the size of its caption.
    if (width > this->width()) resize(width, height());
    connect(this, &QCheckBox::clicked, this, [this] { runGuarded(onClick_); });
}

ComboBox::ComboBox(QWidget* parent, const QStringList& items, int left, int top, int width) : QComboBox(parent) {
    addItems(items);
    move(left, top);
    adjustSize();
    resize(std::max(width, sizeHint().width()), height());
    connect(this, &QComboBox::activated, this, [this] { runGuarded(onChange_); });
}

void ComboBox::setItemIndex(int index) {
    // This does not emit activated, the signal the change handler is connected to.
    setCurrentIndex(index);
}

RadioGroup::RadioGroup(QWidget* parent, const QString& caption, const QStringList& items, int left, int top,
                       int width, int height)
    : QGroupBox(caption, parent) {
    setGeometry(left, top, width, height);
    auto* layout = new QVBoxLayout(this);
    for (const QString& item : items) {
        auto* button = new QRadioButton(item, this);
        layout->addWidget(button);
        buttons_.push_back(button);
        // The items share one handler, which can call itemIndex() to learn the choice. A click on
        // the item already chosen fires it too.
        connect(button, &QRadioButton::clicked, this, [this] { runGuarded(onClick_); });
    }
    // Measured only now, when the layout holds all the items.
    const QSize needed = sizeHint();
    resize(std::max(width, needed.width()), std::max(height, needed.height()));
}

int RadioGroup::itemIndex() const {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i]->isChecked()) return static_cast<int>(i);
    }
    return -1;
}

void RadioGroup::setItemIndex(int index) {
    // With three items, 0 to 2 choose one; any other index, such as -1 or 3, clears the choice.
    if (index >= 0 && index < count()) {
        buttons_[static_cast<std::size_t>(index)]->setChecked(true);
        return;
    }
    // No item: radio buttons of one parent are exclusive, so lift that while clearing.
    for (QRadioButton* button : buttons_) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

ProgressBar::ProgressBar(QWidget* parent, int left, int top, int width, int height, int min, int max)
    : QProgressBar(parent) {
    setGeometry(left, top, width, height);
    // The range goes before the value because QProgressBar ignores a value outside its range: a
    // bar from 200 to 300 would not take 200 under the default 0 to 100.
    setRange(min, max);
    setValue(min);
    setTextVisible(false);
}

}  // namespace forms
