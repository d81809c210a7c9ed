// The simple controls, each placed at absolute pixel positions in its parent (a form's client()).
//
// They are the Qt widgets themselves with the few things the windows rely on added: handlers that run
// guarded, and change events that fire as the old library fired them (an edit's change on every change
// of its text, typed or set; a combo box's change only when the user picks an item).
#pragma once

#include "platform/forms/application.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include <vector>

namespace forms {

// A label sizes itself to its caption.
class Label : public QLabel {
public:
    Label(QWidget* parent, const QString& caption, int left, int top);
    QString caption() const { return text(); }
    void setCaption(const QString& caption);
};

// A button is never narrower than its caption: where the given width is too small for the installed
// fonts it widens, its left edge kept.
class Button : public QPushButton {
public:
    Button(QWidget* parent, const QString& caption, int left, int top, int width = 75, int height = 25);
    void onClick(Handler handler) { onClick_ = std::move(handler); }
    QString caption() const { return text(); }
    void setCaption(const QString& caption);
    // The form's cancel button: Esc in the form clicks it. A form without one stays open on Esc.
    void setCancel(bool cancel) { cancel_ = cancel; }
    bool isCancel() const { return cancel_; }

private:
    Handler onClick_;
    bool cancel_ = false;
};

// An edit whose text is exactly what was typed or set (no trimming, no validation).
class Edit : public QLineEdit {
public:
    Edit(QWidget* parent, int left, int top, int width = 121, int height = 21);
    // On every change of the text, typed or set by the program.
    void onChange(Handler handler) { onChange_ = std::move(handler); }

    // The longest text the edit must show whole. The edit widens to it (its left edge kept), up to
    // `maxWidth` when that is given; where even that is too narrow, its font becomes smaller until the
    // text fits.
    void fitText(const QString& longest, int maxWidth = 0);
    QString longestText() const { return longest_; }
    // The width left for the text inside the frame, the margins and the cursor.
    int innerWidth() const;

private:
    Handler onChange_;
    QString longest_;
};

// Clicks (user or click()) fire the handler; setting checked by the program does not. The box is as wide
// as its caption needs, or wider when a width is given.
class CheckBox : public QCheckBox {
public:
    CheckBox(QWidget* parent, const QString& caption, int left, int top, int width = 0);
    void onClick(Handler handler) { onClick_ = std::move(handler); }

private:
    Handler onClick_;
};

// A drop-down list of fixed items, at least as wide as its longest item needs.
class ComboBox : public QComboBox {
public:
    ComboBox(QWidget* parent, const QStringList& items, int left, int top, int width = 145);
    int itemIndex() const { return currentIndex(); }
    void setItemIndex(int index);  // no change event
    QString itemText(int index) const { return QComboBox::itemText(index); }
    // Only when the user picks an item.
    void onChange(Handler handler) { onChange_ = std::move(handler); }

private:
    Handler onChange_;
};

// A framed group of radio items in one column, at least as large as its caption and items need.
class RadioGroup : public QGroupBox {
public:
    RadioGroup(QWidget* parent, const QString& caption, const QStringList& items, int left, int top, int width,
               int height);
    int itemIndex() const;  // -1 when none is chosen
    void setItemIndex(int index);
    int count() const { return static_cast<int>(buttons_.size()); }
    QRadioButton* button(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
    void onClick(Handler handler) { onClick_ = std::move(handler); }

private:
    std::vector<QRadioButton*> buttons_;
    Handler onClick_;
};

class ProgressBar : public QProgressBar {
public:
    ProgressBar(QWidget* parent, int left, int top, int width, int height = 16, int min = 0, int max = 100);
    int position() const { return value(); }
    void setPosition(int position) { setValue(position); }
};

}  // namespace forms
