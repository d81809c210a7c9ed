#include "platform/forms/controls.h"

#include <QVBoxLayout>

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
    setGeometry(left, top, width, height);
    connect(this, &QPushButton::clicked, this, [this] { runGuarded(onClick_); });
}

Edit::Edit(QWidget* parent, int left, int top, int width, int height) : QLineEdit(parent) {
    setGeometry(left, top, width, height);
    connect(this, &QLineEdit::textChanged, this, [this] { runGuarded(onChange_); });
}

CheckBox::CheckBox(QWidget* parent, const QString& caption, int left, int top, int width)
    : QCheckBox(caption, parent) {
    move(left, top);
    adjustSize();
    if (width > 0) resize(width, height());
    connect(this, &QCheckBox::clicked, this, [this] { runGuarded(onClick_); });
}

ComboBox::ComboBox(QWidget* parent, const QStringList& items, int left, int top, int width) : QComboBox(parent) {
    addItems(items);
    move(left, top);
    adjustSize();
    resize(width, height());
    connect(this, &QComboBox::activated, this, [this] { runGuarded(onChange_); });
}

void ComboBox::setItemIndex(int index) {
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
        connect(button, &QRadioButton::clicked, this, [this] { runGuarded(onClick_); });
    }
}

int RadioGroup::itemIndex() const {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i]->isChecked()) return static_cast<int>(i);
    }
    return -1;
}

void RadioGroup::setItemIndex(int index) {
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
    setRange(min, max);
    setValue(min);
    setTextVisible(false);
}

}  // namespace forms
